#include "shell/start_screen.h"

#include "editor/general_editor.h"
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "editor/editor_window.h"
#include "app/startup.h"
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
    splashNew& screen()
    {
        splashNew& s = ctx.forms.get<splashNew>([this] { return new splashNew(ctx); });
        s.show();
        return s;
    }
    EditorForm* shownEditor()
    {
        for (EditorWindow which : kAllEditorWindows)
            if (EditorForm* w = findEditor(ctx, which); w && w->isVisible())
                return w;
        return nullptr;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }
    void doubleClick(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(10, 10));
    }
};

}  // namespace

TEST_F(StartScreenTest, ShowsEighteenTilesWithTheFirstFramed)
{
    splashNew& s = screen();
    const QImage shot = screenshot(s, QStringLiteral("start_screen"));
    ASSERT_EQ(shot.size(), QSize(742, 522));

    int visible = 0;
    for (int i = 0; i < splashNew::kTiles; ++i)
        visible += s.picTypeImg[i]->isVisible() && s.picTypeDesc[i]->isVisible();
    EXPECT_EQ(visible, 18);
    EXPECT_FALSE(s.picTypeImg[kindSign]->isVisible());

    // Tile 0 is framed: the outline's corners are the frame's dark blue.
    EXPECT_EQ(ctx.program.chosenKindIndex, 0);
    EXPECT_EQ(s.Selecta->geometry(), QRect(4, 8, 89, 101));
    const QPoint frameCorner = s.picTypeHolder->mapTo(&s, QPoint(4, 8));
    EXPECT_EQ(shot.pixelColor(frameCorner + QPoint(1, 1)), QColor(0, 0, 192));
    EXPECT_EQ(shot.pixelColor(frameCorner + QPoint(88, 100)), QColor(0, 0, 192));
    EXPECT_TRUE(s.picTypeImg[kindPosters]->geometry() == QRect(108, 244, 72, 72));
    EXPECT_EQ(s.picTypeDesc[kindComicStrip]->geometry(), QRect(4, 200, 89, 25));
    EXPECT_EQ(s.verLabel->text(), splashNew::versionText(QStringLiteral(QUILLA_VERSION)));
}

TEST_F(StartScreenTest, SingleClickOnTableOnlyFramesItAndADoubleClickOpensIt)
{
    splashNew& s = screen();
    click(s.picTypeImg[kindTable]);
    EXPECT_EQ(ctx.program.chosenKindIndex, kindTable);
    EXPECT_EQ(s.Selecta->geometry(), QRect(196, 8, 89, 101));
    EXPECT_EQ(s.picTypeImg[kindTable]->pos(), QPoint(204, 12)) << "back from its pressed place";
    EXPECT_EQ(shownEditor(), nullptr);
    EXPECT_TRUE(s.isVisible());

    doubleClick(s.picTypeDesc[kindTable]);
    EditorForm* table = shownEditor();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->which(), EditorWindow::tableForm);
    EXPECT_EQ(table->paperRect(), QRectF(120, 80.5, 837, 591));
    EXPECT_FALSE(ctx.forms.isLoaded<splashNew>());
    EXPECT_FALSE(s.isVisible());
}

TEST_F(StartScreenTest, AKindWithTemplatesListsTheFirstTenInAlphabeticalOrder)
{
    for (const char* name : {"k", "b", "J", "a", "c", "d", "e", "f", "g", "h", "i"})
        writeTemplate(path(QStringLiteral("layouts/news/%1.xml").arg(QLatin1String(name))));
    splashNew& s = screen();
    click(s.picTypeImg[kindNews]);
    ASSERT_TRUE(s.subChoiceHolder->isVisible());
    EXPECT_EQ(s.SectionDesc->text(), QStringLiteral("News"));
    const QStringList expected = {"a", "b", "c", "d", "e", "f", "front page", "g", "h", "i"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(s.subImg[i]->isVisible());
        EXPECT_EQ(s.subDesc[i]->text(), expected[i]);
    }
    EXPECT_EQ(s.layoutFiles().size(), 12);
    EXPECT_EQ(ctx.program.layoutChoiceIndex, 0);
    EXPECT_EQ(ctx.program.chosenLayoutPath, path("layouts/news/a.xml"));
    EXPECT_EQ(s.subSelecta->geometry(), QRect(92, 108, 89, 101));

    // Another layout, back to the tiles, OK: the chosen layout is used.
    click(s.subDesc[6]);
    EXPECT_EQ(ctx.program.chosenLayoutPath, path("layouts/news/front page.xml"));
    click(s.back2MainArrow);
    EXPECT_FALSE(s.subChoiceHolder->isVisible());
    s.ok_but->click();
    ASSERT_NE(shownEditor(), nullptr);
    EXPECT_EQ(ctx.program.docKind, kindNews);
    EXPECT_EQ(ctx.program.layoutPath, path("layouts/news/front page.xml"));
}

TEST_F(StartScreenTest, DoubleClickOnAThumbnailOpensThatLayout)
{
    writeTemplate(path("layouts/posters/alpha.xml"), 297, 420);
    splashNew& s = screen();
    click(s.picTypeImg[kindPosters]);
    doubleClick(s.subImg[1]);
    EXPECT_EQ(ctx.program.docKind, kindPosters);
    EXPECT_EQ(ctx.program.layoutChoiceIndex, 1);
    EXPECT_EQ(ctx.program.layoutPath, path("layouts/posters/big.xml"));
    EXPECT_NE(shownEditor(), nullptr);
}

