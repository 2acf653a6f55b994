/*
 * Drives the page on which a child places picture and rich-text boxes, through synthetic drops,
 * presses and drags on a fake desktop with scripted dialogs, and reads back geometry, undo steps
 * and screen pixels. Most tests share a fixture with a portrait page at 2 pixels per millimetre.
 * Adding or pressing an object makes it current in ctx.page and puts the selection frame round it;
 * dragging that frame moves or resizes the object and records an undo step. Deleting acts on
 * whatever is current. The sizing and snapping rules are also tested as plain functions, without a
 * window.
 */
#include "kinds/my_layout/my_layout_page.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/border_editor.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/my_layout/selection_frame.h"
#include "painting/paint_tools.h"
#include "shell/picture_image.h"
#include "support/dialog_answers.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

// A picture whose left half is red and right half blue.
QImage halves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h, kRed);
    return image;
}

// Delivers the event synchronously, so its handlers have run when this returns. The button is the
// one that changed and the buttons are those held afterwards: a move passes no button but a held
// one, a release the reverse.
void sendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The local position is worked out afresh for each event, because a handle or bar may have
    // moved with the frame since the last one.
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses a part of the frame at local, moves the mouse by delta with the left
// button held, and releases it there, as a person dragging it would.
void dragPart(QWidget* part, QPoint delta, QPoint local = QPoint(4, 4))
{
    // Taken once, before the press: the part moves along with the drag, so a point mapped again
    // later would add the movement twice.
    const QPoint global = part->mapToGlobal(local);
    sendMouse(part, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    sendMouse(part, QEvent::MouseMove, global + delta, Qt::NoButton, Qt::LeftButton);
    sendMouse(part, QEvent::MouseButtonRelease, global + delta, Qt::LeftButton, Qt::NoButton);
}

// A fresh page of the child's own layout, portrait, made 420 x 594 pixels at
// 2 pixels per millimetre so the figures are easy to follow.
class MyLayoutPageTest : public ::testing::Test {
protected:
    // Has to stay declared before ctx, which is bound to the context the desktop owns.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    GeneralEditor* f = nullptr;

    void SetUp() override
    {
        // Kind and layout choice are read by the set-up call below, so they come first. Choice 1
        // is portrait, 210 x 297 mm.
        ctx.program.documentKind = kindMyLayout;
        ctx.program.layoutChoiceIndex = 1;
        setUpMyLayoutPage(ctx);
        f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        // A fatal failure in SetUp skips the test body, so the tests may use f without checking
        // it.
        ASSERT_NE(f, nullptr);
        // Scale and paper are overridden after the page is set up, giving 210 x 2 = 420 and 297 x
        // 2 = 594 pixels. The pixel figures in the fixture's tests rest on these values.
        ctx.page.pageScale = 2.0f;
        f->setPaperRect(QRectF(122, 60, 420, 594));
        f->setShadowRect(QRectF(130, 68, 420, 594));
    }

    void drop(const QString& format, const QByteArray& data, QPointF at)
    {
        // The drag enters the page first: only a page that takes it gets the drop.
        QMimeData mime;
        // The data lives on this stack frame and the events only point to it; that works because
        // both are delivered before the function returns.
        mime.setData(format, data);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->paper, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->paper, &dropped);
    }
    // The tool travels as decimal text: 0 adds a picture box, 1 a rich-text box, and 2 is used
    // below as a number that adds nothing.
    void dropTool(int tool, QPointF at) { drop(QString::fromLatin1(kToolDropMimeType), QByteArray::number(tool), at); }

    QString savePicture(const QString& name, const QImage& image)
    {
        const QString path = desk.path(QStringLiteral("pictures/") + name);
        // QImage::save makes no directories and its result isn't checked here, so the folder must
        // exist first.
        QDir().mkpath(desk.path(QStringLiteral("pictures")));
        image.save(path);
        return path;
    }
    void importAt(const QString& path, QPoint at)
    {
        // The answer is queued before the import asks for it. An empty path plays the part of a
        // cancelled dialog.
        ctx.dialogs.scriptFileName(QStringLiteral("CDimp"), path);
        importImage(ctx, at);
    }
    // In page coordinates, like the objects themselves. The frame reaches 12 pixels beyond its
    // object on every side, so a box at (164, 64) of 120 x 120 has the frame (152, 52) of 144 x
    // 144.
    QRect frame() const { return f->selectionFrame->geometry(); }
    // Counts what is shown, unlike pictureBoxCount(), which deleted boxes still count towards.
    // isHidden() asks about the box's own state and doesn't depend on whether its window is on
    // screen.
    int visiblePicBoxes() const
    {
        int n = 0;
        for (PictureBox* box : f->pictureBoxes)
            n += !box->isHidden();
        return n;
    }
};

}  // namespace

// ---- the page ---------------------------------------------------------------

TEST(MyLayoutPage, OrientationSizeBorderAndToolsColumn)
{
    // Choice 0 is landscape, 1 and 3 are portrait. The border's edge sizes swap with the
    // orientation: 8.5 mm wide and 15 mm high in landscape, the other way round in portrait.
    struct Case {
        int choice;
        int widthMm, heightMm;
        float edgeW, edgeH;  // millimetres
    } cases[] = {{0, 297, 210, 8.5f, 15.0f}, {1, 210, 297, 15.0f, 8.5f}, {3, 210, 297, 15.0f, 8.5f}};
    for (const Case& c : cases) {
        // A desktop for each case, so that no page, scale or object carries over from the
        // orientation before.
        FakeDesktop desk;
        AppContext& ctx = *desk.ctx;
        ctx.program.layoutChoiceIndex = static_cast<qint16>(c.choice);
        startNewDocument(ctx, kindMyLayout);
        auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(ctx.page.layoutWidthMm, c.widthMm) << c.choice;
        EXPECT_EQ(ctx.page.layoutHeightMm, c.heightMm);
        EXPECT_GT(ctx.page.pageScale, 1.5f);
        // The scale here is whatever the page chose for itself, so sizes are compared through it,
        // with a millimetre allowed for rounding to whole pixels.
        EXPECT_NEAR(f->paper->width() / ctx.page.pageScale, c.widthMm, 1.0);
        EXPECT_EQ(ctx.page.borderMode, 1);
        EXPECT_EQ(ctx.page.borderEdgeWidth, std::lround(c.edgeW * ctx.page.pageScale));
        EXPECT_EQ(ctx.page.borderEdgeHeight, std::lround(c.edgeH * ctx.page.pageScale));
        EXPECT_EQ(ctx.page.borderTileWidth, std::lround(20 * ctx.page.pageScale));
        EXPECT_EQ(f->pictureBoxCount() + f->richTextBoxCount() + f->textBoxCount(), 0);

        EXPECT_TRUE(f->placementToolsPanel->isVisible());
        // The column takes the rightmost 88 pixels of a 1024 x 768 window, from below the top 44
        // down to the bottom.
        EXPECT_EQ(f->placementToolsPanel->geometry(), QRect(1024 - 88, 44, 88, 768 - 44));
        EXPECT_EQ(f->binPicture->y(), f->placementToolsPanel->height() - 80);
        EXPECT_FALSE(f->logoPicture->isVisible());
        EXPECT_FALSE(f->programNameLabel->isVisible());
        EXPECT_FALSE(f->selectionFrame->isVisible());
        EXPECT_FALSE(f->dimensionsLabel->isVisible());
        EXPECT_FALSE(f->dragHintBox->isVisible());
        EXPECT_FALSE(f->dragHintTimer->isActive());
        EXPECT_GE(f->placementToolsPanel->x(), f->paper->geometry().right()) << "the column leaves the page free";
        if (c.choice == 0) {
            addMyLayoutObject(ctx, 300, 200, ObjectKind::RichTextBox);
            const QImage shot = screenshot(*f, QStringLiteral("my_layout_landscape"));
            EXPECT_EQ(shot.pixelColor(f->paper->geometry().center()), QColor(Qt::white));
            EXPECT_EQ(shot.pixelColor(f->placementToolsPanel->geometry().topLeft() + QPoint(2, 200)), QColor(208, 208, 224));
        }
    }
}

