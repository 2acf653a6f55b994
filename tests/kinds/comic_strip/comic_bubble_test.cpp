// The comic strip's bubbles: their shapes drawn without windows, and the
// widget on a panel (its see-through grey, its text box and its mouse).
#include "kinds/comic_strip/comic_bubble.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "page_items/page_widgets.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace quilla;

namespace {

constexpr QRgb kGrey = kBubbleSeeThrough;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
const QSize kBubbleSize(400, 300);  // centre (200, 150), half axes 100 and 75

QImage drawn(BubbleType type, QPoint tail, QSize size = kBubbleSize)
{
    QImage picture(size, QImage::Format_RGB32);
    drawBubbleShape(picture, type, tail);
    return picture;
}

QRgb at(const QImage& picture, int x, int y) { return picture.pixel(x, y) | 0xFF000000u; }

// Where a white pixel touches the grey side by side, the outline has a hole:
// the white is not enclosed. Gives the first such pixel, or (-1, -1).
QPoint whiteTouchingGrey(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (at(picture, x, y) != kWhite)
                continue;
            for (QPoint n : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
                if (picture.rect().contains(n) && at(picture, n.x(), n.y()) == kGrey)
                    return QPoint(x, y);
        }
    return QPoint(-1, -1);
}

int countOf(const QImage& picture, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += at(picture, x, y) == colour;
    return n;
}

// Only the grey, white and black: nothing smoothed.
bool onlyThreeColours(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = at(picture, x, y);
            if (c != kGrey && c != kWhite && c != kBlack)
                return false;
        }
    return true;
}

// The parameter angle of a point of the 400 x 300 bubble's ellipse.
double ellipseAngleOf(QPoint p)
{
    const double t = std::atan2((p.y() - 150) / 75.0, (p.x() - 200) / 100.0);
    return t < 0 ? t + kTwoPi : t;
}

double angleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), kTwoPi);
    return std::min(d, kTwoPi - d);
}

}  // namespace

// ---- the drawing ------------------------------------------------------------

TEST(BubbleTextPlace, SpeechAndThoughtFitTheEllipseAndCaptionsTheMiddleHalf)
{
    struct Case {
        BubbleType type;
        QSize size;
        QRect text;
        int alignment;
    };
    const std::vector<Case> cases = {
        // a = 100, b = 75: 71 and 53 either side of the centre, 2 in.
        {BubbleType::Speech, {400, 300}, {131, 99, 138, 102}, 2},
        {BubbleType::Thought, {400, 300}, {131, 99, 138, 102}, 2},
        {BubbleType::Caption, {400, 300}, {102, 77, 196, 146}, 0},
        // Odd sizes: a = 86, b = 63 rounded; the caption's 167.5 goes to 168, 122.5 to 122.
        {BubbleType::Speech, {343, 253}, {112, 83, 118, 86}, 2},
        {BubbleType::Caption, {343, 253}, {87, 65, 168, 122}, 0},
        // The smallest bubble that draws: nothing negative.
        {BubbleType::Speech, {12, 12}, {6, 6, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.type) << " " << c.size.width() << "x" << c.size.height());
        EXPECT_EQ(bubbleTextRect(c.type, c.size), c.text);
        EXPECT_EQ(bubbleTextAlignment(c.type), c.alignment);
    }
}

