// The cost of one full editor frame (822 x 600) put together in software: the
// opaque background, a stack of translucent full-frame layers, control images
// at an opacity and the labels in a bitmap font, beside a plain memcpy of the frame's bytes,
// which is the least any frame copy can cost. The editor repaints at 60 Hz, so
// a full frame must stay a small fraction of 16 ms: each benchmark prints the
// share of a 16 ms frame one iteration takes ("of_16ms", goal for the full
// frame: at most 0.10), and the blends print the row kernel they ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/HfcBlendRow.h"
#include "hfc/HfcFont.h"

namespace {

constexpr int kWidth = 822;
constexpr int kHeight = 600;
constexpr int kLayers = 3;
constexpr int kControls = 120; // knob-sized images per frame
constexpr int kLabels = 150;   // texts of about 12 characters
constexpr double kFrameSeconds = 0.016;

// The wall time of one iteration as a share of a 16 ms frame, timed from
// construction (just before the loop) to Report (just after it).
class FrameShare {
public:
    void Report(benchmark::State& state) const {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
        state.counters["of_16ms"] =
            elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// The row kernel the blends use: the last one available.
void LabelKernel(benchmark::State& state) {
    HfcBlend::RowFunction rows[4];
    const char* names[4];
    const int n = HfcBlend::AvailableRows(rows, names, 4);
    state.SetLabel(names[n - 1]);
}

// A pattern; alphas from alphaBase up to alphaBase + 63, or opaque for 255.
void Fill(CHfcBmp& bmp, std::uint8_t alphaBase) {
    auto* px = static_cast<std::uint8_t*>(bmp.LockBits());
    const int stride = bmp.GetStride();
    for (int y = 0; y < bmp.m_height; ++y) {
        for (int x = 0; x < bmp.m_width; ++x) {
            std::uint8_t* p = px + y * stride + x * 4;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = alphaBase == 255 ? 255 : static_cast<std::uint8_t>(alphaBase + (x ^ y) % 64);
        }
    }
    bmp.UnlockBits();
}

struct Scene {
    CHfcBmp background, knob, strip;
    std::vector<CHfcBmp> layers = std::vector<CHfcBmp>(kLayers);
    HfcFont font{};

    Scene() {
        background.Create(kWidth, kHeight);
        Fill(background, 255);
        for (CHfcBmp& layer : layers) {
            layer.Create(kWidth, kHeight);
            Fill(layer, 0);
        }
        knob.Create(40, 40);
        Fill(knob, 128);
        strip.Create(11, 12 * 128);
        Fill(strip, 100);
        font.glyphStrip = &strip;
        font.cellHeight = 12;
        font.textHeight = 9;
        for (int k = 0; k < 128; ++k) {
            font.glyphWidths[k] = 7;
            font.advanceWidths[k] = 6;
        }
    }

    void Compose(CHfcOffscreenContext& frame) {
        frame.DrawBmp(0, 0, kWidth, kHeight, &background, 0, 0);
        for (CHfcBmp& layer : layers)
            frame.DrawBmp(0, 0, kWidth, kHeight, &layer, 0, 0);
        for (int i = 0; i < kControls; ++i)
            frame.DrawBmpAlpha((i * 53) % (kWidth - 40), (i * 37) % (kHeight - 40), 40, 40, &knob,
                               0.75f, 0, 0);
        for (int i = 0; i < kLabels; ++i)
            frame.DrawText((i * 71) % (kWidth - 80), (i * 29) % (kHeight - 12), "Cutoff Freq.", 80,
                           &font, 0xFFE0E0E0u, false);
    }
};

void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kWidth) * kHeight * 4, 1),
        to(from.size());
    const FrameShare share;
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(from.size()));
    share.Report(state);
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

// One full-frame blend of a translucent layer: the unit every layer costs.
void BM_FrameBlendOneLayer(benchmark::State& state) {
    Scene scene;
    CHfcOffscreenContext frame(kWidth, kHeight);
    const FrameShare share;
    for (auto _ : state) {
        frame.DrawBmp(0, 0, kWidth, kHeight, &scene.layers[0], 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 4);
    share.Report(state);
    LabelKernel(state);
}
BENCHMARK(BM_FrameBlendOneLayer)->Unit(benchmark::kMicrosecond);

void BM_FrameLabels(benchmark::State& state) {
    Scene scene;
    CHfcOffscreenContext frame(kWidth, kHeight);
    const FrameShare share;
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i)
            frame.DrawText((i * 71) % (kWidth - 80), (i * 29) % (kHeight - 12), "Cutoff Freq.", 80,
                           &scene.font, 0xFFE0E0E0u, false);
        benchmark::ClobberMemory();
    }
    share.Report(state);
}
BENCHMARK(BM_FrameLabels)->Unit(benchmark::kMicrosecond);

// The whole frame: background, layers, control images and labels.
void BM_FullFrame(benchmark::State& state) {
    Scene scene;
    CHfcOffscreenContext frame(kWidth, kHeight);
    const FrameShare share;
    for (auto _ : state) {
        scene.Compose(frame);
        benchmark::ClobberMemory();
    }
    share.Report(state);
    LabelKernel(state);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