// ---- adding ---------------------------------------------------------------------

TEST_F(MyLayoutPageTest, AbcDroppedOnThePageLandsUpAndLeftOfThePointAndIsFramed)
{
    // A new box is 60 mm square and its corner lies 18 mm up and left of the drop. At this scale
    // that is 36 pixels: (200 - 36, 100 - 36) gives (164, 64), and the side is 120.
    dropTool(1, QPointF(200, 100));
    ASSERT_EQ(f->richTextBoxes.size(), 1);
    RichTextItem* box = f->richTextBoxes[0];
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->geometry(), QRect(164, 64, 120, 120));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Abc"));
    // The item's own frame is a separate widget one pixel outside the box on each side, so code
    // that moves the one must move the other.
    EXPECT_EQ(f->richTextFrames[0]->geometry(), QRect(163, 63, 122, 122));
    EXPECT_EQ(f->richTextBoxCount(), 1);
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::RichTextBox);
    EXPECT_EQ(ctx.page.currentIndex, 0);

    EXPECT_TRUE(f->selectionFrame->isVisible());
    EXPECT_EQ(frame(), QRect(152, 52, 144, 144));
    // The angle of the frame's diagonal: a square gives 45 degrees. A proportional resize is given
    // such an angle.
    EXPECT_FLOAT_EQ(f->selectionFrameAngle, static_cast<float>(kPi / 4));
    EXPECT_FALSE(f->selectionFrame->allowPaintingButton->isVisible());
    EXPECT_EQ(f->dimensionsLabel->text(), QStringLiteral("(82, 32)   60 x 60 mm"));
    EXPECT_TRUE(f->dimensionsLabel->isVisible());
    // QRect::right() is the last column inside the rectangle, hence the 1. The readout ends 4
    // pixels short of the minimise button.
    EXPECT_EQ(f->dimensionsLabel->geometry().right() + 1, f->minimiseButton->x() - 4);

    const UndoStep* added = ctx.undo.find(ctx.undo.currentStep);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->kind, UndoKind::AddedRichText);
    EXPECT_EQ(added->objectIndex, 0);
}

TEST_F(MyLayoutPageTest, APictureDropAddsAnEmptyBoxAndOtherDropsAddNothing)
{
    // First a number that would be a valid tool but in the wrong format, then the right format
    // with a number that names no object. Either must leave the page as it was.
    drop(QStringLiteral("text/plain"), "1", QPointF(200, 100));
    dropTool(2, QPointF(200, 100));
    EXPECT_EQ(f->richTextBoxCount() + f->pictureBoxCount(), 0);
    EXPECT_EQ(visiblePicBoxes(), 0);
    EXPECT_FALSE(f->selectionFrame->isVisible());

    // A hidden element left by an earlier object is reused and forgets its picture.
    f->pictureBoxAt(0)->importTag = QStringLiteral("file/old.png");
    dropTool(0, QPointF(300.5, 301.5));  // to (300, 302): 150 and 151 mm
    // Both halves went to the even neighbour, 300.5 to 300 and 301.5 to 302; less 36 that gives
    // the corner (264, 266).
    PictureBox* box = f->pictureBoxes[0];
    EXPECT_EQ(box->geometry(), QRect(264, 266, 120, 120));
    EXPECT_TRUE(box->importTag.isEmpty());
    EXPECT_EQ(box->image().pixelColor(60, 60), kWhite);
    EXPECT_EQ(f->pictureBoxCount(), 1);
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep)->kind, UndoKind::AddedPicture);
}

TEST_F(MyLayoutPageTest, HiddenElementsAreReusedHighestFirstAndCountsOnlyGrow)
{
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(addMyLayoutObject(ctx, 200, 200, ObjectKind::RichTextBox));
    EXPECT_EQ(ctx.page.currentIndex, 1);
    EXPECT_EQ(f->richTextBoxCount(), 2);

    // Deleting works on the current object, so setting kind and index is enough to pick the first
    // box without a press on it.
    ctx.page.currentKind = ObjectKind::RichTextBox;
    ctx.page.currentIndex = 0;
    deleteSelectedObject(ctx);
    EXPECT_TRUE(f->richTextBoxes[0]->isHidden());
    EXPECT_TRUE(f->richTextFrames[0]->isHidden());
    EXPECT_TRUE(f->richTextBoxes[0]->toPlainText().isEmpty());
    addMyLayoutObject(ctx, 100, 100, ObjectKind::RichTextBox);
    // Box 0 is the one hidden element, so it is taken again and the count stays at 2. Its text was
    // emptied by the deletion, and the placeholder has to be put back on reuse.
    EXPECT_EQ(ctx.page.currentIndex, 0);
    EXPECT_EQ(f->richTextBoxCount(), 2);
    EXPECT_EQ(f->richTextBoxes[0]->toPlainText(), QStringLiteral("Abc"));

    for (int i = 0; i < 4; ++i)
        addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox);
    // With 1 and 3 of the four boxes hidden, the next additions take 3, then 1, and then a new
    // element 4, which brings the count to 5. Undo steps and ctx.page name objects by these
    // indices.
    for (int hidden : {1, 3}) {
        ctx.page.currentKind = ObjectKind::PictureBox;
        ctx.page.currentIndex = static_cast<qint16>(hidden);
        deleteSelectedObject(ctx);
        EXPECT_TRUE(f->pictureFrames[hidden]->isHidden());
    }
    addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 3);
    addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 1);
    addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 4);
    EXPECT_EQ(f->pictureBoxCount(), 5);
}

