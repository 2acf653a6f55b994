// The round page's drawing and turning, with no windows.
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_geometry.h"
#include "kinds/circle/circle_turn.h"

#include <QApplication>
#include <QDir>
#include <QTextEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace quilla;

namespace {

QImage whiteSegment(int radius, int segments)
{
    QImage picture(segmentPictureWidth(radius, segments), radius, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

QImage paintedSegment(int radius, int segments, QColor colour)
{
    QImage picture = whiteSegment(radius, segments);
    picture.fill(colour);
    return picture;
}

int countOf(const QImage& picture, const QRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (picture.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    return n;
}

// The frames a turn shows, the target last, and how far the live segment moves.
struct Turned {
    std::vector<int> frames;
    int segmentsOn = 0;
};

Turned runTurn(CircleTurnStart start, int segments)
{
    CircleTurn turn;
    turn.start(start);
    Turned out{{0}, 0};
    for (int guard = 0; turn.running() && guard < 100; ++guard) {
        const CircleTurn::Tick t = turn.tick(segments);
        out.frames.push_back(t.frame);
        if (t.ended) {
            out.frames.push_back(turn.target());
            out.segmentsOn = t.segmentsOn;
        }
    }
    return out;
}

}  // namespace

TEST(CircleTurn, ButtonsTurnOneSegmentFasterAndFaster)
{
    struct Case {
        bool clockwise;
        int segments;
        std::vector<int> frames;
        int segmentsOn;
    };
    const Case cases[] = {
        {true, 4, {0, 18, 40, 66, 97, 90}, 1},
        {false, 4, {0, -18, -40, -66, -97, -90}, -1},
        {true, 7, {0, 10, 22, 36, 53, 51}, 1},  // 360 / 7 rounds to 51
        {true, 2, {0, 36, 72, 108, 144, 180, 180}, 1},  // 36 a tick is past the top speed already
        {true, 12, {0, 6, 13, 22, 32, 30}, 1},
    };
    for (const Case& c : cases) {
        const Turned t = runTurn(buttonTurn(c.clockwise, c.segments), c.segments);
        EXPECT_EQ(t.frames, c.frames) << c.segments << (c.clockwise ? " clockwise" : " anticlockwise");
        EXPECT_EQ(t.segmentsOn, c.segmentsOn) << c.segments;
    }
}

TEST(CircleTurn, AClickTurnsThePressedPointToTheTop)
{
    const int r = 200, side = 2 * r + 1;
    const double centre = side / 2.0;
    auto at = [&](double degreesClockwise, double distance) {
        const double a = degreesClockwise * 3.141592654 / 180.0;
        return clickTurn(static_cast<int>(centre + distance * std::sin(a)),
                         static_cast<int>(centre - distance * std::cos(a)), side, r);
    };
    // 100.3 degrees anticlockwise of the top: rounded down before the sign changes.
    {
        const auto start = at(-100.3, 150);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->speed, 20);
        EXPECT_FLOAT_EQ(start->target, 101.0f);
    }
    // About 100 degrees clockwise: anticlockwise by as much, one segment back of four.
    {
        const auto start = at(100.0, 150);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->speed, -20);
        EXPECT_NEAR(start->target, -100.0f, 1.0f);
        EXPECT_EQ(runTurn(*start, 4).segmentsOn, -1);
    }
    // Just right of straight up: a turn to 0 that changes nothing.
    {
        const auto start = clickTurn(r + 1, 20, side, r);
        ASSERT_TRUE(start);
        const Turned t = runTurn(*start, 4);
        EXPECT_EQ(t.frames, (std::vector<int>{0, -20, 0}));
        EXPECT_EQ(t.segmentsOn, 0);
    }
    // On the rim and in the corners nothing turns.
    EXPECT_FALSE(clickTurn(r, 0, side, r));  // 200.5 from the centre
    EXPECT_FALSE(clickTurn(0, 0, side, r));
    EXPECT_FALSE(at(45, 202.0).has_value());
}

TEST(CircleTurn, ATurnWithoutDirectionDoesNotRun)
{
    CircleTurn turn;
    turn.start({0, 30.0f});
    EXPECT_FALSE(turn.running());
    EXPECT_FALSE(turn.tick(4).ended);
}

TEST(CircleDrawing, SegmentsComeToTheirPlacesInTheComposite)
{
    const int r = 120, n = 4;
    QVector<QImage> pictures(n, whiteSegment(r, n));
    pictures[0] = paintedSegment(r, n, Qt::red);
    for (QImage& p : pictures)
        trimToTopWedge(p, r, n);
    const QRect top(r - 10, 5, 20, 40), right(2 * r - 45, r - 10, 40, 20), left(5, r - 10, 40, 20);
    // Segment 0 live: red at the top.
    QImage composite = circleComposite(pictures, 0, r, false);
    EXPECT_EQ(composite.size(), QSize(2 * r + 1, 2 * r + 1));
    EXPECT_EQ(countOf(composite, top, qRgb(255, 0, 0)), top.width() * top.height());
    // One clockwise turn makes segment 1 live; segment 0 then lies to the right.
    composite = circleComposite(pictures, 1, r, false);
    EXPECT_EQ(countOf(composite, right, qRgb(255, 0, 0)), right.width() * right.height());
    EXPECT_EQ(countOf(composite, top, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(countOf(composite, left, qRgb(255, 0, 0)), 0);
    // Without lines nothing is black; with them the outline and radii are.
    EXPECT_EQ(countOf(composite, composite.rect(), qRgb(0, 0, 0)), 0);
    const QImage lined = circleComposite(QVector<QImage>(n, whiteSegment(r, n)), 0, r, true);
    EXPECT_NE(lined.pixel(r, 0) & 0xFFFFFFu, 0xFFFFFFu);  // the rim at the top
    EXPECT_NE(lined.pixel(r + 40, r + 40) & 0xFFFFFFu, 0xFFFFFFu);  // the diagonal radius
    EXPECT_EQ(lined.pixel(r, r / 2) & 0xFFFFFFu, 0xFFFFFFu);       // inside a segment
}

TEST(CircleDrawing, TheOverlayHasAHoleOverTheLiveWedgeOnly)
{
    const int r = 120, n = 4;
    QVector<QImage> pictures(n, paintedSegment(r, n, Qt::green));
    for (QImage& p : pictures)
        trimToTopWedge(p, r, n);
    const QImage overlay = circleOverlayPicture(pictures, 0, r);
    EXPECT_EQ(overlay.pixel(r, r / 2) & 0xFFFFFFu, kCircleKey & 0xFFFFFFu);
    EXPECT_EQ(overlay.pixel(r, r + r / 2) & 0xFFFFFFu, 0x00FF00u);  // the segment below
    EXPECT_EQ(overlay.pixel(r / 2, r) & 0xFFFFFFu, 0x00FF00u);
    // No key anywhere below the centre.
    EXPECT_EQ(countOf(overlay, QRect(0, r + 2, 2 * r + 1, r - 2), kCircleKey), 0);
}

TEST(CircleDrawing, TrimmingWhitensAllOutsideTheWedge)
{
    const int r = 150;
    for (const int segments : {4, 12, 2}) {
        QImage picture = paintedSegment(r, segments, Qt::blue);
        trimToTopWedge(picture, r, segments);
        const int w = picture.width();
        // On the axis half-way up: kept.
        EXPECT_EQ(picture.pixel(w / 2, r / 2) & 0xFFFFFFu, 0x0000FFu) << segments;
        // The bottom corners lie outside every wedge but the half circle's,
        // and above the rim at the top corners all goes.
        EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu) << segments;
        EXPECT_EQ(picture.pixel(w - 1, 0) & 0xFFFFFFu, 0xFFFFFFu) << segments;
        if (segments > 2) {
            EXPECT_EQ(picture.pixel(0, r - 1) & 0xFFFFFFu, 0xFFFFFFu) << segments;
            EXPECT_EQ(picture.pixel(w - 1, r - 1) & 0xFFFFFFu, 0xFFFFFFu) << segments;
        }
    }
    // With two segments the wedge is the upper half of the disc: what is
    // whitened is only outside the circle and on the diameter.
    QImage half = paintedSegment(r, 2, Qt::blue);
    trimToTopWedge(half, r, 2);
    EXPECT_EQ(half.pixel(half.width() / 2, r - 20) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(half.pixel(20, r - 20) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(half.pixel(half.width() / 2, r - 1) & 0xFFFFFFu, 0xFFFFFFu);  // on the diameter line
    EXPECT_EQ(half.pixel(20, 20) & 0xFFFFFFu, 0xFFFFFFu);  // outside the rim
}

TEST(CircleDrawing, BakingTwiceLeavesOneCopy)
{
    const int r = 200, n = 4;
    QImage picture = whiteSegment(r, n);
    QTextEdit text;
    text.setFrameStyle(0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(20.25);
    text.setFont(font);
    text.setAlignment(Qt::AlignHCenter);
    text.setPlainText(QStringLiteral("Sun"));
    text.resize(120, 41);
    const QPoint place(picture.width() / 2 - 60, 30);
    {
        // Paint under the text box goes when the text is baked.
        QImage paint = picture;
        paint.fill(Qt::red);
        picture = paint;
    }
    bakeSegmentText(picture, place, text);
    const QImage once = picture;
    bakeSegmentText(picture, place, text);
    EXPECT_EQ(picture, once);
    const QRect box(place, text.size());
    EXPECT_GT(countOf(picture, box, qRgb(0, 0, 0)) + countOf(picture, box, qRgb(255, 255, 255)), 0);
    EXPECT_EQ(countOf(picture, box, qRgb(255, 0, 0)), 0);
    EXPECT_LT(countOf(picture, box, qRgb(255, 255, 255)), box.width() * box.height());  // some text drawn
    EXPECT_EQ(picture.pixel(5, r - 5) & 0xFFFFFFu, 0xFF0000u);  // paint outside the box stays
}

TEST(CircleDrawing, ATurnFrameIsTheCompositeTurnedAboutItsCentre)
{
    const int r = 100, n = 4;
    QVector<QImage> pictures(n, whiteSegment(r, n));
    pictures[0] = paintedSegment(r, n, Qt::red);
    for (QImage& p : pictures)
        trimToTopWedge(p, r, n);
    const QImage composite = circleComposite(pictures, 0, r, true);
    const QImage still = circleTurnFrame(composite, r, 0);
    EXPECT_EQ(still.size(), QSize(2 * r, 2 * r));
    EXPECT_EQ(still.pixel(r, r / 2) & 0xFFFFFFu, 0xFF0000u);
    const QImage quarter = circleTurnFrame(composite, r, 90);
    EXPECT_EQ(quarter.pixel(r + r / 2, r) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_NE(quarter.pixel(r, r / 2) & 0xFFFFFFu, 0xFF0000u);
}

TEST(CircleDrawing, APicturePaintedOutsideItsWedgeStaysInItsWedge)
{
    // A file may hold a segment picture painted to its corners: laid into
    // the circle, it covers its own wedge and nothing of its neighbours'.
    const int r = 150;
    constexpr double kPi = 3.14159265358979;
    for (const int n : {2, 5, 12}) {
        QVector<QImage> pictures(n, whiteSegment(r, n));
        pictures[1] = paintedSegment(r, n, Qt::red);
        const double middle = segmentDrawAngle(1, 0, n), half = kPi / n;
        const QImage drawn[] = {circleComposite(pictures, 0, r, false), circleComposite(pictures, 0, r, true),
                                circleOverlayPicture(pictures, 0, r)};
        for (const QImage& square : drawn) {
            int inside = 0, outside = 0;
            for (int y = 0; y < square.height(); ++y)
                for (int x = 0; x < square.width(); ++x) {
                    if ((square.pixel(x, y) & 0xFFFFFFu) != 0xFF0000u)
                        continue;
                    const double dx = x - r, dy = y - r, d = std::hypot(dx, dy);
                    double off = std::abs(std::fmod(std::atan2(dy, dx) - middle + 3 * kPi, 2 * kPi) - kPi);
                    const bool inWedge = d <= r + 2 && (d < 6 || off <= half + 3 / d);
                    ++(inWedge ? inside : outside);
                }
            EXPECT_GT(inside, r * r * half / 2) << n << " segments";
            EXPECT_EQ(outside, 0) << n << " segments";
        }
        if (n == 5 && QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS)))
            drawn[1].save(QStringLiteral(QUILLA_SCREENSHOTS "/circle_untrimmed_segment_in_its_wedge.png"));
    }
}
