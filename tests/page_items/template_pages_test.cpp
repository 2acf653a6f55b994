// The program's own templates, opened the way a child opens them.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/rich_text_toolbar.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/layout_options.h"
#include "page_items/layout_loader.h"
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

// Opens the templates of the data folder in the real editor, on a fake desktop, and plays a
// child's mouse presses to it. A document is opened through the start screen or straight through
// startNewDocument, then the General editor is looked up in the context and its boxes, handles and
// masks are pressed, dragged and read back. Tests compare widget positions, pixels in a box's own
// picture and pixels in a screenshot. The infos list gathers texts during a run; where a test
// expects it empty, a text in it means that something went wrong on the way.
class TemplatePages : public ::testing::Test {
protected:
    FakeDesktop desk;
    // Both references point into desk, so desk has to stay declared above them: members are built
    // in the order of their declaration.
    AppContext& ctx = *desk.ctx;
    const QStringList& infos = desk.infos;

    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }
};

}  // namespace

TEST_F(TemplatePages, TheFirstTemplateOfEveryPageKindOpensFromTheStartScreen)
{
    // The values also serve as indexes into kindTiles.
    const int kinds[] = {kindSimple, kindShapes, kindMulti, kindLayouts, kindNews, kindCertificate,
                         kindBorders, kindPosters};
    for (int kind : kinds) {
        StartScreen& s = ctx.forms.get<StartScreen>([this] { return new StartScreen(ctx); });
        s.show();
        QTest::mouseClick(s.kindTiles[kind], Qt::LeftButton, {}, QPoint(10, 10));
        s.okButton->click();
        ASSERT_TRUE(infos.isEmpty()) << kind << ": " << infos.join(u'|').toStdString();
        // The cast is unchecked and relies on the General editor being a GeneralEditor; a null
        // result stays null through it, so the assertion below still catches a missing editor.
        auto* form = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->isVisible());
        const QImage shot = screenshot(*form, QStringLiteral("template_kind_%1").arg(kind));
        // The page is there, with its items.
        int visibleItems = 0;
        // Just the direct children of the paper count, so the inner widgets of one item cannot
        // make up the number; hidden children add 0.
        for (QWidget* child : form->paper->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            visibleItems += child->isVisible();
        EXPECT_GT(visibleItems, 1) << kind;
        EXPECT_EQ(shot.pixelColor(form->paper->geometry().center()).alpha(), 255);
    }

    // The sign is opened without the start screen, and has to offer at least two layouts in its
    // options menu.
    startNewDocument(ctx, kindSign);
    auto* sign = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'|').toStdString();
    EXPECT_TRUE(sign->layoutOptionsMenu->isVisible());
    EXPECT_GE(sign->optionButtons.size(), 2);
    screenshot(*sign, QStringLiteral("template_kind_13"));
}

TEST_F(TemplatePages, TheLayoutPanelShowsTheThumbnails)
{
    StartScreen& s = ctx.forms.get<StartScreen>([this] { return new StartScreen(ctx); });
    s.show();
    QTest::mouseClick(s.kindTiles[kindLayouts], Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(s.layoutPanel->isVisible());
    const QImage shot = screenshot(s, QStringLiteral("start_screen_layouts"));
    // The first thumbnail shows a page: white paper inside its grey margin.
    const QPoint centre = s.layoutThumbnails[0]->mapTo(&s, QPoint(36, 36));
    // The screenshot is of the whole start screen, hence the mapping of (36, 36) out of the
    // thumbnail. Any colour but the margin's grey passes.
    EXPECT_NE(shot.pixelColor(centre), QColor(192, 192, 192));
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(TemplatePages, EveryTemplateLoadsAndHasItsThumbnail)
{
    const QString root = QStringLiteral(QUILLA_DATA_FOLDER "/layouts");
    int templates = 0;
    // Goes one folder deep: templates lying directly in the root or deeper down are not visited.
    for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& file : QDir(root + u'/' + folder).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString path = root + u'/' + folder + u'/' + file;
            // Dropping three letters keeps the dot: "a.xml" becomes "a." and then "a.bmp".
            EXPECT_TRUE(QFileInfo::exists(path.chopped(3) + QStringLiteral("bmp"))) << path.toStdString();
            // Set anew for each template, so every load starts from the same kind whatever the one
            // before left behind.
            ctx.program.documentKind = kindLayouts;
            EXPECT_TRUE(loadGeneralLayout(ctx, path)) << path.toStdString();
            ++templates;
        }
    }
    // Without this floor a wrong or empty data folder would pass, since the loops would check
    // nothing.
    EXPECT_GT(templates, 30);
    EXPECT_TRUE(infos.isEmpty()) << infos.join(u'|').toStdString();
}