TEST_F(MyLayoutPageTest, APageFullOfPictureBoxesRefusesTheNext)
{
    for (int i = 0; i < kMaxPictureBoxes; ++i)
        ASSERT_TRUE(addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox)) << i;
    // Refusal is reported by the return value and changes neither the count nor the current
    // object, which stays the last box added.
    EXPECT_FALSE(addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox));
    EXPECT_EQ(f->pictureBoxCount(), kMaxPictureBoxes);
    EXPECT_EQ(ctx.page.currentIndex, kMaxPictureBoxes - 1);
}

TEST_F(MyLayoutPageTest, WebcamGetsAPictureBoxOnlyWhenNoneIsShown)
{
    addPictureBoxForWebcam(ctx);
    EXPECT_EQ(visiblePicBoxes(), 1);
    EXPECT_EQ(f->pictureBoxes[0]->pos(), QPoint(34, 34)) << "35 mm less 18 mm, twice";
    // One box is in view by now, so asking again adds nothing.
    addPictureBoxForWebcam(ctx);
    EXPECT_EQ(visiblePicBoxes(), 1);
}

// ---- the readout -------------------------------------------------------------------

TEST(AnywhereReadout, MillimetresAreTheWholePartsBelow)
{
    // The figures are floored, not cut towards zero: at 2 pixels per millimetre -5 is -2.5 and
    // reads -3, while 61 is 30.5 and reads 30. In the last case 227 at 2.27 has to read 100, not
    // 99.
    struct Case {
        QRect place;
        float scale;
        const char* text;
    } cases[] = {
        {{61, 31, 120, 120}, 2.0f, "(30, 15)   60 x 60 mm"},
        {{-5, 0, 41, 39}, 2.0f, "(-3, 0)   20 x 19 mm"},
        {{100, 100, 227, 227}, 2.27f, "(44, 44)   100 x 100 mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(objectDimensionsText(c.place, c.scale), QString::fromLatin1(c.text));
}

// ---- the frame rules -------------------------------------------------------------

TEST(AnywhereRules, HandlesResizeFromTheOppositeSideSnappedAndNeverBelowForty)
{
    const QRect start(100, 100, 120, 80);  // right 220, bottom 180
    // The grid is 8 pixels; with Alt down the same movement is taken as it is.
    const SnapRule grid{8, false}, alt{8, true};
    // Handles are numbered clockwise from the top left, so even numbers are corners and 3 is the
    // right side. Handle 0 by 13 takes the left edge to 113, snapped to 112, and the width becomes
    // 220 - 112 = 108. Handle 4 snaps the size instead: 125 becomes 128. With handle 7 the left
    // edge goes from 107 to 104 and the remaining 116 is snapped as well, to 120, so the right
    // edge ends at 224.
    struct Case {
        int handle;
        double dx, dy;
        SnapRule snap;
        QRect result;
    } cases[] = {
        {0, 13, 5, grid, {112, 104, 108, 76}},
        {0, 13, 5, alt, {113, 105, 107, 75}},
        {0, 500, 500, grid, {180, 140, 40, 40}},  // stops at 40; right and bottom stay
        {1, 0, -21, grid, {100, 80, 120, 100}},
        {2, 21, -3, grid, {100, 96, 144, 84}},
        {3, -100, 0, grid, {100, 100, 40, 80}},
        {4, 5, 5, grid, {100, 100, 128, 88}},
        {4, 5, 5, alt, {100, 100, 125, 85}},
        {5, 0, -60, grid, {100, 100, 120, 40}},
        {6, -9, 9, grid, {88, 100, 132, 88}},
        {7, 7, 0, grid, {104, 100, 120, 80}},  // the right edge snaps too
        {7, 7, 0, alt, {107, 100, 113, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resizeSelectionFrameByHandle(start, c.handle, c.dx, c.dy, c.snap), c.result)
            << "handle " << c.handle << " by " << c.dx << ", " << c.dy << (c.snap.altDown ? " with Alt" : "");
}

TEST(AnywhereRules, BottomRightKeepsTheProportionsOfAnImportedPicture)
{
    const QRect start(0, 0, 200, 100);
    // The angle is given by height and width in that order; its tangent here is 100 / 200.
    const float angle = angleOf(100, 200);
    const SnapRule grid{8, false};
    // Diagonal 260 snaps to 264: 264 cos, 264 sin.
    EXPECT_EQ(resizeSelectionFrameByHandle(start, 4, 40, 0, grid, true, angle), QRect(0, 0, 236, 118));
    // The drag leaves 10 x 5, whose diagonal yields sides far below the minimum. Both are then
    // raised to 40 on their own, so at this limit the result is square and the proportions are
    // lost.
    EXPECT_EQ(resizeSelectionFrameByHandle(start, 4, -190, -95, grid, true, angle), QRect(0, 0, 40, 40));
    EXPECT_EQ(resizeSelectionFrameByHandle(start, 3, 40, 0, grid, true, angle), QRect(0, 0, 240, 100))
        << "the other handles ignore the proportions";
}

TEST(AnywhereRules, BarsMoveBySnappedOffsetsAndAFrameWhollyOffThePageGoes)
{
    const QRect start(100, 100, 120, 80);
    // What snaps is the new corner, not the distance: 100 + 13 = 113 goes to 112 and 95 to 96. The
    // size is left alone.
    EXPECT_EQ(moveSelectionFrameBy(start, 13, -5, SnapRule{8, false}), QRect(112, 96, 120, 80));
    EXPECT_EQ(moveSelectionFrameBy(start, 13, -5, SnapRule{8, true}), QRect(113, 95, 120, 80));

    const QSize page(420, 594);
    // Touching the page's edge still counts as on it. A frame 144 wide is kept at x = -144, where
    // its right edge meets the page, and at 420, the page's width; one pixel further either way it
    // is off.
    struct Case {
        QPoint at;
        bool off;
    } cases[] = {
        {{300, 100}, false}, {{420, 100}, false}, {{421, 100}, true},  {{-144, 0}, false},
        {{-145, 0}, true},   {{0, 594}, false},   {{0, 595}, true},    {{0, -145}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectionFrameWhollyOffPage(QRect(c.at, QSize(144, 144)), page), c.off) << c.at.x() << ", " << c.at.y();
}

// ---- dragging the frame with the mouse ------------------------------------------------

TEST_F(MyLayoutPageTest, ASnappedResizeFollowsTheHandleAndIsUndone)
{
    dropTool(1, QPointF(200, 100));  // box (164, 64) 120 x 120, frame (152, 52) 144 x 144
    const int before = ctx.undo.currentStep;

    dragPart(f->selectionFrame->resizeHandles[4], QPoint(21, 13));
    EXPECT_EQ(frame(), QRect(152, 52, 168, 160)) << "width 165 and height 157 snap to 168 and 160";
    // The box is the frame less 12 pixels on each side: 168 - 24 = 144 and 160 - 24 = 136, which
    // the readout below shows as 72 x 68 mm.
    EXPECT_EQ(f->richTextBoxes[0]->geometry(), QRect(164, 64, 144, 136));
    EXPECT_EQ(f->richTextFrames[0]->geometry(), QRect(163, 63, 146, 138));
    EXPECT_EQ(f->dimensionsLabel->text(), QStringLiteral("(82, 32)   72 x 68 mm"));
    // The step belongs to the drag just made and holds the place the box had when it was pressed,
    // which is what Undo has to give back.
    const UndoStep* pressed = ctx.undo.find(before + 1);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->kind, UndoKind::RichTextPlacement);
    EXPECT_EQ(QRect(pressed->left, pressed->top, pressed->width, pressed->height), QRect(164, 64, 120, 120));

    // The next drag is a step of its own: Undo takes back only it, and the
    // resize before it on the next Undo.
    desk.system.altKeyHeld = true;
    // Alt is read from the fake system, not from the mouse event, which sendMouse sends without
    // modifiers. The frame's corner goes from (152, 52) to (155, 57), off the grid, and the box
    // with it.
    dragPart(f->selectionFrame->moveBars[0], QPoint(3, 5));
    EXPECT_EQ(f->richTextBoxes[0]->pos(), QPoint(167, 69)) << "with Alt the bar follows pixel by pixel";
    undoGeneralEditor(ctx);
    EXPECT_EQ(f->richTextBoxes[0]->geometry(), QRect(164, 64, 144, 136));
    EXPECT_FALSE(f->selectionFrame->isVisible()) << "the walk hides the frame";
    undoGeneralEditor(ctx);
    EXPECT_EQ(f->richTextBoxes[0]->geometry(), QRect(164, 64, 120, 120));
    redoGeneralEditor(ctx);
    EXPECT_EQ(f->richTextBoxes[0]->geometry(), QRect(164, 64, 144, 136));
    // The place after the last drag was not recorded by any press, since steps hold the place
    // before a drag. It must be kept too, or this redo would have nothing to return to.
    redoGeneralEditor(ctx);
    EXPECT_EQ(f->richTextBoxes[0]->geometry(), QRect(167, 69, 144, 136));
}

TEST_F(MyLayoutPageTest, AMoveIsUndoneAndRedoneAndTheStepsAroundItStillWalk)
{
    auto undoButton = [&] { QTest::mouseClick(f->undoButton, Qt::LeftButton, {}, QPoint(5, 5)); };
    auto redoButton = [&] { QTest::mouseClick(f->redoButton, Qt::LeftButton, {}, QPoint(5, 5)); };
    // The buttons are shown just while there is something to undo or redo, so their state tells
    // where in the steps the walk stands.
    auto buttons = [&](bool undo, bool redo) {
        EXPECT_EQ(!f->undoButton->isHidden(), undo) << "Undo button";
        EXPECT_EQ(!f->redoButton->isHidden(), redo) << "Redo button";
    };
    for (const int tool : {0, 1}) {
        SCOPED_TRACE(tool == 0 ? "picture box" : "rich-text box");
        // Another object first, so the addition of the one moved is a step Undo reaches.
        dropTool(1 - tool, QPointF(100, 450));
        dropTool(tool, QPointF(200, 100));
        // A drop makes the new object current, so its index is read after the second drop. The
        // pointers stay good through undo and redo, because a removed object is hidden, not
        // destroyed.
        QWidget* object = tool == 0 ? static_cast<QWidget*>(f->pictureBoxes[ctx.page.currentIndex])
                                    : static_cast<QWidget*>(f->richTextBoxes[ctx.page.currentIndex]);
        BorderFrame* itemFrame = tool == 0 ? f->pictureFrames[ctx.page.currentIndex] : f->richTextFrames[ctx.page.currentIndex];
        auto placedAt = [&](const QRect& place) {
            EXPECT_FALSE(object->isHidden());
            EXPECT_EQ(object->geometry(), place);
            EXPECT_FALSE(itemFrame->isHidden());
            EXPECT_EQ(itemFrame->geometry(), place.adjusted(-1, -1, 1, 1));
        };
        // The bar is moved by 200 across and 0 down, yet the top changes from 64 to 68: the
        // frame's top of 52 is off the grid and snaps to 56. The stretch then takes the frame from
        // 144 to 165 and 157, snapped to 168 and 160, less 24 for the box.
        const QRect dropped(164, 64, 120, 120), moved(364, 68, 120, 120), stretched(364, 68, 144, 136);
        placedAt(dropped);
        buttons(true, false);

        dragPart(f->selectionFrame->moveBars[1], QPoint(200, 0));
        placedAt(moved);
        buttons(true, false);
        dragPart(f->selectionFrame->resizeHandles[4], QPoint(21, 13));
        placedAt(stretched);

        // Three undos follow, for the resize, the move and the addition. The steps cross from
        // placements to an addition, and the redos must cross back the same way.
        undoButton();
        placedAt(moved);
        EXPECT_FALSE(f->selectionFrame->isVisible()) << "the walk hides the selection frame";
        buttons(true, true);
        undoButton();
        placedAt(dropped);
        buttons(true, true);
        {
            // On screen: the item's frame back where it was dropped, nothing left where it was moved to.
            const QImage shot = screenshot(*f, tool == 0 ? QStringLiteral("my_layout_move_undone_picture")
                                                         : QStringLiteral("my_layout_move_undone_rich_text"));
            // The screenshot is of the window, so page coordinates are shifted by the paper's
            // place in it. At x = 163 lies the left line of the frame round the dropped box, and
            // at 363 the one it had after the move.
            const QPoint page = f->paper->mapTo(f, QPoint(0, 0));
            EXPECT_EQ(shot.pixelColor(page + QPoint(163, 120)), f->itemFrameColour());
            EXPECT_EQ(shot.pixelColor(page + QPoint(363, 120)), kWhite);
        }
        undoButton();
        EXPECT_TRUE(object->isHidden()) << "then the object's addition is taken back";
        EXPECT_TRUE(itemFrame->isHidden());

        redoButton();
        placedAt(dropped);
        redoButton();
        placedAt(moved);
        buttons(true, true);
        redoButton();
        placedAt(stretched);
        // The last step has been redone, so the Redo button is hidden again.
        buttons(true, false);

        // Selected again, the object starts a store of its own: a press on
        // the frame that moves nothing is no step, and the next move is
        // undone and redone as the first was.
        QTest::mousePress(f->paper, Qt::LeftButton, {}, QPoint(10, 580));
        // A text box gets its mouse events through its viewport, a picture box directly.
        QTest::mousePress(tool == 0 ? object : static_cast<RichTextItem*>(object)->viewport(), Qt::LeftButton, {},
                          QPoint(10, 10));
        ASSERT_TRUE(f->selectionFrame->isVisible());
        // The last step is compared, not the current one, so that a step recorded by the mere
        // press would show up.
        const int steps = ctx.undo.lastStep;
        dragPart(f->selectionFrame->moveBars[0], QPoint(0, 0));
        EXPECT_EQ(ctx.undo.lastStep, steps);
        dragPart(f->selectionFrame->moveBars[2], QPoint(0, 100));
        // The frame's top of 56 plus 100 is 156, which snaps to 160, and the box lies 12 below
        // that.
        const QRect lower(364, 172, 144, 136);
        placedAt(lower);
        buttons(true, false);
        undoButton();
        placedAt(stretched);
        buttons(true, true);
        redoButton();
        placedAt(lower);
        buttons(true, false);

        // Clear the page for the next kind of object.
        setUpMyLayoutPage(ctx);
        // The page has just been set up anew, so the fixture's scale and rectangles are put back,
        // in the same order as in SetUp.
        ctx.page.pageScale = 2.0f;
        f->setPaperRect(QRectF(122, 60, 420, 594));
        f->setShadowRect(QRectF(130, 68, 420, 594));
        // Leaves no steps of this round's object for the next round's Undo to reach.
        ctx.undo.resetUndo(UndoStore::kDefaultLevels);
    }
}

TEST_F(MyLayoutPageTest, ObjectsDroppedWhollyOffThePageAreDeletedAndPartlyOffKept)
{
    dropTool(0, QPointF(200, 100));
    PictureBox* box = f->pictureBoxes[0];

    dragPart(f->selectionFrame->moveBars[1], QPoint(200, 0));  // frame left 152 + 200 = 352: partly off
    EXPECT_EQ(frame().topLeft(), QPoint(352, 56)) << "the top snaps to the grid too";
    EXPECT_EQ(box->pos(), QPoint(364, 68));
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep)->kind, UndoKind::PicturePlacement);

    dragPart(f->selectionFrame->moveBars[1], QPoint(75, 0));  // left 427, beyond the page's 420
    // 427 snaps to 424, which is still beyond the page's width of 420, so the box goes.
    EXPECT_EQ(frame().left(), 424);
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(f->pictureFrames[0]->isHidden());
    // The deleted box stays in the count, as a hidden element that can be used again.
    EXPECT_EQ(f->pictureBoxCount(), 1);

    dropTool(1, QPointF(200, 100));
    // -168 lies on the grid already, so snapping doesn't bring the frame back within reach of the
    // page.
    dragPart(f->selectionFrame->moveBars[0], QPoint(0, -220));  // top 52 - 220 = -168 < -144
    EXPECT_TRUE(f->richTextBoxes[0]->isHidden());

    // Only the left button moves the frame.
    dropTool(1, QPointF(200, 100));
    QWidget* bar = f->selectionFrame->moveBars[0];
    const QPoint global = bar->mapToGlobal(QPoint(4, 4));
    // The buttons held during the move say right too, so neither the press nor the move may start
    // a drag.
    sendMouse(bar, QEvent::MouseButtonPress, global, Qt::RightButton, Qt::RightButton);
    sendMouse(bar, QEvent::MouseMove, global + QPoint(40, 40), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(frame().topLeft(), QPoint(152, 52));
}

TEST_F(MyLayoutPageTest, AThrownAwayObjectComesBackWholeOnEveryUndoAndGoesAgainOnEveryRedo)
{
    // The fixture makes no text row, and the checks below need one that can be seen to disappear.
    setUpRichTextToolbar(ctx, *f);
    const QString path = savePicture(QStringLiteral("wide.png"), halves(400, 100));
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "picture box" : "rich-text box");
        QWidget* object = nullptr;
        BorderFrame* itemFrame = nullptr;
        if (picture) {
            importAt(path, QPoint(100, 100));  // (64, 64) 210 x 52, half red, half blue
            object = f->pictureBoxes[0];
            itemFrame = f->pictureFrames[0];
        } else {
            dropTool(1, QPointF(200, 100));  // (164, 64) 120 x 120
            RichTextItem* rich = f->richTextBoxes[0];
            // Pressing selects the box for typing and brings up the text row. It comes before the
            // text is set, because this first press also clears the placeholder.
            QTest::mousePress(rich->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            ASSERT_TRUE(f->richTextToolbar->isVisible());
            rich->setHtml(QStringLiteral("<p>Hello <b>there</b></p>"));
            object = rich;
            itemFrame = f->richTextFrames[0];
        }
        // Taken before the object is thrown away: each undo has to return it here, not to the spot
        // where it was dropped.
        const QRect placed = object->geometry();
        auto looksWhole = [&] {
            EXPECT_FALSE(object->isHidden());
            EXPECT_EQ(object->geometry(), placed);
            EXPECT_FALSE(itemFrame->isHidden());
            EXPECT_EQ(itemFrame->geometry(), placed.adjusted(-1, -1, 1, 1));
            if (picture) {
                auto* box = static_cast<PictureBox*>(object);
                // The picture is 210 wide with its colours meeting at 105, so one sample on either
                // side shows that the content came back and not just an empty box.
                EXPECT_EQ(box->image().pixelColor(10, 26), kRed);
                EXPECT_EQ(box->image().pixelColor(200, 26), kBlue);
                // The tag marks the picture as imported; without it, the box would come back as
                // one that can be painted on.
                EXPECT_EQ(box->importTag, QStringLiteral("file") + path);
            } else {
                auto* rich = static_cast<RichTextItem*>(object);
                EXPECT_EQ(rich->toPlainText(), QStringLiteral("Hello there"));
                EXPECT_TRUE(rich->toHtml().contains(QStringLiteral("font-weight"))) << "the bold word stays bold";
            }
        };
        // More than the object must go: its frame, the selection frame, the readout and the text
        // row as well, and no object may stay current, or a later action would work on a hidden
        // one.
        auto isGone = [&] {
            EXPECT_TRUE(object->isHidden());
            EXPECT_TRUE(itemFrame->isHidden());
            EXPECT_FALSE(f->selectionFrame->isVisible());
            EXPECT_FALSE(f->dimensionsLabel->isVisible()) << "no readout for a thrown-away object";
            EXPECT_FALSE(f->richTextToolbar->isVisible()) << "no text row for a thrown-away object";
            EXPECT_EQ(ctx.page.currentKind, ObjectKind::None);
        };

        dragPart(f->selectionFrame->moveBars[1], QPoint(500, 0));  // wholly off the page, to the bin
        isGone();
        // Repeated because a step that loses its content or is used up on the first pass would
        // still look right once.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_FALSE(f->undoButton->isHidden());
            undoGeneralEditor(ctx);
            looksWhole();
            ASSERT_FALSE(f->redoButton->isHidden());
            redoGeneralEditor(ctx);
            isGone();
        }

        // What comes back is a whole object again: it is selected, framed and thrown away like any other.
        undoGeneralEditor(ctx);
        if (picture)
            QTest::mousePress(object, Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::mousePress(static_cast<RichTextItem*>(object)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(f->selectionFrame->isVisible());
        // Pressing an object that came back must put the selection frame round its restored place.
        EXPECT_EQ(frame(), placed.adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize));
        EXPECT_EQ(ctx.page.currentKind, picture ? ObjectKind::PictureBox : ObjectKind::RichTextBox);
        // Far enough to the left for both kinds: the frames begin at 52 and 152 and are 234 and
        // 144 wide, so after 700 pixels their right edges are well short of the page.
        dragPart(f->selectionFrame->moveBars[1], QPoint(-700, 0));
        isGone();
    }
}

TEST_F(MyLayoutPageTest, PressesSelectAndDeselectAndTheFrameLetsPressesThrough)
{
    dropTool(0, QPointF(100, 500));  // element 0, there since the window was made
    dropTool(0, QPointF(200, 100));  // element 1, made now: its presses count too
    dropTool(1, QPointF(300, 400));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::RichTextBox);
    QTest::mousePress(f->pictureBoxes[0], Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(frame(), QRect(52, 452, 144, 144));
    PictureBox* box = f->pictureBoxes[1];

    // The first press on a box that isn't current selects it and does nothing else. Painting needs
    // the release and second press further down.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 1);
    EXPECT_TRUE(f->clickOnlySelects);
    EXPECT_EQ(frame(), QRect(152, 52, 144, 144));
    // Selecting drops the steps of the object before. The new store begins with the box's picture
    // as step 1, so there is something to return to after the first stroke.
    EXPECT_EQ(ctx.undo.currentStep, 1) << "the store starts afresh for the box";
    EXPECT_EQ(ctx.undo.find(1)->kind, UndoKind::Picture);
    // (224, 124) is the centre of both frame and box. The selection frame lies on top, so its
    // middle has to be open or the box could not be painted on while selected.
    EXPECT_EQ(f->paper->childAt(224, 124), box) << "the middle of the frame is the box's";
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(f->clickOnlySelects) << "a press on the current box paints";

    // A press on bare paper makes the paper current, unlike the press beside the page at the end,
    // which hides the frame but leaves the current object.
    QTest::mousePress(f->paper, Qt::LeftButton, {}, QPoint(10, 500));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::Paper);
    EXPECT_FALSE(f->selectionFrame->isVisible());
    EXPECT_FALSE(f->dimensionsLabel->isVisible());
    EXPECT_FALSE(f->dragHintBox->isVisible()) << "the page has had objects";
    EXPECT_EQ(desk.system.beeps, 0);

    RichTextItem* rich = f->richTextBoxes[0];
    QTest::mousePress(rich->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::RichTextBox);
    EXPECT_TRUE(f->selectionFrame->isVisible());
    EXPECT_TRUE(rich->toPlainText().isEmpty()) << "the placeholder makes way for typing";

    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(5, 740));
    EXPECT_FALSE(f->selectionFrame->isVisible()) << "a press beside the page deselects";
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::RichTextBox) << "and leaves the current object";
}

