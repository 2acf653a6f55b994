// The comic strip's bubbles, each beside its floor in the same run:
//   - a 400 x 300 speech bubble with its text redrawn as a drag of its size
//     handle redraws it (its size changes every step, here between 400 x 300
//     and 404 x 303): the text box laid out and fitted, the shape drawn and
//     the bubble shaped to it: target under 3 ms; the floor is clearing a
//     picture of that size and shaping a widget to a drawn bubble's picture
//     (the see-through grey found and the mask set), which every redraw does;
//   - the speech shape alone, drawn into its picture, for the share of the
//     drawing in the redraw.
#include "kinds/comic_strip/comic_bubble.h"
#include "page_items/page_widgets.h"

#include <QImage>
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

}  // namespace
