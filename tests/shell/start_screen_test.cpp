/*
 * Drives the start screen with simulated mouse input and checks what it draws, what it stores in
 * ctx.program and which editor ends up open. A test first sets the stage with template files,
 * scripted dialog answers or an open document, then calls screen(), clicks, and reads the result
 * from ctx, the recorded messages or shownEditor(). A click on a tile or layout only changes the
 * chosen kind or path; OK or a double click turns that choice into a document. Answers must be
 * scripted before the click that raises the question, and dialog counts add up over a whole test.
 */
#include "shell/start_screen.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "app/startup.h"
#include "editor/editor_window.h"
#include "kinds/general_page/general_editor.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell_fixture.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class StartScreenTest : public ShellFixture {
protected:
    // The window comes from ctx.forms rather than from a plain new, so isLoaded and unload in the
    // tests speak of this same window. Once it has been left or unloaded, call screen() again for
    // the next one.
    StartScreen& screen()
    {
        StartScreen& s = ctx.forms.get<StartScreen>([this] { return new StartScreen(ctx); });
        s.show();
        return s;
    }
    // Returns the first editor in kAllEditorTypes order that exists and is visible, or null. A
    // loaded but hidden editor does not count, so null means that no document is on view.
    EditorWindow* shownEditor()
    {
        for (EditorType which : kAllEditorTypes)
            if (EditorWindow* w = findEditor(ctx, which); w && w->isVisible())
                return w;
        return nullptr;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }
    // A real double click starts with a single one, so the screen handles the choice of the tile
    // first and its opening second.
    void doubleClick(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(10, 10));
    }
};

}  // namespace

TEST_F(StartScreenTest, ShowsEighteenTilesWithTheFirstFramed)
{
    StartScreen& s = screen();
    const QImage shot = screenshot(s, QStringLiteral("start_screen"));
    ASSERT_EQ(shot.size(), QSize(742, 522));

    int visible = 0;
    // Each true adds 1, and a tile counts only when its caption shows too.
    for (int i = 0; i < StartScreen::kTiles; ++i)
        visible += s.kindTiles[i]->isVisible() && s.kindCaptions[i]->isVisible();
    EXPECT_EQ(visible, 18);
    EXPECT_FALSE(s.kindTiles[kindSign]->isVisible());

    // Tile 0 is framed: the outline's corners are the frame's dark blue.
    EXPECT_EQ(ctx.program.chosenKindIndex, 0);
    EXPECT_EQ(s.kindOutline->geometry(), QRect(4, 8, 89, 101));
    // The outline's place is relative to kindPanel but the picture covers the whole window, so the
    // corner is mapped first. In a frame of 89 by 101 the last pixel is at (88, 100), one less
    // each way.
    const QPoint frameCorner = s.kindPanel->mapTo(&s, QPoint(4, 8));
    EXPECT_EQ(shot.pixelColor(frameCorner + QPoint(1, 1)), QColor(0, 0, 192));
    EXPECT_EQ(shot.pixelColor(frameCorner + QPoint(88, 100)), QColor(0, 0, 192));
    // The places fit a grid that steps 96 across and 116 down from (4, 8), with the tile 8 right
    // and 4 below its outline: second column, third row gives 4 + 96 + 8 = 108 and 8 + 232 + 4 =
    // 244.
    EXPECT_TRUE(s.kindTiles[kindPosters]->geometry() == QRect(108, 244, 72, 72));
    EXPECT_EQ(s.kindCaptions[kindComicStrip]->geometry(), QRect(4, 200, 89, 25));
    EXPECT_EQ(s.versionLabel->text(), StartScreen::versionText(QStringLiteral(QUILLA_VERSION)));
}