// ---- pictures -----------------------------------------------------------------------

TEST_F(MyLayoutPageTest, ImportedPicturesFillHalfThePageInTheirLimitingDirection)
{
    // The direction in which the picture is larger relative to the page gets half the page, and
    // the other follows, cut to whole pixels: 400 x 100 gives 210 and 52.5, so 52; 100 x 400 gives
    // 297 and 74.25, so 74.
    struct Case {
        QSize picture;
        QSize placed;
    } cases[] = {
        {{400, 100}, {210, 52}},   // wider than the page: half its width
        {{100, 400}, {74, 297}},   // tall: half its height
        {{420, 594}, {210, 297}},  // the page's own shape takes the height branch
    };
    for (const Case& c : cases)
        EXPECT_EQ(importedPictureSize(c.picture, QSize(420, 594)), c.placed) << c.picture.width();

    const QString path = savePicture(QStringLiteral("wide.png"), halves(400, 100));
    importAt(path, QPoint(100, 100));
    ASSERT_EQ(f->pictureBoxCount(), 1);
    PictureBox* box = f->pictureBoxes[0];
    // The corner lies 36 pixels up and left of the point whatever the picture's size, as it does
    // for a dropped box. The frame adds 24 to width and height.
    EXPECT_EQ(box->geometry(), QRect(64, 64, 210, 52));
    EXPECT_EQ(box->image().pixelColor(10, 26), kRed);
    EXPECT_EQ(box->image().pixelColor(200, 26), kBlue);
    EXPECT_EQ(box->importTag, QStringLiteral("file") + path);
    EXPECT_EQ(frame(), QRect(52, 52, 234, 76));
    EXPECT_EQ(f->pictureFrames[0]->geometry(), QRect(63, 63, 212, 54));
    EXPECT_TRUE(f->selectionFrame->allowPaintingButton->isVisible());
    EXPECT_TRUE(selectedIsImportedPicture(ctx));
    EXPECT_TRUE(ctx.program.ignoreMouseUntilDown);
    // An import leaves two steps, the addition and then the picture, so the box and its content
    // are recorded separately.
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep - 1)->kind, UndoKind::AddedPicture);
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep)->kind, UndoKind::Picture);
    EXPECT_EQ(ctx.dialogs.shownDialogs().last(), QStringLiteral("CDimp"));
}

