// Where the comic strip's bubbles and handles go, with no windows.
#include "kinds/comic_strip/comic_geometry.h"

#include <gtest/gtest.h>

using namespace quilla;

TEST(ComicGeometry, ASizeHandleAndTheBubbleItGivesAgree)
{
    // A speech bubble whose handle sits 42 right of and 32 below its centre.
    const QRect speech = bubbleFromSizeHandle(BubbleType::Speech, QPoint(200, 150), QPoint(242, 182));
    EXPECT_EQ(speech.size(), QSize(238, 181));  // 4 x 42 / 0.7071 and 4 x 32 / 0.7071
    EXPECT_EQ(rectCentre(speech), QPoint(200, 150));
    const QRect caption = bubbleFromSizeHandle(BubbleType::Caption, QPoint(200, 150), QPoint(260, 195));
    EXPECT_EQ(caption, QRect(80, 60, 240, 180));
    EXPECT_EQ(sizeHandleCentre(BubbleType::Caption, caption), QPoint(260, 195));
    EXPECT_EQ(sizeHandleCentre(BubbleType::Thought, QRect(0, 0, 400, 300)), QPoint(271, 203));
    // Far from the centre nothing wraps round.
    EXPECT_EQ(bubbleFromSizeHandle(BubbleType::Caption, QPoint(0, 0), QPoint(20000, 20000)).width(), 80000);
}

TEST(ComicGeometry, APointerHandleStaysInItsBubbleAndItsPanelThePanelWinning)
{
    struct Case {
        int wanted, bubbleStart, bubbleLength, panelLength, result;
    };
    const Case cases[] = {
        {50, 40, 200, 400, 50},    // inside both
        {10, 40, 200, 400, 40},    // left of the bubble
        {300, 40, 200, 400, 224},  // right of the bubble: its right edge less the handle
        {-5, 40, 200, 400, 0},     // past the panel's left edge, whatever the bubble says
        {500, 300, 200, 400, 384}, // past the panel's right edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(limitPointerMove(c.wanted, c.bubbleStart, c.bubbleLength, kBubbleHandleSide, c.panelLength), c.result)
            << c.wanted;
}

TEST(ComicGeometry, TheSizeHandleKeepsSpeechAtFourToThreeAndCaptionsWithinTheirClamps)
{
    const QPoint centre(300, 200);
    const QSize panel(800, 600);
    const QRect handle(QPoint(300 - 8, 200 - 8), QSize(kBubbleHandleSide, kBubbleHandleSide));
    // Dragged onto the centre: a speech bubble stops at a reach of 30, about 136 x 102.
    QPoint topLeft = draggedSizeHandle(BubbleType::Speech, centre, handle, QPoint(0, 0), panel, false);
    QRect smallest = bubbleFromSizeHandle(BubbleType::Speech, centre, topLeft + QPoint(8, 8));
    EXPECT_EQ(smallest.size(), QSize(136, 102));
    // Far up and left it still grows: only the distance counts, snapped to 8 unless free.
    topLeft = draggedSizeHandle(BubbleType::Speech, centre, handle, QPoint(-101, -3), panel, false);
    EXPECT_EQ(topLeft, QPoint(375, 254));  // 101 away, snapped to 104: 83.2 right, 62.4 down
    topLeft = draggedSizeHandle(BubbleType::Speech, centre, handle, QPoint(-101, -3), panel, true);
    EXPECT_EQ(topLeft, QPoint(373, 253));  // 101 itself: 80.8 right, 60.6 down
    // At most a third of the panel's width away.
    topLeft = draggedSizeHandle(BubbleType::Thought, centre, handle, QPoint(5000, 5000), panel, false);
    EXPECT_EQ(topLeft, QPoint(300 + 205 - 8, 200 + 154 - 8));
    // A caption: at least 20 right of and below the centre, 112 x 112 at its smallest.
    topLeft = draggedSizeHandle(BubbleType::Caption, centre, handle, QPoint(-50, -50), panel, false);
    EXPECT_EQ(topLeft, QPoint(320, 220));
    EXPECT_EQ(bubbleFromSizeHandle(BubbleType::Caption, centre, topLeft + QPoint(8, 8)).size(), QSize(112, 112));
    topLeft = draggedSizeHandle(BubbleType::Caption, centre, handle, QPoint(5000, 5000), panel, false);
    EXPECT_EQ(topLeft, QPoint(300 + 360, 200 + 150));
}

TEST(ComicGeometry, ADroppedBubbleLandsInTheHighestPanelUnderItsCentre)
{
    const QVector<QRect> panels = {QRect(0, 0, 100, 100), QRect(100, 0, 100, 100), QRect(0, 100, 200, 50)};
    EXPECT_EQ(panelUnder(panels, QPoint(50, 50)), 0);
    EXPECT_EQ(panelUnder(panels, QPoint(100, 50)), 1);   // the shared border: the higher panel
    EXPECT_EQ(panelUnder(panels, QPoint(200, 100)), 2);  // a corner on three borders
    EXPECT_EQ(panelUnder(panels, QPoint(250, 50)), -1);  // the grey beside the page
}

TEST(ComicGeometry, ANewBubbleTakesTheHighestHiddenSlot)
{
    EXPECT_EQ(reusableBubbleSlot({false, true, true, false, true}), 3);
    EXPECT_EQ(reusableBubbleSlot({false, true, true}), -1);
    EXPECT_EQ(reusableBubbleSlot({false}), -1) << "slot 0 is never a bubble";
}
