// The program's own templates, opened the way a child opens them.
#include "editor/general_editor.h"
#include "page_items/layout_loader.h"
#include "editor/rich_text_toolbar.h"
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/start_screen.h"
#include "support/fake_system.h"

#include <QDir>
#include <QMouseEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class TemplatePages : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    const QStringList& infos = desk.infos;

    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }
};

}  // namespace

TEST_F(TemplatePages, TheFirstTemplateOfEveryPageKindOpensFromTheStartScreen)
{
    const int kinds[] = {kindSimple, kindShapes, kindMulti, kindLayouts, kindNews, kindCertificate,
                         kindBorders, kindPosters};
    for (int kind : kinds) {
        splashNew& s = ctx.forms.get<splashNew>([this] { return new splashNew(ctx); });
        s.show();
        QTest::mouseClick(s.picTypeImg[kind], Qt::LeftButton, {}, QPoint(10, 10));
        s.ok_but->click();
        ASSERT_TRUE(infos.isEmpty()) << kind << ": " << infos.join(u'|').toStdString();
        auto* form = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        const QImage shot = screenshot(*form, QStringLiteral("template_kind_%1").arg(kind));
        // The page is there, with its items.
        int visibleItems = 0;
        for (QWidget* child : form->Paper->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            visibleItems += child->isVisible();
        EXPECT_GT(visibleItems, 1) << kind;
        EXPECT_EQ(shot.pixelColor(form->Paper->geometry().center()).alpha(), 255);
    }

    openDocKind(ctx, kindSign);
    auto* sign = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'|').toStdString();
    EXPECT_TRUE(sign->OpsMenu->isVisible());
    EXPECT_GE(sign->opBut.size(), 2);
    screenshot(*sign, QStringLiteral("template_kind_13"));
}

TEST_F(TemplatePages, TheLayoutPanelShowsTheThumbnails)
{
    splashNew& s = ctx.forms.get<splashNew>([this] { return new splashNew(ctx); });
    s.show();
    QTest::mouseClick(s.picTypeImg[kindLayouts], Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(s.subChoiceHolder->isVisible());
    const QImage shot = screenshot(s, QStringLiteral("start_screen_layouts"));
    // The first thumbnail shows a page: white paper inside its grey margin.
    const QPoint centre = s.subImg[0]->mapTo(&s, QPoint(36, 36));
    EXPECT_NE(shot.pixelColor(centre), QColor(192, 192, 192));
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(TemplatePages, EveryTemplateLoadsAndHasItsThumbnail)
{
    const QString root = QStringLiteral(QUILLA_DATA_FOLDER "/layouts");
    int templates = 0;
    for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& file : QDir(root + u'/' + folder).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString path = root + u'/' + folder + u'/' + file;
            EXPECT_TRUE(QFileInfo::exists(path.chopped(3) + QStringLiteral("bmp"))) << path.toStdString();
            ctx.program.docKind = kindLayouts;
            EXPECT_TRUE(loadLayout(ctx, path)) << path.toStdString();
            ++templates;
        }
    }
    EXPECT_GT(templates, 30);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'|').toStdString();
}

TEST_F(TemplatePages, ChoosingAnotherShapeKeepsWhatTheChildMade)
{
    openDocKind(ctx, kindShapes);
    auto* f = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->OpsMenu->isVisible());
    ASSERT_GE(f->opBut.size(), 3);
    EXPECT_EQ(f->opBut[0]->pos(), QPoint(8, 8));
    EXPECT_EQ(f->opDesc[0]->pos(), QPoint(0, 80));
    EXPECT_EQ(f->opBut[1]->y(), 80 + 21 + 16) << "one column, 109 pixels apart";
    EXPECT_EQ(f->opDesc[1]->y(), 117 + 72);

    f->PicBox[0]->image().fill(Qt::green);
    f->TextBox[0]->setPlainText(QStringLiteral("My star"));
    const QString before = ctx.program.layoutPath;
    QTest::mouseClick(f->opDesc[2], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(ctx.program.layoutPath, before);
    EXPECT_TRUE(ctx.program.layoutPath.endsWith(f->opDesc[2]->text() + QStringLiteral(".xml")));
    EXPECT_EQ(f->PicBox[0]->image().pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(f->TextBox[0]->toPlainText(), QStringLiteral("My star"));
    EXPECT_FALSE(ctx.files.isLoadingFile);
    EXPECT_EQ(f->opBut[2]->pos(), QPoint(8, 8 + 2 * 109)) << "back from its pressed place";
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(TemplatePages, DraggingTheSimplePagesHandleMovesTheSeam)
{
    openDocKind(ctx, kindSimple);
    auto* f = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    ASSERT_FALSE(f->Handle.isEmpty());
    DragHandle* handle = f->Handle[0];
    const int pictureHeight = f->PicBox[0]->height();
    const int textBottom = f->TextBox[0]->y() + f->TextBox[0]->height();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(ctx.page.selKind, QStringLiteral("h"));
    QMouseEvent move(QEvent::MouseMove, QPointF(4, -26), handle->mapToGlobal(QPointF(4, -26)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(4, -26));
    EXPECT_EQ(f->PicBox[0]->height(), pictureHeight - 30);
    EXPECT_EQ(f->TextBox[0]->y() + f->TextBox[0]->height(), textBottom);
}

TEST_F(TemplatePages, TheNewsPageHasTheTextRowOnlyWithRichText)
{
    const QString news = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/news/");
    ctx.program.chosenLayoutPath = news + QStringLiteral("front page.xml");
    openDocKind(ctx, kindNews);
    auto* form = findEditor(ctx, EditorWindow::Form1);
    ASSERT_GT(ctx.page.numRTBs, 0);
    EXPECT_NE(form->RTBtoolbar, nullptr);
    EXPECT_FALSE(form->RTBtoolbar->isVisible()) << "shown only when a rich-text box is pressed";

    ctx.program.chosenLayoutPath = news + QStringLiteral("pet news.xml");
    openDocKind(ctx, kindNews);
    form = findEditor(ctx, EditorWindow::Form1);
    EXPECT_EQ(ctx.page.numRTBs, 0);
    EXPECT_EQ(form->RTBtoolbar, nullptr);
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(TemplatePages, AChildPaintsInAPictureBoxAndTakesTheStrokeBack)
{
    openDocKind(ctx, kindSimple);
    auto* f = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    PictureBox* box = f->PicBox[0];
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(box, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), box->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    };
    const int changes = ctx.program.changeCount;
    drag(QPoint(40, 60), QPoint(120, 60));
    EXPECT_EQ(box->image().pixelColor(80, 60), QColor(255, 0, 0)) << "the brush paints red";
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
    screenshot(*f, QStringLiteral("painted_stroke"));

    f->undo();
    EXPECT_EQ(box->image().pixelColor(80, 60), QColor(Qt::white));
    f->redo();
    EXPECT_EQ(box->image().pixelColor(80, 60), QColor(255, 0, 0));
}