TEST_F(MyLayoutPageTest, ACancelledOrFailedImportLeavesNoBoxBehind)
{
    importAt(QString(), QPoint(100, 100));
    EXPECT_TRUE(ctx.dialogs.messages().isEmpty()) << "a cancel says nothing";

    const QString broken = desk.path(QStringLiteral("pictures/broken.png"));
    // The file is there but can't be decoded, while the next one doesn't exist. Both end in the
    // same message, which makes two in the list.
    writeFile(broken, "not a picture");
    importAt(broken, QPoint(100, 100));
    importAt(desk.path(QStringLiteral("pictures/missing.png")), QPoint(100, 100));
    EXPECT_EQ(ctx.dialogs.messages(),
              QStringList(2, QString::fromLatin1(kImportFailedMessage)));

    // The count is still 0. As deleting a box doesn't lower it, the box can't have been added and
    // then thrown away.
    EXPECT_EQ(f->pictureBoxCount(), 0);
    EXPECT_EQ(visiblePicBoxes(), 0);
    EXPECT_FALSE(f->selectionFrame->isVisible());
}

TEST_F(MyLayoutPageTest, AnImportedPictureResizesInProportionAndIsRedrawnFromItsFile)
{
    const QString path = savePicture(QStringLiteral("wide.png"), halves(200, 100));
    importAt(path, QPoint(100, 100));  // 210 x 105 at (64, 64); frame 234 x 129
    PictureBox* box = f->pictureBoxes[0];
    ASSERT_EQ(box->size(), QSize(210, 105));

    dragPart(f->selectionFrame->resizeHandles[4], QPoint(40, 10));
    const QRect grown = frame();
    EXPECT_EQ(grown.topLeft(), QPoint(52, 52));
    // The frame would become 274 x 139, with a diagonal of 307.2 that snaps to 304. The old
    // diagonal is that of the frame, 234 x 129, handles included: 304 times its cosine is 266 and
    // times its sine 147. The box therefore ends at 242 x 123, slightly off its original 2 to 1.
    EXPECT_EQ(grown.size(), QSize(266, 147)) << "diagonal 307 snaps to 304 along the old diagonal";
    EXPECT_EQ(box->size(), QSize(242, 123));
    EXPECT_EQ(box->image().pixelColor(241, 122), kBlue) << "drawn afresh, not left white";
    // At the new width of 242 the colours meet at 121, so samples at 119 and 123 show that the
    // picture was scaled to the box and not just extended.
    EXPECT_EQ(box->image().pixelColor(119, 60), kRed);
    EXPECT_EQ(box->image().pixelColor(123, 60), kBlue);

    // 266 + 16 = 282 snaps to 280, and the height of 147 stays although it isn't on the grid.
    dragPart(f->selectionFrame->resizeHandles[3], QPoint(16, 0));
    EXPECT_EQ(frame().size(), QSize(280, 147)) << "the right handle changes the width alone";

    // A picture whose file has gone keeps what it shows.
    QFile::remove(path);
    // Copied before the drag. The box shrinks next, so just the top left 100 x 60, which lies
    // within both sizes, is compared.
    const QImage shown = box->image().copy(0, 0, box->width(), box->height());
    dragPart(f->selectionFrame->resizeHandles[4], QPoint(-40, -20));
    EXPECT_EQ(box->image().pixelColor(0, 0), kRed);
    EXPECT_EQ(box->image().copy(0, 0, 100, 60), shown.copy(0, 0, 100, 60));
    EXPECT_TRUE(ctx.dialogs.messages().isEmpty());
    EXPECT_TRUE(desk.infos.isEmpty());
}

