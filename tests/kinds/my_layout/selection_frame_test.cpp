/*
 * Checks the frame of eight handles and four bars that stands around an item on the page: where
 * its parts lie, what they report, how they look and which points take the mouse. A fixture puts a
 * real frame on a green page and writes its six mouse signals into one list, in the order they
 * come. The tests resize the frame or send mouse events straight to a part, then compare
 * positions, that list or the colours of a screenshot. The sizes of the parts must be set up
 * before the frame gets its geometry, because each resize places the parts by those sizes.
 */
#include "kinds/my_layout/selection_frame.h"

#include "app/app_context.h"
#include "shell/picture_image.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// One signal as it arrived. The point is in the part's own coordinates, and the keyboard modifiers
// are dropped.
struct Raised {
    QString event;
    int index;
    Qt::MouseButtons buttons;
    QPointF at;
};

// A frame on a green page, with every event it raises written down.
class SelectionFrameTest : public ::testing::Test {
protected:
    // Declared before the page so that it is destroyed after it: the frame is a child of the page
    // and was given this desk's context.
    FakeDesktop desk;
    QWidget page;
    SelectionFrame* frame = nullptr;
    std::vector<Raised> raised;

    void SetUp() override
    {
        // Without this the page would not paint its palette colour, and the green that must show
        // through the frame could not be told from an empty background.
        page.setAutoFillBackground(true);
        QPalette pal = page.palette();
        pal.setColor(QPalette::Window, QColor(0, 160, 0));
        page.setPalette(pal);
        page.resize(300, 200);
        frame = new SelectionFrame(*desk.ctx, &page);
        frame->setupHandleAndBarSizes();
        frame->setGeometry(20, 30, 64, 40);
        page.show();
        // Makes one handler for each signal. They differ only in the name they write down, so the
        // list shows which signal came and in what order.
        auto note = [this](const char* name) {
            return [this, name](int i, Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) {
                raised.push_back({QString::fromLatin1(name), i, b, QPointF(x, y)});
            };
        };
        QObject::connect(frame, &SelectionFrame::resizeHandlePressed, note("HandleMD"));
        QObject::connect(frame, &SelectionFrame::resizeHandleMoved, note("HandleMM"));
        QObject::connect(frame, &SelectionFrame::resizeHandleReleased, note("HandleMU"));
        QObject::connect(frame, &SelectionFrame::moveBarPressed, note("MoveBarMD"));
        QObject::connect(frame, &SelectionFrame::moveBarMoved, note("MoveBarMM"));
        QObject::connect(frame, &SelectionFrame::moveBarReleased, note("MoveBarMU"));
    }

