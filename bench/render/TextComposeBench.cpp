// Composing a label's block from scratch: a score that changes every frame (one short line) and a
// help page's wrapped paragraph in Latin, Thai and Arabic, each piece shaped and measured as drawn.
// A changed label is composed once and then cached, so one composition should stay far below a
// 60 fps frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/Canvas.h"
#include "platform/render/TextRenderer.h"
#include "platform/text/ArabicShaper.h"

namespace {

const std::string& Sample(int index) {
    static const std::string samples[] = {
        "12,345",
        "Aim with your finger and let go: the balls bounce off the walls and break the numbered bricks.",
        "เล็งด้วยนิ้วแล้วปล่อย ลูกบอลจะเด้งจากผนังและทำลายอิฐที่มีตัวเลข เมื่อทุกลูกกลับมาแล้วแถวใหม่จะเลื่อนลงมา",
        text::ArabicShaper::Shape("صوّب بإصبعك ثم اترك: ترتد الكرات عن الجدران وتكسر الطوب المرقّم."),
    };
    return samples[index];
}

// Argument: the sample (0 the score, 1 Latin, 2 Thai, 3 Arabic).
void BM_ComposeTextBlock(benchmark::State& state) {
    auto canvas = render::Canvas::OpenOffscreen();
    if (canvas == nullptr) {
        state.SkipWithError("no offscreen canvas");
        return;
    }
    const std::string& sample = Sample(static_cast<int>(state.range(0)));
    const render::TextStyle style{.size = 30, .wrap = true};
    for (auto _ : state) {
        canvas->Text().Clear();
        benchmark::DoNotOptimize(canvas->Text().Block(sample, style, 560).texture);
    }
}
BENCHMARK(BM_ComposeTextBlock)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
