// Block codec throughput on a memory-image-sized input of sound-record-like
// data and on random bytes; liblhasa decodes the same streams in the same run,
// and the compressed sizes are reported beside those of the jlha archiver.
// Ratios: "vs_jlha", the compressed size over jlha's (when jlha is there), and
// "vs_lhasa", the decode time over liblhasa's on the same block, both timed in
// the decode benchmark's run.
//
//   bench_lzh_codec [--benchmark_filter=...]
#include "datafiles/LzhCodec.h"
#include "model/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <lha_decoder.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Records of the program size: a shared template of small parameter values
// with a name and a few edited bytes per record, like a bank of user sounds.
std::vector<std::uint8_t> SoundImage() {
    const std::size_t n = MemoryImageLayout::kSize;
    const std::size_t record = MemoryImageLayout::kProgramSize;
    // The fixed seed gives the same image on every run, which keeps sizes and ratios comparable
    // between runs.
    std::mt19937 rng(1);
    std::vector<std::uint8_t> tmpl(record);
    // The test for 5 comes first: offsets 0, 5 and 10 get a random value from 0 to 127, offsets 11
    // and 22 get 64, offset 55 is random again because 5 divides it, and the others stay 0.
    for (std::size_t i = 0; i < record; ++i)
        tmpl[i] = (i % 5 == 0) ? static_cast<std::uint8_t>(rng() % 128) : (i % 11 == 0 ? 64 : 0);
    std::vector<std::uint8_t> v;
    v.reserve(n);
    for (std::size_t r = 0; v.size() < n; ++r) {
        std::vector<std::uint8_t> rec = tmpl;
        // The name runs through the alphabet from a start that moves 7 letters per record: record
        // 0 begins at A, record 1 at H, record 4 at C (28 mod 26 is 2).
        for (std::size_t i = 0; i < 24; ++i)
            rec[i] = static_cast<std::uint8_t>('A' + (r * 7 + i) % 26);
        // Offsets start at 24 to leave the name intact, which needs records longer than 24 bytes.
        // The same offset can be drawn twice, so up to 40 bytes change.
        for (int k = 0; k < 40; ++k)
            rec[24 + rng() % (record - 24)] = static_cast<std::uint8_t>(rng() % 128);
        // The second condition cuts the last record short when the image size is not a multiple of
        // the record size, so the result has exactly n bytes.
        for (std::size_t i = 0; i < record && v.size() < n; ++i)
            v.push_back(rec[i]);
    }
    return v;
}

std::vector<std::uint8_t> RandomImage() {
    std::mt19937 rng(2);
    std::vector<std::uint8_t> v(MemoryImageLayout::kSize);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(rng());
    return v;
}

// Both images are built on the first call and then kept, so callers may hold the reference. 0
// selects the sound image, any other value the random one.
const std::vector<std::uint8_t>& Input(int which) {
    static const std::vector<std::uint8_t> sound = SoundImage();
    static const std::vector<std::uint8_t> random = RandomImage();
    return which == 0 ? sound : random;
}

// Compresses each input on first request only. Adding the other block later does not move this
// one, because std::map keeps references to its elements valid.
const std::vector<std::uint8_t>& Block(int which) {
    static std::map<int, std::vector<std::uint8_t>> blocks;
    auto& b = blocks[which];
    if (b.empty())
        LzhCompress(Input(which).data(), Input(which).size(), b);
    return b;
}

// Compressed size that jlha makes of the same input (0 when unavailable) and
// the method it chose.
std::pair<double, std::string> JlhaSize(int which) {
#ifdef DRUVE_JLHA_PATH
    // The benchmark library may run a benchmark function several times while it settles the
    // iteration count; the cache spares a new archiver run each time. A failed run is cached too,
    // as size 0.
    static std::map<int, std::pair<double, std::string>> cache;
    auto it = cache.find(which);
    if (it != cache.end())
        return it->second;
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char dir[] = "/tmp/druve_bench_XXXXXX";
    if (!mkdtemp(dir))
        return {0, ""};
    const std::string d = dir;
    {
        // The inner scope closes the stream, which flushes the input to disk before the archiver
        // opens it.
        std::ofstream f(d + "/in", std::ios::binary);
        f.write(reinterpret_cast<const char*>(Input(which).data()),
                static_cast<std::streamsize>(Input(which).size()));
    }
    const std::string cmd =
        "cd '" + d + "' && '" DRUVE_JLHA_PATH "' c0o5q a.lzh in >/dev/null 2>&1";
    std::pair<double, std::string> result{0, ""};
    if (std::system(cmd.c_str()) == 0) {
        std::ifstream f(d + "/a.lzh", std::ios::binary);
        std::vector<std::uint8_t> h(24);
        f.read(reinterpret_cast<char*>(h.data()), 24);
        // The size is stored low byte first: 34 12 00 00 in hex reads as 0x1234, or 4660. The top
        // byte is widened to unsigned before its shift, as a value of 128 or more would not fit a
        // signed int.
        result.first = double(h[7] | h[8] << 8 | h[9] << 16 | std::uint32_t(h[10]) << 24);
        // The method is the five characters at offsets 2 to 6, in the form "-lh5-".
        result.second.assign(h.begin() + 2, h.begin() + 7);
    }
    (void)std::system(("rm -rf '" + d + "'").c_str());
    cache[which] = result;
    return result;
#else
    (void)which;
    return {0, ""};
#endif
}

