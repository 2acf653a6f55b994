// The left panel of the editor windows: the felt pens or the paint tools
// palette, switched by the button under it, the choice kept for the next
// window, and what a child's presses on it do to the painting.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "editor/left_panel.h"
#include "kinds/general_page/general_editor.h"
#include "painting/felt_pens.h"
#include "painting/paint_tools.h"
#include "painting/paint_tools_palette.h"
#include "painting/pen_sizer.h"
#include "shell/picture_image.h"
#include "shell/selection_outline.h"
#include "support/fake_system.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class LeftPanelTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }
    EditorWindow* open(int kind)
    {
        startNewDocument(ctx, kind);
        return currentEditor(ctx);
    }
};

}  // namespace

TEST_F(LeftPanelTest, AWindowOpensOnTheFeltPensWithRedAndSwitchesBothWays)
{
    EditorWindow* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->leftPanel->feltPens->isHidden());
    EXPECT_TRUE(f->leftPanel->paintTools->isHidden());
    EXPECT_EQ(f->leftPanel->feltPens->geometry(), QRect(0, 44, 72, 640)) << "20 pens on a 768-pixel screen";
    EXPECT_EQ(f->leftPanel->switchButtonsHolder->y(), 44 + 640);
    EXPECT_TRUE(f->leftPanel->showFeltPensButton->isHidden());
    EXPECT_FALSE(f->leftPanel->showPaintToolsButton->isHidden());
    EXPECT_EQ(ctx.paint.paintColour, 255u);
    EXPECT_TRUE(isFeltPensVisible(ctx));

    // A pen pressed is the painting colour; a right press says so.
    QTest::mouseClick(f->leftPanel->feltPens, Qt::RightButton, {}, QPoint(10, 6 * 32 + 16));
    EXPECT_EQ(ctx.paint.paintColour, 0xFF0000u) << "pen 6 is blue";
    EXPECT_TRUE(ctx.paint.feltRightClick);

    // The paint tools: the brush, swatch 2, the switch back shown.
    ctx.program.currentTool = toolFill;
    QTest::mouseClick(f->leftPanel->showPaintToolsButton, Qt::LeftButton);
    EXPECT_TRUE(f->leftPanel->feltPens->isHidden());
    EXPECT_FALSE(f->leftPanel->paintTools->isHidden());
    EXPECT_EQ(f->leftPanel->paintTools->height(), 620);
    EXPECT_EQ(f->leftPanel->switchButtonsHolder->y(), 44 + 620);
    EXPECT_FALSE(f->leftPanel->showFeltPensButton->isHidden());
    EXPECT_TRUE(f->leftPanel->showPaintToolsButton->isHidden());
    EXPECT_EQ(ctx.program.currentTool, toolBrush);
    EXPECT_EQ(ctx.paint.paintColour, 255u);
    EXPECT_EQ(f->leftPanel->paintTools->toolHighlight->pos(), QPoint(3, 3));
    EXPECT_FALSE(isFeltPensVisible(ctx));
    EXPECT_FALSE(ctx.paintEngine.feltPensVisible()) << "a right press on a picture now opens its menu";

    // A tool from the palette is the current tool, and its size is ringed.
    QTest::mouseClick(f->leftPanel->paintTools->toolButtons[2], Qt::LeftButton);
    EXPECT_EQ(ctx.program.currentTool, toolParticleSpray);
    EXPECT_EQ(f->leftPanel->paintTools->penSizer->toolSize(), ctx.program.toolSize);

    // Back to the felt pens: pen 0 and red again, the tool kept.
    QTest::mouseClick(f->leftPanel->showFeltPensButton, Qt::LeftButton);
    EXPECT_FALSE(f->leftPanel->feltPens->isHidden());
    EXPECT_TRUE(f->leftPanel->paintTools->isHidden());
    EXPECT_EQ(f->leftPanel->feltPens->currentPen(), 0);
    EXPECT_EQ(ctx.paint.paintColour, 255u);
    EXPECT_EQ(ctx.program.currentTool, toolParticleSpray);
    EXPECT_TRUE(ctx.paintEngine.feltPensVisible());
}

TEST_F(LeftPanelTest, TheNextWindowOpensOnThePanelChosenLast)
{
    EditorWindow* f = open(kindSimple);
    QTest::mouseClick(f->leftPanel->showPaintToolsButton, Qt::LeftButton);
    EditorWindow* table = open(kindTable);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->leftPanel->feltPens->isHidden());
    EXPECT_FALSE(table->leftPanel->paintTools->isHidden());
    EXPECT_EQ(ctx.program.currentTool, toolBrush);
    screenshot(*table, QStringLiteral("left_panel_paint_tools"));
}

TEST_F(LeftPanelTest, OnASmallScreenThePanelsAreShorter)
{
    desk.system.screen = QSize(800, 600);
    FakeDesktop small;
    small.system.screen = QSize(800, 600);
    AppContext& x = *small.ctx;
    x.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER);
    x.program.screenWidthPx = 800;
    x.program.screenHeightPx = 600;
    startNewDocument(x, kindSimple);
    EditorWindow* f = currentEditor(x);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->leftPanel->feltPens->height(), 448);
    QTest::mouseClick(f->leftPanel->showPaintToolsButton, Qt::LeftButton);
    EXPECT_EQ(f->leftPanel->paintTools->height(), 501);
    EXPECT_EQ(f->leftPanel->paintTools->penSizer->y(), 473);
}
