// Turning the postcard over: the angles a turn goes through and where it
// ends, and the frames drawn on the way, with no windows.
#include "kinds/postcard/postcard_flip.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace quilla;

namespace {

// The angles a turn draws after its first frame, one a tick, and the side
// it ends on (-1 when it had not ended after far more ticks than any turn
// needs).
struct Turned {
    std::vector<float> frames;
    int endSide = -1;
};

Turned runTurn(int fromSide, int pageTurnStep)
{
    PostcardFlip flip;
    flip.start(fromSide, pageTurnStep);
    Turned out;
    for (int guard = 0; flip.running() && guard < 1000; ++guard) {
        const PostcardFlip::Tick t = flip.tick();
        out.frames.push_back(t.angle);
        if (t.ended)
            out.endSide = t.side;
    }
    return out;
}

struct TurnCase {
    int pageTurnStep;
    int fromSide;
    int step;  // degrees a tick, signed
    int ticks;
    float lastAngle;
};

const TurnCase turnCases[] = {
    {15, 0, 5, 36, 180},     // the default: ends on exactly 180
    {15, 1, -5, 36, 0},
    {45, 0, 15, 12, 180},    // quick turning
    {45, 1, -15, 12, 0},
    {25, 0, 8, 23, 184},     // a step that does not divide 180 overshoots
    {25, 1, -8, 23, -4},
};

}  // namespace

TEST(PostcardFlipTest, StepIsAThirdOfThePageTurnStepRoundedDownAndAtLeastOne)
{
    const struct {
        int pageTurnStep, step;
    } cases[] = {{15, 5}, {45, 15}, {25, 8}, {3, 1}, {2, 1}, {1, 1}, {0, 1}, {-9, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PostcardFlip::stepFor(c.pageTurnStep), c.step) << "page-turn step " << c.pageTurnStep;
}

TEST(PostcardFlipTest, TurnsFrameByFrameAndEndsOnTheOtherSide)
{
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(testing::Message() << "page-turn step " << c.pageTurnStep << " from side " << c.fromSide);
        const Turned turned = runTurn(c.fromSide, c.pageTurnStep);
        ASSERT_EQ(turned.frames.size(), static_cast<size_t>(c.ticks));
        const float first = c.fromSide == 0 ? 0.f : 180.f;
        for (int i = 0; i < c.ticks; ++i)
            EXPECT_EQ(turned.frames[i], first + (i + 1) * c.step) << "tick " << i + 1;
        EXPECT_EQ(turned.frames.back(), c.lastAngle);
        EXPECT_EQ(turned.endSide, 1 - c.fromSide);
    }
}

// Page-turn settings of 1 and 2 gave a step of 0 degrees: the angle never
// moved, so the card never turned over to the other side (the first tick
// found it still at the angle it started from and ended there).
TEST(PostcardFlipTest, SettingsBelowThreeStillTurnAndEnd)
{
    for (const int pageTurnStep : {1, 2}) {
        for (const int fromSide : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "page-turn step " << pageTurnStep << " from side " << fromSide);
            const Turned turned = runTurn(fromSide, pageTurnStep);
            EXPECT_EQ(turned.endSide, 1 - fromSide);
            EXPECT_EQ(turned.frames.size(), 180u);
            ASSERT_FALSE(turned.frames.empty());
            EXPECT_EQ(turned.frames.back(), fromSide == 0 ? 180.f : 0.f);
        }
    }
}

TEST(PostcardFlipTest, StartsFromTheSideShowingAndRestsBetweenTurns)
{
    PostcardFlip flip;
    EXPECT_FALSE(flip.running());
    flip.start(0, 45);
    EXPECT_TRUE(flip.running());
    EXPECT_EQ(flip.angle(), 0.f);
    PostcardFlip::Tick t;
    while (flip.running())
        t = flip.tick();
    EXPECT_EQ(t.side, 1);

    // A tick with no turn running leaves the card where it is.
    t = flip.tick();
    EXPECT_FALSE(t.ended);
    EXPECT_EQ(t.angle, 180.f);

    flip.start(1, 45);
    EXPECT_TRUE(flip.running());
    EXPECT_EQ(flip.angle(), 180.f);
    t = flip.tick();
    EXPECT_EQ(t.angle, 165.f);
    EXPECT_FALSE(t.ended);
}

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb green = qRgb(0, 160, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);

