// The folded sheet as a child meets it: the holder and its slots fitted to
// the screen, the boxes and handles of the pages in view and no others, the
// page buttons moving through the views, the first press on a picture box
// that only selects it, the placeholder text cleared by a click, and the
// selection moving to a picture in view when its item goes out of view.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "editor/left_panel.h"
#include "editor/picture_menu.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "page_items/page_widgets.h"
#include "painting/webcam_dialog.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Most tests start a sheet, send events straight to its widgets, run motions by calling the timer
// ticks, and then read geometry, pixels, the undo store or the page marks. The sheet pointer is
// only borrowed from the context and is null until start has run.
class LeafletEditorTest : public EditorFixture {
protected:
    LeafletEditor* sheet = nullptr;

    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    void start(int kind, int choice = 0)
    {
        // The choice is written before the document starts, because it picks between folds of one
        // kind: kindLeaflet with 0 gives the large leaflet and with 1 the small one.
        ctx.program.layoutChoiceIndex = static_cast<qint16>(choice);
        startNewDocument(ctx, kind);
        // The editor is looked up again at each start, so a test that starts several sheets must
        // fetch its boxes and handles after the start they belong to.
        sheet = static_cast<LeafletEditor*>(findEditor(ctx, EditorType::Leaflet));
        // An ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(sheet, nullptr);
        QApplication::setActiveWindow(sheet);
    }
    void click(QWidget* w, QPoint p = QPoint(5, 5))
    {
        // The press lists the left button among those held and the release lists none, as Qt
        // reports a real click. The events go straight to the widget, so nothing lying over it can
        // take them.
        sendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    // A page button's press and release, and the motion it starts run to its end.
    void turn(PictureImage* button)
    {
        // The click starts the motion and the loop then calls both ticks, since the helper does
        // not know whether a page or the flap is moving. The tick that does not belong to the
        // motion leaves it alone. The limit of 400 ends the loop if a motion never stops, and the
        // ASSERT below then reports it.
        click(button);
        for (int tick = 0; tick < 400 && sheet->moving(); ++tick) {
            sheet->pageTurnTimerTick();
            sheet->flapTimerTick();
        }
        ASSERT_FALSE(sheet->moving());
    }
    void stroke(QWidget* w)
    {
        sendMouse(w, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
        // A move has no button of its own, so NoButton is passed as the cause and the left button
        // as the one held; without the second it would not count as a drag.
        sendMouse(w, QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, QPoint(90, 70), Qt::LeftButton, Qt::NoButton);
    }
    // The indexes of the visible members of items.
    template <class Item>
    static QVector<int> visible(const QVector<Item*>& items)
    {
        // isHidden is asked rather than isVisible, because isVisible is false for every child of a
        // window that has not been shown, and several tests never show the sheet.
        QVector<int> shown;
        for (int i = 0; i < items.size(); ++i)
            if (!items[i]->isHidden())
                shown << i;
        return shown;
    }
    QVector<int> visibleFrames(const QVector<BorderFrame*>& frames) const { return visible(frames); }
    QVector<int> visibleSlots() const { return visible(sheet->pageSlots); }
    // The page buttons that show, by their names.
    QStringList buttonsShown() const
    {
        // The names come in the fixed order previous, next, flap open, flap close, so expected
        // lists must be written in that order too.
        QStringList shown;
        for (PictureImage* b : {sheet->previousButton, sheet->nextButton, sheet->flapOpenButton, sheet->flapCloseButton})
            if (!b->isHidden())
                shown << b->objectName();
        return shown;
    }
    // The stored image can be larger than the box, so only the part of the box's size, from the
    // top left corner, is taken.
    static QImage shown(PictureBox* box) { return box->image().copy(QRect(QPoint(), box->size())); }
};

}  // namespace

TEST_F(LeafletEditorTest, ABookletsHolderSlotsAndBoxesStandWhereTheFoldPutsThem)
{
    start(kindBooklet);
    EXPECT_EQ(sheet->state.leafletStyle, QStringLiteral("4p"));
    // 785 x 664 at 155.5 (its half pixel rounded to even), kept 60 down.
    EXPECT_EQ(sheet->paperRect(), QRectF(155.5, 60, 785, 664));
    EXPECT_EQ(sheet->paper->geometry(), QRect(156, 60, 785, 664));
    // The scale is the holder's height over 178 page millimetres, about 3.73 pixels a millimetre;
    // the limits and sizes in later tests are worked out from it.
    EXPECT_FLOAT_EQ(ctx.page.pageScale, 664.0f / 178);
    EXPECT_TRUE(sheet->paperShadow->isHidden());
    EXPECT_EQ(sheet->pageSlots[0]->geometry(), QRect(1, 1, 391, 553));
    EXPECT_EQ(sheet->pageSlots[1]->geometry(), QRect(393, 1, 391, 553));
    // A frame stands one pixel outside its slot on each side: slot 1 begins at 393 and is 391
    // wide, so its frame begins at 392 and is 393 wide, and 553 high becomes 555.
    EXPECT_EQ(sheet->slotFrames[1]->geometry(), QRect(392, 0, 393, 555));
    EXPECT_EQ(sheet->pictureBoxCount(), 4);
    EXPECT_EQ(sheet->textBoxCount(), 8);
    EXPECT_EQ(sheet->richTextBoxCount(), 0);
    EXPECT_EQ(sheet->handleCount(), 8);
    // The box is 37 pixels in from its slot, which is 10 mm at 3.73: 393 + 37 = 430 on the right.
    // The same inset on the left slot gives 1 + 37 = 38 for picture box 1.
    EXPECT_EQ(sheet->pictureBoxes[0]->geometry(), QRect(430, 168, 317, 180));
    // The picture above ends at 168 + 180 = 348 and this text begins at 368, which leaves 20
    // pixels for the handle of 16 between them.
    EXPECT_EQ(sheet->textBoxes[4]->geometry(), QRect(430, 368, 317, 149));
    EXPECT_EQ(sheet->pictureBoxes[1]->geometry(), QRect(38, 168, 317, 180));
    EXPECT_EQ(sheet->textBoxes[0]->toPlainText(), QStringLiteral("Abc"));
    // The handles: centred on their picture box, 16 pixels square.
    EXPECT_EQ(sheet->handles[0]->size(), QSize(16, 16));
    const LeafletStyleLayout& fold = leafletStyleLayout(LeafletStyle::Booklet);
    // The expected place is worked out from the fold's own layout and the same fit, so this checks
    // that the editor applies the layout, not the numbers in it.
    for (int i : {0, 4})
        EXPECT_EQ(sheet->handles[i]->geometry(), leafletHandleRect(fold, fold.handles[i], sheet->holderFit())) << i;
    // The next button on the bottom right corner of the cover's frame.
    EXPECT_EQ(sheet->nextButton->geometry(),
              QRect(785 - LeafletEditor::kPageButtonWidth, 555 - LeafletEditor::kPageButtonHeight,
                    LeafletEditor::kPageButtonWidth, LeafletEditor::kPageButtonHeight));
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString() << ": the booklet is ready";
}

TEST_F(LeafletEditorTest, TheButtonsMoveThroughTheViewsShowingOnlyTheirPagesItems)
{
    struct View {
        int view;
        QVector<int> pageSlots, pictures, texts, handles;
        QStringList buttons;
    };
    // On a booklet, page p owns picture box p and the text boxes and handles p and p + 4, so page
    // 0 has texts 0 and 4. The cover lies in the right slot, number 1, and the back page in the
    // left slot, number 0.
    const View front{0, {1}, {0}, {0, 4}, {0, 4}, {"nextBut"}};
    // The spread shows pages 1 and 2 together, which gives texts and handles 1, 2, 5 and 6.
    const View opened{1, {0, 1}, {1, 2}, {1, 2, 5, 6}, {1, 2, 5, 6}, {"prevBut", "nextBut"}};
    const View back{3, {0}, {3}, {3, 7}, {3, 7}, {"prevBut"}};
    auto check = [&](const View& v, const char* step) {
        // The trace adds the step's name to every failure in the lambda; without it the same lines
        // would be reported for each step alike.
        SCOPED_TRACE(step);
        EXPECT_EQ(sheet->currentView(), v.view);
        EXPECT_EQ(visibleSlots(), v.pageSlots);
        EXPECT_EQ(visibleFrames(sheet->slotFrames), v.pageSlots);
        EXPECT_EQ(visible(sheet->pictureBoxes), v.pictures);
        EXPECT_EQ(visible(sheet->textBoxes), v.texts);
        EXPECT_EQ(visible(sheet->handles), v.handles);
        EXPECT_EQ(visibleFrames(sheet->pictureFrames), v.pictures) << "the frames follow their boxes";
        EXPECT_EQ(visibleFrames(sheet->textFrames), v.texts);
        EXPECT_EQ(buttonsShown(), v.buttons);
    };
    start(kindBooklet);
    sheet->show();
    check(front, "a new booklet shows its cover");
    turn(sheet->nextButton);
    check(opened, "next from the cover");
    turn(sheet->nextButton);
    check(back, "next from the spread");
    turn(sheet->previousButton);
    check(opened, "back from the back");
    turn(sheet->previousButton);
    check(front, "back from the spread");
    // A view that is not one leaves the screen as it was.
    sheet->showLeafletPage(2);
    // The view number is taken even so: currentView answers 2 while the slots, boxes and buttons
    // are still those of the front.
    check(View{2, front.pageSlots, front.pictures, front.texts, front.handles, front.buttons}, "view 2");

    // The large leaflet opens its flap from the spread, and closes it again.
    start(kindLeaflet, 0);
    // Six pages with two rich texts each make 12, and here page p owns the boxes p and p + 6.
    EXPECT_EQ(sheet->richTextBoxCount(), 12);
    turn(sheet->nextButton);
    EXPECT_EQ(buttonsShown(), (QStringList{"prevBut", "nextBut", "flapOpenBut"}));
    turn(sheet->flapOpenButton);
    EXPECT_EQ(sheet->currentView(), 4);
    EXPECT_EQ(visibleSlots(), (QVector<int>{0, 1, 2}));
    EXPECT_EQ(visible(sheet->pictureBoxes), (QVector<int>{1, 4, 5}));
    // With the flap open pages 1, 4 and 5 lie in view, so the rich texts are 1, 4 and 5 and, six
    // further on, 7, 10 and 11.
    EXPECT_EQ(visible(sheet->richTextBoxes), (QVector<int>{1, 4, 5, 7, 10, 11}));
    // While the flap is open it can only be closed again; previous and next come back with the
    // spread.
    EXPECT_EQ(buttonsShown(), QStringList{"flapCloseBut"});
    turn(sheet->flapCloseButton);
    EXPECT_EQ(sheet->currentView(), 1);
    EXPECT_EQ(visible(sheet->pictureBoxes), (QVector<int>{1, 2}));
}

TEST_F(LeafletEditorTest, APictureBoxsFirstPressOnlySelectsItAndTheNextPaints)
{
    start(kindBooklet);
    turn(sheet->nextButton);
    PictureBox* picture = sheet->pictureBoxes[2];
    ASSERT_FALSE(picture->isHidden());
    // Text box 1, on the page beside it, is current.
    QFocusEvent focus(QEvent::FocusIn);
    // The focus event is sent by hand, so the result does not hang on the window system giving
    // focus. With a text box current, the stroke that follows has to change the current object,
    // which is the case under test.
    QCoreApplication::sendEvent(sheet->textBoxes[1], &focus);
    ASSERT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    ctx.program.ignoreMouseUntilDown = true;
    stroke(picture);
    EXPECT_TRUE(isBlank(shown(picture))) << "the first press paints nothing, nor its drag";
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 2);
    // The selecting press records this step before anything is painted. It is the state that the
    // undo at the end of the test goes back to.
    ASSERT_EQ(ctx.undo.currentStep, 1) << "the store sized for the box, and one step of the picture as it was";
    const UndoStep* step = ctx.undo.find(1);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->kind, UndoKind::Picture);
    EXPECT_EQ(step->objectIndex, 2);
    EXPECT_FALSE(sheet->editTargetFrame->isHidden());

    stroke(picture);
    EXPECT_FALSE(isBlank(shown(picture))) << "the next press paints";
    // The picture is already current, so this stroke's press records nothing and only the release
    // adds a step, from 1 to 2.
    EXPECT_EQ(ctx.undo.currentStep, 2) << "its release records a step";
    undoOnWindow(ctx, *sheet);
    EXPECT_TRUE(isBlank(shown(picture)));
}