TEST_F(MyLayoutPageTest, ChangePictureYesUnmarksTheImportedPicture)
{
    const QString path = savePicture(QStringLiteral("wide.png"), halves(200, 100));
    importAt(path, QPoint(100, 100));
    PictureBox* box = f->pictureBoxes[0];
    // Neither a No nor a cancel may clear the tag, or a picture would become paintable by
    // accident.
    for (const char* answer : {"No", "cancelled"}) {
        ctx.dialogs.scriptAnswer(QStringLiteral("YesNoForm"), answerNamed(QString::fromLatin1(answer)));
        QTest::mouseClick(f->selectionFrame->allowPaintingButton, Qt::LeftButton);
        EXPECT_EQ(box->importTag, QStringLiteral("file") + path) << answer;
    }
    allowPaintingOnImage(ctx);  // shown but not answered: closed without an answer
    EXPECT_FALSE(box->importTag.isEmpty());

    ctx.dialogs.scriptAnswer(QStringLiteral("YesNoForm"), DialogAnswer::Yes);
    QTest::mouseClick(f->selectionFrame->allowPaintingButton, Qt::LeftButton);
    EXPECT_TRUE(box->importTag.isEmpty());
    EXPECT_FALSE(selectedIsImportedPicture(ctx));
    // No, cancelled, closed without an answer, and Yes: each of the four requests put the
    // question.
    EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("YesNoForm")), 4);
    EXPECT_TRUE(f->selectionFrame->allowPaintingButton->isVisible()) << "the button waits for the next selection";

    // An ordinary box now: the bottom-right handle no longer keeps proportions.
    dragPart(f->selectionFrame->resizeHandles[4], QPoint(40, 0));
    // Width and height now snap on their own: 234 + 40 = 274 goes to 272, and the untouched 129
    // goes to 128.
    EXPECT_EQ(frame().size(), QSize(272, 128));
    // Selecting the box again is what brings the button in line with the cleared tag.
    selectObject(ctx, box, ObjectKind::PictureBox, 0);
    EXPECT_FALSE(f->selectionFrame->allowPaintingButton->isVisible());
}

