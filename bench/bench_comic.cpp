// The comic strip's bubbles, each beside its floor in the same run:
//   - a 400 x 300 speech bubble with its text redrawn as a drag of its size
//     handle redraws it (its size changes every step, here between 400 x 300
//     and 404 x 303): the text box laid out and fitted, the shape drawn and
//     the bubble shaped to it: target under 3 ms; the floor is clearing a
//     picture of that size and shaping a widget to a drawn bubble's picture
//     (the see-through grey found and the mask set), which every redraw does;
//   - the speech shape alone, drawn into its picture, for the share of the
//     drawing in the redraw;
//   - opening the largest comic strip the open takes (30 bubbles as large as
//     the editor makes them, 300 letters each at 400 points) and refusing a
//     5 KB strip asking for 1000 of them, over a strip in hand: target well
//     under a second and 200 MB (run one alone with /usr/bin/time -v,
//     --benchmark_filter and --benchmark_min_time=0.000001 to see its
//     peak); the floor is opening the well-formed strip of three panels and
//     three bubbles. The strips are written by tools/make_hostile_documents.py
//     into tests/fixtures/files/comic/.
#include "app/app_context.h"
#include "files/document_files.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "page_items/page_widgets.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

const QSize kSizes[2] = {{400, 300}, {404, 303}};

void BM_ComicSpeechBubbleRedraw(benchmark::State& state)
{
    QWidget panel;
    panel.resize(800, 600);
    auto* bubble = new quilla::BubbleWidget(&panel);
    bubble->setType(quilla::BubbleType::Speech);
    bubble->setText(QStringLiteral("Hello there!"));
    panel.show();
    int step = 0;
    for (auto _ : state) {
        bubble->resize(kSizes[step & 1]);
        bubble->redraw({100, 225});
        benchmark::DoNotOptimize(bubble->picture().constBits());
        ++step;
    }
    state.counters["font_pt"] = bubble->fontSize();
}
BENCHMARK(BM_ComicSpeechBubbleRedraw)->Unit(benchmark::kMillisecond);

// The floor: a picture of the bubble's size cleared, and a widget of its
// size shaped to a drawn bubble's picture.
void BM_ComicSpeechBubbleRedrawFloor(benchmark::State& state)
{
    QImage drawn[2], cleared[2];
    for (int i = 0; i < 2; ++i) {
        cleared[i] = QImage(kSizes[i], QImage::Format_RGB32);
        drawn[i] = QImage(kSizes[i], QImage::Format_RGB32);
        quilla::drawBubbleShape(drawn[i], quilla::BubbleType::Speech, {100, 225});
    }
    QWidget panel;
    panel.resize(800, 600);
    auto* shaped = new QWidget(&panel);
    panel.show();
    int step = 0;
    for (auto _ : state) {
        const QImage& picture = drawn[step & 1];
        cleared[step & 1].fill(quilla::kBubbleSeeThrough);
        shaped->resize(picture.size());
        shaped->setMask(quilla::opaqueRegion(picture, QColor::fromRgb(quilla::kBubbleSeeThrough)));
        benchmark::DoNotOptimize(cleared[step & 1].constBits());
        ++step;
    }
}
BENCHMARK(BM_ComicSpeechBubbleRedrawFloor)->Unit(benchmark::kMillisecond);

void BM_ComicSpeechShape(benchmark::State& state)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        quilla::drawBubbleShape(picture, quilla::BubbleType::Speech, {100, 225});
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ComicSpeechShape)->Unit(benchmark::kMillisecond);

const QString kComics = QStringLiteral(QUILLA_FIXTURES "/files/comic/");

// A strip in hand, opened offscreen on a 1024 x 768 screen, and strips opened over it.
void openComic(benchmark::State& state, const char* name, bool opens)
{
    QTemporaryDir folder;
    quilla::QtSystemServices system;
    quilla::AppContext ctx{system};
    ctx.dialogs.setInteractive(false);
    ctx.program.screenWidthPx = 1024;
    ctx.program.screenHeightPx = 768;
    ctx.settings.tempFolder = folder.path();
    if (!quilla::openDocumentAt(ctx, kComics + QStringLiteral("strip.qwp"))) {
        state.SkipWithError("the well-formed strip was refused");
        return;
    }
    const QString path = kComics + QString::fromLatin1(name) + QStringLiteral(".qwp");
    for (auto _ : state) {
        if (quilla::openDocumentAt(ctx, path) != opens) {
            state.SkipWithError(opens ? "the strip was refused" : "the strip was opened");
            break;
        }
        // The windows of a strip opened over are deleted once events run.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_OpenWellFormedComicFloor(benchmark::State& state) { openComic(state, "strip", true); }
BENCHMARK(BM_OpenWellFormedComicFloor)->Unit(benchmark::kMillisecond);

void BM_OpenLargestComic(benchmark::State& state)
{
    openComic(state, "bubbles-30-largest-of-300-letters-at-400", true);
}
BENCHMARK(BM_OpenLargestComic)->Unit(benchmark::kMillisecond);

void BM_RefuseComicOf1000Bubbles(benchmark::State& state)
{
    openComic(state, "bubbles-1000-of-300-letters-at-400", false);
}
BENCHMARK(BM_RefuseComicOf1000Bubbles)->Unit(benchmark::kMillisecond);

}  // namespace