TEST_F(LeafletEditorTest, AClickClearsOnlyTheExactPlaceholderAndTypingRecordsTextSteps)
{
    start(kindBooklet);
    sheet->show();
    TextItem* upper = sheet->textBoxes[0];
    TextItem* lower = sheet->textBoxes[4];
    // This differs from the placeholder "Abc" only in its first letter's case, so it would be
    // cleared too if the comparison ignored case.
    lower->setPlainText(QStringLiteral("abc"));
    // A text box scrolls, and in Qt the mouse events of such a widget arrive at its viewport, so
    // the click is sent there and not to the box.
    click(upper->viewport());
    EXPECT_EQ(upper->toPlainText(), QString());
    click(lower->viewport());
    EXPECT_EQ(lower->toPlainText(), QStringLiteral("abc"));

    // Focus makes a box current with a step of its text; each key released records another.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(upper, &focus);
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    EXPECT_EQ(ctx.page.currentIndex, 0);
    // Both counts are read after the focus event, whose own step must not be taken for one of the
    // key's.
    const std::int32_t before = ctx.undo.currentStep;
    const int changes = ctx.program.changeCount;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
    // The press puts the letter in and the release records the step, so a key test has to send
    // both.
    QCoreApplication::sendEvent(upper, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
    QCoreApplication::sendEvent(upper, &up);
    EXPECT_EQ(upper->toPlainText(), QStringLiteral("h"));
    EXPECT_EQ(ctx.undo.currentStep, before + 1);
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep)->kind, UndoKind::Text);
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep)->text, QStringLiteral("h"));
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
}

