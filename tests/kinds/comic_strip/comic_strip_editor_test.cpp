// The comic strip as a child uses it: panels from the chosen layout, bubbles
// dropped from the menu onto a panel, dragged into another panel, into the
// bin or back, their tails aimed and their sizes changed with the handles,
// deleted bubbles reused, the first press on a panel that only selects it,
// and the page as a picture and on paper.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/undo_steps.h"
#include "files/document_files.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "kinds/document_kind_family.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "printing/print_surface.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QApplication>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Plays a child's mouse work on a real comic strip editor and reads the outcome back from widget
// geometry, visibility, pixels and the undo state. SetUp fixes the screen at 1024 by 768 and
// start() opens a three-panel strip. The tests then drop, press, drag and delete bubbles by slot
// number, and slots count from 1 while panels count from 0. A gesture has to be sent as press,
// drag, release in that order. The strip pointer belongs to the document open at the time, so it
// is fetched again after another one is started or opened.
class ComicStripTest : public EditorFixture {
protected:
    ComicStripEditor* strip = nullptr;

    void SetUp() override
    {
        EditorFixture::SetUp();
        // Set before start(), because a new bubble's size follows the screen the strip is opened
        // for.
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        start();
    }
    // Also called from within a test to open a second strip under changed settings. A failing
    // ASSERT leaves only this function, though googletest skips the test body when that happened
    // during SetUp.
    void start()
    {
        // The path has to be in place before startNewDocument; the panel count below confirms that
        // the layout was really taken from it.
        ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/cartoon/3 panels.xml");
        startNewDocument(ctx, kindComicStrip);
        strip = static_cast<ComicStripEditor*>(findEditor(ctx, EditorType::ComicStrip));
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->panelCount(), 3);
        QApplication::setActiveWindow(strip);
    }
    PictureBox* panel(int i) const { return strip->pictureBoxes[i]; }
    // In the panel's own coordinates, as drops expect them. Add the panel's pos() to get a point
    // on the page.
    QPoint panelMiddle(int i) const { return QPoint(panel(i)->width() / 2, panel(i)->height() / 2); }
    void press(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {})
    {
        sendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, keys);
    }
    // Qt tells the button that caused an event from the buttons held during it: a move is caused
    // by none while the left one is held, and a release is caused by the left one with none held
    // any more.
    void drag(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {})
    {
        sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, keys);
    }
    // Takes no modifier keys, so a Shift or Ctrl gesture carries them on its press and move only.
    void release(QWidget* w, QPoint p) { sendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    // Drags bubble slot by (dx, dy) from a point on its shape and lets it go.
    void dragBubble(int slot, QPoint by, Qt::KeyboardModifiers keys = {})
    {
        BubbleWidget* b = strip->bubble(slot);
        const QPoint at = bubbleCentre(b->size());
        press(b, at, keys);
        drag(b, at + by, keys);
        release(b, at + by);
    }
};

}  // namespace

TEST_F(ComicStripTest, APanelsFirstPressOnlySelectsItAndTheNextPaints)
{
    // The same gesture runs twice on the same panel, so the only difference between the blank
    // result and the painted one is that the panel was already selected the second time.
    PictureBox* first = panel(0);
    press(first, QPoint(40, 40));
    drag(first, QPoint(80, 80));
    release(first, QPoint(80, 80));
    // Only the part of the image that the panel's size covers is judged, whatever the image's own
    // dimensions are.
    EXPECT_TRUE(isBlank(first->image().copy(QRect(QPoint(), first->size()))));
    // Shows that the first press was not simply lost: it made the panel the current object.
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    press(first, QPoint(40, 40));
    drag(first, QPoint(80, 80));
    release(first, QPoint(80, 80));
    EXPECT_FALSE(isBlank(first->image().copy(QRect(QPoint(), first->size()))));
    // A single undo has to clear the whole stroke, press and move together.
    undoOnWindow(ctx, *strip);
    EXPECT_TRUE(isBlank(first->image().copy(QRect(QPoint(), first->size()))));
}

