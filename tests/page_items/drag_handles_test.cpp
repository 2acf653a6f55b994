/*
 * Checks the handles that sit on the seam between boxes and resize the boxes above and below when
 * dragged. The page tests load a handle from a line of layout text, move or hide it, and read the
 * geometry back from the editor. Limits are given in millimetres and apply to the handle's centre,
 * while moves and widget places are in pixels. A drag runs as begin, move and end: the beginning
 * records where a text box below ends, and the end uses that to pull an overrun back.
 */
#include "page_items/drag_handles.h"

#include "app/app_context.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/item_frames.h"
#include "support/fake_system.h"

#include "common/numbers.h"

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// A page at 2 pixels per millimetre: text box 0 (y 40..100 mm) above picture
// box 1 (y 100..200 mm), with a handle between them.
class HandleTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    GeneralEditor* f = nullptr;

    void SetUp() override
    {
        ctx.page.pageScale = 2.0f;
        f = &static_cast<GeneralEditor&>(loadEditor(ctx, EditorType::General));
        // 210 x 297 mm at scale 2 is 420 x 594 pixels, and the two boxes meet at y = 200, which is
        // the 100 mm the handles are loaded at.
        f->paper->resize(420, 594);
        f->textBoxAt(0)->setGeometry(20, 80, 300, 120);
        f->pictureBoxAt(1)->setGeometry(20, 200, 300, 200);
        frameTextBox(*f, 0);
        framePictureBox(*f, 1);
    }
    void load(const QString& line) { loadHandle(ctx, *f, 0, line); }
};

}  // namespace

TEST_F(HandleTest, SideComesFromSizeTimesScaleOrSixteenPixels)
{
    struct Case {
        const char* line;
        float scale;
        int side;
    } cases[] = {
        {"<handle name='hn0' iXmm='50' iYmm='100'/>", 2.0f, 16},
        {"<handle name='hn0' size='0' iXmm='50' iYmm='100'/>", 2.0f, 16},
        {"<handle name='hn0' size='5' iXmm='50' iYmm='100'/>", 3.3f, 16},  // whole part of 16.5
        {"<handle name='hn0' size='10' iXmm='50' iYmm='100'/>", 2.0f, 20},
    };
    for (const Case& c : cases) {
        ctx.page.pageScale = c.scale;
        load(QString::fromLatin1(c.line));
        EXPECT_EQ(f->handles[0]->size(), QSize(c.side, c.side)) << c.line;
        EXPECT_EQ(ctx.page.handleHalfSize, nearestInt(c.side / 2.0));
    }
    ctx.page.pageScale = 2.0f;
    load(QStringLiteral("<handle name='hn0' iXmm='50' iYmm='100'/>"));
    // The centre is (100, 200) in pixels, and half of the 16-pixel side comes off both ways.
    EXPECT_EQ(f->handles[0]->pos(), QPoint(92, 192)) << "centred on (50, 100) mm";
    const QLineF line = f->handleLines[0]->line();
    EXPECT_DOUBLE_EQ(line.x1(), 100);
    // The line reaches 32 pixels beyond the handle at both ends: from 160 to 240 around a handle
    // that covers 192 to 208.
    EXPECT_DOUBLE_EQ(line.y1(), 192 - 32);
    EXPECT_DOUBLE_EQ(line.y2(), 192 + 48);
}

TEST_F(HandleTest, DraggingMovesTheSeamWithinTheLimits)
{
    load(QStringLiteral("<handle name='hn0' iXmm='50' iYmm='100' minYmm='60' maxYmm='150' boxesAbove='T00' boxesBelow='P01'/>"));
    beginHandleDrag(ctx, *f, 0);
    EXPECT_EQ(ctx.page.textBoxBelowBottom, 0) << "the first box below is a picture";

    // A move of 10 adds to the text box's height, 120 to 130, and takes the same from the
    // picture's, 200 to 190.
    moveHandle(ctx, *f, 0, 10);
    EXPECT_EQ(f->handles[0]->y(), 202);
    EXPECT_EQ(f->textBoxes[0]->geometry(), QRect(20, 80, 300, 130));
    EXPECT_EQ(f->textFrames[0]->geometry(), QRect(19, 79, 302, 132));
    EXPECT_EQ(f->pictureBoxes[1]->geometry(), QRect(20, 210, 300, 190)) << "its bottom edge stays";
    EXPECT_EQ(f->pictureFrames[1]->geometry(), QRect(19, 209, 302, 192));

    // Past the lower limit: the centre stops at 150 mm (300 px).
    moveHandle(ctx, *f, 0, 500);
    EXPECT_EQ(f->handles[0]->y(), 300 - 8);
    EXPECT_EQ(f->pictureBoxes[1]->geometry(), QRect(20, 300, 300, 100));
    // Past the upper limit: the centre stops at 60 mm (120 px).
    moveHandle(ctx, *f, 0, -500);
    EXPECT_EQ(f->handles[0]->y(), 120 - 8);
    EXPECT_EQ(f->textBoxes[0]->geometry(), QRect(20, 80, 300, 40));
    EXPECT_EQ(f->pictureBoxes[1]->geometry(), QRect(20, 120, 300, 280));
    EXPECT_EQ(f->handleLines[0]->line().y1(), 112 - 32);

    // At a limit nothing changes any more.
    moveHandle(ctx, *f, 0, -5);
    EXPECT_EQ(f->textBoxes[0]->height(), 40);

    endHandleDrag(ctx, *f, 0);
    EXPECT_EQ(f->handles[0]->y(), 112) << "a picture below never pulls the handle back";
}