TEST_F(MyLayoutPageTest, PastingMakesABoxWithThePictureAtItsCorner)
{
    pasteImageFromClipboard(ctx, 200, 100);
    EXPECT_EQ(f->pictureBoxCount(), 0) << "nothing on the clipboard, nothing added";

    desk.system.clipboard = halves(400, 100);
    pasteImageFromClipboard(ctx, 200, 100);
    ASSERT_EQ(f->pictureBoxCount(), 1);
    PictureBox* box = f->pictureBoxes[0];
    EXPECT_EQ(box->geometry(), QRect(164, 64, 120, 120));
    // The 400 x 100 picture is fitted to the box's width as 120 x 30, so its colours meet at x =
    // 60.
    EXPECT_EQ(box->image().pixelColor(10, 10), kRed);
    EXPECT_EQ(box->image().pixelColor(110, 25), kBlue);
    EXPECT_EQ(box->image().pixelColor(110, 31), kWhite) << "120 x 30 at the top, the rest cleared";
    EXPECT_TRUE(box->importTag.isEmpty());
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep - 1)->kind, UndoKind::AddedPicture);
    const UndoStep* pasted = ctx.undo.find(ctx.undo.currentStep);
    EXPECT_EQ(pasted->kind, UndoKind::Picture);
    // The step holds the picture after the paste. The addition before it is a step of its own.
    EXPECT_EQ(pasted->picture.pixelColor(10, 10), kRed);
}

// ---- the hint ---------------------------------------------------------------------------

TEST_F(MyLayoutPageTest, AnEmptyPageBeepsAndSlidesTheHintTwentyFivePixels)
{
    QTest::mousePress(f->paper, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(desk.system.beeps, 1);
    QWidget* hint = f->dragHintBox;
    // Where each showing begins: 8 pixels left of the options menu. The slide then goes left, away
    // from it.
    const QPoint start(f->layoutOptionsMenu->x() - hint->width() - 8, 88);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->pos(), start);
    EXPECT_TRUE(f->dragHintTimer->isActive());
    EXPECT_EQ(f->dragHintTimer->interval(), 32);
    // The test ticks the timer itself.
    f->dragHintTimer->start(3600 * 1000);
    const QImage shot = screenshot(*f, QStringLiteral("my_layout_hint"));
    EXPECT_EQ(shot.pixelColor(start + QPoint(4, 4)), QColor(255, 255, 192));

    // One pixel a tick: 24 ticks leave the hint in view at 24 pixels, and the 25th moves it once
    // more, hides it and stops the timer.
    for (int tick = 1; tick < 25; ++tick)
        f->dragHintTick();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->x(), start.x() - 24);
    f->dragHintTick();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(f->dragHintTimer->isActive());
    EXPECT_EQ(hint->x(), start.x() - 25);

    // Shown again mid-slide it starts afresh and still slides 25 pixels.
    QTest::mousePress(f->paper, Qt::LeftButton, {}, QPoint(100, 100));
    // Ten ticks in, the next press must reset both the place and the count of ticks. If the count
    // ran on, the hint would vanish after 15 more.
    for (int tick = 0; tick < 10; ++tick)
        f->dragHintTick();
    QTest::mousePress(f->paper, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(hint->pos(), start);
    for (int tick = 1; tick < 25; ++tick)
        f->dragHintTick();
    EXPECT_TRUE(hint->isVisible());
    f->dragHintTick();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(hint->x(), start.x() - 25);

    // Once the page has had an object, even one deleted since, no more hint.
    dropTool(1, QPointF(200, 100));
    deleteSelectedObject(ctx);
    QTest::mousePress(f->paper, Qt::LeftButton, {}, QPoint(100, 100));
    // The three presses on the page while it had had no object made these beeps; the last one adds
    // none. The deleted box still counts, which is how the page knows it has been used.
    EXPECT_EQ(desk.system.beeps, 3);
    EXPECT_FALSE(hint->isVisible());
}