TEST(SpeechBubble, TheTailLeavesTheEllipsePiOver24EitherSideOfItsDirection)
{
    struct Case {
        const char* name;
        QPoint tail;
        double direction;  // the tail's angle as the ellipse's parameter
    };
    const std::vector<Case> cases = {
        {"straight down", {200, 290}, kPi / 2},
        {"straight right", {390, 150}, 0},
        {"straight up", {200, 5}, 3 * kPi / 2},
        {"down to the left, as a new bubble's", {100, 225}, 3 * kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(angleBetween(bubbleTailAngle(kBubbleSize, c.tail), c.direction), 0, 1e-6);
        const QPolygon outline = speechOutline(kBubbleSize, c.tail);
        ASSERT_EQ(outline.size(), 95);  // the tip, 93 points of the ellipse, the tip
        EXPECT_EQ(outline.front(), c.tail);
        EXPECT_EQ(outline.back(), c.tail);
        // The tail's base: one pixel of rounding is at most 0.015 radians here.
        EXPECT_NEAR(angleBetween(ellipseAngleOf(outline[1]), c.direction + kPi / 24), 0, 0.015);
        EXPECT_NEAR(angleBetween(ellipseAngleOf(outline[outline.size() - 2]), c.direction - kPi / 24), 0, 0.015);
    }

    // Drawn straight down: the ellipse's lowest point lies in the tail's
    // opening, white down to the black tip; the ellipse beside the opening is outline.
    const QImage picture = drawn(BubbleType::Speech, {200, 290});
    for (int y = 150; y < 285; ++y)
        ASSERT_EQ(at(picture, 200, y), kWhite) << "at y " << y;
    EXPECT_EQ(at(picture, 200, 290), kBlack);
    EXPECT_EQ(at(picture, 200, 291), kGrey);
    const QPoint beside = speechOutline(kBubbleSize, {200, 290})[5];  // pi/24 + 3 pi/48 past straight down
    EXPECT_EQ(at(picture, beside.x(), beside.y()), kBlack);
}

TEST(ThoughtBubble, TheTrailGrowsSmallerTowardsTheTailPoint)
{
    struct Case {
        const char* name;
        QPoint tail;
        std::vector<int> halfWidths;
    };
    // Straight right the edge is a = 100 from the centre; straight down b = 75.
    const std::vector<Case> cases = {
        {"at 1.19 of the edge", {319, 150}, {}},
        {"at the centre", {200, 150}, {}},
        {"at 1.2 of the edge", {320, 150}, {10}},
        {"at 2.1 of the edge", {410, 150}, {10, 9, 8, 7, 6}},
        {"at 2.1 of the edge below", {200, 308}, {10, 9, 8, 7, 6}},  // 157.5 rounded up to 158
        {"at 3.5 of the edge", {550, 150}, {10, 9, 8, 7, 6, 5, 4, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<TrailEllipse> trail = thoughtTrail(kBubbleSize, c.tail);
        ASSERT_EQ(trail.size(), static_cast<int>(c.halfWidths.size()));
        const bool down = c.tail.x() == 200;
        for (int i = 0; i < trail.size(); ++i) {
            EXPECT_EQ(trail[i].halfWidth, c.halfWidths[static_cast<std::size_t>(i)]);
            EXPECT_DOUBLE_EQ(trail[i].halfHeight, trail[i].halfWidth * 0.5);
            // 1.2, 1.4, ... times the way to the edge, along the tail's direction.
            const double along = 1.2 + 0.2 * i;
            const QPointF expected = down ? QPointF(200, 150 + 75 * along) : QPointF(200 + 100 * along, 150);
            EXPECT_NEAR(trail[i].centre.x(), expected.x(), 1e-3);
            EXPECT_NEAR(trail[i].centre.y(), expected.y(), 1e-3);
        }
    }
}

TEST(BubbleDrawing, WhiteInsideABlackOutlineOnTheSeeThroughGrey)
{
    struct Case {
        BubbleType type;
        QPoint inside;   // white
        QPoint outline;  // black
        QPoint outside;  // grey, beside the outline
    };
    // Each with a new bubble's tail, down to the left: (100, 225).
    const QRect caption = captionBox(kBubbleSize);
    const std::vector<Case> cases = {
        {BubbleType::Speech, {200, 150}, {200, 75}, {200, 74}},
        {BubbleType::Speech, {120, 212}, {100, 225}, {99, 226}},  // in the tail, its tip, past it
        {BubbleType::Thought, {200, 150}, {300, 150}, {302, 150}},
        {BubbleType::Thought, {115, 214}, {115, 208}, {115, 206}},  // the first small ellipse, 10 x 5
        {BubbleType::Caption, {200, 150}, {caption.left(), 150}, {caption.left() - 1, 150}},
        {BubbleType::Caption, {200, 150}, {caption.right(), caption.bottom()}, {caption.right() + 1, caption.bottom() + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.type) << " outline at " << c.outline.x() << "," << c.outline.y());
        const QImage picture = drawn(c.type, {100, 225});
        EXPECT_EQ(at(picture, c.inside.x(), c.inside.y()), kWhite);
        EXPECT_EQ(at(picture, c.outline.x(), c.outline.y()), kBlack);
        EXPECT_EQ(at(picture, c.outside.x(), c.outside.y()), kGrey);
        for (QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 299), QPoint(399, 299)})
            EXPECT_EQ(at(picture, corner.x(), corner.y()), kGrey);
        EXPECT_EQ(whiteTouchingGrey(picture), QPoint(-1, -1));
        EXPECT_TRUE(onlyThreeColours(picture));
    }
    // The caption's box is its text box grown by 4 on every side.
    EXPECT_EQ(caption, QRect(98, 73, 205, 155));
}

// A tail point at or next to the centre put the speech bubble's fill on the
// tail's sides (or in its notch), which whitened the outline, or the grey
// round the bubble, instead of the inside.
TEST(BubbleDrawing, ASpeechTailAtOrNearTheCentreStillFillsTheBubbleWhite)
{
    const std::vector<QPoint> tails = {{200, 150}, {201, 150}, {200, 151}, {199, 149}, {203, 152}, {200, 140}};
    for (QPoint tail : tails) {
        SCOPED_TRACE(::testing::Message() << "tail at " << tail.x() << "," << tail.y());
        const QImage picture = drawn(BubbleType::Speech, tail);
        if (tail == QPoint(200, 150)) {
            QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
            picture.save(QStringLiteral(QUILLA_SCREENSHOTS "/comic_bubble_tail_at_centre.png"));
        }
        // The side of the ellipse away from the tail: outline, white inside it, grey outside.
        const double away = bubbleTailAngle(kBubbleSize, tail) + kPi;
        const QPoint edge(200 + nearestInt(100 * std::cos(away)), 150 + nearestInt(75 * std::sin(away)));
        const QPoint mid(200 + nearestInt(50 * std::cos(away)), 150 + nearestInt(37.5 * std::sin(away)));
        EXPECT_EQ(at(picture, edge.x(), edge.y()), kBlack);
        EXPECT_EQ(at(picture, mid.x(), mid.y()), kWhite);
        EXPECT_EQ(at(picture, 0, 0), kGrey);
        EXPECT_EQ(at(picture, 399, 299), kGrey);
        EXPECT_EQ(whiteTouchingGrey(picture), QPoint(-1, -1));
        // Nearly the whole ellipse (pi x 100 x 75 = 23562 pixels) is white.
        EXPECT_GT(countOf(picture, kWhite), 20000);
        EXPECT_LT(countOf(picture, kWhite), 23562);
    }
}

// ---- the widget -------------------------------------------------------------

namespace {

// A panel with a picture of its own: stripes of two colours.
class StripedPanel : public MouseReportingWidget {
public:
    static constexpr QRgb kSky = 0xFF6EB4FFu;
    static constexpr QRgb kGrass = 0xFF50C850u;
    using MouseReportingWidget::MouseReportingWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgb(kSky));
        for (int y = 40; y < height(); y += 80)
            p.fillRect(0, y, width(), 20, QColor::fromRgb(kGrass));
    }
};

