/*
 * Clicks on a FeltPens widget and checks the current pen, the lids shown and the changedColour
 * signals, then compares rendered pixels and the column's height. Pens lie in rows 32 pixels high,
 * and small helpers turn a pen number into a point on its barrel or lid. Each test builds its own
 * widget, but the clicks within a test build on one another, so their order and the running signal
 * count matter.
 */
#include "painting/felt_pens.h"

#include "support/fake_system.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

void pressAt(FeltPens& pens, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&pens, button, {}, at);
    QTest::mouseRelease(&pens, button, {}, at);
}

// The 16 is half a row, so the point lies mid-height: pen 5 gives (10, 176).
QPoint barrel(int pen) { return QPoint(10, pen * 32 + 16); }
// This spot chooses a pen while its lid is on; with the lid off, points in the same row at x 38,
// 50 and 71 take no press.
QPoint lid(int pen) { return QPoint(55, pen * 32 + 16); }

int lidsOn(const FeltPens& pens)
{
    int n = 0;
    // lidShown() adds as 0 or 1, so with one pen open the sum is 23.
    for (int i = 0; i < FeltPens::kPens; ++i)
        n += pens.lidShown(i);
    return n;
}

}  // namespace

TEST(FeltPens, PensTakeTheirPalettesColoursAndShortPalettesRepeat)
{
    FeltPens pens;
    EXPECT_EQ(pens.penColour(0), QColor(255, 0, 0));
    EXPECT_EQ(pens.penColour(7), QColor(255, 196, 212));
    EXPECT_EQ(pens.penColour(23), QColor(255, 176, 32)) << "colour 24 of palette 0 is not used";
    const struct {
        int palette, size;
    } shortOnes[] = {{1, 20}, {3, 16}};
    for (const auto& c : shortOnes) {
        pens.setColourPalette(c.palette);
        // Compares each pen past the palette's end with the one a palette's length before it: with
        // 20 colours, pen 20 must match pen 0 and pen 23 pen 3.
        for (int pen = c.size; pen < FeltPens::kPens; ++pen)
            EXPECT_EQ(pens.penColour(pen), pens.penColour(pen - c.size)) << "palette " << c.palette << ", pen " << pen;
    }
}

TEST(FeltPens, APressOnAPenOrItsLidMakesItCurrentAndSignals)
{
    FeltPens pens;
    QSignalSpy changed(&pens, &FeltPens::changedColour);
    EXPECT_EQ(lidsOn(pens), 23);
    EXPECT_FALSE(pens.lidShown(0));

    pressAt(pens, barrel(5));
    EXPECT_EQ(pens.currentPen(), 5);
    EXPECT_EQ(pens.currentColour(), QColor(0, 255, 255));
    EXPECT_FALSE(pens.lidShown(5));
    EXPECT_TRUE(pens.lidShown(0)) << "the lid of the pen that was current goes back on";
    EXPECT_EQ(lidsOn(pens), 23);
    EXPECT_EQ(changed.count(), 1);

    // The lid chooses its pen as the barrel does.
    pressAt(pens, lid(9));
    EXPECT_EQ(pens.currentPen(), 9);
    EXPECT_FALSE(pens.lidShown(9));
    EXPECT_TRUE(pens.lidShown(5));
    EXPECT_EQ(changed.count(), 2);

    // The current pen pressed again keeps its lid off and still signals.
    pressAt(pens, barrel(9));
    EXPECT_FALSE(pens.lidShown(9));
    EXPECT_EQ(changed.count(), 3);

    // Its uncovered nib and end strip take no press.
    for (int x : {38, 50, 71}) {
        pressAt(pens, QPoint(x, 9 * 32 + 16));
        EXPECT_EQ(pens.currentPen(), 9);
    }
    EXPECT_EQ(changed.count(), 3);

    // A right press chooses too and says so; the next left press does not.
    pressAt(pens, barrel(2), Qt::RightButton);
    EXPECT_EQ(pens.currentPen(), 2);
    EXPECT_TRUE(pens.chosenWithRightButton());
    pressAt(pens, barrel(3));
    EXPECT_FALSE(pens.chosenWithRightButton());
    // Three signals came before the right press; it and the left press add one each, and the strip
    // presses added none.
    EXPECT_EQ(changed.count(), 5);
}

TEST(FeltPens, WithEveryLidOnThePressedPenLosesOnlyItsOwn)
{
    FeltPens pens;
    pressAt(pens, barrel(4));
    pens.closeCurrentLid();
    EXPECT_EQ(lidsOn(pens), 24);
    EXPECT_EQ(pens.currentPen(), 4) << "the current pen stays current";
    pressAt(pens, lid(4));
    EXPECT_EQ(lidsOn(pens), 23);
    EXPECT_FALSE(pens.lidShown(4));
}

TEST(FeltPens, ShowsBarrelsInTheirColoursAndTheCurrentPensNib)
{
    FeltPens pens;
    pens.resize(FeltPens::kWidth, 640);  // 20 pens show on a 768-pixel screen
    // Pen 6 is opened before the shot, so it is the one row where the lid check below is skipped.
    pressAt(pens, barrel(6));
    pens.show();
    const QImage shot = screenshot(pens, QStringLiteral("felt_pens"));
    for (int pen = 0; pen < 20; ++pen) {
        SCOPED_TRACE(pen);
        EXPECT_EQ(shot.pixelColor(barrel(pen)), pens.penColour(pen));
        EXPECT_EQ(shot.pixelColor(10, pen * 32 + 2), QColor(Qt::white)) << "the shine";
        EXPECT_EQ(shot.pixelColor(10, pen * 32 + 31), QColor(Qt::black)) << "the shadow";
        if (pen != 6) {
            EXPECT_EQ(shot.pixelColor(lid(pen)), QColor(Qt::white)) << "a lid covers the nib";
        }
    }
    // The current pen shows its nib in its colour where a lid would be.
    EXPECT_EQ(shot.pixelColor(48, 6 * 32 + 16), QColor(0, 0, 255));
}

TEST(FeltPens, TheColumnFillsTheScreenInWholePensUpToTwentyFour)
{
    // Neighbouring screens pin the steps: 600 to 601 gains a pen, and so does 875 to 876. Each
    // height is pens times 32, as 23 * 32 = 736.
    const struct {
        int screen, height;
    } cases[] = {
        {600, 448},  // 14 pens: one fewer on a small screen
        {601, 480},  // 15
        {768, 640},  // 20
        {800, 672},  // 21
        {875, 736},  // 23
        {876, 768},  // 24, the most
        {1440, 768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feltPensHeight(c.screen), c.height) << c.screen;
}