// ---- what the child sees -------------------------------------------------------------------

TEST_F(MyLayoutPageTest, ASelectedPictureShowsItsFrameReadoutAndPenButton)
{
    dropTool(1, QPointF(300, 400));
    const QString path = savePicture(QStringLiteral("wide.png"), halves(200, 100));
    importAt(path, QPoint(100, 100));
    const QImage shot = screenshot(*f, QStringLiteral("my_layout_selected"));
    const QPoint page = f->paper->pos();
    // Takes page coordinates, so the figures below read as the frame's corner (52, 52) or the
    // picture's (64, 64) plus an offset.
    auto at = [&](int x, int y) { return shot.pixelColor(page + QPoint(x, y)); };
    EXPECT_EQ(at(52 + 5, 52 + 5), SelectionFrame::kHandleColour);
    EXPECT_EQ(at(52 + 100, 52 + 6), SelectionFrame::kMoveBarColour);
    // The picture is 210 wide, so its colours meet at 105: an offset of 150 is in the blue half
    // and 50 in the red.
    EXPECT_EQ(at(64 + 150, 64 + 50), kBlue) << "the picture shows through the frame";
    EXPECT_EQ(at(64 + 50, 64 + 90), kRed);
    EXPECT_NE(at(52 + 12 + 16, 52 + 12 + 16), kRed) << "the pen button stands in the corner";
    // 105 pixels high is 52.5 mm, which the readout floors to 52.
    EXPECT_EQ(f->dimensionsLabel->text(), QStringLiteral("(32, 32)   105 x 52 mm"));
    // The readout is white on the title bar, left of the minimise button.
    const QRect readout = f->dimensionsLabel->geometry().translated(f->titleBar->pos());
    bool whiteText = false;
    // Searches for a single pure white pixel, since where the glyphs fall depends on the font; the
    // loops stop at the first hit.
    for (int x = readout.left(); x <= readout.right() && !whiteText; ++x)
        for (int y = readout.top(); y <= readout.bottom() && !whiteText; ++y)
            whiteText = shot.pixelColor(x, y) == kWhite;
    EXPECT_TRUE(whiteText);
    // QFontInfo reports the font in use, so a silent substitution for the requested one would fail
    // here.
    EXPECT_EQ(QFontInfo(f->dimensionsLabel->font()).family(), QStringLiteral("Liberation Sans"));
}

// ---- the rich-text row ------------------------------------------------------------------------

TEST_F(MyLayoutPageTest, TheColourBlockOpensAndClosesTheColoursAsTheDropButtonDoes)
{
    setUpRichTextToolbar(ctx, *f);
    dropTool(1, QPointF(200, 100));
    QTest::mousePress(f->richTextBoxes[0]->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    RichTextToolbar* row = f->richTextToolbar;
    ASSERT_TRUE(row->isVisible());
    QWidget* colours = f->colourDropDown;
    ASSERT_FALSE(colours->isVisible());

    QTest::mouseClick(row->currentColourSwatch, Qt::LeftButton);
    EXPECT_TRUE(colours->isVisible());
    // The colours hang directly below the block. QRect's bottom is its last row inside, so one
    // more pixel is added, and the point is mapped from the row to the window.
    EXPECT_EQ(colours->pos(), row->mapTo(f, row->currentColourSwatch->geometry().bottomLeft() + QPoint(0, 1)));
    QTest::mouseClick(row->currentColourSwatch, Qt::LeftButton);
    EXPECT_FALSE(colours->isVisible());
    QTest::mouseClick(row->currentColourSwatch, Qt::RightButton);
    EXPECT_FALSE(colours->isVisible()) << "only the left button";
    // Opened by the button and closed by the block: both must go by whether the colours are
    // showing, not by a state of their own.
    row->colourDropButton->click();
    EXPECT_TRUE(colours->isVisible());
    QTest::mouseClick(row->currentColourSwatch, Qt::LeftButton);
    EXPECT_FALSE(colours->isVisible());
}

TEST_F(MyLayoutPageTest, AnImportedPictureIsNeverPaintedOn)
{
    importAt(savePicture(QStringLiteral("wide.png"), halves(400, 100)), QPoint(100, 100));
    ASSERT_EQ(f->pictureBoxCount(), 1);
    PictureBox* box = f->pictureBoxes[0];
    // Stays as it was even if the box's image is painted on, because QImage copies its data on the
    // first write.
    const QImage imported = box->image();
    ctx.program.currentTool = toolBrush;
    // Red is in the low byte here, so this value is blue. A stroke from (20, 20) would start on
    // the red half and be plain to see.
    ctx.paint.paintColour = 0xFF0000;  // blue
    const int changes = ctx.program.changeCount;
    // The first press selects; the later ones would paint on any other picture.
    for (int i = 0; i < 3; ++i) {
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 30), box->mapToGlobal(QPointF(150, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(150, 30));
    }
    EXPECT_EQ(box->image(), imported);
    // A press that leaves the pixels alone must not count as a change to the document either.
    EXPECT_EQ(ctx.program.changeCount, changes);
}

TEST_F(MyLayoutPageTest, TheBorderButtonOpensTheBordersEditorAndStampsItOnTheNextRelease)
{
    ASSERT_NE(f->borderButton, nullptr);
    EXPECT_FALSE(f->borderEditor->isShowing());
    QTest::mouseClick(f->borderButton, Qt::LeftButton);
    EXPECT_TRUE(f->borderEditor->isShowing());
    EXPECT_TRUE(f->paper->borderPicture().isNull()) << "opening stamps nothing";
    QImage tile(160, 160, QImage::Format_RGB32);
    tile.fill(Qt::red);
    // Set while the editor is open; the stamp is made from what the tile holds when the button is
    // clicked again.
    f->borderTile->setImage(tile);
    QTest::mouseClick(f->borderButton, Qt::LeftButton);
    EXPECT_FALSE(f->borderEditor->isShowing());
    // One pixel inside the border's edge widths, where the first tile begins. The opaque red of
    // qRgb also requires the stamped pixel to be fully opaque.
    EXPECT_EQ(f->paper->borderPicture().pixel(ctx.page.borderEdgeWidth + 1, ctx.page.borderEdgeHeight + 1), qRgb(255, 0, 0));
}
