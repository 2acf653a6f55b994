// One refresh of the webcam window's effect preview on a 640 x 480 camera
// frame: the effect applied in memory and the result made ready to show, for
// each effect, beside its floor, the same frame only made ready to show. A
// refresh runs every 250 ms and should stay under 20 ms.
#include "painting/webcam_photo.h"
#include "shell/camera.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

void BM_WebcamPreviewFloor(benchmark::State& state)
{
    const QImage frame = quilla::FakeCamera::testPattern();
    for (auto _ : state) {
        QPixmap shown = QPixmap::fromImage(frame.copy());
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WebcamPreviewFloor)->Unit(benchmark::kMillisecond);

void BM_WebcamPreviewTick(benchmark::State& state)
{
    const QImage frame = quilla::FakeCamera::testPattern();
    const auto effect = static_cast<quilla::WebcamEffect>(state.range(0));
    for (auto _ : state) {
        QPixmap shown = QPixmap::fromImage(quilla::applyWebcamEffect(frame, effect));
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WebcamPreviewTick)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