TEST_F(ComicStripTest, ADroppedIconMakesABubbleOfItsKindWithItsHandles)
{
    strip->bubbleIconDropped(1, panelMiddle(1), BubbleType::Speech);
    // The first bubble gets slot 1, and a dropped bubble becomes the current one at once.
    ASSERT_EQ(strip->currentBubble(), 1);
    BubbleWidget* speech = strip->bubble(1);
    EXPECT_EQ(speech->parentWidget(), panel(1));
    EXPECT_EQ(speech->panelIndex(), 1);
    // The drop point becomes the bubble's centre, not its top left corner.
    EXPECT_EQ(rectCentre(speech->geometry()), panelMiddle(1));
    // On this 1024-pixel screen a new bubble keeps its own size.
    EXPECT_EQ(speech->size(), BubbleWidget::kFirstSize);
    // Its tail points down to the left; no size handle until it is pressed.
    EXPECT_EQ(rectCentre(strip->pointerHandle(1)->geometry()),
              panelMiddle(1) + QPoint(-speech->width() / 4, speech->height() / 4));
    // Both handles are looked up by the slot number of their bubble.
    EXPECT_TRUE(strip->pointerHandle(1)->isVisible());
    EXPECT_FALSE(strip->sizeHandle(1)->isVisible());
    strip->bubbleIconDropped(2, panelMiddle(2), BubbleType::Caption);
    EXPECT_FALSE(strip->pointerHandle(2)->isVisible()) << "a caption has no tail";
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::Bubble);
}

TEST_F(ComicStripTest, OnSmallScreensANewBubbleIsSmallerWithSmallerText)
{
    ctx.program.screenWidthPx = 800;
    ctx.program.screenHeightPx = 600;
    start();
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Thought);
    // The smaller size is still four to three: 240 * 3 / 4 = 180.
    EXPECT_EQ(strip->bubble(1)->size(), QSize(240, 180));
    EXPECT_EQ(strip->bubble(1)->fontSize(), 12);
}

TEST_F(ComicStripTest, ADeletedBubbleWaitsAndTheNextTakesItsSlotWithItsSizeAndFont)
{
    for (int i = 0; i < 4; ++i)
        strip->bubbleIconDropped(i % 3, panelMiddle(i % 3), BubbleType::Speech);
    // Four drops went to panels 0, 1, 2 and 0 and filled slots 1 to 4. The count is 5 because it
    // includes slot 0.
    ASSERT_EQ(strip->bubbleSlotCount(), 5);
    // This size and font belong to the slot and have to outlive the deletion, while the text does
    // not.
    strip->bubble(3)->resize(300, 225);
    strip->bubble(3)->setFontSize(20);
    // deleteBubble() works on the current bubble, which is slot 4 after the loop, so slot 3 has to
    // be pressed first.
    press(strip->bubble(3), bubbleCentre(strip->bubble(3)->size()));
    strip->deleteBubble();
    EXPECT_TRUE(strip->bubble(3)->isHidden());
    EXPECT_TRUE(strip->bubble(3)->text().isEmpty());
    // A different type than before, which shows that the type comes from the drop while size and
    // font come from the reused slot.
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Thought);
    EXPECT_EQ(strip->currentBubble(), 3);
    EXPECT_EQ(strip->bubbleSlotCount(), 5) << "no new slot";
    EXPECT_EQ(strip->bubble(3)->size(), QSize(300, 225));
    EXPECT_EQ(strip->bubble(3)->fontSize(), 20);
    EXPECT_EQ(strip->bubble(3)->type(), BubbleType::Thought);
}

TEST_F(ComicStripTest, ADraggedBubbleMovesIntoThePanelUnderItsCentreOrReturnsOrGoesInTheBin)
{
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Speech);
    BubbleWidget* b = strip->bubble(1);
    // Into the next panel, staying where it was let go on the page.
    const QPoint onPage = rectCentre(b->geometry()) + panel(0)->pos();
    // The bubble's geometry is relative to its panel, so both ends are turned into page points
    // before they are subtracted. This must happen before the drag, which gives the bubble another
    // parent.
    const QPoint by = panel(1)->pos() + panelMiddle(1) - onPage;
    dragBubble(1, by);
    EXPECT_EQ(b->parentWidget(), panel(1));
    EXPECT_EQ(b->panelIndex(), 1);
    // The parent is now panel 1, so its position is the one to add; the sum must equal the old
    // page point plus the drag.
    EXPECT_EQ(rectCentre(b->geometry()) + panel(1)->pos(), onPage + by);
    // The tail's handle is a child of the panel rather than of the bubble, so it has to change
    // parents along with it.
    EXPECT_EQ(strip->pointerHandle(1)->parentWidget(), panel(1));
    // Into the grey above the panels: back where the drag began.
    const QPoint before = b->pos();
    dragBubble(1, QPoint(0, -panel(1)->y() - b->height()));
    EXPECT_EQ(b->pos(), before);
    EXPECT_EQ(b->parentWidget(), panel(1));
    // Onto the bin: hidden and emptied, the bin shut again.
    b->setText(QStringLiteral("Boo"));
    // This local name hides the helper function press(), which is why the call below goes through
    // this->.
    const QPoint press = bubbleCentre(b->size());
    const QPoint binMiddle = strip->bin()->mapTo(strip, QPoint(strip->bin()->width() / 2, strip->bin()->height() / 2));
    // Bubble and bin have different parents, so both points are mapped to the window. Their
    // difference, added to the press point, puts the mouse exactly on the bin's middle.
    const QPoint pressOnWindow = b->mapTo(strip, press);
    this->press(b, press);
    // The steps are sent one by one instead of through dragBubble(), because the open bin can only
    // be seen between the move and the release.
    drag(b, press + (binMiddle - pressOnWindow));
    EXPECT_TRUE(strip->binOpen()) << "the bin opens under a dragged bubble";
    release(b, press + (binMiddle - pressOnWindow));
    EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_FALSE(strip->binOpen());
}

