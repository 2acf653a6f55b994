/*
 * Drives the pen-size strip with simulated mouse presses and checks three things that must agree:
 * the size in ProgramState, the sizer's own size and the ring round the chosen circle. A press is
 * matched to a circle by its x alone and signalled even if it hits none. Rendered screenshots then
 * confirm colours and ring position at single pixels.
 */
#include "painting/pen_sizer.h"

#include "shell/program_state.h"
#include "support/fake_system.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

void pressAt(PenSizer& sizer, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&sizer, button, {}, QPoint(x, y));
    QTest::mouseRelease(&sizer, button, {}, QPoint(x, y));
}

}  // namespace

TEST(PenSizer, APressChoosesTheCircleInItsColumnsWhateverTheHeight)
{
    struct Case {
        int x;
        int size;  // 0: between circles, nothing chosen
    };
    // The x values sit on both sides of the columns' edges, for example 34 and 35, then 52 and 53
    // for size 16. The last circle runs to the strip's final column, 99.
    const Case cases[] = {
        {2, 0},  {3, 4},   {7, 4},   {8, 0},   {9, 0},   {10, 8},  {17, 8},  {18, 0},  {19, 0},  {20, 12},
        {31, 12}, {32, 0}, {34, 0},  {35, 16}, {52, 16}, {53, 0},  {55, 0},  {56, 24}, {80, 24}, {81, 0},
        {83, 0}, {84, 32}, {99, 32},
    };
    for (const Case& c : cases) {
        for (int y : {1, 19, 36}) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << ", y " << y);
            ProgramState program;
            // No circle has size 5, so finding it unchanged proves that a press between circles
            // wrote nothing. The sizer itself starts at 16 whatever the program holds.
            program.toolSize = 5;
            PenSizer sizer(program);
            QSignalSpy presses(&sizer, &PenSizer::pressed);
            // The lowest row is pressed with the right button, which must choose a size just as
            // the left one does.
            pressAt(sizer, c.x, y, y == 36 ? Qt::RightButton : Qt::LeftButton);
            EXPECT_EQ(presses.count(), 1) << "every press is signalled, a size chosen or not";
            if (c.size == 0) {
                EXPECT_EQ(program.toolSize, 5);
                EXPECT_EQ(sizer.toolSize(), 16);
                EXPECT_EQ(sizer.ringRect(), QRect(33, 7, 21, 25)) << "the ring stays where it was";
            } else {
                EXPECT_EQ(program.toolSize, c.size);
                EXPECT_EQ(sizer.toolSize(), c.size);
                // circleAt is asked only in this branch, where x lies within a circle's columns,
                // so its result can serve as an index.
                const QRect circle = PenSizer::circles()[static_cast<std::size_t>(PenSizer::circleAt(c.x))];
                EXPECT_EQ(sizer.ringRect(), circle.adjusted(-2, -2, 2, 2));
            }
        }
    }
}

TEST(PenSizer, OnlyTheSizesOfItsCirclesCanBeRinged)
{
    ProgramState program;
    PenSizer sizer(program);
    for (int size : {4, 16, 32}) {
        sizer.setToolSize(size);
        EXPECT_EQ(sizer.toolSize(), size);
        EXPECT_EQ(program.toolSize, size);
    }
    // 10 belongs to no circle. The loop ended on 32, and sizer, program and ring must all agree on
    // 32 afterwards.
    sizer.setToolSize(10);
    EXPECT_EQ(sizer.toolSize(), 32);
    EXPECT_EQ(program.toolSize, 32);
    // The ring is the 32-pixel circle grown by 2 on each side, hence 36. It extends past the
    // strip's width of 100, so its right part is cut off.
    EXPECT_EQ(sizer.ringRect(), QRect(82, 1, 36, 36));

    sizer.resize(300, 200);
    EXPECT_EQ(sizer.size(), QSize(100, 38)) << "the strip keeps its size";
}

TEST(PenSizer, ShowsItsCirclesInThePaintingColourAndRingsTheChosenOne)
{
    ProgramState program;
    PenSizer sizer(program);
    sizer.show();
    const QImage designed = screenshot(sizer, QStringLiteral("pen_sizer"));
    ASSERT_EQ(designed.size(), QSize(100, 38));
    // Red circles (their centres), a white strip, the light grey frame and the grey ring.
    for (const QRect& c : PenSizer::circles()) {
        // The largest circle spans x 84 to 115, so its centre falls on column 99, where the frame
        // is drawn instead.
        if (c.center().x() < 98) {
            EXPECT_EQ(designed.pixelColor(c.center()), QColor(255, 0, 0)) << c.center().x();
        }
    }
    EXPECT_EQ(designed.pixelColor(8, 30), QColor(Qt::white));
    EXPECT_EQ(designed.pixelColor(50, 0), QColor(192, 192, 192));
    EXPECT_EQ(designed.pixelColor(99, 20), QColor(192, 192, 192));
    // 43 is the middle column and 7 the top row of the ring rectangle (33, 7, 21, 25).
    EXPECT_EQ(designed.pixelColor(43, 7), QColor(128, 128, 128)) << "the ring's top round the 16 circle";

    // A colour chosen on the palette, then a press: the circles keep the colour, the ring moves.
    sizer.setColour(QColor(0, 0, 255));
    pressAt(sizer, 60, 19);
    const QImage chosen = screenshot(sizer, QStringLiteral("pen_sizer_blue_24"));
    EXPECT_EQ(chosen.pixelColor(PenSizer::circles()[3].center()), QColor(0, 0, 255));
    EXPECT_EQ(chosen.pixelColor(PenSizer::circles()[4].center()), QColor(0, 0, 255));
    EXPECT_EQ(chosen.pixelColor(43, 7), QColor(Qt::white)) << "the ring left the 16 circle";
    EXPECT_EQ(chosen.pixelColor(68, 5), QColor(128, 128, 128)) << "and lies round the 24 circle";
}