TEST_F(HandleTest, LimitsThatWouldSqueezeABoxAwayStopAtOnePixel)
{
    // These limits span the whole page, so the boxes themselves have to stop the handle: the
    // picture ends at 400 and is left with its last row at 399.
    load(QStringLiteral("<handle name='hn0' iXmm='50' iYmm='100' minYmm='0' maxYmm='297' boxesAbove='t00' boxesBelow='p01'/>"));
    moveHandle(ctx, *f, 0, 1000);
    EXPECT_EQ(f->pictureBoxes[1]->height(), 1);
    EXPECT_EQ(f->pictureBoxes[1]->y(), 399);
    moveHandle(ctx, *f, 0, -2000);
    EXPECT_EQ(f->textBoxes[0]->height(), 1);
    EXPECT_EQ(f->textBoxes[0]->y(), 80);
}

TEST_F(HandleTest, ATextBoxBelowThatRanLowIsPulledBackAndKeepsItsHeight)
{
    f->textBoxAt(1)->setGeometry(20, 200, 300, 100);
    frameTextBox(*f, 1);
    load(QStringLiteral("<handle name='hn0' iXmm='50' iYmm='100' minYmm='60' maxYmm='140' boxesAbove='t00' boxesBelow='t01'/>"));
    beginHandleDrag(ctx, *f, 0);
    EXPECT_EQ(ctx.page.textBoxBelowBottom, 300);
    moveHandle(ctx, *f, 0, 20);
    // Something made the box below taller than its seam allows (as a line of big text would).
    f->textBoxes[1]->resize(300, 110);
    endHandleDrag(ctx, *f, 0);
    EXPECT_EQ(f->textBoxes[1]->y() + f->textBoxes[1]->height(), 300) << "its bottom edge back where it began";
    EXPECT_GT(f->textBoxes[1]->height(), 1);
    // After the move the handle is at 212 and the box starts at 220; a height of 110 ends it at
    // 330, which is 30 past the recorded 300, so the handle goes back to 182.
    EXPECT_EQ(f->handles[0]->y(), 192 + 20 - 30) << "pulled up by the 30 pixels it overran";
}

TEST_F(HandleTest, HidingAndRestoringRemembersWhichWereShown)
{
    load(QStringLiteral("<handle name='hn0' iXmm='50' iYmm='100'/>"));
    loadHandle(ctx, *f, 1, QStringLiteral("<handle name='hn1' iXmm='50' iYmm='150'/>"));
    // Hidden before hideHandles runs, so restoring must leave it hidden instead of showing both
    // handles.
    f->handles[1]->hide();
    hideHandles(ctx, *f);
    EXPECT_TRUE(f->handles[0]->isHidden());
    restoreHandles(ctx, *f);
    EXPECT_FALSE(f->handles[0]->isHidden());
    EXPECT_TRUE(f->handles[1]->isHidden());
}

TEST(BoxCodes, ReadInStepsOfThree)
{
    // One letter and two digits make a code, so twelve characters give four. A capital letter is
    // returned as a small one, and x is passed on like the others.
    const auto codes = boxCodes(QStringLiteral("t00P01r12x05"));
    ASSERT_EQ(codes.size(), 4);
    EXPECT_EQ(codes[0].letter, u't');
    EXPECT_EQ(codes[1].letter, u'p');
    EXPECT_EQ(codes[1].index, 1);
    EXPECT_EQ(codes[2].index, 12);
    EXPECT_EQ(codes[3].letter, u'x');
    EXPECT_TRUE(boxCodes(QString()).isEmpty());
}