TEST_F(ComicStripTest, ShiftPressesNothingAndACtrlDragDoesNotMove)
{
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Speech);
    strip->bubbleIconDropped(1, panelMiddle(1), BubbleType::Speech);
    // The second bubble has to be current here, or a selection of the first one by the Shift press
    // would go unnoticed.
    ASSERT_EQ(strip->currentBubble(), 2);
    BubbleWidget* first = strip->bubble(1);
    press(first, bubbleCentre(first->size()), Qt::ShiftModifier);
    EXPECT_EQ(strip->currentBubble(), 2) << "a Shift press selects nothing";
    const QPoint before = first->pos();
    dragBubble(1, QPoint(30, 30), Qt::ControlModifier);
    EXPECT_EQ(strip->currentBubble(), 1) << "a Ctrl press selects";
    EXPECT_EQ(first->pos(), before) << "a Ctrl drag does not move";
}

TEST_F(ComicStripTest, TheTailsHandleStaysInThePanelAndTheSizeHandleKeepsFourToThree)
{
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Speech);
    QWidget* pointer = strip->pointerHandle(1);
    press(pointer, QPoint(8, 8));
    // 2000 pixels is more than the whole 1024-pixel screen, so without a limit the handle would
    // end far outside its panel.
    drag(pointer, QPoint(8 - 2000, 8));
    release(pointer, QPoint(8 - 2000, 8));
    EXPECT_EQ(pointer->x(), 0) << "past the panel's left edge it stops at 0";
    // The smallest speech bubble: the size handle dragged onto the centre.
    BubbleWidget* b = strip->bubble(1);
    // A press on the bubble brings up its size handle, which stays hidden after a mere drop.
    press(b, bubbleCentre(b->size()));
    release(b, bubbleCentre(b->size()));
    QWidget* sizer = strip->sizeHandle(1);
    ASSERT_TRUE(sizer->isVisible());
    const QPoint centre = rectCentre(b->geometry());
    press(sizer, QPoint(8, 8));
    // The mouse travels from the handle's centre to the bubble's centre, which would leave no size
    // at all. The lower limit of 136 by 102 holds instead, still four to three since 136 * 3 / 4 =
    // 102.
    drag(sizer, QPoint(8, 8) + centre - rectCentre(sizer->geometry()));
    release(sizer, QPoint(8, 8));
    EXPECT_EQ(b->size(), QSize(136, 102));
    // Sizing works around the centre, so the bubble does not wander while its corner is dragged.
    EXPECT_EQ(rectCentre(b->geometry()), centre);
}

TEST_F(ComicStripTest, ThePagesPictureLeavesOutTheHandlesAndThePrintShowsTheFrameAfter)
{
    // Red gives the page a known pixel to find again. The bubbles go to the other two panels, so
    // this panel's middle stays uncovered.
    panel(0)->image().fill(Qt::red);
    strip->bubbleIconDropped(1, panelMiddle(1), BubbleType::Speech);
    strip->bubble(1)->setText(QStringLiteral("Hello!"));
    strip->bubbleIconDropped(2, panelMiddle(2), BubbleType::Caption);
    const QImage page = strip->pagePicture();
    const QRgb navy = qRgb(0, 0, 128), purple = qRgb(96, 0, 96);
    int handlePixels = 0;
    // Every pixel of the page is compared, so content painted in either of these two colours would
    // be counted as a handle too.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            handlePixels += page.pixel(x, y) == navy || page.pixel(x, y) == purple;
    EXPECT_EQ(handlePixels, 0);
    EXPECT_TRUE(strip->pointerHandle(1)->isVisible()) << "back on the screen";
    EXPECT_EQ(page.pixel(panel(0)->geometry().center()), qRgb(255, 0, 0));
    // The frame has to be showing before the print, or finding it visible afterwards would prove
    // nothing.
    ASSERT_NE(strip->editTargetFrame, nullptr);
    EXPECT_TRUE(strip->editTargetFrame->isVisible());
    RecordingSurface surface;
    ctx.print.numCopies = 2;
    ASSERT_TRUE(documentKindFamily(kindComicStrip).print(ctx, kindComicStrip, surface));
    EXPECT_TRUE(surface.isLandscape());
    // One picture is sent for each copy, hence two calls for two copies.
    EXPECT_EQ(surface.callsOf(PrintCall::Image).size(), 2);
    EXPECT_TRUE(strip->editTargetFrame->isVisible()) << "the frame is back after the print";
    // The three kinds together, the speech bubble with its handles.
    strip->bubbleIconDropped(0, panelMiddle(0) + QPoint(0, 120), BubbleType::Thought);
    strip->bubble(3)->setText(QStringLiteral("Hmm..."));
    strip->bubble(2)->setText(QStringLiteral("Next day"));
    // The last drop made slot 3 current, so the handles of slot 1 are asked for by number.
    strip->showBubbleHandles(1);
    screenshot(*strip, QStringLiteral("comic_strip_bubbles"));
}

