// A brush stroke segment of 16 pixels at the brush's size (16) on an A4 box at
// screen scale, with its dirty rectangle, beside its floor: copying the pixels
// of that dirty rectangle once.
#include "common/misc.h"
#include "painting/paint_engine.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "shell/program_state.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kWidth = 477;
constexpr int kHeight = 676;

// Two segments of 16 pixels: straight across and on a slant (12, 10.6 ~ 16 long).
struct Segment { int x1, y1, x2, y2; };
constexpr Segment kSegments[] = {{200, 300, 216, 300}, {200, 300, 212, 311}};

void BM_BrushSegment16(benchmark::State& state)
{
    const Segment seg = kSegments[state.range(0)];
    quilla::ProgramState program;
    quilla::PaintState paint;
    quilla::RandomSource random;
    quilla::PaintEngine engine(program, paint, random);
    quilla::selectPaintTool(program, quilla::toolBrush);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    quilla::SurfacePen pen;
    quilla::PaintSurface surface{image, pen};
    engine.press(surface, {quilla::buttonLeft, 0, seg.x1, seg.y1, false});
    bool forth = true;
    QRect dirty;
    for (auto _ : state) {
        dirty = forth ? engine.move(surface, {quilla::buttonLeft, 0, seg.x2, seg.y2, false})
                      : engine.move(surface, {quilla::buttonLeft, 0, seg.x1, seg.y1, false});
        forth = !forth;
        benchmark::DoNotOptimize(dirty);
        benchmark::ClobberMemory();
    }
    state.counters["dirty_px"] = dirty.width() * dirty.height();
}
BENCHMARK(BM_BrushSegment16)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the dirty rectangle of the same segment copied once, row by row.
void BM_CopyDirtyRectFloor(benchmark::State& state)
{
    const Segment seg = kSegments[state.range(0)];
    // The dirty rectangle of a 16-wide pen along the segment.
    const QRect dirty = QRect(QPoint(std::min(seg.x1, seg.x2) - 8, std::min(seg.y1, seg.y2) - 8),
                              QPoint(std::max(seg.x1, seg.x2) + 7, std::max(seg.y1, seg.y2) + 7));
    QImage source(kWidth, kHeight, QImage::Format_RGB32);
    source.fill(Qt::red);
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    target.fill(Qt::white);
    for (auto _ : state) {
        for (int y = dirty.top(); y <= dirty.bottom(); ++y)
            std::memcpy(reinterpret_cast<quint32*>(target.scanLine(y)) + dirty.left(),
                        reinterpret_cast<const quint32*>(source.constScanLine(y)) + dirty.left(),
                        sizeof(quint32) * dirty.width());
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    state.counters["dirty_px"] = dirty.width() * dirty.height();
}
BENCHMARK(BM_CopyDirtyRectFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- particles ------------------------------------------------------------------------
// One timer tick of the particle spray with every slot alive (200, the store's
// maximum) at the largest tool size, on an A4 box at screen scale, beside its
// floor: filling the same discs' bounding boxes with one colour.
#include "common/misc.h"
#include "painting/particles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kParticleToolSize = 32;

void fillSprayStore(quilla::SprayParticles& store, quilla::RandomSource& random)
{
    store.clear();
    for (int i = 1; i < quilla::SprayParticles::kSlots; ++i)
        store.add(0, 40 + static_cast<int>(random.uniform() * (kWidth - 80)),
                  40 + static_cast<int>(random.uniform() * (kHeight - 80)), kParticleToolSize, 0xFF,
                  static_cast<float>(random.uniform() * quilla::kTwoPi));
}

void BM_SprayParticleTick(benchmark::State& state)
{
    quilla::RandomSource random(17);
    quilla::SprayParticles store(random);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    quilla::SurfacePen pen;
    quilla::PaintSurface surface{image, pen};
    fillSprayStore(store, random);
    QRect dirty;
    int ticks = 0;
    for (auto _ : state) {
        // Keep all 200 alive: refill well before the first would die.
        if (++ticks == 40) {
            state.PauseTiming();
            fillSprayStore(store, random);
            ticks = 0;
            state.ResumeTiming();
        }
        dirty = store.tick(surface, kParticleToolSize);
        benchmark::DoNotOptimize(dirty);
        benchmark::ClobberMemory();
    }
    state.counters["live"] = store.liveCount();
}
BENCHMARK(BM_SprayParticleTick)->Unit(benchmark::kMicrosecond);

// The floor: the 200 discs' bounding squares (radius 32 at most) filled once.
void BM_SprayParticleTickFloor(benchmark::State& state)
{
    quilla::RandomSource random(17);
    std::vector<QRect> squares;
    for (int i = 0; i < 200; ++i) {
        const int x = 40 + static_cast<int>(random.uniform() * (kWidth - 80));
        const int y = 40 + static_cast<int>(random.uniform() * (kHeight - 80));
        const int r = static_cast<int>(kParticleToolSize * (0.75 + 0.25 * random.uniform()));
        squares.push_back(QRect(x - r, y - r, 2 * r + 1, 2 * r + 1).intersected(QRect(0, 0, kWidth, kHeight)));
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        for (const QRect& q : squares)
            for (int y = q.top(); y <= q.bottom(); ++y)
                std::fill_n(reinterpret_cast<quint32*>(image.scanLine(y)) + q.left(), q.width(), 0xFFFF0000u);
        benchmark::DoNotOptimize(image.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SprayParticleTickFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
