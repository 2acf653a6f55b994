// The painting tools at the speed a pen on a whiteboard asks for, each beside
// its floor in the same run:
// - a brush stroke segment of 16 pixels at the brush's size (16) on an A4 box
//   at screen scale, with its dirty rectangle (floor: copying the pixels of
//   that rectangle once), and the same with the shown box repainting it;
// - a particle tick with every slot of the spray store alive, and with 400
//   particles (two full stores);
// - a starburst drag event;
// - the fill tool on a whole A4 box.
#include "common/misc.h"
#include "page_items/page_widgets.h"
#include "painting/paint_engine.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "painting/particles.h"
#include "shell/program_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 477;
constexpr int kHeight = 676;

// Two segments of 16 pixels: straight across and on a slant (12, 10.6 ~ 16 long).
struct Segment { int x1, y1, x2, y2; };
constexpr Segment kSegments[] = {{200, 300, 216, 300}, {200, 300, 212, 311}};

// A painting engine with a tool selected, and a white A4 box at screen scale to paint on.
struct EngineOnBox {
    quilla::ProgramState program;
    quilla::PaintState paint;
    quilla::RandomSource random{5};
    quilla::PaintEngine engine{program, paint, random};
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    quilla::SurfacePen pen;
    quilla::PaintSurface surface{image, pen};

    explicit EngineOnBox(qint16 tool)
    {
        quilla::selectPaintTool(program, tool);
        image.fill(Qt::white);
    }
};

void BM_BrushSegment16(benchmark::State& state)
{
    const Segment seg = kSegments[state.range(0)];
    EngineOnBox box(quilla::toolBrush);
    quilla::PaintEngine& engine = box.engine;
    quilla::PaintSurface& surface = box.surface;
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

// One timer tick of full spray stores (200 live particles each, the store's
// maximum) at the largest tool size, on one A4 box at screen scale. Arg: stores.
void BM_SprayParticleTick(benchmark::State& state)
{
    quilla::RandomSource random(17);
    std::vector<quilla::SprayParticles> stores(static_cast<std::size_t>(state.range(0)), quilla::SprayParticles(random));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    quilla::SurfacePen pen;
    quilla::PaintSurface surface{image, pen};
    for (auto& store : stores)
        fillSprayStore(store, random);
    QRect dirty;
    int ticks = 0;
    for (auto _ : state) {
        // Keep every particle alive: refill well before the first would die.
        if (++ticks == 40) {
            state.PauseTiming();
            for (auto& store : stores)
                fillSprayStore(store, random);
            ticks = 0;
            state.ResumeTiming();
        }
        for (auto& store : stores)
            dirty |= store.tick(surface, kParticleToolSize);
        benchmark::DoNotOptimize(dirty);
        benchmark::ClobberMemory();
    }
    int live = 0;
    for (const auto& store : stores)
        live += store.liveCount();
    state.counters["live"] = live;
}
BENCHMARK(BM_SprayParticleTick)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor: as many discs' bounding squares (radius 32 at most) filled once.
// Arg: particles.
void BM_SprayParticleTickFloor(benchmark::State& state)
{
    quilla::RandomSource random(17);
    std::vector<QRect> squares;
    for (int i = 0; i < state.range(0); ++i) {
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
BENCHMARK(BM_SprayParticleTickFloor)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// ---- the starburst and the fill ---------------------------------------------------------
// A starburst drag event through the painting engine: 100 one-pixel rays of
// the tool size (16, the tool's own size, and 64), each in a varied colour.
void BM_StarburstMove(benchmark::State& state)
{
    EngineOnBox box(quilla::toolStarburst);
    box.program.toolSize = static_cast<qint16>(state.range(0));
    quilla::PaintEngine& engine = box.engine;
    quilla::PaintSurface& surface = box.surface;
    engine.press(surface, {quilla::buttonLeft, 0, 200, 300, false});
    bool forth = true;
    QRect dirty;
    for (auto _ : state) {
        dirty = engine.move(surface, {quilla::buttonLeft, 0, forth ? 206 : 200, 300, false});
        forth = !forth;
        benchmark::DoNotOptimize(dirty);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StarburstMove)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The floor: the same 100 rays' pixels written one by one along precomputed steps.
void BM_StarburstMoveFloor(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    quilla::RandomSource random(5);
    std::vector<std::pair<double, double>> directions;
    for (int i = 0; i < 100; ++i) {
        const double a = random.uniform() * quilla::kTwoPi;
        directions.emplace_back(std::cos(a), std::sin(a));
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    quint32 colour = 0xFFFF0000u;
    for (auto _ : state) {
        for (const auto& [dx, dy] : directions) {
            colour ^= 0x00010101u;
            for (int step = 0; step <= length; ++step) {
                const int x = 200 + static_cast<int>(dx * step), y = 300 + static_cast<int>(dy * step);
                reinterpret_cast<quint32*>(image.scanLine(y))[x] = colour;
            }
        }
        benchmark::DoNotOptimize(image.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StarburstMoveFloor)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The fill tool pressed on a white A4 box at screen scale: every pixel changes colour.
void BM_FillToolA4Box(benchmark::State& state)
{
    EngineOnBox box(quilla::toolFill);
    const quint32 colours[2] = {0x0000FFu, 0xFF0000u};
    int turn = 0;
    for (auto _ : state) {
        box.paint.paintColour = colours[turn ^= 1];
        const quilla::PressOutcome outcome = box.engine.press(box.surface, {quilla::buttonLeft, 0, 100, 100, false});
        benchmark::DoNotOptimize(outcome);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FillToolA4Box)->Unit(benchmark::kMicrosecond);

// The floor: every pixel of the box written once by the library's own fill.
void BM_FillToolA4BoxFloor(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const quint32 colours[2] = {0xFFFF0000u, 0xFF0000FFu};
    int turn = 0;
    for (auto _ : state) {
        image.fill(colours[turn ^= 1]);
        benchmark::DoNotOptimize(image.bits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FillToolA4BoxFloor)->Unit(benchmark::kMicrosecond);

}  // namespace


// ---- a brush segment on screen ------------------------------------------------------
// The same 16-pixel brush segment on a picture box shown on the (offscreen)
// screen: the engine's step and the box repainting its dirty rectangle at once.
namespace {

void BM_BrushSegment16OnScreen(benchmark::State& state)
{
    const Segment seg = kSegments[state.range(0)];
    EngineOnBox brush(quilla::toolBrush);  // its engine paints on the shown box below
    quilla::PaintEngine& engine = brush.engine;
    QWidget window;
    window.resize(kWidth + 20, kHeight + 20);
    auto* box = new quilla::PictureBox(&window);
    box->setGeometry(10, 10, kWidth, kHeight);
    window.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Counts the box's paint events, to show the repaint really happens.
    struct PaintCounter : QObject {
        long paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    box->installEventFilter(&counter);
    quilla::PaintSurface surface{box->image(), box->pen};
    engine.press(surface, {quilla::buttonLeft, 0, seg.x1, seg.y1, false});
    bool forth = true;
    for (auto _ : state) {
        const QRect dirty = forth ? engine.move(surface, {quilla::buttonLeft, 0, seg.x2, seg.y2, false})
                                  : engine.move(surface, {quilla::buttonLeft, 0, seg.x1, seg.y1, false});
        forth = !forth;
        box->repaint(dirty);
        benchmark::ClobberMemory();
    }
    state.counters["paints_per_move"] = static_cast<double>(counter.paints) / std::max<long>(1, state.iterations());
}
BENCHMARK(BM_BrushSegment16OnScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