    // Delivers the event at once and directly to w, without looking for the widget under the
    // point. As in Qt's own events, button is the one that changed and buttons are those held
    // afterwards, so a release passes NoButton for the latter.
    static void send(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

}  // namespace

TEST_F(SelectionFrameTest, PartsStandOnTheEdgesOfA64By40Frame)
{
    // The handles run clockwise from the top left. With 12 pixel handles the far ones stand at 64
    // - 12 = 52 and 40 - 12 = 28, and the middle ones at 52 / 2 = 26 and 28 / 2 = 14.
    const QPoint handles[8] = {{0, 0}, {26, 0}, {52, 0}, {52, 14}, {52, 28}, {26, 28}, {0, 28}, {0, 14}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(frame->resizeHandles[i]->geometry(), QRect(handles[i], QSize(12, 12))) << "handle " << i;
    // A bar fills the gap between two corner handles: 64 - 2 * 12 = 40 long. It is 8 thick and set
    // in by (12 - 8) / 2 = 2, so it is centred on the handles.
    EXPECT_EQ(frame->moveBars[0]->geometry(), QRect(12, 2, 40, 8));
    EXPECT_EQ(frame->moveBars[1]->geometry(), QRect(54, 12, 8, 16));
    EXPECT_EQ(frame->moveBars[2]->geometry(), QRect(12, 30, 40, 8));
    EXPECT_EQ(frame->moveBars[3]->geometry(), QRect(2, 12, 8, 16));

    // Each resize lays the parts out again: the far handles and bars follow.
    frame->resize(144, 100);
    EXPECT_EQ(frame->resizeHandles[4]->pos(), QPoint(132, 88));
    EXPECT_EQ(frame->resizeHandles[3]->pos(), QPoint(132, 44));
    EXPECT_EQ(frame->moveBars[2]->geometry(), QRect(12, 90, 120, 8));
    EXPECT_EQ(frame->moveBars[1]->geometry(), QRect(134, 12, 8, 76));
}

TEST_F(SelectionFrameTest, PenButtonStandsInsideOnlyWhileTheFrameIsTwiceItsWidth)
{
    // With a button 41 wide the limit is 82. At 82 it stands inside at 12, past the left handle.
    // At 81 it moves to x = 81, just outside the right edge. The last case shows that it comes
    // back in when the frame grows.
    frame->allowPaintingButton->resize(41, 41);
    frame->showAllowPaintingButton();
    struct Case {
        int width;
        int left;
    } cases[] = {{82, 12}, {81, 81}, {200, 12}};
    for (const Case& c : cases) {
        frame->resize(c.width, 100);
        EXPECT_EQ(frame->allowPaintingButton->pos(), QPoint(c.left, 12)) << c.width;
    }
    // Asked relative to the frame, so the answer depends on the button's own state and not on
    // whether the page is on the screen.
    EXPECT_TRUE(frame->allowPaintingButton->isVisibleTo(frame));
    frame->hideAllowPaintingButton();
    EXPECT_FALSE(frame->allowPaintingButton->isVisibleTo(frame));
}

TEST_F(SelectionFrameTest, EachPartReportsItsOwnEventsWithThePointWithinIt)
{
    // A move with no button held is reported too, with NoButton.
    send(frame->resizeHandles[5], QEvent::MouseMove, QPoint(3, 4), Qt::NoButton, Qt::NoButton);
    send(frame->resizeHandles[5], QEvent::MouseButtonPress, QPoint(6, 7), Qt::LeftButton, Qt::LeftButton);
    send(frame->resizeHandles[5], QEvent::MouseMove, QPoint(9, 11), Qt::NoButton, Qt::LeftButton);
    send(frame->resizeHandles[5], QEvent::MouseButtonRelease, QPoint(9, 11), Qt::LeftButton, Qt::NoButton);
    send(frame->moveBars[2], QEvent::MouseButtonPress, QPoint(20, 4), Qt::RightButton, Qt::RightButton);
    send(frame->moveBars[2], QEvent::MouseMove, QPoint(25, 5), Qt::NoButton, Qt::RightButton);
    send(frame->moveBars[2], QEvent::MouseButtonRelease, QPoint(25, 5), Qt::RightButton, Qt::NoButton);

    // A release reports the button that was let go, although the event's own buttons are empty by
    // then. A move reports the buttons held.
    const std::vector<Raised> expected = {
        {"HandleMM", 5, Qt::NoButton, {3, 4}},      {"HandleMD", 5, Qt::LeftButton, {6, 7}},
        {"HandleMM", 5, Qt::LeftButton, {9, 11}},   {"HandleMU", 5, Qt::LeftButton, {9, 11}},
        {"MoveBarMD", 2, Qt::RightButton, {20, 4}}, {"MoveBarMM", 2, Qt::RightButton, {25, 5}},
        {"MoveBarMU", 2, Qt::RightButton, {25, 5}},
    };
    // Must stop the test on a difference, because the loop indexes both lists by the expected
    // size.
    ASSERT_EQ(raised.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(raised[i].event, expected[i].event) << i;
        EXPECT_EQ(raised[i].index, expected[i].index) << i;
        EXPECT_EQ(raised[i].buttons, expected[i].buttons) << i;
        EXPECT_EQ(raised[i].at, expected[i].at) << i;
    }
}

TEST_F(SelectionFrameTest, PointersTellWhatADragWillDo)
{
    // Handles i and i + 4 are opposite each other and pull along the same line, so the second row
    // repeats the first.
    const Qt::CursorShape handles[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(frame->resizeHandles[i]->cursor().shape(), handles[i]) << "handle " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->moveBars[i]->cursor().shape(), Qt::SizeAllCursor) << "bar " << i;
}

TEST_F(SelectionFrameTest, OnlyThePartsShowAndTakeTheMouseAndBarColoursLeaveTheHandles)
{
    frame->setGeometry(20, 30, 144, 100);
    frame->setMoveBarColours(QColor(255, 0, 0));
    const QImage shot = screenshot(page, QStringLiteral("selection_frame"));
    // Takes a point in the frame and adds the frame's place on the page. The top bar covers y from
    // 2 to 9, so (40, 6) is on it and (40, 1) is just above it.
    auto at = [&](int x, int y) { return shot.pixelColor(20 + x, 30 + y); };
    EXPECT_EQ(at(5, 5), QColor(0, 0, 192)) << "handle 0";
    EXPECT_EQ(at(138, 94), QColor(0, 0, 192)) << "handle 4";
    EXPECT_EQ(at(40, 6), QColor(255, 0, 0)) << "top bar";
    EXPECT_EQ(at(6, 40), QColor(255, 0, 0)) << "left bar";
    EXPECT_EQ(at(72, 50), QColor(0, 160, 0)) << "the page shows through the middle";
    EXPECT_EQ(at(40, 1), QColor(0, 160, 0)) << "and beside a bar";

    // In the middle not even the frame itself is found, so a click there reaches the page and not
    // the frame.
    EXPECT_EQ(page.childAt(20 + 72, 30 + 50), nullptr);
    EXPECT_EQ(page.childAt(20 + 5, 30 + 5), frame->resizeHandles[0]);
    EXPECT_EQ(page.childAt(20 + 40, 30 + 6), frame->moveBars[0]);

    // Going back to the standard colour must repaint the bars, so a second screenshot is taken.
    frame->setMoveBarColours(SelectionFrame::kMoveBarColour);
    EXPECT_EQ(screenshot(page, QStringLiteral("selection_frame")).pixelColor(20 + 40, 30 + 6), QColor(192, 192, 255));
}
