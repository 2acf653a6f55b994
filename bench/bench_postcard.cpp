// The postcard turning over, on a card of 1035 x 732, beside its floor in
// the same run:
//   - one frame of the turn at 37 degrees, the writing side in view, with a
//     face of the card's size: target under 4 ms; the floor is one
//     stretched QPainter::drawImage of the face into a rectangle of the
//     squeezed width, without smoothing, onto a surface already white.
#include "kinds/postcard/postcard_flip.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const QSize card(1035, 732);
const float frameAngle = 37;

// The writing side as it is rendered when it is left: white, with a stamp
// at the top right, the address rules and the centre line.
QImage writingFace()
{
    QImage face(card, QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter painter(&face);
    painter.fillRect(QRect(card.width() - 180, 30, 140, 170), QColor(230, 120, 60));
    painter.setPen(Qt::black);
    for (int i = 0; i < 5; ++i)
        painter.drawLine(card.width() / 2 + 40, 300 + i * 70, card.width() - 40, 300 + i * 70);
    painter.drawLine(card.width() / 2, 40, card.width() / 2, card.height() - 40);
    return face;
}

// The picture side's painting, 10 mm in from the card's edges.
QRect picturePlace()
{
    const int margin = card.width() * 10 / 297;
    return QRect(margin, margin, card.width() - 2 * margin, card.height() - 2 * margin);
}

void BM_PostcardFlipFrame(benchmark::State& state)
{
    const QImage face = writingFace();
    const QRect place = picturePlace();
    QImage picture(place.size(), QImage::Format_RGB32);
    picture.fill(QColor(120, 200, 90));
    QImage surface;
    for (auto _ : state) {
        quilla::drawPostcardFlipFrame(surface, frameAngle, card, face, picture, place);
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["card_w"] = card.width();
}
BENCHMARK(BM_PostcardFlipFrame)->Unit(benchmark::kMillisecond);

// The floor: the face stretched once into the squeezed rectangle.
void BM_PostcardFlipFrameFloor(benchmark::State& state)
{
    const QImage face = writingFace();
    const int w = static_cast<int>(std::lround(card.width() * std::cos(frameAngle / 180 * 3.141592654)));
    QImage surface(card + QSize(8, 8), QImage::Format_RGB32);
    surface.fill(Qt::white);
    const QRect target((card.width() - w) / 2, 1, w, card.height());
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.drawImage(target, face, face.rect());
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["card_w"] = card.width();
}
BENCHMARK(BM_PostcardFlipFrameFloor)->Unit(benchmark::kMillisecond);

}  // namespace