struct BubbleOnPanel : ::testing::Test {
    StripedPanel panel;
    BubbleWidget* bubble = nullptr;

    void SetUp() override
    {
        panel.resize(600, 400);
        bubble = new BubbleWidget(&panel);
        bubble->setGeometry(100, 50, 400, 300);
        bubble->setType(BubbleType::Speech);
        bubble->redraw({100, 225});
        panel.show();
        ASSERT_NE(panel.windowHandle(), nullptr);
    }

    // A click that goes the way a real one does: into the window, and to
    // whichever widget is under it there.
    void clickAt(QPoint inBubble)
    {
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, bubble->mapTo(&panel, inBubble));
    }
};

}  // namespace

TEST_F(BubbleOnPanel, APressOnTheGreyReachesThePanelAndOneOnTheShapeTheBubble)
{
    QSignalSpy panelPresses(&panel, &MouseReportingWidget::mousePressed);
    QSignalSpy bubblePresses(bubble, &MouseReportingWidget::mousePressed);

    // A see-through corner: the panel takes it.
    EXPECT_FALSE(bubble->mask().contains(QPoint(3, 3)));
    clickAt({3, 3});
    ASSERT_EQ(panelPresses.count(), 1);
    EXPECT_EQ(bubblePresses.count(), 0);
    EXPECT_FLOAT_EQ(panelPresses[0][2].toFloat(), 103);
    EXPECT_FLOAT_EQ(panelPresses[0][3].toFloat(), 53);

    // The white of the ellipse above the text box, then the outline, then the tail's tip.
    for (QPoint p : {QPoint(200, 85), QPoint(200, 75), QPoint(100, 225)}) {
        clickAt(p);
        ASSERT_EQ(bubblePresses.count(), 1) << p.x() << "," << p.y();
        EXPECT_FLOAT_EQ(bubblePresses[0][2].toFloat(), p.x());
        EXPECT_FLOAT_EQ(bubblePresses[0][3].toFloat(), p.y());
        bubblePresses.clear();
    }
    EXPECT_EQ(panelPresses.count(), 1);
}

