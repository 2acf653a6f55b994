// The page border, beside its floor in the same run:
//   - a 20-pixel tile stamped round an A4 page at screen scale (842 x 595):
//     the target is under 50 ms; the floor is a white page of the same size
//     with the same tiles copied from a tile already scaled, so stamping
//     should stay within 3 times it (its extra work is scaling the tile once);
//   - the shaped border of a 1024 x 768 page from a map with a ring of 360
//     marks, beside the same number of block copies alone.
#include "painting/page_border.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace quilla;

namespace {

const QSize kA4AtScreen(842, 595);
const BorderGeometry kRing{24, 42, 20, 20};

QImage paintedTile()
{
    QImage tile(160, 160, QImage::Format_RGB32);
    tile.fill(Qt::yellow);
    QPainter p(&tile);
    p.setBrush(Qt::red);
    p.drawEllipse(20, 20, 120, 120);
    return tile;
}

QImage ringMap()
{
    QImage map(120, 90, QImage::Format_RGB32);
    map.fill(Qt::white);
    for (int k = 0; k < 360; ++k) {
        const double a = k * 3.14159265358979 / 180.0;
        map.setPixel(60 + static_cast<int>(std::lround(40 * std::cos(a))), 45 + static_cast<int>(std::lround(40 * std::sin(a))),
                     qRgb(0, 0, 0));
    }
    return map;
}

void BM_BorderRingA4(benchmark::State& state)
{
    const QImage painted = paintedTile();
    for (auto _ : state) {
        QImage page = stampBorderRing(kA4AtScreen, painted, kRing);
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_BorderRingA4)->Unit(benchmark::kMillisecond);

void BM_BorderRingA4Floor(benchmark::State& state)
{
    const QImage tile = scaledBorderTile(paintedTile(), QSize(20, 20), kA4AtScreen);
    const int across = borderTilesAlong(kA4AtScreen.width(), kRing.edgeWidth, 20);
    const int down = borderTilesAlong(kA4AtScreen.height(), kRing.edgeHeight, 20);
    for (auto _ : state) {
        QImage page(kA4AtScreen, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int i = 0; i < 2 * (across + down); ++i)
            copyBlock(page, tile, QPoint(kRing.edgeWidth + (i % across) * 20, kRing.edgeHeight + (i % down) * 20));
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_BorderRingA4Floor)->Unit(benchmark::kMillisecond);

void BM_MappedBorderScreenPage(benchmark::State& state)
{
    const QImage painted = paintedTile();
    const QImage map = ringMap();
    for (auto _ : state) {
        QImage page = stampMappedBorder(QSize(1024, 768), painted, map, BorderGeometry{19, 19, 16, 16});
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_MappedBorderScreenPage)->Unit(benchmark::kMillisecond);

void BM_MappedBorderScreenPageFloor(benchmark::State& state)
{
    const QImage map = ringMap();
    const float scale = borderMapScale(768, 19, map.height());
    const int side = static_cast<int>(std::lround(16 * scale));
    const QImage tile = scaledBorderTile(paintedTile(), QSize(side, side), QSize(1024, 768));
    for (auto _ : state) {
        QImage page(1024, 768, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int k = 0; k < 360; ++k)
            copyBlock(page, tile, QPoint((k * 37) % 900, (k * 53) % 650));
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_MappedBorderScreenPageFloor)->Unit(benchmark::kMillisecond);

}  // namespace
