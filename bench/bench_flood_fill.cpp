// Flood fill of a 1000 x 1400 picture, beside its floor: writing the same
// number of pixels with a plain loop. The fill should stay within 3 times the floor.
#include "shell/draw_helpers.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 1400;

void BM_PlainPixelWrite(benchmark::State& state)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    quint32 colours[2] = {0xFFFF0000u, 0xFF0000FFu};
    int turn = 0;
    for (auto _ : state) {
        const quint32 value = colours[turn ^= 1];
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                line[x] = value;
        }
        benchmark::DoNotOptimize(picture.bits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PlainPixelWrite)->Unit(benchmark::kMillisecond);

// The whole picture is one region: every iteration fills all of it.
void BM_FloodFillWholePicture(benchmark::State& state)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QColor colours[2] = {Qt::red, Qt::blue};
    int turn = 0;
    for (auto _ : state) {
        quilla::floodFillAt(picture, kWidth / 2, kHeight / 2, colours[turn ^= 1]);
        benchmark::DoNotOptimize(picture.bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FloodFillWholePicture)->Unit(benchmark::kMillisecond);

// A child's drawing: many closed outlines, the fill runs round all of them.
void BM_FloodFillAroundShapes(benchmark::State& state)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 3));
        for (int y = 40; y < kHeight - 100; y += 120)
            for (int x = 40; x < kWidth - 100; x += 120)
                painter.drawEllipse(x, y, 80, 60 + (x + y) % 40);
    }
    const QColor colours[2] = {Qt::red, Qt::blue};
    int turn = 0;
    for (auto _ : state) {
        quilla::floodFillAt(picture, 1, 1, colours[turn ^= 1]);
        benchmark::DoNotOptimize(picture.bits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FloodFillAroundShapes)->Unit(benchmark::kMillisecond);

}  // namespace
