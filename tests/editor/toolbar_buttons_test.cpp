// The picture buttons of every editor window's title bar and left panel: any
// mouse button presses them, and the command runs on the release.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "editor/left_panel.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class ToolbarButtonsTest : public EditorFixture {
protected:
    int startScreensShown() const { return static_cast<int>(ctx.dialogs.shownDialogs().count(QStringLiteral("splashNew"))); }
    // A press and a release of button on picture, the release at releaseAt.
    static void pressAndRelease(QWidget* picture, Qt::MouseButton button, QPoint releaseAt = QPoint(5, 5))
    {
        sendMouse(picture, QEvent::MouseButtonPress, QPoint(5, 5), button, button);
        sendMouse(picture, QEvent::MouseButtonRelease, releaseAt, button, Qt::NoButton);
    }
};

}  // namespace

TEST_F(ToolbarButtonsTest, TheRightButtonRunsEveryWindowsToolbarCommandsAsTheLeftDoes)
{
    const int kinds[] = {kindSimple, kindCircle, kindTable, kindPostcard, kindComicStrip, kindBooklet, kindDisplay,
                         kindAnywhere};
    for (int kind : kinds) {
        ctx.program.chosenLayoutPath = ctx.program.dataFolder
                                       + (kind == kindComicStrip ? QStringLiteral("/layouts/cartoon/3 panels.xml")
                                                                 : QStringLiteral("/layouts/news/front page.xml"));
        startNewDocument(ctx, kind);
        EditorWindow* window = currentEditor(ctx);
        ASSERT_NE(window, nullptr) << kind;
        window->show();
        for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
            SCOPED_TRACE(testing::Message() << window->objectName().toStdString() << (button == Qt::RightButton ? " right" : " left"));
            // The panel's switches.
            pressAndRelease(window->leftPanel->showPaintToolsButton, button);
            EXPECT_FALSE(window->leftPanel->feltPensShowing());
            pressAndRelease(window->leftPanel->showFeltPensButton, button);
            EXPECT_TRUE(window->leftPanel->feltPensShowing());
            // New shows the start screen, also when the pointer has slid off the button.
            const int shown = startScreensShown();
            pressAndRelease(window->newButton, button);
            EXPECT_EQ(startScreensShown(), shown + 1);
            pressAndRelease(window->newButton, button, QPoint(-30, 60));
            EXPECT_EQ(startScreensShown(), shown + 2);
            // Minimise, and the button is back in its place after either.
            const QPoint place = window->minimiseButton->pos();
            window->showNormal();
            pressAndRelease(window->minimiseButton, button);
            EXPECT_TRUE(window->isMinimized());
            EXPECT_EQ(window->minimiseButton->pos(), place);
            window->showNormal();
        }
    }
}