TEST_F(ComicStripTest, TheFontWindowGivesTheCurrentBubbleItsFontOnYesAndSizesItAgain)
{
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Speech);
    BubbleWidget* b = strip->bubble(1);
    b->setText(QStringLiteral("Hi"));
    const int before = b->fontSize();
    // No has to come before Yes: it leaves the size alone, so the value in before still serves for
    // the second round.
    for (const bool yes : {false, true}) {
        // The answer is laid down before the command runs, as the window opens and closes within
        // runOwnFontCommand().
        ctx.dialogs.scriptAction(QStringLiteral("fontForm"), [yes](QDialog& d) {
            auto& form = static_cast<FontWindow&>(d);
            // The biggest size the window offers.
            form.chooseSize(FontWindow::kSizeCount - 1);
            (yes ? form.okButton : form.cancelButton)->click();
        });
        ASSERT_TRUE(strip->runOwnFontCommand());
        // Compares two truths: after No the size is unchanged and !yes is true, after Yes both are
        // false.
        EXPECT_EQ(b->fontSize() == before, !yes) << (yes ? "Yes" : "No");
    }
    EXPECT_EQ(ctx.undo.lastStep, 0) << "the font keeps no undo step";
}

TEST_F(ComicStripTest, APasteKeepsABubbleWithinWhatASavedStripOpensWith)
{
    strip->bubbleIconDropped(0, panelMiddle(0), BubbleType::Speech);
    BubbleWidget* b = strip->bubble(1);
    // The text arrives in one piece without key presses, so the limit has to act on the box's
    // content. The 450 must stay above kMaxTypedCharacters for anything to be cut.
    b->textBox().insertPlainText(QString(450, u'x'));
    EXPECT_EQ(b->text().size(), BubbleWidget::kMaxTypedCharacters);
}

TEST_F(ComicStripTest, AStripTakesNoMoreBubblesThanASavedStripMayHold)
{
    // addBubble() returns the slot it filled, so the first call gives 1 and the last gives
    // kMaxComicBubbles.
    for (int i = 0; i < kMaxComicBubbles; ++i)
        ASSERT_EQ(strip->addBubble(i % 3, panelMiddle(i % 3), BubbleType::Caption), i + 1);
    // One more beeps and makes nothing; the strip saves and opens again.
    strip->bubbleIconDropped(1, panelMiddle(1), BubbleType::Speech);
    EXPECT_EQ(desk.system.beeps, 1);
    EXPECT_EQ(strip->bubbleSlotCount(), kMaxComicBubbles + 1);
    // A refused drop leaves the last bubble current instead of selecting nothing.
    EXPECT_EQ(strip->currentBubble(), kMaxComicBubbles);
    const QString path = desk.path(QStringLiteral("full.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    // Looked up again, as the pointer from before the opening belongs to the earlier document.
    strip = static_cast<ComicStripEditor*>(findEditor(ctx, EditorType::ComicStrip));
    EXPECT_EQ(strip->bubbleSlotCount(), kMaxComicBubbles + 1);
    // One thrown away leaves room for the next.
    strip->deleteBubble();
    // The deleted bubble was the last slot, so that number comes back. It also shows that the
    // limit counts bubbles in use, not drops made.
    EXPECT_EQ(strip->addBubble(0, panelMiddle(0), BubbleType::Thought), kMaxComicBubbles);
    EXPECT_EQ(desk.system.beeps, 1);
}