TEST_F(BubbleOnPanel, TheTextBoxsMouseIsReportedInTheBubblesPixels)
{
    QSignalSpy presses(bubble, &MouseReportingWidget::mousePressed);
    QSignalSpy moves(bubble, &MouseReportingWidget::mouseMoved);
    QSignalSpy releases(bubble, &MouseReportingWidget::mouseReleased);
    const QRect text = bubble->textBox().geometry();
    ASSERT_EQ(text, QRect(131, 99, 138, 102));

    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, Qt::ShiftModifier, bubble->mapTo(&panel, QPoint(141, 104)));
    ASSERT_EQ(presses.count(), 1);
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(presses[0][0].value<Qt::MouseButtons>(), Qt::LeftButton);
    EXPECT_EQ(presses[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(presses[0][2].toFloat(), 141);
    EXPECT_FLOAT_EQ(presses[0][3].toFloat(), 104);
    EXPECT_FLOAT_EQ(releases[0][2].toFloat(), 141);

    // A drag that starts on the text: the moves carry the held button.
    moves.clear();
    QWidget* viewport = bubble->textBox().viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), viewport->mapToGlobal(QPointF(20, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][0].value<Qt::MouseButtons>(), Qt::LeftButton);
    EXPECT_FLOAT_EQ(moves[0][2].toFloat(), 131 + 20);
    EXPECT_FLOAT_EQ(moves[0][3].toFloat(), 99 + 30);
}

TEST_F(BubbleOnPanel, TheThreeHundredAndFirstTypedCharacterIsRefused)
{
    QSignalSpy keyReleases(bubble, &BubbleWidget::textKeyReleased);
    TextItem& box = bubble->textBox();
    bubble->setText(QString(299, QLatin1Char('a')));
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("bc"));
    EXPECT_EQ(bubble->text(), QString(299, QLatin1Char('a')) + QLatin1Char('b'));

    // Keys that add nothing still work, and each release counts, whether
    // or not the text changed.
    keyReleases.clear();
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(bubble->text().size(), 299);
    EXPECT_EQ(keyReleases.count(), 2);
    QTest::keyClicks(&box, QStringLiteral("de"));
    EXPECT_EQ(bubble->text().size(), 300);

    // A character typed over a selection replaces it.
    QTextCursor all = box.textCursor();
    all.select(QTextCursor::Document);
    box.setTextCursor(all);
    QTest::keyClick(&box, Qt::Key_Z);
    EXPECT_EQ(bubble->text(), QStringLiteral("z"));
}

TEST_F(BubbleOnPanel, EachDrawingLaysTheTextOutForItsKind)
{
    struct Case {
        BubbleType type;
        QRect text;
        int alignment;
    };
    bubble->setText(QStringLiteral("One\nTwo"));
    for (const Case& c : std::vector<Case>{{BubbleType::Caption, {102, 77, 196, 146}, 0},
                                            {BubbleType::Speech, {131, 99, 138, 102}, 2},
                                            {BubbleType::Thought, {131, 99, 138, 102}, 2}}) {
        SCOPED_TRACE(int(c.type));
        bubble->setType(c.type);
        bubble->redraw();
        EXPECT_EQ(bubble->textBox().geometry(), c.text);
        EXPECT_EQ(bubble->textBox().textAlignment(), c.alignment);
        // Every paragraph follows, also those set as text after the drawing.
        bubble->setText(QStringLiteral("Three\nFour"));
        for (QTextBlock b = bubble->textBox().document()->begin(); b.isValid(); b = b.next())
            EXPECT_EQ(alignmentCode(b.blockFormat().alignment()), c.alignment);
        // The picture is the shape of the kind, and so is the mask.
        EXPECT_TRUE(bubble->picture() == drawn(c.type, {100, 225}));
        EXPECT_TRUE(bubble->mask() == opaqueRegion(bubble->picture(), QColor::fromRgb(kGrey)));
    }
}