TEST_F(TemplatePages, ChoosingAnotherShapeKeepsWhatTheChildMade)
{
    startNewDocument(ctx, kindShapes);
    auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->layoutOptionsMenu->isVisible());
    // Three choices are needed because the third, index 2, is clicked below.
    ASSERT_GE(f->optionButtons.size(), 3);
    EXPECT_EQ(f->optionButtons[0]->pos(), QPoint(8, 8));
    EXPECT_EQ(f->optionCaptions[0]->pos(), QPoint(0, 80));
    // 80 + 21 + 16 = 117, which is the first button's 8 plus 109; its caption sits 72 lower, at
    // 189.
    EXPECT_EQ(f->optionButtons[1]->y(), 80 + 21 + 16) << "one column, 109 pixels apart";
    EXPECT_EQ(f->optionCaptions[1]->y(), 117 + 72);

    f->pictureBoxes[0]->image().fill(Qt::green);
    f->textBoxes[0]->setPlainText(QStringLiteral("My star"));
    // Taken as a copy before the click, which changes layoutPath.
    const QString before = ctx.program.layoutPath;
    // The click goes to the caption, not the button: both have to choose the layout. The caption's
    // text is also the template's file name without its ending.
    QTest::mouseClick(f->optionCaptions[2], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(ctx.program.layoutPath, before);
    EXPECT_TRUE(ctx.program.layoutPath.endsWith(f->optionCaptions[2]->text() + QStringLiteral(".xml")));
    EXPECT_EQ(f->pictureBoxes[0]->image().pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(f->textBoxes[0]->toPlainText(), QStringLiteral("My star"));
    EXPECT_FALSE(ctx.files.isLoadingFile);
    EXPECT_EQ(f->optionButtons[2]->pos(), QPoint(8, 8 + 2 * 109)) << "back from its pressed place";
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(TemplatePages, DraggingTheSimplePagesHandleMovesTheSeam)
{
    startNewDocument(ctx, kindSimple);
    auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_FALSE(f->handles.isEmpty());
    DragHandle* handle = f->handles[0];
    const int pictureHeight = f->pictureBoxes[0]->height();
    // The lower edge of the text box, which has to stay put while the seam above it moves.
    const int textBottom = f->textBoxes[0]->y() + f->textBoxes[0]->height();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::Handle);
    // Built by hand so that it carries the held left button; a move has no button of its own,
    // hence NoButton first. From y 4 to y -26 is 30 pixels up, the amount the picture box must
    // lose.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, -26), handle->mapToGlobal(QPointF(4, -26)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(4, -26));
    EXPECT_EQ(f->pictureBoxes[0]->height(), pictureHeight - 30);
    EXPECT_EQ(f->textBoxes[0]->y() + f->textBoxes[0]->height(), textBottom);
}

TEST_F(TemplatePages, TheNewsPageHasTheTextRowOnlyWithRichText)
{
    const QString news = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/news/");
    // Has to be set before startNewDocument, as it names the template to open.
    ctx.program.chosenLayoutPath = news + QStringLiteral("front page.xml");
    startNewDocument(ctx, kindNews);
    auto* form = findEditor(ctx, EditorType::General);
    ASSERT_GT(form->richTextBoxCount(), 0);
    EXPECT_NE(form->richTextToolbar, nullptr);
    EXPECT_FALSE(form->richTextToolbar->isVisible()) << "shown only when a rich-text box is pressed";

    ctx.program.chosenLayoutPath = news + QStringLiteral("pet news.xml");
    startNewDocument(ctx, kindNews);
    // Looked up again, so the test does not lean on the pointer from the first document.
    form = findEditor(ctx, EditorType::General);
    EXPECT_EQ(form->richTextBoxCount(), 0);
    EXPECT_EQ(form->richTextToolbar, nullptr);
    EXPECT_TRUE(infos.isEmpty());
}

TEST_F(TemplatePages, AChildPaintsInAPictureBoxAndTakesTheStrokeBack)
{
    startNewDocument(ctx, kindSimple);
    auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    PictureBox* box = f->pictureBoxes[0];
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(box, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), box->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    };
    const int changes = ctx.program.changeCount;
    // One move covers the whole way, so the pixel at x 80, halfway, turns red only if the points
    // are joined by a line. Press, move and release together count as one change.
    drag(QPoint(40, 60), QPoint(120, 60));
    EXPECT_EQ(box->image().pixelColor(80, 60), QColor(255, 0, 0)) << "the brush paints red";
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
    screenshot(*f, QStringLiteral("painted_stroke"));

    f->undo();
    EXPECT_EQ(box->image().pixelColor(80, 60), QColor(Qt::white));
    f->redo();
    EXPECT_EQ(box->image().pixelColor(80, 60), QColor(255, 0, 0));
}