TEST_F(StartScreenTest, AMissingThumbnailSaysSoAndLeavesTheTiles)
{
    writeTemplate(path("layouts/news/aardvark.xml"), 210, 297, false);
    splashNew& s = screen();
    click(s.picTypeImg[kindNews]);
    EXPECT_EQ(infos, QStringList{QStringLiteral("Sorry. There are some layout files missing. Please re-install Quillora")});
    EXPECT_FALSE(s.subChoiceHolder->isVisible());
    EXPECT_TRUE(s.picTypeHolder->isVisible());
    EXPECT_EQ(ctx.program.chosenKindIndex, kindNews);

    infos.clear();
    click(s.picTypeImg[kindDisplay]);  // a folder that is fine
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_TRUE(s.subChoiceHolder->isVisible());

    QDir(path("layouts/certificate")).removeRecursively();
    click(s.back2MainArrow);
    click(s.picTypeImg[kindCertificate]);
    EXPECT_EQ(infos.size(), 1) << "a missing folder too";
}

TEST_F(StartScreenTest, CancelWithNothingOpenAsksToExitAndComesBackOnNo)
{
    ctx.dialogs.scriptAnswer(QStringLiteral("exitForm"), QStringLiteral("No"));
    splashNew& s = screen();
    s.cancel_but->click();
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 1);
    EXPECT_EQ(shownCount(QStringLiteral("splashNew")), 1) << "shown again";
    EXPECT_EQ(desk.system.quits, 0);

    // With a document open, Cancel only goes back to it.
    openDocKind(ctx, kindTable);
    ctx.program.changeCount = 3;
    splashNew& again = screen();
    QTest::mousePress(again.maxExitBut, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(again.maxExitBut, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shownCount(QStringLiteral("exitForm")), 1);
    EXPECT_EQ(shownEditor()->which(), EditorWindow::tableForm);
    EXPECT_EQ(ctx.program.changeCount, 3);
    EXPECT_FALSE(ctx.forms.isLoaded<splashNew>());
}

TEST_F(StartScreenTest, ClosingTheSaveOfferKeepsTheWorkInsteadOfStartingANewDocument)
{
    openDocKind(ctx, kindTable);
    ctx.program.changeCount = 2;
    ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), QStringLiteral("cancelled"));
    splashNew& s = screen();
    doubleClick(s.picTypeImg[kindCircle]);
    EXPECT_EQ(shownCount(QStringLiteral("SaveOffer")), 1);
    EXPECT_EQ(ctx.program.docKind, kindTable);
    EXPECT_EQ(shownEditor()->which(), EditorWindow::tableForm);
    EXPECT_EQ(ctx.program.changeCount, 2);

    // "No" lets the new document replace it.
    ctx.dialogs.scriptAnswer(QStringLiteral("SaveOffer"), QStringLiteral("No"));
    screen().ok_but->click();
    EXPECT_EQ(ctx.program.docKind, kindSimple);
    EXPECT_EQ(ctx.program.changeCount, 0);
}

TEST_F(StartScreenTest, VideosButtonOnlyWithTheViewerAndWordFreeWithATranslation)
{
    EXPECT_FALSE(screen().videosBut->isVisible());
    ctx.forms.unload<splashNew>();

    writeFile(splashNew::viewerPath(desk.system.program), "viewer");
    splashNew& s = screen();
    ASSERT_TRUE(s.videosBut->isVisible());
    const QImage withWord = s.videosBut->icon().pixmap(105, 45).toImage();
    s.videosBut->click();
    EXPECT_EQ(desk.system.started, QStringList{desk.system.program + QStringLiteral("/videos/reelview")});
    EXPECT_TRUE(s.isVisible()) << "the start screen stays";
    ctx.forms.unload<splashNew>();

    ctx.lang.loadFromBytes(QByteArray());
    const QImage wordFree = screen().videosBut->icon().pixmap(105, 45).toImage();
    EXPECT_NE(withWord, wordFree);
    EXPECT_EQ(wordFree, ctx.art.picture(QStringLiteral("videos_button_notext"), QSize(105, 45)).toImage());
}

TEST_F(StartScreenTest, ButtonsNodEveryTickAndTheTitleDragsTheWindow)
{
    splashNew& s = screen();
    EXPECT_TRUE(s.ok_but->icon().isNull());
    QList<int> frames;
    for (int i = 0; i < 9; ++i) {
        s.animateButtons();
        frames << s.animationFrame();
    }
    EXPECT_EQ(frames, (QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_FALSE(s.ok_but->icon().isNull());
    EXPECT_FALSE(s.cancel_but->icon().isNull());
    EXPECT_EQ(s.Timer1->interval(), 100);
    EXPECT_TRUE(s.Timer1->isActive());

    const QPoint start = s.pos();
    QTest::mousePress(s.Label2, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 15), s.Label2->mapToGlobal(QPointF(30, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.Label2, &move);
    EXPECT_EQ(s.pos(), start + QPoint(10, 5));
}

TEST(StartScreenVersion, PlainNumbers)
{
    EXPECT_EQ(splashNew::versionText(QStringLiteral("1.02.0019")), QStringLiteral("version 1.2.19"));
    EXPECT_EQ(splashNew::versionText(QStringLiteral("0.1")), QStringLiteral("version 0.1.0"));
}