TEST_F(StartScreenTest, SingleClickOnTableOnlyFramesItAndADoubleClickOpensIt)
{
    StartScreen& s = screen();
    click(s.kindTiles[kindTable]);
    EXPECT_EQ(ctx.program.chosenKindIndex, kindTable);
    EXPECT_EQ(s.kindOutline->geometry(), QRect(196, 8, 89, 101));
    EXPECT_EQ(s.kindTiles[kindTable]->pos(), QPoint(204, 12)) << "back from its pressed place";
    EXPECT_EQ(shownEditor(), nullptr);
    EXPECT_TRUE(s.isVisible());

    // The caption takes a double click just as the picture above it does.
    doubleClick(s.kindCaptions[kindTable]);
    EditorWindow* table = shownEditor();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->editorType(), EditorType::Table);
    EXPECT_EQ(table->paperRect(), QRectF(120, 80.5, 837, 591));
    EXPECT_FALSE(ctx.forms.isLoaded<StartScreen>());
    EXPECT_FALSE(s.isVisible());
}

TEST_F(StartScreenTest, AKindWithTemplatesListsTheFirstTenInAlphabeticalOrder)
{
    // With the fixture's "front page" these make 12 layouts. The capital J tests that case is
    // ignored: sorted by character code it would come first, but here J and k come last and fall
    // outside the ten thumbnails.
    for (const char* name : {"k", "b", "J", "a", "c", "d", "e", "f", "g", "h", "i"})
        writeTemplate(path(QStringLiteral("layouts/news/%1.xml").arg(QLatin1String(name))));
    StartScreen& s = screen();
    click(s.kindTiles[kindNews]);
    ASSERT_TRUE(s.layoutPanel->isVisible());
    EXPECT_EQ(s.chosenKindCaption->text(), QStringLiteral("News"));
    const QStringList expected = {"a", "b", "c", "d", "e", "f", "front page", "g", "h", "i"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(s.layoutThumbnails[i]->isVisible());
        EXPECT_EQ(s.layoutCaptions[i]->text(), expected[i]);
    }
    // The list keeps all 12 files although only ten are shown.
    EXPECT_EQ(s.layoutFiles().size(), 12);
    EXPECT_EQ(ctx.program.layoutChoiceIndex, 0);
    EXPECT_EQ(ctx.program.chosenLayoutPath, path("layouts/news/a.xml"));
    EXPECT_EQ(s.layoutOutline->geometry(), QRect(92, 108, 89, 101));

    // Another layout, back to the tiles, OK: the chosen layout is used.
    click(s.layoutCaptions[6]);
    // Caption 6 is the seventh in the sorted list, "front page". The path must outlast the back
    // arrow, which hides the list but keeps the choice for OK.
    EXPECT_EQ(ctx.program.chosenLayoutPath, path("layouts/news/front page.xml"));
    click(s.backArrow);
    EXPECT_FALSE(s.layoutPanel->isVisible());
    s.okButton->click();
    ASSERT_NE(shownEditor(), nullptr);
    EXPECT_EQ(ctx.program.documentKind, kindNews);
    EXPECT_EQ(ctx.program.layoutPath, path("layouts/news/front page.xml"));
}

TEST_F(StartScreenTest, DoubleClickOnAThumbnailOpensThatLayout)
{
    // "alpha" sorts before the fixture's "big", so thumbnail 1 is "big". Index 0 would prove
    // little, since it is chosen as soon as the list opens.
    writeTemplate(path("layouts/posters/alpha.xml"), 297, 420);
    StartScreen& s = screen();
    click(s.kindTiles[kindPosters]);
    doubleClick(s.layoutThumbnails[1]);
    EXPECT_EQ(ctx.program.documentKind, kindPosters);
    EXPECT_EQ(ctx.program.layoutChoiceIndex, 1);
    EXPECT_EQ(ctx.program.layoutPath, path("layouts/posters/big.xml"));
    EXPECT_NE(shownEditor(), nullptr);
}

