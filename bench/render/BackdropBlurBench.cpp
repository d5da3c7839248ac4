// The frosted backdrop of a popup on the offscreen canvas, the size the game draws it: the whole
// 720 x 1280 screen and a 600 x 700 popup, at the radii the panels use. A frame draws it once per
// open popup, so it should take well under a 60 fps frame (16.7 ms); the blur alone is measured too.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/render/BoxBlur.h"
#include "platform/render/Canvas.h"

namespace {

void DrawStripes(render::Canvas& canvas) {
    canvas.Clear(engine::Color::Black());
    for (int x = 0; x < render::Canvas::kDesignWidth; x += 40) {
        canvas.FillRect({static_cast<float>(x), 0.0f, 20.0f, 1280.0f}, {0.9f, 0.6f, 0.2f, 1.0f});
    }
}

// Arguments: width, height, radius in design pixels.
void BM_CanvasBackdrop(benchmark::State& state) {
    auto canvas = render::Canvas::OpenOffscreen();
    if (canvas == nullptr) {
        state.SkipWithError("no offscreen canvas");
        return;
    }
    const float width = static_cast<float>(state.range(0));
    const float height = static_cast<float>(state.range(1));
    const render::Rect area{(720.0f - width) / 2.0f, (1280.0f - height) / 2.0f, width, height};
    for (auto _ : state) {
        state.PauseTiming();
        DrawStripes(*canvas);
        state.ResumeTiming();
        canvas->BlurBackdrop(area, static_cast<float>(state.range(2)), {0.6f, 0.6f, 0.6f, 1.0f});
    }
}
BENCHMARK(BM_CanvasBackdrop)->Args({720, 1280, 10})->Args({720, 1280, 30})->Args({600, 700, 10})->Unit(benchmark::kMillisecond);

// The blur alone, without reading and writing the canvas.
void BM_BoxBlur(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(720u * 1280u);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    for (auto _ : state) {
        render::BoxBlur::Apply(pixels, 720, 1280, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_BoxBlur)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