TEST_F(LeafletEditorTest, AViewChangeMovesTheSelectionToAPictureInView)
{
    start(kindBooklet);
    // On the back, text box 3 is current; going back to the spread and the cover hides it.
    turn(sheet->nextButton);
    turn(sheet->nextButton);
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(sheet->textBoxes[3], &focus);
    ASSERT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    ASSERT_EQ(ctx.page.currentIndex, 3);
    // As an open of a saved sheet ends: everything hidden, then the cover.
    sheet->hideLeafletObjects();
    // Showing the cover has to pick a new current object, since text box 3 was hidden while it was
    // still current.
    sheet->showLeafletPage(0);
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 0) << "the only picture box in view";
    // QRect::adjusted moves the edges, so the frame is 5 pixels larger each way: a box of 317 by
    // 180 at (430, 168) gets a frame of 322 by 185 at (428, 166).
    EXPECT_EQ(sheet->editTargetFrame->geometry(), sheet->pictureBoxes[0]->geometry().adjusted(-2, -2, 3, 3));

    // A picture gone out of view gives way to the last picture box in view.
    turn(sheet->nextButton);
    // Pictures 1 and 2 are both in view on the spread, and the higher index wins.
    EXPECT_EQ(ctx.page.currentIndex, 2) << "the last picture box in view";
    turn(sheet->nextButton);
    EXPECT_EQ(ctx.page.currentIndex, 3);
    ctx.page.currentKind = ObjectKind::BorderTile;
    turn(sheet->previousButton);
    // The kind was set by hand just before the turn. A tile is not one of the pages' items, so a
    // change of view must not swap it for a picture.
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::BorderTile) << "the border tile stays current";
}

TEST_F(LeafletEditorTest, TheOpenedBookletAndTheCardsFrontLookRight)
{
    start(kindBooklet);
    sheet->show();
    turn(sheet->nextButton);
    const QImage opened = screenshot(*sheet, QStringLiteral("leaflet_booklet_opened"));
    // The screenshot is of the whole window while slots and handles are placed within the holder,
    // so the holder's position is added to each point read.
    const QPoint holder = sheet->paper->pos();
    // Both pages of the spread are white inside their black frames, the holder grey round them.
    for (int slot : {0, 1}) {
        const QRect frame = sheet->slotFrames[slot]->geometry().translated(holder);
        EXPECT_EQ(opened.pixel(frame.topLeft()), qRgb(0, 0, 0)) << slot;
        // Three pixels in is past the frame's one-pixel line and still clear of the boxes, so it
        // reads the bare page.
        EXPECT_EQ(opened.pixel(frame.topLeft() + QPoint(3, 3)), qRgb(255, 255, 255)) << slot;
    }
    // The slot frames end at 555 and the holder at 664, so 620 lies on the holder below both
    // pages.
    EXPECT_EQ(opened.pixel(holder + QPoint(400, 620)), qRgb(192, 192, 192)) << "below the pages";
    // A handle of the spread shows in its colour.
    EXPECT_EQ(opened.pixel(sheet->handles[1]->geometry().center() + holder), DragHandle::kColour.rgb());

    start(kindCard);
    EXPECT_EQ(sheet->textBoxes[1]->geometry(), QRect(94, 94, 205, 173));
    sheet->show();
    // A tile painted yellow with a red ball, stamped round the cover by a press on it.
    {
        // The block ends the painter's life before the tile is updated and stamped; a QPainter
        // must be finished with an image before others use it.
        QImage& tile = sheet->borderTile->image();
        tile.fill(Qt::yellow);
        QPainter painter(&tile);
        painter.setBrush(Qt::red);
        painter.setPen(Qt::NoPen);
        // The ball reaches from a fifth to four fifths of the tile, which leaves the corners
        // yellow for the pixel read below.
        painter.drawEllipse(QRectF(tile.width() * 0.2, tile.height() * 0.2, tile.width() * 0.6, tile.height() * 0.6));
    }
    sheet->borderTile->update();
    PictureBox* cover = sheet->pageSlots[1];
    // The press goes to the slot itself, near its bottom edge, since it is a press on the cover
    // and not one on the tile that stamps the border.
    click(cover, QPoint(cover->width() / 2, cover->height() - 10));
    const QImage front = screenshot(*sheet, QStringLiteral("leaflet_card_front"));
    EXPECT_EQ(visibleSlots(), QVector<int>{1});
    const QRect left = sheet->pageSlots[0]->geometry().translated(sheet->paper->pos());
    EXPECT_EQ(front.pixel(left.center()), qRgb(192, 192, 192)) << "the inside is out of view";
    // The band's first tile, yellow at its corner, and the white edge outside it.
    const QPoint coverAt = cover->mapTo(sheet, QPoint());
    // Two pixels past the edge is just inside the first tile, and three pixels short of it, read
    // next, is still outside the band.
    EXPECT_EQ(front.pixel(coverAt + QPoint(ctx.page.borderEdgeWidth + 2, ctx.page.borderEdgeHeight + 2)),
              qRgb(255, 255, 0));
    EXPECT_EQ(front.pixel(coverAt + QPoint(ctx.page.borderEdgeWidth - 3, ctx.page.borderEdgeHeight - 3)),
              qRgb(255, 255, 255));
}

TEST_F(LeafletEditorTest, EveryPageStartsOutOfDateAndTypingMarksOnlyItsPage)
{
    start(kindBooklet);
    ASSERT_TRUE(sheet->pageMarks().has_value());
    ASSERT_EQ(sheet->pageCount(), 4);
    for (int page = 0; page < 4; ++page) {
        EXPECT_TRUE(sheet->pageMarks()->isMarked(page)) << page;
        EXPECT_EQ(sheet->pagePicture(page).size(), sheet->pageSlots[0]->size()) << "a slot's size";
    }
    // Refreshing redraws the marked pages and clears their marks, so the tests call it just before
    // an action to see only what that action marks.
    sheet->refreshChangedPages();
    EXPECT_FALSE(sheet->pageMarks()->anyMarked());
    // The outline every drawn page gets.
    EXPECT_EQ(sheet->pagePicture(3).pixel(0, 0), qRgb(0, 0, 0));

    // Lower text box 5 belongs to page 1, upper text box 2 to page 2.
    const struct {
        // Upper boxes carry their page's number and lower ones that number plus 4, so box 5
        // belongs to page 5 - 4 = 1 and box 2 to page 2.
        int box;
        int page;
    } cases[] = {{5, 1}, {2, 2}};
    for (const auto& c : cases) {
        // Without this the mark left by the first case would still stand in the second and fail
        // its check of page 1.
        sheet->refreshChangedPages();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QCoreApplication::sendEvent(sheet->textBoxes[c.box], &key);
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(sheet->pageMarks()->isMarked(page), page == c.page) << "text box " << c.box << ", page " << page;
    }
}