TEST_F(TemplatePages, AStrokeBegunOnTheShapesCoverPaintsWhereItCrossesIntoTheShape)
{
    startNewDocument(ctx, kindShapes);
    auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_NE(f, nullptr);
    MaskOverlay* mask = f->pictureMask(0);
    ASSERT_TRUE(mask && mask->isVisible());
    PictureBox* box = f->pictureBoxes[0];
    // With equal geometry, a point in the mask's coordinates is the same point in the box's
    // picture, which the pixel checks below rely on.
    ASSERT_EQ(mask->geometry(), box->geometry());
    // Along a row low in the heart: the cover from the left edge, the shape from entry on.
    const int row = mask->height() * 3 / 4;
    int entry = 0;
    // The widget's mask region holds the cover, so the walk stops at the first x outside it, where
    // the shape begins.
    while (entry < mask->width() && mask->mask().contains(QPoint(entry, row)))
        ++entry;
    ASSERT_GT(entry, 60);
    // Also fails if the walk found no shape and ran to the right edge. With a width of 400 and
    // entry at 100, start is 60 on the cover, inside is 130 and end is 200, in that order.
    ASSERT_LT(entry + 40, mask->width() / 2);
    const QPoint start(entry - 40, row), inside(entry + 30, row), end(mask->width() / 2, row);

    // The mouse stays with the widget it was pressed on, and moves two pixels at a time.
    auto stroke = [&](QWidget* on, QPoint from, QPoint to) {
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        // If the distance is odd, the last move falls one pixel short and the release alone brings
        // the end point.
        for (int x = from.x() + 2; x <= to.x(); x += 2) {
            const QPointF at(x, from.y());
            QMouseEvent move(QEvent::MouseMove, at, on->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(on, &move);
        }
        QTest::mouseRelease(on, Qt::LeftButton, {}, to);
    };
    stroke(mask, start, end);
    const QColor red(255, 0, 0);
    EXPECT_EQ(box->image().pixelColor(inside), red) << "painted where the stroke runs in the shape";
    EXPECT_EQ(box->image().pixelColor(end), red);
    EXPECT_EQ(box->image().pixelColor(start), QColor(Qt::white)) << "the press on the cover itself paints nothing";
    const QImage shot = screenshot(*f, QStringLiteral("shapes_stroke_from_cover"));
    // Mapped from box to paper to form, to prove that the stroke is seen on the screen and not
    // just stored in the picture.
    EXPECT_EQ(shot.pixelColor(f->paper->mapTo(f, box->mapTo(f->paper, inside))), red);

    // A stroke that stays on the cover reaches nothing; the right button never paints.
    box->image().fill(Qt::white);
    stroke(mask, QPoint(2, 2), QPoint(6, 2));
    // Runs the same way from start to end that painted with the left button, so only the button
    // differs.
    QTest::mousePress(mask, Qt::RightButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), mask->mapToGlobal(QPointF(end)), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(mask, &move);
    QTest::mouseRelease(mask, Qt::RightButton, {}, end);
    EXPECT_EQ(box->image().pixelColor(4, 2), QColor(Qt::white));
    EXPECT_EQ(box->image().pixelColor(end), QColor(Qt::white));
    EXPECT_TRUE(infos.isEmpty());
}
