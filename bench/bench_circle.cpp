// The round page turning, on the page the circle editor fits on a 1024 x 768
// screen (297 x 210 mm), each beside its floor in the same run:
//   - one frame of a turn, the circle turned by 37 degrees: target under
//     8 ms; the floor is one QImage::transformed of the same square by the
//     same angle, without smoothing;
//   - the start of a turn of 12 segments: the live text baked into the live
//     picture, the live picture trimmed to its wedge, and the whole circle
//     laid together with its lines: target under 60 ms; the floor is the 12
//     pictures drawn turned into one square, without see-through or lines.
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_geometry.h"
#include "kinds/paper_fitting.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <QTransform>
#include <QVector>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// The page the circle editor fits on a 1024 x 768 screen.
QSize circlePaper()
{
    const quilla::PaperFit fit = quilla::computePaperFit(quilla::kindCircle, 1024, 768, 297, 210, QRectF());
    return fit.paper.size().toSize();
}

// A segment's picture, painted all over in a colour of its own with a
// darker band across, trimmed to its wedge as the editor keeps it.
QImage paintedSegment(const quilla::CircleGeometry& g, int segments, int index)
{
    QImage picture(g.segmentPicture, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((index * 360 / segments) % 360, 90, 250));
    QPainter painter(&picture);
    painter.fillRect(QRect(0, picture.height() / 3, picture.width(), picture.height() / 6),
                     QColor::fromHsv((index * 360 / segments) % 360, 200, 160));
    painter.end();
    quilla::trimToTopWedge(picture, g.radius, segments);
    return picture;
}

QVector<QImage> paintedSegments(const quilla::CircleGeometry& g, int segments)
{
    QVector<QImage> pictures;
    for (int i = 0; i < segments; ++i)
        pictures << paintedSegment(g, segments, i);
    return pictures;
}

// The circle as a turn starts from it: four painted segments with their lines.
QImage fourSegmentComposite(int& radius)
{
    const quilla::CircleGeometry g = quilla::circleGeometry(circlePaper(), 4);
    radius = g.radius;
    return quilla::circleComposite(paintedSegments(g, 4), 0, g.radius, true);
}

void BM_CircleTurnFrame(benchmark::State& state)
{
    int radius = 0;
    const QImage composite = fourSegmentComposite(radius);
    for (auto _ : state) {
        QImage frame = quilla::circleTurnFrame(composite, radius, 37);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["side_px"] = composite.width();
}
BENCHMARK(BM_CircleTurnFrame)->Unit(benchmark::kMillisecond);

// The floor: the same square turned by the same angle in one call.
void BM_CircleTurnFrameFloor(benchmark::State& state)
{
    int radius = 0;
    const QImage composite = fourSegmentComposite(radius);
    const QTransform turn = QTransform().rotate(37);
    for (auto _ : state) {
        QImage turned = composite.transformed(turn, Qt::FastTransformation);
        benchmark::DoNotOptimize(turned.constBits());
    }
    state.counters["side_px"] = composite.width();
}
BENCHMARK(BM_CircleTurnFrameFloor)->Unit(benchmark::kMillisecond);

// The live segment's text box as the editor keeps it: Arial 20.25, six
// tenths of the segment's picture wide, 41 high, centred.
class SegmentTextBox : public QTextEdit {
public:
    SegmentTextBox(const QString& text, const QSizeF& size)
    {
        setFrameStyle(QFrame::NoFrame);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(20.25);
        setFont(font);
        document()->setDefaultFont(font);
        setAlignment(Qt::AlignHCenter);
        resize(size.toSize());
        setPlainText(text);
        setAlignment(Qt::AlignHCenter);
    }
};

void BM_CircleTurnStartTwelveSegments(benchmark::State& state)
{
    constexpr int segments = 12, live = 0;
    const quilla::CircleGeometry g = quilla::circleGeometry(circlePaper(), segments);
    QVector<QImage> pictures = paintedSegments(g, segments);
    const QImage livePicture = pictures[live];
    const SegmentTextBox text(QStringLiteral("My cat"), g.segmentText.size());
    const QPoint textTopLeft = (g.segmentText.topLeft() - QPointF(g.segmentPlace)).toPoint();
    for (auto _ : state) {
        pictures[live] = livePicture;
        quilla::bakeSegmentText(pictures[live], textTopLeft, text);
        quilla::trimToTopWedge(pictures[live], g.radius, segments);
        QImage composite = quilla::circleComposite(pictures, live, g.radius, true);
        benchmark::DoNotOptimize(composite.constBits());
    }
    state.counters["radius"] = g.radius;
}
BENCHMARK(BM_CircleTurnStartTwelveSegments)->Unit(benchmark::kMillisecond);

// The floor: the 12 pictures drawn turned into their places on one square.
void BM_CircleTurnStartTwelveSegmentsFloor(benchmark::State& state)
{
    constexpr int segments = 12;
    const quilla::CircleGeometry g = quilla::circleGeometry(circlePaper(), segments);
    const QVector<QImage> pictures = paintedSegments(g, segments);
    const int r = g.radius;
    for (auto _ : state) {
        QImage square(2 * r + 1, 2 * r + 1, QImage::Format_RGB32);
        square.fill(Qt::white);
        QPainter painter(&square);
        for (int i = 0; i < segments; ++i) {
            QTransform place;
            place.translate(r, r);
            place.rotate(-360.0 * i / segments);
            painter.setTransform(place);
            painter.drawImage(QPointF(-pictures[i].width() / 2.0, -r), pictures[i]);
        }
        painter.end();
        benchmark::DoNotOptimize(square.constBits());
    }
    state.counters["radius"] = r;
}
BENCHMARK(BM_CircleTurnStartTwelveSegmentsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