TEST_F(StartScreenTest, AMissingThumbnailSaysSoAndLeavesTheTiles)
{
    // One incomplete layout is enough to turn down the whole kind, even though "front page" beside
    // it is complete.
    writeTemplate(path("layouts/news/aardvark.xml"), 210, 297, false);
    StartScreen& s = screen();
    click(s.kindTiles[kindNews]);
    EXPECT_EQ(infos, QStringList{QStringLiteral("Sorry. There are some layout files missing. Please re-install Quillora")});
    EXPECT_FALSE(s.layoutPanel->isVisible());
    EXPECT_TRUE(s.kindPanel->isVisible());
    // The kind stays chosen although its layouts could not be listed.
    EXPECT_EQ(ctx.program.chosenKindIndex, kindNews);

    // infos refers to the desktop's own list, so clearing it makes the next checks see new
    // messages only.
    infos.clear();
    click(s.kindTiles[kindDisplay]);  // a folder that is fine
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_TRUE(s.layoutPanel->isVisible());

    QDir(path("layouts/certificate")).removeRecursively();
    click(s.backArrow);
    // The list of the display kind raised no message, so the one counted here comes from the
    // missing folder.
    click(s.kindTiles[kindCertificate]);
    EXPECT_EQ(infos.size(), 1) << "a missing folder too";
}

TEST_F(StartScreenTest, CancelWithNothingOpenAsksToExitAndComesBackOnNo)
{
    ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), DialogAnswer::No);
    StartScreen& s = screen();
    s.cancelButton->click();
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 1);
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 1) << "shown again";
    EXPECT_EQ(desk.system.quits, 0);

    // With a document open, Cancel only goes back to it.
    startNewDocument(ctx, kindTable);
    // The count of 3 is a marker: going back to the document must neither reset it nor ask about
    // saving.
    ctx.program.changeCount = 3;
    StartScreen& again = screen();
    QTest::mousePress(again.exitButton, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(again.exitButton, Qt::LeftButton, {}, QPoint(5, 5));
    // Still 1 from the first half, so no second exit question was asked.
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 1);
    EXPECT_EQ(shownEditor()->editorType(), EditorType::Table);
    EXPECT_EQ(ctx.program.changeCount, 3);
    EXPECT_FALSE(ctx.forms.isLoaded<StartScreen>());
}

TEST_F(StartScreenTest, TheDesktopsCloseLeavesAsTheCloseButtonDoes)
{
    ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), DialogAnswer::No);
    screen().close();
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 1);
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 1) << "shown again";
    EXPECT_EQ(desk.system.quits, 0);

    ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), DialogAnswer::Yes);
    screen().close();
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 2);
    // The fake system counts the quit instead of ending the process, which lets the test go on
    // with a document open.
    EXPECT_EQ(desk.system.quits, 1);

    // With a document open it goes back to the document.
    ctx.exiting = false;
    startNewDocument(ctx, kindSimple);
    StartScreen& again = screen();
    again.close();
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 2);
    ASSERT_NE(shownEditor(), nullptr);
    EXPECT_EQ(shownEditor()->editorType(), EditorType::General);
    EXPECT_FALSE(ctx.forms.isLoaded<StartScreen>());
}

TEST_F(StartScreenTest, ClosingTheSaveOfferKeepsTheWorkInsteadOfStartingANewDocument)
{
    startNewDocument(ctx, kindTable);
    ctx.program.changeCount = 2;
    // Cancelled stands for the close box. It differs from No: Cancelled keeps the table and its 2
    // changes, while No gives them up.
    ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), DialogAnswer::Cancelled);
    StartScreen& s = screen();
    doubleClick(s.kindTiles[kindCircle]);
    EXPECT_EQ(shownCount(QStringLiteral("SaveOffer")), 1);
    EXPECT_EQ(ctx.program.documentKind, kindTable);
    EXPECT_EQ(shownEditor()->editorType(), EditorType::Table);
    EXPECT_EQ(ctx.program.changeCount, 2);

    // "No" lets the new document replace it.
    ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), DialogAnswer::No);
    // No tile is clicked this time. OK makes kindSimple, not the circle that was double-clicked
    // earlier, so a refused choice does not carry over to the next start screen.
    screen().okButton->click();
    EXPECT_EQ(ctx.program.documentKind, kindSimple);
    EXPECT_EQ(ctx.program.changeCount, 0);
}