// A read position over bytes owned elsewhere; pos never passes size, so the subtraction in
// ReadSource cannot wrap.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// The input callback for liblhasa: it copies up to len bytes and moves on. Once the data is used
// up it returns 0, which the decoder takes as the end of input.
std::size_t ReadSource(void* buf, std::size_t len, void* user) {
    auto* s = static_cast<Source*>(user);
    const std::size_t n = std::min(len, s->size - s->pos);
    std::memcpy(buf, s->data + s->pos, n);
    s->pos += n;
    return n;
}

// One decode of the block by liblhasa into out; the bytes it gave.
std::size_t LhasaDecode(const std::vector<std::uint8_t>& block, std::vector<std::uint8_t>& out) {
    char name[] = "-lh5-";
    // The decoder wants the bare compressed stream, so the block's own header is skipped. It keeps
    // a pointer to src, which must therefore live until the decoder is freed.
    Source src{block.data() + LzhHeader::kSize, block.size() - LzhHeader::kSize, 0};
    LHADecoder* dec = lha_decoder_new(lha_decoder_for_name(name), ReadSource, &src, out.size());
    std::size_t total = 0;
    for (;;) {
        // The request shrinks with the space left, so nothing is written past the end of out; a
        // read that gives 0 bytes ends the loop.
        const std::size_t n = lha_decoder_read(dec, out.data() + total,
                                               std::min<std::size_t>(65536, out.size() - total));
        if (n == 0)
            break;
        total += n;
    }
    lha_decoder_free(dec);
    return total;
}

// Seconds of the quickest of a few runs of f.
template <typename F> double BestSeconds(F&& f) {
    // Starts far above any real run time, so the first pass always replaces it. The minimum drops
    // passes that other processes slowed down.
    double best = 1e9;
    for (int pass = 0; pass < 5; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_Compress(benchmark::State& state) {
    const auto& in = Input(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> block;
    for (auto _ : state) {
        LzhCompress(in.data(), in.size(), block);
        benchmark::DoNotOptimize(block.data());
    }
    // Throughput counts uncompressed bytes here and in both decode benchmarks, so their rates
    // share one scale.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    // The header is left out so that the ratio compares compressed data with compressed data: 1.02
    // means 2 percent more than jlha's.
    state.counters["compressed"] = double(block.size() - LzhHeader::kSize);
    const auto jlha = JlhaSize(static_cast<int>(state.range(0)));
    state.counters["jlha_compressed"] = jlha.first;
    if (jlha.first > 0)
        state.counters["vs_jlha"] = double(block.size() - LzhHeader::kSize) / jlha.first;
    state.SetLabel(state.range(0) == 0 ? "sound image" : "random");
    // This label replaces the one set just before, adding the method when jlha gave a result.
    if (!jlha.second.empty())
        state.SetLabel(std::string(state.range(0) == 0 ? "sound image" : "random") +
                       ", jlha method " + jlha.second);
}

void BM_Decompress(benchmark::State& state) {
    const auto& in = Input(static_cast<int>(state.range(0)));
    // Fetched before the timed loop, so the compression that makes the block is not counted.
    const auto& block = Block(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> out(in.size());
    for (auto _ : state) {
        const auto n = LzhDecompress(block.data(), block.size(), out.data(), out.size());
        if (n != in.size())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.SetLabel(state.range(0) == 0 ? "sound image" : "random");
    // Both decoders are timed after the benchmark loop, on the same block and into the same
    // buffer. 12 ms against 10 ms gives 1.2; a value below 1 means LzhDecompress was quicker.
    const double ours =
        BestSeconds([&] { LzhDecompress(block.data(), block.size(), out.data(), out.size()); });
    const double lhasa = BestSeconds([&] { LhasaDecode(block, out); });
    state.counters["vs_lhasa"] = ours / lhasa;
}

void BM_LhasaDecompress(benchmark::State& state) {
    const auto& in = Input(static_cast<int>(state.range(0)));
    const auto& block = Block(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> out(in.size());
    for (auto _ : state) {
        const std::size_t total = LhasaDecode(block, out);
        // A short decode would look fast, so a byte count that differs from the input's marks the
        // run as failed.
        if (total != in.size())
            state.SkipWithError("liblhasa decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.SetLabel(state.range(0) == 0 ? "sound image" : "random");
}

} // namespace

// The arguments are those of Input: 0 for the sound image, 1 for the random bytes.
BENCHMARK(BM_Compress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LhasaDecompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