TEST_F(BubbleOnPanel, TheFontGoesInAndOutWithItsSixSettingsAndShrinksToFit)
{
    EXPECT_EQ(bubble->textBox().font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(bubble->fontSize(), 28);  // 27.75 rounded

    QLabel scratch;
    QFont font(QStringLiteral("Comic Sans MS"), 20);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    scratch.setFont(font);
    QPalette palette = scratch.palette();
    palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
    scratch.setPalette(palette);
    bubble->setFontFrom(scratch);

    QLabel copy;
    bubble->copyFontInto(copy);
    EXPECT_EQ(copy.font().family(), QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(copy.font().pointSizeF(), 20);
    EXPECT_TRUE(copy.font().bold());
    EXPECT_TRUE(copy.font().italic());
    EXPECT_TRUE(copy.font().underline());
    EXPECT_EQ(copy.palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(bubble->textBox().textColour(), QColor(200, 0, 0));

    // A font too big for the box shrinks, a point at a time, when the bubble is drawn again.
    bubble->setText(QStringLiteral("Far too many words for one small bubble to hold at this size"));
    bubble->setFontSize(72);
    EXPECT_EQ(bubble->fontSize(), 72);
    bubble->resizeWhole();
    EXPECT_LT(bubble->fontSize(), 72);
    EXPECT_GE(bubble->fontSize(), 4);
    EXPECT_EQ(bubble->textBox().geometry(), QRect(131, 99, 138, 102));
}

TEST(BubbleWidget, ItKeepsItsPanelAndStartsWithNothingToShowOrPress)
{
    QWidget panel;
    BubbleWidget bubble(&panel);
    // A new bubble is the first size, its text box already in place, so a
    // text set before its first drawing keeps its font.
    EXPECT_EQ(bubble.size(), QSize(400, 300));
    EXPECT_EQ(bubble.textBox().geometry(), QRect(131, 99, 138, 102));
    bubble.setText(QStringLiteral("Hello there!"));
    EXPECT_EQ(bubble.fontSize(), 28);
    EXPECT_TRUE(bubble.picture().isNull());
    EXPECT_FALSE(bubble.mask().contains(QPoint(200, 150)));
    bubble.setPanelIndex(3);
    EXPECT_EQ(bubble.panelIndex(), 3);
    EXPECT_EQ(bubble.parentWidget(), &panel);
}

TEST(BubbleWidget, ThreeKindsOnAPanelShowThePanelRoundThem)
{
    StripedPanel panel;
    panel.resize(1240, 340);
    struct Kind {
        BubbleType type;
        QPoint tail;
        QPoint white;  // inside the shape, clear of the text
    };
    const std::vector<Kind> kinds = {{BubbleType::Speech, {60, 250}, {200, 80}},
                                     {BubbleType::Thought, {380, 290}, {200, 80}},
                                     {BubbleType::Caption, {}, {100, 150}}};
    std::vector<BubbleWidget*> bubbles;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto* bubble = new BubbleWidget(&panel);
        bubble->setGeometry(20 + 410 * static_cast<int>(i), 20, 400, 300);
        bubble->setType(kinds[i].type);
        bubbles.push_back(bubble);
    }
    bubbles[0]->setText(QStringLiteral("Hello there!"));
    bubbles[2]->setText(QStringLiteral("Later that day..."));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        bubbles[i]->redraw(kinds[i].tail);
    panel.show();
    EXPECT_EQ(QFontInfo(bubbles[0]->textBox().font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(bubbles[0]->fontSize(), 28);  // it fits
    EXPECT_EQ(bubbles[2]->textBox().textAlignment(), 0);

    const QImage shot = test::screenshot(panel, QStringLiteral("comic_bubbles")).convertToFormat(QImage::Format_RGB32);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(int(kinds[i].type));
        const QPoint origin = bubbles[i]->pos();
        // The grey shows the panel, the shape covers it.
        EXPECT_EQ(at(shot, origin.x() + 5, origin.y() + 5), StripedPanel::kSky);
        EXPECT_EQ(at(shot, origin.x() + 395, origin.y() + 25), StripedPanel::kGrass);
        EXPECT_EQ(at(shot, origin.x() + kinds[i].white.x(), origin.y() + kinds[i].white.y()), kWhite);
    }
    // The speech bubble's text is drawn, in black.
    int ink = 0;
    for (int y = 20 + 99; y < 20 + 201; ++y)
        for (int x = 20 + 131; x < 20 + 269; ++x)
            ink += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(ink, 200);
}