TEST_F(StartScreenTest, WithTheSaveOfferSwitchedOffAnEarlierClosedQuestionDoesNotStopNew)
{
    startNewDocument(ctx, kindTable);
    // Unsaved changes are needed here, as without them no save offer would be due and the switch
    // would not be tested.
    ctx.program.changeCount = 2;
    ctx.program.dontOfferToSave = true;
    // A question closed by its close box just before: its answer was Cancelled.
    ctx.dialogs.scriptAnswer(QStringLiteral("YesNoForm"), DialogAnswer::Cancelled);
    // Leaves Cancelled as the latest dialog answer. Starting a new document must not mistake it
    // for the answer to a save offer that was never shown.
    EXPECT_EQ(showDialogOnce<ChangePictureQuestion>(ctx), DialogAnswer::Cancelled);

    StartScreen& s = screen();
    doubleClick(s.kindTiles[kindCircle]);
    EXPECT_EQ(shownCount(QStringLiteral("SaveOffer")), 0);
    EXPECT_EQ(ctx.program.documentKind, kindCircle);
    EXPECT_EQ(shownEditor()->editorType(), EditorType::Circle);
    EXPECT_EQ(ctx.program.changeCount, 0);
}

TEST_F(StartScreenTest, VideosButtonOnlyWithTheViewerAndWordFreeWithATranslation)
{
    EXPECT_FALSE(screen().videosButton->isVisible());
    // Unloading makes the next screen() build a new window, now with the viewer file in place.
    ctx.forms.unload<StartScreen>();

    writeFile(StartScreen::viewerPath(desk.system.program), "viewer");
    StartScreen& s = screen();
    ASSERT_TRUE(s.videosButton->isVisible());
    const QImage withWord = s.videosButton->icon().pixmap(105, 45).toImage();
    s.videosButton->click();
    EXPECT_EQ(desk.system.started, QStringList{desk.system.program + QStringLiteral("/videos/reelview")});
    EXPECT_TRUE(s.isVisible()) << "the start screen stays";
    ctx.forms.unload<StartScreen>();

    ctx.lang.loadFromBytes(QByteArray());
    const QImage wordFree = screen().videosButton->icon().pixmap(105, 45).toImage();
    EXPECT_NE(withWord, wordFree);
    // Both pictures are taken at 105 by 45, since images of different sizes never compare equal.
    EXPECT_EQ(wordFree, ctx.art.picture(QStringLiteral("videos_button_notext"), QSize(105, 45)).toImage());
}

TEST_F(StartScreenTest, ButtonsNodEveryTickAndTheTitleDragsTheWindow)
{
    StartScreen& s = screen();
    EXPECT_TRUE(s.okButton->icon().isNull());
    QList<int> frames;
    // Ticks are called directly instead of waiting for the timer. The frame runs from 0 to 7, so
    // the eighth call returns to 0 and the ninth gives 1.
    for (int i = 0; i < 9; ++i) {
        s.animateButtons();
        frames << s.animationFrame();
    }
    EXPECT_EQ(frames, (QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_FALSE(s.okButton->icon().isNull());
    EXPECT_FALSE(s.cancelButton->icon().isNull());
    EXPECT_EQ(s.animationTimer->interval(), 100);
    EXPECT_TRUE(s.animationTimer->isActive());

    const QPoint start = s.pos();
    QTest::mousePress(s.programNameLabel, Qt::LeftButton, {}, QPoint(20, 10));
    // A move is caused by no button, hence NoButton, but the next argument says the left one is
    // held, which makes it a drag. From (20, 10) to (30, 15) the window must follow by (10, 5).
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 15), s.programNameLabel->mapToGlobal(QPointF(30, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.programNameLabel, &move);
    EXPECT_EQ(s.pos(), start + QPoint(10, 5));
}

TEST(StartScreenVersion, PlainNumbers)
{
    // Leading zeros are dropped from each part, so 0019 becomes 19, and a missing third part is
    // filled in as 0.
    EXPECT_EQ(StartScreen::versionText(QStringLiteral("1.02.0019")), QStringLiteral("version 1.2.19"));
    EXPECT_EQ(StartScreen::versionText(QStringLiteral("0.1")), QStringLiteral("version 0.1.0"));
}