// A card of 200 x 140 whose picture side has its picture 20 pixels in from
// the left and right and 15 from the top.
class PostcardFlipFrameTest : public testing::Test {
protected:
    const QSize card{200, 140};
    const QRect picturePlace{20, 15, 160, 100};
    QImage writingFace = halves(card, red, blue);  // red on its left half
    QImage picture = halves(picturePlace.size(), red, green);
    QImage surface;

    static QImage halves(QSize size, QRgb left, QRgb right)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(right);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), QColor(left));
        return image;
    }

    void draw(float angle) { drawPostcardFlipFrame(surface, angle, card, writingFace, picture, picturePlace); }

    QRgb at(int x, int y) const { return surface.pixel(x, y) | 0xFF000000u; }

    // The columns of row y in colour, as [first, last], or {-1, -1}.
    std::pair<int, int> span(int y, QRgb colour) const
    {
        int first = -1, last = -1;
        for (int x = 0; x < surface.width(); ++x) {
            if (at(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }

    int count(QRgb colour) const
    {
        int n = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                n += at(x, y) == colour;
        return n;
    }
};

}  // namespace

TEST_F(PostcardFlipFrameTest, SurfaceIsTheCardAndEightMoreEachWayClearedWhite)
{
    for (const QImage& before : {QImage(), QImage(50, 50, QImage::Format_ARGB32), QImage(208, 148, QImage::Format_RGB32)}) {
        surface = before;
        if (!surface.isNull())
            surface.fill(Qt::darkYellow);
        draw(0);
        EXPECT_EQ(surface.size(), QSize(208, 148));
        EXPECT_EQ(surface.format(), QImage::Format_RGB32);
        EXPECT_EQ(at(207, 0), white);  // beside the shadow
        EXPECT_EQ(at(0, 147), white);  // below the card, left of the shadow
        EXPECT_EQ(count(qRgb(128, 128, 0)), 0);
    }
}

TEST_F(PostcardFlipFrameTest, WritingSideAtNoTurnShowsFullWidthUnmirroredWithOutlineAndShadow)
{
    draw(0);
    const int middle = 70;
    // The face, one pixel down, red on the left as drawn, blue on the right;
    // the outline over its left column, and one column past its right.
    EXPECT_EQ(span(middle, red), std::make_pair(1, 99));
    EXPECT_EQ(span(middle, blue), std::make_pair(100, 199));
    EXPECT_EQ(at(0, middle), black);
    EXPECT_EQ(at(200, middle), black);
    EXPECT_EQ(at(100, 0), black);    // top edge
    EXPECT_EQ(at(100, 140), black);  // bottom edge, over the face's last row
    EXPECT_EQ(at(99, 1), red);  // the face's first row
    EXPECT_EQ(at(100, 1), blue);
    // The shadow falls 8 pixels to the right and below, to the surface's edges.
    for (int x = 201; x < 208; ++x)
        EXPECT_EQ(at(x, middle), black) << x;
    EXPECT_EQ(at(204, 7), white);
    EXPECT_EQ(at(204, 8), black);
    EXPECT_EQ(at(7, 144), white);
    EXPECT_EQ(at(8, 144), black);
    EXPECT_EQ(at(207, 147), black);
}

TEST_F(PostcardFlipFrameTest, EdgeOnAtNinetyShowsOnlyTheOutlineColumn)
{
    draw(90);
    EXPECT_EQ(count(red), 0);
    EXPECT_EQ(count(blue), 0);
    EXPECT_EQ(count(green), 0);
    // The card is a line on its centre line, its shadow a line 8 to the right.
    EXPECT_EQ(span(70, black), std::make_pair(100, 108));
    EXPECT_EQ(at(100, 70), black);
    EXPECT_EQ(at(101, 70), white);
    EXPECT_EQ(at(108, 70), black);
    EXPECT_EQ(at(100, 0), black);
    EXPECT_EQ(at(100, 140), black);
    EXPECT_EQ(at(100, 141), white);
    EXPECT_EQ(at(108, 147), black);
}

TEST_F(PostcardFlipFrameTest, PictureSideSqueezedPastNinetyIsUnmirrored)
{
    draw(135);
    const int middle = 70;
    // cos 135 = -0.7071: the card is 141 wide round its centre line, the
    // picture 113 (0.707 of 160), red still on its left.
    const auto redSpan = span(middle, red);
    const auto greenSpan = span(middle, green);
    ASSERT_GE(redSpan.first, 0);
    ASSERT_GE(greenSpan.first, 0);
    EXPECT_LT(redSpan.second, greenSpan.first);
    EXPECT_EQ(greenSpan.first, redSpan.second + 1);
    const int pictureWidth = greenSpan.second - redSpan.first + 1;
    EXPECT_EQ(pictureWidth, 113);
    EXPECT_NEAR(redSpan.second - redSpan.first + 1, 113 / 2.0, 1.0);
    EXPECT_NEAR((redSpan.first + greenSpan.second) / 2.0, 99.5, 1.0);  // centred as the card
    // The white card with its outline round the picture, the shadow beyond.
    EXPECT_EQ(at(29, middle), black);
    EXPECT_EQ(at(30, middle), white);
    EXPECT_EQ(at(redSpan.first - 1, middle), white);
    EXPECT_EQ(at(greenSpan.second + 1, middle), white);
    EXPECT_EQ(at(169, middle), white);
    EXPECT_EQ(at(170, middle), black);
    for (int x = 171; x <= 178; ++x)
        EXPECT_EQ(at(x, middle), black) << x;
    EXPECT_EQ(at(179, middle), white);
    EXPECT_EQ(at(28, middle), white);
    // The picture one pixel below its place's top, as tall as its place.
    EXPECT_EQ(at(redSpan.first, 15), white);
    EXPECT_EQ(at(redSpan.first, 16), red);
    EXPECT_EQ(at(redSpan.first, 115), red);
    EXPECT_EQ(at(redSpan.first, 116), white);
    EXPECT_EQ(count(blue), 0);

    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    surface.save(QStringLiteral(QUILLA_SCREENSHOTS "/postcard_flip_135.png"));
}

TEST_F(PostcardFlipFrameTest, PictureSideAtTheEndShowsThePictureFullWidthAtItsPlace)
{
    draw(180);
    const int middle = 70;
    EXPECT_EQ(span(middle, red), std::make_pair(20, 99));
    EXPECT_EQ(span(middle, green), std::make_pair(100, 179));
    EXPECT_EQ(at(19, middle), white);
    EXPECT_EQ(at(180, middle), white);
    EXPECT_EQ(at(0, middle), black);
    EXPECT_EQ(at(200, middle), black);
    EXPECT_EQ(at(204, middle), black);
    EXPECT_EQ(count(blue), 0);
}

TEST_F(PostcardFlipFrameTest, WritingSideMidTurnIsSqueezedRoundTheCentreLine)
{
    draw(37);
    // cos 37 = 0.7986: 160 of the card's 200 columns, from 20.
    const int middle = 70;
    EXPECT_EQ(span(middle, red), std::make_pair(21, 99));
    EXPECT_EQ(span(middle, blue), std::make_pair(100, 179));
    EXPECT_EQ(at(20, middle), black);
    EXPECT_EQ(at(180, middle), black);
    EXPECT_EQ(at(19, middle), white);
    EXPECT_EQ(at(188, middle), black);
    EXPECT_EQ(at(189, middle), white);

    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    surface.save(QStringLiteral(QUILLA_SCREENSHOTS "/postcard_flip_37.png"));
}