TEST_F(LeafletEditorTest, APastedPictureAndItsUndoReachThePagePicture)
{
    start(kindBooklet);
    turn(sheet->nextButton);
    PictureBox* picture = sheet->pictureBoxes[2];
    click(picture);  // the first press only selects it
    // Only a picture that is already current opens the menu on a right press, so the selection is
    // made sure of first.
    ASSERT_EQ(ctx.page.currentIndex, 2);
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    desk.system.clipboard = red;
    // With the paint tools showing, a right press on the current picture opens the menu.
    sheet->leftPanel->switchToPaintTools();
    sendMouse(picture, QEvent::MouseButtonPress, {30, 40}, Qt::RightButton, Qt::RightButton);
    sendMouse(picture, QEvent::MouseButtonRelease, {30, 40}, Qt::RightButton, Qt::NoButton);
    ASSERT_TRUE(sheet->pictureMenuShowing());
    sheet->refreshChangedPages();
    // The middle of the picture box as the page picture holds it.
    const QPoint middle(nearestInt(10 * sheet->holderFit().pageScale) + picture->width() / 2,
                        picture->y() + picture->height() / 2);
    // The point is given within the page and not the holder: 10 mm of inset, 37 pixels, plus half
    // the box's width. White here, before the paste, shows that the red found later is new.
    ASSERT_EQ(sheet->pagePicture(2).pixel(middle), qRgb(255, 255, 255));

    QTest::mouseClick(sheet->pictureMenu->labels[PictureMenu::Paste], Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(picture->visiblePart().pixel(picture->width() / 2, picture->height() / 2), qRgb(255, 0, 0));
    // This is asked before the caption is set below, so the mark can only come from the paste.
    EXPECT_TRUE(sheet->pageMarks()->isMarked(2)) << "a pasted picture marks its page";
    sheet->textBoxes[2]->setPlainText(QStringLiteral("A red kite"));
    sheet->refreshChangedPages();
    EXPECT_EQ(sheet->pagePicture(2).pixel(middle), qRgb(255, 0, 0));
    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    sheet->pagePicture(2).save(QStringLiteral(QUILLA_SCREENSHOTS "/leaflet_booklet_page_2_stored.png"));

    sheet->undo();
    ASSERT_EQ(picture->visiblePart().pixel(picture->width() / 2, picture->height() / 2), qRgb(255, 255, 255));
    // The page picture is a stored copy that does not follow the box by itself. It is refreshed
    // after the undo and again after the redo before it is read.
    sheet->refreshChangedPages();
    EXPECT_EQ(sheet->pagePicture(2).pixel(middle), qRgb(255, 255, 255)) << "the undo reaches the page picture";

    sheet->redo();
    sheet->refreshChangedPages();
    EXPECT_EQ(sheet->pagePicture(2).pixel(middle), qRgb(255, 0, 0)) << "and so does the redo";
}

TEST_F(LeafletEditorTest, ABookletHandleDragResizesTheBoxesAboveAndBelowWithinItsLimits)
{
    start(kindBooklet);
    // Handle 4 of the cover lies between picture box 0 above and text box 4 below.
    DragHandle* handle = sheet->handles[4];
    PictureBox* above = sheet->pictureBoxes[0];
    TextItem* below = sheet->textBoxes[4];
    ASSERT_FALSE(handle->isHidden());
    // All later checks measure from these places, so they are taken before the first press.
    const QRect handleAt = handle->geometry(), aboveAt = above->geometry(), belowAt = below->geometry();
    sheet->refreshChangedPages();

    sendMouse(handle, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::Handle);
    EXPECT_EQ(ctx.page.currentIndex, 4);
    EXPECT_TRUE(sheet->pageMarks()->isMarked(0)) << "a handle's press marks its page";
    // The position is within the handle: pressed at 8 and moved to 28, it goes down 20 pixels. The
    // release repeats 28 although the handle has moved by then, and the checks below show that it
    // adds nothing.
    sendMouse(handle, QEvent::MouseMove, {8, 28}, Qt::NoButton, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseButtonRelease, {8, 28}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(handle->y(), handleAt.y() + 20);
    // The picture's bottom and the text's top move together: 20 pixels make a picture of 180 high
    // 200, and a text of 149 high 129.
    EXPECT_EQ(above->geometry(), aboveAt.adjusted(0, 0, 0, 20)) << "the picture above grows down";
    EXPECT_EQ(below->geometry(), belowAt.adjusted(0, 20, 0, 0)) << "the text below keeps its bottom";

    // A press on the current handle adds no step but marks its page again.
    sheet->refreshChangedPages();
    const std::int32_t steps = ctx.undo.currentStep;
    sendMouse(handle, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
    // The handle is still the current object, so the drag goes on from the step already recorded;
    // the mark is needed all the same because the page is about to change.
    EXPECT_EQ(ctx.undo.currentStep, steps);
    EXPECT_TRUE(sheet->pageMarks()->isMarked(0));
    EXPECT_FALSE(sheet->pageMarks()->isMarked(1));

    // Dragged far down or far up, its centre stops at its limits, 80 and 120 mm.
    const double scale = sheet->holderFit().pageScale;
    // The handle is 16 pixels high, so y + 8 is its centre. At 3.73 pixels a millimetre the lower
    // limit of 120 mm is about 447 and the upper one of 80 mm about 298.
    sendMouse(handle, QEvent::MouseMove, {8, 2000}, Qt::NoButton, Qt::LeftButton);
    EXPECT_LE(handle->y() + 8, 120 * scale);
    EXPECT_GT(handle->y() + 8, 120 * scale - 2);
    // QRect::bottom gives the last row inside, y + height - 1, so 1 is added to compare it with y
    // + height.
    EXPECT_EQ(above->y() + above->height(), aboveAt.bottom() + 1 + (handle->y() - handleAt.y()));
    EXPECT_EQ(below->y(), belowAt.y() + (handle->y() - handleAt.y()));
    // The drag is still held from the press above, so this one move carries the handle from its
    // lower limit to its upper one.
    sendMouse(handle, QEvent::MouseMove, {8, -2000}, Qt::NoButton, Qt::LeftButton);
    EXPECT_GE(handle->y() + 8, 80 * scale - 1);
    EXPECT_LT(handle->y() + 8, 80 * scale + 1);
    sendMouse(handle, QEvent::MouseButtonRelease, {8, 8}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(below->y() + below->height(), belowAt.bottom() + 1) << "the text below still ends where it did";
}

TEST_F(LeafletEditorTest, ALargeLeafletsRichTextAndHandlesMarkTheirPages)
{
    start(kindLeaflet, 0);
    ASSERT_EQ(sheet->style(), LeafletStyle::LargeLeaflet);
    ASSERT_EQ(sheet->pageCount(), 6);
    // Rich-text box 9 is the lower text of page 3; handle 6 lies under page 0's picture.
    sheet->refreshChangedPages();
    // The text goes in without any key event, so the mark has to come from the document's change
    // itself. Box 9 is 9 - 6 = 3, the page expected.
    sheet->richTextBoxes[9]->insertPlainText(QStringLiteral("sea"));
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(sheet->pageMarks()->isMarked(page), page == 3) << page;

    // Page 3's mark is cleared first; left standing, it would fail the second loop, which expects
    // page 0 alone.
    sheet->refreshChangedPages();
    sendMouse(sheet->handles[6], QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(sheet->handles[6], QEvent::MouseButtonRelease, {8, 8}, Qt::LeftButton, Qt::NoButton);
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(sheet->pageMarks()->isMarked(page), page == 0) << page;
}

TEST_F(LeafletEditorTest, OnlyTheLargeLeafletWritesOnTheRichTextRowWithItsOwnColours)
{
    // The plain texts of the other folds take their font from the font button.
    const struct {
        // The large leaflet comes last on purpose: the checks after the loop use its toolbar and
        // colours, which the other folds do not have.
        int kind;
        int choice;
        bool row;
    } folds[] = {{kindBooklet, 0, false}, {kindCard, 0, false}, {kindLeaflet, 1, false}, {kindLeaflet, 0, true}};
    for (const auto& f : folds) {
        start(f.kind, f.choice);
        SCOPED_TRACE(sheet->state.leafletStyle.toStdString());
        // The font button and the rich-text row stand in for each other: where there is a row the
        // button is hidden, and where there is none it shows.
        EXPECT_EQ(sheet->fontButton->isHidden(), f.row);
        EXPECT_EQ(sheet->richTextToolbar != nullptr, f.row);
        // Every handle has its line, shown with the handle in view and hidden with the ones out of view.
        ASSERT_EQ(sheet->handleLines.size(), sheet->handles.size());
        for (int i = 0; i < sheet->handles.size(); ++i)
            EXPECT_EQ(sheet->handleLines[i]->isHidden(), sheet->handles[i]->isHidden()) << i;
    }
    ASSERT_TRUE(sheet->richTextToolbar->isHidden()) << "the row waits for a rich-text press";
    // Twenty swatches in five columns of four, 30 pixels apart.
    const struct {
        // Swatch n stands at 6 + 30 * (n % 5) across and 6 + 30 * (n / 5) down: 19 is column 4 of
        // row 3, which gives 126 and 96.
        int swatch;
        QRect place;
        QColor colour;
    } swatches[] = {{0, {6, 6, 21, 21}, QColor(0xFF, 0, 0)},
                    {3, {96, 6, 21, 21}, QColor(0, 0xC0, 0)},
                    {12, {66, 66, 21, 21}, QColor(0x80, 0x80, 0x80)},
                    {19, {126, 96, 21, 21}, QColor(0x80, 0, 0x80)}};
    // The last swatch ends at 126 + 21 = 147 across and 96 + 21 = 117 down, so the panel goes on 8
    // pixels past it both ways.
    EXPECT_EQ(sheet->colourDropDown->size(), QSize(155, 125));
    for (const auto& s : swatches) {
        auto* swatch = sheet->colourDropDown->findChild<QWidget*>(QStringLiteral("colSwatch%1").arg(s.swatch));
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->geometry(), s.place) << s.swatch;
        EXPECT_EQ(sheet->colourDropDown->colours()[static_cast<size_t>(s.swatch)], s.colour) << s.swatch;
    }
}

TEST_F(LeafletEditorTest, ARichTextPressShowsTheRowAndStartsTheBoxsOwnSteps)
{
    start(kindLeaflet, 0);
    sheet->show();
    RichTextItem* upper = sheet->richTextBoxes[0];
    ASSERT_FALSE(upper->isHidden());
    // The placeholder's letters stand 7 mm high on the page.
    QTextCursor first(upper->document());
    // At position 1 the cursor reports the format of the character before it, the placeholder's
    // first letter.
    first.setPosition(1);
    // Millimetres times the scale give pixels, and 72 / 96 turns those into points: at 4 pixels a
    // millimetre, 7 mm is 28 pixels or 21 points.
    EXPECT_NEAR(first.charFormat().font().pointSizeF(), 7 * sheet->holderFit().pageScale * 72.0 / 96.0, 0.01);
    click(upper->viewport());
    EXPECT_EQ(upper->toPlainText(), QString()) << "the placeholder goes";
    EXPECT_FALSE(sheet->richTextToolbar->isHidden());
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::RichTextBox);
    EXPECT_EQ(ctx.page.currentIndex, 0);
    EXPECT_EQ(ctx.undo.undoSize(), 50);
    // The step holds the box already emptied of its placeholder, so the undo further down gives an
    // empty text and not "Abc".
    EXPECT_EQ(ctx.undo.currentStep, 1);
    click(upper->viewport());
    EXPECT_EQ(ctx.undo.currentStep, 1) << "a press on the current box records nothing";

    const int changes = ctx.program.changeCount;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QCoreApplication::sendEvent(upper, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QCoreApplication::sendEvent(upper, &up);
    // One key adds one step and one change; the step is recorded when the key is released.
    EXPECT_EQ(ctx.undo.currentStep, 2);
    EXPECT_EQ(ctx.undo.find(2)->kind, UndoKind::RichText);
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
    undoOnWindow(ctx, *sheet);
    EXPECT_EQ(upper->toPlainText(), QString());

    // A press on a picture box, or on the window round the page, puts the row away.
    click(sheet->pictureBoxes[0]);
    EXPECT_TRUE(sheet->richTextToolbar->isHidden());
    click(upper->viewport());
    ASSERT_FALSE(sheet->richTextToolbar->isHidden());
    // Five pixels from the window's right edge, halfway down, is on the window itself and beside
    // the page.
    click(sheet, QPoint(sheet->width() - 5, sheet->height() / 2));
    EXPECT_TRUE(sheet->richTextToolbar->isHidden());
}

TEST_F(LeafletEditorTest, TheCardsTileBordersItsCoverInTheFrontViewOnly)
{
    start(kindCard);
    // The border in page millimetres at 3.7303371 pixels a millimetre: tiles of 15, edges of 7.5 and 6.5.
    EXPECT_EQ(ctx.page.borderMode, 1);
    // The fractions are dropped, not rounded: 15 * 3.73 is 55.96 and becomes 55, 7.5 * 3.73 is
    // 27.98 and becomes 27, and 6.5 * 3.73 is 24.2 and becomes 24.
    EXPECT_EQ(ctx.page.borderTileWidth, 55);
    EXPECT_EQ(ctx.page.borderTileHeight, 55);
    EXPECT_EQ(ctx.page.borderEdgeWidth, 27);
    EXPECT_EQ(ctx.page.borderEdgeHeight, 24);
    PictureBox* cover = sheet->pageSlots[1];
    PictureBox* tile = sheet->borderTile;
    EXPECT_FALSE(tile->isHidden()) << "the tile's editor shows with the cover";
    // Five pixels past both edges is well inside the first tile of 55, so inBand reads the tile
    // and not the white edge.
    const QPoint inBand(27 + 5, 24 + 5), inside(cover->width() / 2, cover->height() / 2);
    // Filling the tile changes only the tile's image. The cover keeps its old border until a left
    // press on it or the return of the front view stamps the tile again.
    auto paintTile = [&](QColor colour) { tile->image().fill(colour); };

    paintTile(Qt::red);
    sendMouse(cover, QEvent::MouseButtonPress, inside, Qt::RightButton, Qt::RightButton);
    EXPECT_NE(cover->image().pixelColor(inBand), QColor(Qt::red)) << "a right press leaves the border";
    click(cover, inside);
    EXPECT_EQ(cover->image().pixelColor(inBand), QColor(Qt::red)) << "a left press stamps the tile round the cover";
    EXPECT_EQ(cover->image().pixelColor(inside), QColor(Qt::white));
    EXPECT_EQ(cover->image().pixelColor(QPoint(2, 2)), QColor(Qt::white)) << "the edge outside the band";

    turn(sheet->nextButton);
    EXPECT_TRUE(tile->isHidden()) << "the editor goes with the cover";
    // Slot 1 holds the cover in the front view and page 2 on the spread, so the border has to be
    // taken off when the view changes.
    EXPECT_EQ(cover->image().pixelColor(inBand), QColor(Qt::white)) << "page 2's slot has no border";
    paintTile(Qt::blue);
    click(cover, inside);
    EXPECT_EQ(cover->image().pixelColor(inBand), QColor(Qt::white)) << "nor does a press give it one";
    turn(sheet->previousButton);
    EXPECT_FALSE(tile->isHidden());
    EXPECT_EQ(cover->image().pixelColor(inBand), QColor(Qt::blue)) << "the front view stamps the newest tile";

    // Painting the tile: its first press records the tile as it was and makes it current.
    tile->image().fill(Qt::white);
    // The tile must not be current yet, or the stroke's press would not record the tile as it was.
    ASSERT_NE(ctx.page.currentKind, ObjectKind::BorderTile);
    const std::int32_t before = ctx.undo.currentStep;
    stroke(tile);
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::BorderTile);
    EXPECT_FALSE(isBlank(tile->image()));
    // A picture box only gets selected by its first press, but the tile is selected and painted by
    // the same stroke, so one stroke makes two steps.
    EXPECT_EQ(ctx.undo.currentStep, before + 2) << "the tile before the stroke and after it";
    EXPECT_EQ(ctx.undo.find(ctx.undo.currentStep)->kind, UndoKind::BorderTile);
    EXPECT_EQ(sheet->particleSurface(-1), tile) << "particles fall in the current tile";
}

TEST_F(LeafletEditorTest, APhotoGoesIntoAPictureInViewWithAStepBeforeOrIntoTheCurrentTile)
{
    // The answer to the dialog is set up before any command can open it; each time the form comes
    // up its OK button is pressed, so the command can finish without a user.
    ctx.dialogs.handleAlways(QStringLiteral("webCamForm"),
                             [](QDialog& d) { static_cast<WebcamDialog&>(d).okButton->click(); });
    start(kindBooklet);
    // The text box of page 3 is current but out of view: the photo goes into page 0's picture.
    ctx.page.currentKind = ObjectKind::TextBox;
    // The fields are written directly instead of through a focus event, which would record a step;
    // the undo store must still be empty for the check that follows.
    ctx.page.currentIndex = 3;
    ASSERT_FALSE(ctx.undo.undoVisible());
    sheet->webcamCommand();
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    EXPECT_EQ(ctx.page.currentIndex, 0);
    PictureBox* picture = sheet->pictureBoxes[0];
    EXPECT_EQ(picture->importTag, QStringLiteral("webcampic"));
    EXPECT_FALSE(isBlank(shown(picture)));
    EXPECT_TRUE(sheet->pageMarks()->isMarked(0));
    EXPECT_EQ(sheet->particleSurface(0), picture);
    // Only one undo is needed, since the picture was recorded just before the photo went in.
    undoOnWindow(ctx, *sheet);
    EXPECT_TRUE(isBlank(shown(picture))) << "the picture as it was came first";

    start(kindCard);
    ctx.page.currentKind = ObjectKind::BorderTile;
    sheet->webcamCommand();
    EXPECT_FALSE(isBlank(sheet->borderTile->image()));
    // The photo goes to the current tile alone; the picture box in view, which took it in the
    // booklet, stays blank.
    EXPECT_TRUE(isBlank(shown(sheet->pictureBoxes[0])));
}

TEST_F(LeafletEditorTest, ATurnEmptiesUndoHidesTheSheetsItemsAndTurnsTheLeafOverThePageBeneath)
{
    start(kindBooklet);
    sheet->show();
    // With 15 degrees a tick, a turn through 180 takes 12 ticks, the number of frames counted
    // below.
    ctx.editor.pageTurnStep = 15;
    // Page 0's picture red and page 2's blue, so each page is known by its colour.
    sheet->pictureBoxes[0]->image().fill(Qt::red);
    // Filling the image directly leaves nothing in the undo store, so the step is recorded by
    // hand. It gives the turn something to empty.
    sheet->recordPictureStep(*sheet->pictureBoxes[0]);
    sheet->pictureBoxes[2]->image().fill(Qt::blue);
    sheet->recordPictureStep(*sheet->pictureBoxes[2]);
    ASSERT_TRUE(ctx.undo.undoVisible());
    // A plain click is used instead of turn, which would run the motion to its end; here the first
    // frame is read before any tick.
    click(sheet->nextButton);
    ASSERT_TRUE(sheet->moving());
    EXPECT_FALSE(ctx.undo.undoVisible()) << "a turn empties the undo store";
    EXPECT_TRUE(sheet->undoButton->isHidden());
    EXPECT_TRUE(buttonsShown().isEmpty());
    EXPECT_TRUE(visibleSlots().isEmpty());
    EXPECT_TRUE(visible(sheet->pictureBoxes).isEmpty());
    EXPECT_TRUE(visible(sheet->textBoxes).isEmpty());
    EXPECT_TRUE(visible(sheet->handles).isEmpty());
    EXPECT_TRUE(visibleFrames(sheet->slotFrames).isEmpty());

    // The first frame lies flat on the cover's slot; page 2 lies under it.
    const QRect picture0 = sheet->pictureBoxes[0]->geometry();
    EXPECT_EQ(sheet->lastFrame(), (LeafletTurnFrame{0, 0, true}));
    EXPECT_EQ(sheet->holderPicture().pixelColor(picture0.center()), QColor(Qt::red));
    QVector<LeafletTurnFrame> frames;
    // The last tick both lays the leaf flat and ends the motion, so its frame is still read inside
    // this pass, after moving has become false.
    while (sheet->moving()) {
        sheet->pageTurnTimerTick();
        frames << *sheet->lastFrame();
        if (frames.last().angle == 45) {
            // At 45 degrees the leaf's free edge has drawn in towards the fold. By a plain cosine
            // its 391 pixels shrink to about 276 and reach about 669, while the point read lies at
            // 742.
            EXPECT_EQ(sheet->holderPicture().pixelColor(picture0.right() - 4, picture0.center().y()), QColor(Qt::blue))
                << "the page beneath shows where the leaf has lifted";
        }
        if (frames.last().angle == 60)
            screenshot(*sheet, QStringLiteral("leaflet_booklet_mid_turn"));
    }
    ASSERT_EQ(frames.size(), 12);
    EXPECT_EQ(frames.first(), (LeafletTurnFrame{0, 15, true}));
    // The leaf changes its face on the way: the frames begin with page 0 on the right and end with
    // page 1, its other side, lying at 180 on the left.
    EXPECT_EQ(frames.last(), (LeafletTurnFrame{1, 180, false}));
    EXPECT_EQ(sheet->currentView(), 1);
    EXPECT_EQ(buttonsShown(), (QStringList{"prevBut", "nextBut"}));
    EXPECT_EQ(visibleSlots(), (QVector<int>{0, 1}));
    // The point is in the holder's bottom left corner, below the slots, where a leftover of the
    // motion's picture would show.
    EXPECT_EQ(sheet->holderPicture().pixelColor(2, sheet->paper->height() - 3), QColor(192, 192, 192))
        << "the holder is grey again";
}

TEST_F(LeafletEditorTest, TheFlapFoldsOpenOverTheMiddlePageAndShutsFromTheRight)
{
    start(kindLeaflet, 0);
    sheet->show();
    ctx.editor.pageTurnStep = 15;
    // The button that opens the flap shows only on the spread, so the sheet is turned there first.
    turn(sheet->nextButton);
    // Pages 2 and 5 are the two sides of the flap, so blue or green tells which side is up.
    sheet->pictureBoxes[2]->image().fill(Qt::blue);
    sheet->recordPictureStep(*sheet->pictureBoxes[2]);
    sheet->pictureBoxes[5]->image().fill(Qt::green);
    sheet->recordPictureStep(*sheet->pictureBoxes[5]);
    const QRect middle = sheet->pageSlots[1]->geometry(), right = sheet->pageSlots[2]->geometry();
    // Despite its name this is the height of the picture's middle, where a solid colour is sure to
    // be met.
    const int pictureTop = sheet->pictureBoxes[2]->geometry().center().y();

    click(sheet->flapOpenButton);
    ASSERT_TRUE(sheet->moving());
    // Opening runs the angle down from 180, folded over the middle slot, to 0, flat on the right
    // slot; closing runs it up from 0.
    EXPECT_EQ(sheet->lastFrame(), (LeafletTurnFrame{2, 180, false}));
    EXPECT_EQ(sheet->holderPicture().pixelColor(middle.center().x(), pictureTop), QColor(Qt::blue))
        << "the flap starts folded over the middle slot";
    for (int tick = 0; tick < 7; ++tick)
        sheet->flapTimerTick();
    // Seven ticks of 15 take the angle from 180 to 75. That is past the upright, so the frame
    // shows the flap's other side, page 5.
    ASSERT_EQ(sheet->lastFrame()->angle, 75);
    EXPECT_EQ(sheet->lastFrame()->page, 5);
    screenshot(*sheet, QStringLiteral("leaflet_flap_half_open"));
    while (sheet->moving())
        sheet->flapTimerTick();
    EXPECT_EQ(sheet->currentView(), 4);
    EXPECT_EQ(buttonsShown(), QStringList{"flapCloseBut"});

    click(sheet->flapCloseButton);
    EXPECT_EQ(sheet->lastFrame(), (LeafletTurnFrame{5, 0, true}));
    EXPECT_EQ(sheet->holderPicture().pixelColor(right.center().x(), pictureTop), QColor(Qt::green))
        << "the flap starts flat on the right slot";
    EXPECT_FALSE(ctx.undo.undoVisible());
    // The two motions have a tick each, and this rule is what lets the turn helper call both
    // without moving anything twice.
    sheet->pageTurnTimerTick();
    EXPECT_EQ(sheet->lastFrame()->angle, 0) << "the page turn's timer does not move the flap";
    while (sheet->moving())
        sheet->flapTimerTick();
    EXPECT_EQ(sheet->currentView(), 1);
}

TEST_F(LeafletEditorTest, ATurnsBackgroundHoldsOnlyThePagesLyingStillNotTheLastTurnsFrame)
{
    start(kindBooklet);
    // With 45 degrees a tick, two ticks bring the leaf from 180 through 135 to exactly 90, where
    // it stands on its edge and covers nothing.
    ctx.editor.pageTurnStep = 45;
    sheet->pictureBoxes[1]->image().fill(Qt::green);
    sheet->recordPictureStep(*sheet->pictureBoxes[1]);
    turn(sheet->nextButton);  // its last frame lays page 1 on the left
    click(sheet->previousButton);
    sheet->pageTurnTimerTick();
    sheet->pageTurnTimerTick();
    ASSERT_EQ(sheet->lastFrame(), (LeafletTurnFrame{1, 90, false})) << "page 1 stands on its edge";
    const QRect left = sheet->pictureBoxes[1]->geometry();
    // Green here would mean that the background was copied from the holder with the last turn's
    // final frame still on it.
    EXPECT_EQ(sheet->holderPicture().pixelColor(left.center()), QColor(192, 192, 192))
        << "nothing lies where page 1 lay before it lifted";
}

TEST_F(LeafletEditorTest, ThePageTurnsOnItsOwnTimer)
{
    start(kindBooklet);
    sheet->show();
    // At 45 degrees a tick the turn needs 4 ticks, about 100 ms. The wait allows 100 rounds of 10
    // ms, a full second, so a slow machine still passes, and no tick is called by hand.
    ctx.editor.pageTurnStep = 45;
    click(sheet->nextButton);
    ASSERT_TRUE(sheet->moving());
    // Four ticks of 25 ms; the event loop runs the timer.
    for (int wait = 0; wait < 100 && sheet->moving(); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(sheet->moving());
    EXPECT_EQ(sheet->currentView(), 1);
}

TEST_F(LeafletEditorTest, AHandlesLineShowsAndHidesWithItsHandleThroughDragsUndoAndTurns)
{
    // Every fold: on to the spread, the left page's lowest handle dragged
    // down, undone and redone with the toolbar's buttons, on to the back.
    const struct {
        // The spread's left page is page 1, so its lowest handle is 1 where each page has one
        // handle, 1 + 4 = 5 on the booklet and 1 + 6 = 7 on the large leaflet.
        int kind;
        int choice;
        int leftPagesLowestHandle;
        const char* name;
    } folds[] = {{kindBooklet, 0, 5, "booklet"},
                 {kindCard, 0, 1, "card"},
                 {kindLeaflet, 0, 7, "large_leaflet"},
                 {kindLeaflet, 1, 1, "small_leaflet"}};
    for (const auto& f : folds) {
        start(f.kind, f.choice);
        SCOPED_TRACE(f.name);
        sheet->show();
        // Each line goes with its handle, whatever shows or hides them.
        auto linesFollowHandles = [this](const char* when) {
            // An ASSERT is allowed here because the lambda returns nothing, but it leaves only the
            // lambda, so the later steps still run.
            ASSERT_EQ(sheet->handleLines.size(), sheet->handles.size());
            for (int i = 0; i < sheet->handles.size(); ++i)
                EXPECT_EQ(sheet->handleLines[i]->isHidden(), sheet->handles[i]->isHidden()) << when << ", handle " << i;
        };
        linesFollowHandles("front");
        turn(sheet->nextButton);
        linesFollowHandles("spread");
        DragHandle* handle = sheet->handles[f.leftPagesLowestHandle];
        ASSERT_FALSE(handle->isHidden());
        const int top = handle->y();
        sendMouse(handle, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, {8, 40}, Qt::NoButton, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseButtonRelease, {8, 40}, Qt::LeftButton, Qt::NoButton);
        // Only the direction is checked, as a fold's limit may stop the handle short of the 32
        // pixels. It must have moved, though, or the undo below would prove nothing.
        ASSERT_GT(handle->y(), top);
        ASSERT_FALSE(sheet->undoButton->isHidden());
        // The toolbar's own button is clicked, so the path from the button to the handle and its
        // line is tested too.
        click(sheet->undoButton);
        EXPECT_EQ(handle->y(), top);
        linesFollowHandles("undone");
        ASSERT_FALSE(sheet->redoButton->isHidden());
        click(sheet->redoButton);
        EXPECT_GT(handle->y(), top);
        linesFollowHandles("redone");
        turn(sheet->nextButton);
        linesFollowHandles("back");

        // No handle purple on the desk or over the back page but the
        // handles in view and their own lines.
        const QImage desk = screenshot(*sheet->paper, QStringLiteral("leaflet_handle_lines_%1").arg(f.name))
                                .convertToFormat(QImage::Format_RGB32);
        // The picture is of the holder alone, so the handles' and lines' geometry, placed within
        // the holder, matches its pixels without any shift.
        QRegion allowed;
        for (int i = 0; i < sheet->handles.size(); ++i)
            if (!sheet->handles[i]->isHidden())
                allowed += QRegion(sheet->handles[i]->geometry()) + QRegion(sheet->handleLines[i]->geometry());
        // Only pixels of exactly the handles' colour count, so a softened edge is not taken for a
        // stray line.
        int stray = 0;
        for (int y = 0; y < desk.height(); ++y)
            for (int x = 0; x < desk.width(); ++x)
                if (desk.pixelColor(x, y) == DragHandle::kColour && !allowed.contains(QPoint(x, y)))
                    ++stray;
        EXPECT_EQ(stray, 0);
        // The next round starts another sheet, so this one is taken off the screen first.
        sheet->hide();
    }
}

TEST_F(LeafletEditorTest, ALargeLeafletsTextKeepsTheBoxsFontAndAColourPickedWhileEmptyBelowARowClearOfThePage)
{
    start(kindLeaflet, 0);
    sheet->show();
    RichTextItem* upper = sheet->richTextBoxes[0];
    QTextCursor first(upper->document());
    first.setPosition(1);
    // The letter's format may name only part of a font; resolve fills the rest from the document's
    // default. It is read before the click, which removes the placeholder and its letters.
    const QFont boxFont = first.charFormat().font().resolve(upper->document()->defaultFont());
    click(upper->viewport());
    ASSERT_EQ(upper->toPlainText(), QString());
    RichTextToolbar* row = sheet->richTextToolbar;
    ASSERT_FALSE(row->isHidden());
    // The row stands between the title bar and the page, over none of it.
    const QRect rowPlace(row->mapTo(sheet, QPoint()), row->size());
    const QRect pagePlace(sheet->paper->mapTo(sheet, QPoint()), sheet->paper->size());
    EXPECT_GE(rowPlace.top(), sheet->titleBar->height());
    // QRect::bottom is the last row inside the row's rectangle, so it must lie at least one above
    // the page's top for the two to share no pixels.
    EXPECT_LE(rowPlace.bottom(), pagePlace.top() - 1) << "the row covers the page's top edge";
    const QRect filler(sheet->richTextToolbarFiller->mapTo(sheet, QPoint()), sheet->richTextToolbarFiller->size());
    EXPECT_FALSE(filler.intersects(pagePlace));

    // Red picked while the box is empty, then a click in it and typing.
    row->colourDropButton->click();
    ASSERT_FALSE(sheet->colourDropDown->isHidden());
    auto* red = sheet->colourDropDown->findChild<QToolButton*>(QStringLiteral("colSwatch0"));
    ASSERT_NE(red, nullptr);
    // The box is empty, so there is no letter to carry the colour; it has to be kept as the format
    // for the next typing.
    red->click();
    EXPECT_TRUE(sheet->colourDropDown->isHidden());
    // This second click comes between picking and typing because it could put the typing format
    // back to the box's own, and the colour must outlast it.
    click(upper->viewport());
    for (const QChar c : QStringLiteral("sea")) {
        // The key code is the same for all three letters; what is typed comes from the event's
        // text, so "s", "e" and "a" go in.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(upper, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(upper, &up);
    }
    ASSERT_EQ(upper->toPlainText(), QStringLiteral("sea"));
    // Positions 1 to 3 each report the letter just before them, so all three are checked and not
    // only the first one typed.
    for (int at = 1; at <= 3; ++at) {
        QTextCursor letter(upper->document());
        letter.setPosition(at);
        const QTextCharFormat look = letter.charFormat();
        EXPECT_EQ(look.foreground().color(), QColor(0xFF, 0, 0)) << at;
        const QFont drawn = look.font().resolve(upper->document()->defaultFont());
        // QFontInfo names the font really used for drawing, so two requests that end in the same
        // font on this machine count as equal.
        EXPECT_EQ(QFontInfo(drawn).family(), QFontInfo(boxFont).family()) << at << ": the box's font";
        EXPECT_NEAR(drawn.pointSizeF(), boxFont.pointSizeF(), 0.01) << at;
    }
    // The font list names the font the letters are drawn in, one of its own.
    EXPECT_EQ(row->fontNameDrop->currentText(), QFontInfo(boxFont).family());
    // findText answers -1 when the list lacks the name, so 0 or more means the name shown is one
    // of the list's own entries.
    EXPECT_GE(row->fontNameDrop->findText(row->fontNameDrop->currentText(), Qt::MatchCaseSensitive), 0);

    // On screen the letters are red.
    const QImage shown = screenshot(*sheet, QStringLiteral("leaflet_rich_text_red_in_box_font"));
    // The screenshot covers the whole window, so the box's place is taken in window coordinates.
    const QRect box(upper->mapTo(sheet, QPoint()), upper->size());
    int redPixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The bounds let slightly softened letter edges count as red while white paper and
            // black lines do not.
            redPixels += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(redPixels, 20);
}
