// An all-data file loaded with LoadDataFile (every region read into scratch
// memory, then compared with the caller's image and written into it once the
// whole file has been read) beside reading the same bytes from the same kind
// of stream into a buffer, which is the least any load can cost. Both are run on the file as the editor opens it (a file on
// disk, through std::ifstream, from the page cache) and on a stream in memory,
// where the read is a bare memory copy. The "vs_read" counter is the load's
// time over the read's, both timed in the same run on the thread's processor
// clock, which counts the page faults a load causes but not the time other
// processes take on a busy machine (goal for the file: at most 3).
// BM_LoadIntoWorkingCopy is the same load as the remote synthesizer runs it,
// straight into its own working copy of the image, without LoadDataFile's
// staging.
//
//   bench_datafile_load [--benchmark_filter=...]
#include "datafiles/DataFileIO.h"
#include "model/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// Seconds of processor time this thread has used, user and system.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<std::uint8_t> PatternImage(std::uint32_t salt) {
    std::vector<std::uint8_t> image(MemoryImageLayout::kSize);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(((i + salt) * 2654435761u) >> 24);
    return image;
}

// An all-data file of a patterned image, as the editor saves it.
std::string AllDataFile() {
    std::vector<std::uint8_t> image = PatternImage(0);
    DataFileTarget source;
    source.type = kDataFileAll;
    source.image = image.data();
    std::ostringstream out(std::ios_base::binary);
    if (!SaveDataFile(out, 0, source))
        std::abort();
    return out.str();
}

// The same file on disk, removed at exit.
const std::string& AllDataPath() {
    struct TempFile {
        std::string path;
        TempFile() {
            char name[] = "/tmp/bench_datafile_load_XXXXXX";
            const int fd = mkstemp(name);
            if (fd < 0)
                std::abort();
            close(fd);
            path = name;
            std::ofstream(path, std::ios_base::binary) << AllDataFile();
        }
        ~TempFile() { std::remove(path.c_str()); }
    };
    static const TempFile file;
    return file.path;
}

// A stream standing at the file's first byte: a fresh file stream each pass,
// or the one memory stream started over.
class Source {
public:
    explicit Source(bool onDisk)
        : m_onDisk(onDisk), m_memory(AllDataFile(), std::ios_base::binary) {
        m_size = static_cast<std::size_t>(m_memory.str().size());
    }
    std::istream& Open() {
        if (m_onDisk) {
            m_file = std::make_unique<std::ifstream>(AllDataPath(), std::ios_base::binary);
            return *m_file;
        }
        m_memory.clear();
        m_memory.seekg(0);
        return m_memory;
    }
    std::size_t Size() const { return m_size; }

private:
    bool m_onDisk;
    std::istringstream m_memory;
    std::unique_ptr<std::ifstream> m_file;
    std::size_t m_size = 0;
};

// Seconds one read of the whole stream into a kept buffer takes: the best of
// a few passes, so that one slow pass on a busy machine does not flatter the
// ratio.
double ReadSeconds(Source& source) {
    std::vector<char> buffer(source.Size());
    double best = 1e9;
    for (int pass = 0; pass < 20; ++pass) {
        const double start = ThreadSeconds();
        source.Open().read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

// Argument: 1 for the file on disk, 0 for the stream in memory.
void BM_ReadFileBytes(benchmark::State& state) {
    Source source(state.range(0) != 0);
    std::vector<char> buffer(source.Size());
    for (auto _ : state) {
        source.Open().read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(source.Size()));
}
BENCHMARK(BM_ReadFileBytes)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Before every load the image is given other content again (untimed), so that
// every region differs from what the file holds and is written.
template <bool (*Load)(std::istream&, std::uint8_t, DataFileTarget&, ModifiedFlags&)>
void LoadAllDataFile(benchmark::State& state) {
    Source source(state.range(0) != 0);
    const double read = ReadSeconds(source);
    const std::vector<std::uint8_t> other = PatternImage(1);
    std::vector<std::uint8_t> image = other;
    double loadTotal = 0;
    for (auto _ : state) {
        DataFileTarget target;
        target.image = image.data();
        ModifiedFlags flags;
        const double start = ThreadSeconds();
        if (!Load(source.Open(), 0, target, flags))
            state.SkipWithError("the load failed");
        loadTotal += ThreadSeconds() - start;
        state.PauseTiming();
        image = other;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(source.Size()));
    state.counters["vs_read"] = loadTotal / static_cast<double>(state.iterations()) / read;
}

void BM_LoadAllDataFile(benchmark::State& state) {
    LoadAllDataFile<LoadDataFile>(state);
}
BENCHMARK(BM_LoadAllDataFile)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LoadIntoWorkingCopy(benchmark::State& state) {
    LoadAllDataFile<LoadDataFileIntoWorkingCopy>(state);
}
BENCHMARK(BM_LoadIntoWorkingCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
