/*
 * Drives the program's modal windows the way a user would and checks their pixels, the faces on
 * their answer buttons, dragging by the title and the answers they give. A DialogTest case starts
 * with its own FakeDesktop, and its windows are built on that desktop's AppContext. Some windows
 * are made and shown directly by the test; others go through showDialogOnce or showInfo, for which
 * an action is scripted first under the window's name. Such an action works on the window while it
 * is up, so what it sees is copied into locals and checked once the call has returned. Faces are
 * stepped by hand with animateButtons wherever the clock should not matter.
 */
#include "shell/dialog_frame.h"
#include "shell/modal_dialogs.h"
#include "shell/start_screen.h"

#include "app/app_context.h"
#include "shell/picture_image.h"
#include "support/dialog_answers.h"
#include "support/fake_system.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace quilla;
using namespace quilla::test;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGrey(192, 192, 192);
// The frame's three nested lines from the outside in: index i is the colour expected i pixels in
// from the window's edge.
const QColor kLines[3] = {QColor(0, 0, 128), QColor(0, 0, 192), QColor(0, 0, 255)};

using MakeDialog = std::function<std::unique_ptr<DialogFrame>(AppContext&)>;

// Gives a factory rather than a window, so a table can list window types while each window is
// built only when its case runs, on that test's context.
template <class T>
MakeDialog make()
{
    return [](AppContext& ctx) { return std::make_unique<T>(ctx); };
}

// A mouse event with the buttons held stated outright, as the window system
// delivers it to the widget under (or grabbed by) the pointer.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global position is worked out from where the widget is now, so after a drag has moved
    // the window the same local point gives a new global one.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, Qt::NoModifier);
    // Delivered at once, without the event loop, so the caller can check the window's position on
    // the next line.
    QApplication::sendEvent(widget, &event);
}

// The face a button carries now, as a 32 x 32 picture. It and frameImage convert to the same
// format, so comparing the two compares pixels and not storage formats.
QImage iconImage(const QToolButton* button)
{
    return button->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage frameImage(const QPixmap& frame) { return frame.toImage().convertToFormat(QImage::Format_ARGB32); }

// Counts the pixels of the area that match. Frame checks pass a predicate for the wrong colour and
// expect 0, which proves a whole line in one call; ink checks expect more than some minimum. The
// area must lie inside the image.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match)
{
    int n = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=: a rectangle at row
    // 28 with height 208 ends at row 235.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixelColor(x, y));
    return n;
}

// Tells the yellow of the faces from the grey body and the navy lines. The limits are loose so
// that shaded and blended face pixels still count.
bool isYellow(QColor c) { return c.red() > 220 && c.green() > 170 && c.blue() < 110; }

// The test framework builds a new fixture for each test, so language, scripted actions and drag
// state set on ctx by one test do not reach the next.
class DialogTest : public ::testing::Test {
protected:
    // Must stay declared before ctx: members are initialised in this order, and ctx refers to an
    // object that desk holds.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
};

}  // namespace

// ---- Frame ---------------------------------------------------------------

struct FrameCase {
    // Labels a failure and also ends the screenshot's name.
    const char* name;
    MakeDialog makeDialog;
    QSize size;
    // The x of the title label: 16 in the two questions, 8 in the message window.
    int captionLeft;
};

TEST_F(DialogTest, FrameDrawsTitleBarAndThreeNestedLines)
{
    const FrameCase cases[] = {
        {"exitForm", make<ExitQuestion>(), QSize(260, 236), 16},
        {"YesNoForm", make<ChangePictureQuestion>(), QSize(260, 236), 16},
        {"infoForm", make<InformationWindow>(), QSize(343, 290), 8},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DialogFrame> d = c.makeDialog(ctx);
        d->show();
        const QImage shot = screenshot(*d, QStringLiteral("dialog_frame_") + QLatin1String(c.name));
        ASSERT_EQ(shot.size(), c.size);
        // The halves below are whole-number divisions: the 343 x 290 window on the 1024 x 768
        // screen belongs at (340, 239), since 681 / 2 drops the half.
        const int w = c.size.width(), h = c.size.height();
        // Opened at the centre of the screen.
        EXPECT_EQ(d->pos(), QPoint((1024 - w) / 2, (768 - h) / 2));

        // Ring i: columns i and w-1-i from below the bar down to row h-1-i,
        // and row h-1-i from column i to column w-1-i.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Left side. The height h - 28 - i makes the line end at row h - 1 - i: with h = 236
            // and i = 2 it covers rows 28 to 233, where ring 2 turns into its bottom line.
            EXPECT_EQ(countPixels(shot, QRect(i, 28, 1, h - 28 - i), [&](QColor p) { return p != kLines[i]; }), 0);
            EXPECT_EQ(countPixels(shot, QRect(w - 1 - i, 28, 1, h - 28 - i), [&](QColor p) { return p != kLines[i]; }),
                      0);
            // Bottom side, shortened by i at both ends: with w = 260 and i = 2 it runs over
            // columns 2 to 257, so the outer rings keep their own corners.
            EXPECT_EQ(countPixels(shot, QRect(i, h - 1 - i, w - 2 * i, 1), [&](QColor p) { return p != kLines[i]; }),
                      0);
        }
        // Just inside the innermost ring is the grey body.
        EXPECT_EQ(shot.pixelColor(3, 100), kGrey);
        EXPECT_EQ(shot.pixelColor(w - 4, 100), kGrey);
        EXPECT_EQ(shot.pixelColor(w / 2, h - 4), kGrey);

        // The title bar: navy, 28 px high, the window's full width.
        for (int x = 0; x < w; ++x) {
            // Row 27 is the bar's last row. Columns under the title label are left out, because
            // the caption's letters may reach down there.
            if (!d->titleLabel->geometry().contains(x, 27)) {
                EXPECT_EQ(shot.pixelColor(x, 27), kNavy) << "x " << x;
            }
        }
        // Rows 8 to 27 in the middle column, below the sheen; row 28, checked next, is the first
        // row of the body.
        EXPECT_EQ(countPixels(shot, QRect(w / 2, 8, 1, 20), [](QColor p) { return p != kNavy; }), 0);
        EXPECT_EQ(shot.pixelColor(w / 2, 28), kGrey);
        // The sheen runs from light blue at the top into the bar's navy.
        EXPECT_EQ(shot.pixelColor(w / 2, 0), QColor(119, 119, 187));
        EXPECT_EQ(shot.pixelColor(w / 2, 7), kNavy);
        // The caption shows in white.
        EXPECT_EQ(d->titleLabel->text(), QStringLiteral("Quillora"));
        EXPECT_EQ(d->titleLabel->pos(), QPoint(c.captionLeft, 2));
        // Navy has a lightness of 64 and the top of the sheen 153, so in this area a lightness
        // above 200 can come only from the white letters.
        EXPECT_GT(countPixels(shot, d->titleLabel->geometry(), [](QColor p) { return p.lightness() > 200; }), 20);
    }
}

// ---- Button animation ----------------------------------------------------

TEST_F(DialogTest, AnswerButtonsStepThroughTheFacesTogether)
{
    ChangePictureQuestion d(ctx);
    d.show();
    // Milliseconds between two faces.
    EXPECT_EQ(d.animationTimer->interval(), 100);
    EXPECT_TRUE(d.animationTimer->isActive());

    // Before the first tick the buttons show their captions only.
    EXPECT_TRUE(d.okButton->icon().isNull());
    EXPECT_TRUE(d.cancelButton->icon().isNull());
    EXPECT_EQ(countPixels(d.okButton->grab().toImage(), d.okButton->rect(), isYellow), 0);

    const QList<QPixmap> yes = ctx.art.faceFrames(QStringLiteral("face_yes"), Artwork::Motion::Nod);
    const QList<QPixmap> no = ctx.art.faceFrames(QStringLiteral("face_no"), Artwork::Motion::Shake);
    ASSERT_EQ(yes.size(), 8);
    ASSERT_EQ(no.size(), 8);
    ASSERT_NE(frameImage(yes[0]), frameImage(yes[4]));  // the frames can be told apart
    ASSERT_NE(frameImage(no[0]), frameImage(no[4]));

    // Frame numbers after each of nine ticks. The first tick goes to 1, not 0, and the eighth
    // wraps from 7 back to 0, so frame 0 is first seen at the end of a round.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 0, 1};
    for (int tick = 0; tick < 9; ++tick) {
        SCOPED_TRACE(tick + 1);
        // Stepped directly: the timer is running too, but it cannot fire inside this loop, as
        // nothing here runs the event loop.
        d.animateButtons();
        const int f = expected[tick];
        EXPECT_EQ(d.animationFrame(), f);
        EXPECT_EQ(iconImage(d.okButton), frameImage(yes[f]));
        EXPECT_EQ(iconImage(d.cancelButton), frameImage(no[f]));
    }
    screenshot(d, QStringLiteral("dialog_yesno_animated"));
    EXPECT_GT(countPixels(d.okButton->grab().toImage(), d.okButton->rect(), isYellow), 30);
    EXPECT_GT(countPixels(d.cancelButton->grab().toImage(), d.cancelButton->rect(), isYellow), 30);
}

TEST_F(DialogTest, ANewFaceRepaintsOnlyTheFaceAndLooksAsAPlainButtonWouldDrawIt)
{
    ChangePictureQuestion d(ctx);
    d.show();
    // The paint counter and the face's rectangle are reached through AnswerButton, so the cast has
    // to succeed before anything else can be checked.
    auto* yes = qobject_cast<AnswerButton*>(d.okButton);
    ASSERT_NE(yes, nullptr);
    // One tick first, because until then the button has no face and would not match a plain button
    // that has one.
    d.animateButtons();
    // A plain tool button with the same face, caption and look draws the same picture.
    QToolButton plain(&d);
    // Every property that shapes the drawing is copied from the answer button. A look added to the
    // answer button later has to be copied here as well, or the pictures will differ.
    plain.setGeometry(yes->geometry());
    plain.setFont(yes->font());
    plain.setPalette(yes->palette());
    plain.setAutoFillBackground(true);
    plain.setToolButtonStyle(yes->toolButtonStyle());
    plain.setIconSize(yes->iconSize());
    plain.setText(yes->text());
    const QList<QPixmap> faces = ctx.art.faceFrames(QStringLiteral("face_yes"), Artwork::Motion::Nod);
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        // The face is taken from the dialog's own frame number, so the three rounds compare frames
        // 1, 2 and 3.
        plain.setIcon(QIcon(faces[d.animationFrame()]));
        EXPECT_EQ(yes->grab().toImage(), plain.grab().toImage());
        d.animateButtons();
    }
    // Ticking on repaints the face over the kept picture of the button.
    const int whole = yes->wholePaints();
    // Eight ticks are one full round, so each face is drawn once over the kept picture.
    for (int tick = 0; tick < 8; ++tick) {
        d.animateButtons();
        // repaint draws at once, while update requests could be merged into one; so each of the
        // eight faces really is painted.
        yes->repaint(yes->faceRect());
    }
    EXPECT_EQ(yes->wholePaints(), whole) << "the button itself is not drawn again";
    EXPECT_TRUE(yes->rect().contains(yes->faceRect()));
    EXPECT_EQ(yes->faceRect().size(), yes->iconSize());
}

TEST_F(DialogTest, TimerShowsTheFirstFaceAfterOneInterval)
{
    ExitQuestion d(ctx);
    d.show();
    // The wait ends at the first frame other than 0. Finding 1 there shows that the timer takes
    // the same first step as a call to animateButtons.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.animationFrame() != 0; }, 1000));
    EXPECT_EQ(d.animationFrame(), 1);
    EXPECT_FALSE(d.okButton->icon().isNull());
    EXPECT_FALSE(d.cancelButton->icon().isNull());
}

TEST_F(DialogTest, EveryShowingIsAFreshWindowStartingFromFrameZero)
{
    struct Seen {
        // Becomes null by itself when the window is destroyed, so it can be asked safely after the
        // showing.
        QPointer<QDialog> dialog;
        int frameAtStart;
        bool pictureAtStart;
    };
    std::vector<Seen> seen;
    // Runs on each window as it is shown: notes its state first, then leaves it at frame 3 before
    // answering. If a window were used again, its next showing would start at 3 with a face on the
    // button.
    auto lookThenAnswer = [&](QDialog& shown) {
        auto& d = static_cast<DialogFrame&>(shown);
        seen.push_back({&shown, d.animationFrame(), !d.okButton->icon().isNull()});
        for (int i = 0; i < 3; ++i)
            d.animateButtons();
        d.okButton->click();
    };
    for (int round = 0; round < 2; ++round) {
        ctx.dialogs.scriptAction(QStringLiteral("YesNoForm"), lookThenAnswer);
        EXPECT_EQ(showDialogOnce<ChangePictureQuestion>(ctx), DialogAnswer::Yes);
        ctx.dialogs.scriptAction(QStringLiteral("infoForm"), lookThenAnswer);
        showInfo(ctx, QStringLiteral("Hello"));
    }
    // Checked before the pending deletions are carried out below: the forms list must have let go
    // of the window already when the call returns.
    EXPECT_FALSE(ctx.forms.isLoaded<ChangePictureQuestion>());
    EXPECT_FALSE(ctx.forms.isLoaded<InformationWindow>());

    // Objects given to deleteLater are destroyed only when this event is handled, and no event
    // loop runs here to do so. Without the line the pointers below could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two rounds of two windows.
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.frameAtStart, 0);
        EXPECT_FALSE(s.pictureAtStart);
        EXPECT_TRUE(s.dialog.isNull());  // unloaded after its showing
    }
}

// ---- Dragging by the title -----------------------------------------------

struct DragCase {
    const char* name;
    // True grabs the title label, false the bar beneath it. Both must drag the window, and with
    // either mouse button.
    bool byCaption;
    QPoint grab;  // in the grabbed element's own pixels
    Qt::MouseButton button;
};

TEST_F(DialogTest, DraggingTheTitleMovesTheWindowByThePointersOffset)
{
    const DragCase cases[] = {
        {"caption, left button", true, QPoint(20, 10), Qt::LeftButton},
        {"bare bar, left button", false, QPoint(150, 15), Qt::LeftButton},
        {"caption, right button", true, QPoint(30, 8), Qt::RightButton},
        {"bare bar, right button", false, QPoint(200, 20), Qt::RightButton},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExitQuestion d(ctx);
        d.show();
        QWidget* grabbed = c.byCaption ? static_cast<QWidget*>(d.titleLabel) : d.topBar;
        ASSERT_TRUE(grabbed->rect().contains(c.grab));
        // sendMouse hands events straight to the given widget, even if another one covers it. This
        // makes sure that a real press at that point would reach the same widget.
        ASSERT_EQ(d.childAt(grabbed->mapTo(&d, c.grab)), grabbed);  // nothing else lies on top
        const QPoint start = d.pos();

        sendMouse(grabbed, QEvent::MouseButtonPress, c.grab, c.button, c.button);
        // The stored starting point is compared only for the bare bar, where it is the press in
        // the bar's own pixels; for the caption the window's movement alone is checked.
        if (!c.byCaption) {
            EXPECT_EQ(QPoint(ctx.program.dragStartX, ctx.program.dragStartY), c.grab);
        }
        // Pressing must not move the window; only a movement with the button held does.
        EXPECT_EQ(d.pos(), start);

        // The pointer goes 10 right and 5 down.
        sendMouse(grabbed, QEvent::MouseMove, c.grab + QPoint(10, 5), Qt::NoButton, c.button);
        EXPECT_EQ(d.pos(), start + QPoint(10, 5));
        // The window followed, so the grabbed point is under the pointer again:
        // the same pointer position seen afresh moves nothing more.
        sendMouse(grabbed, QEvent::MouseMove, c.grab, Qt::NoButton, c.button);
        EXPECT_EQ(d.pos(), start + QPoint(10, 5));

        // The release carries no held buttons, as its own button is already up by then.
        sendMouse(grabbed, QEvent::MouseButtonRelease, c.grab, c.button, Qt::NoButton);
        // After the release a movement with no button held does nothing.
        sendMouse(grabbed, QEvent::MouseMove, c.grab + QPoint(40, 30), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(d.pos(), start + QPoint(10, 5));
    }
}

TEST_F(DialogTest, MovingOverTheTitleWithNoButtonHeldDoesNothing)
{
    ExitQuestion d(ctx);
    d.show();
    const QPoint start = d.pos();
    // A starting point left over from an earlier drag. If the handler went by it without looking
    // at the held buttons, the movement to (40, 12) would shift the window by (35, 7).
    ctx.program.dragStartX = 5;
    ctx.program.dragStartY = 5;
    for (QWidget* over : {static_cast<QWidget*>(d.titleLabel), d.topBar}) {
        sendMouse(over, QEvent::MouseMove, QPoint(40, 12), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(d.pos(), start);
    }
    // Passing over the title must not store a new starting point either.
    EXPECT_EQ(QPoint(ctx.program.dragStartX, ctx.program.dragStartY), QPoint(5, 5));
}

// ---- Answers -------------------------------------------------------------

struct AnswerCase {
    const char* name;
    MakeDialog makeDialog;
    // What the user does to the shown window; the answer is read straight afterwards.
    std::function<void(DialogFrame&)> act;
    QString answer;  // "stale" when the dialog must stay open without answering
};

namespace {

void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Presses the close box and lets go far outside it, over the window's body.
void pressCloseBoxReleaseOutside(DialogFrame& d)
{
    // The press moves the box to (238, 7), so a release at (-150, 120) from there is (88, 127) in
    // the window: well below the 28 px bar.
    QTest::mousePress(d.closeBox, Qt::LeftButton, {}, QPoint(9, 9));
    QTest::mouseRelease(d.closeBox, Qt::LeftButton, {}, QPoint(-150, 120));
}

}  // namespace

TEST_F(DialogTest, QuestionsAnswerThroughEveryWayOut)
{
    // The two questions differ on purpose in this table. The exit question ignores Esc and takes a
    // close by the desktop as No; the picture question takes Esc as No, and reports a close by the
    // desktop or the close box as "cancelled", which its caller can tell from No.
    const AnswerCase cases[] = {
        {"exit: Yes", make<ExitQuestion>(), [](DialogFrame& d) { click(d.okButton); }, "Yes"},
        {"exit: No", make<ExitQuestion>(), [](DialogFrame& d) { click(d.cancelButton); }, "No"},
        {"exit: Esc is not a way out", make<ExitQuestion>(),
         [](DialogFrame& d) { QTest::keyClick(d.okButton, Qt::Key_Escape); }, "none"},
        {"exit: Enter on Yes, which has the focus as the window opens", make<ExitQuestion>(),
         [](DialogFrame& d) {
             // A failed ASSERT leaves only this lambda; the checks after the action still run and
             // report the missing answer.
             ASSERT_EQ(d.focusWidget(), d.okButton);
             QTest::keyClick(d.focusWidget(), Qt::Key_Return);
         },
         "Yes"},
        {"exit: Enter on No", make<ExitQuestion>(),
         [](DialogFrame& d) {
             d.cancelButton->setFocus();
             // Key_Enter is the key on the number pad and Key_Return the main one; between them
             // the cases use both.
             QTest::keyClick(d.cancelButton, Qt::Key_Enter);
         },
         "No"},
        {"exit: closed by the desktop", make<ExitQuestion>(), [](DialogFrame& d) { d.close(); }, "No"},
        {"change picture: closed by the desktop", make<ChangePictureQuestion>(), [](DialogFrame& d) { d.close(); },
         "cancelled"},
        {"change picture: Yes", make<ChangePictureQuestion>(), [](DialogFrame& d) { click(d.okButton); }, "Yes"},
        {"change picture: No", make<ChangePictureQuestion>(), [](DialogFrame& d) { click(d.cancelButton); }, "No"},
        {"change picture: Enter", make<ChangePictureQuestion>(), [](DialogFrame& d) { QTest::keyClick(&d, Qt::Key_Return); },
         "Yes"},
        {"change picture: Esc on Yes", make<ChangePictureQuestion>(),
         [](DialogFrame& d) {
             // Esc means No even while Yes has the focus, so the focused button must not decide
             // it.
             d.okButton->setFocus();
             QTest::keyClick(d.okButton, Qt::Key_Escape);
         },
         "No"},
        {"change picture: Esc on No", make<ChangePictureQuestion>(),
         [](DialogFrame& d) {
             d.cancelButton->setFocus();
             QTest::keyClick(d.cancelButton, Qt::Key_Escape);
         },
         "No"},
        {"change picture: Esc on the window", make<ChangePictureQuestion>(),
         [](DialogFrame& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "No"},
        {"change picture: close box", make<ChangePictureQuestion>(), pressCloseBoxReleaseOutside, "cancelled"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DialogFrame> d = c.makeDialog(ctx);
        d->show();
        // Done after showing and just before the action, so that the answer read below comes from
        // the action.
        clearAnswer(*d);
        c.act(*d);
        EXPECT_EQ(answerOf(*d), c.answer);
        // A case with "none" expects the window to stay up with its faces moving; any other answer
        // must hide it and stop its timer.
        const bool answered = c.answer != QStringLiteral("none");
        EXPECT_EQ(d->isVisible(), !answered);
        EXPECT_EQ(d->animationTimer->isActive(), !answered);
    }
}

TEST_F(DialogTest, ChangePictureCloseBoxSitsFiveFromTheEndAndCancelsWhereverReleased)
{
    ChangePictureQuestion d(ctx);
    d.show();
    ASSERT_NE(d.closeBox, nullptr);
    EXPECT_EQ(d.closeBox->parentWidget(), d.topBar);
    // The box ends at 236 + 19 = 255, which leaves 5 of the window's 260 pixels to its right.
    EXPECT_EQ(d.closeBox->geometry(), QRect(236, 5, 19, 19));

    const QImage shot = screenshot(d, QStringLiteral("dialog_yesno"));
    // A point 4 pixels in from the box's left edge, on its middle row.
    const QColor boxRed = shot.pixelColor(236 + 4, 5 + 9);
    EXPECT_GT(boxRed.red(), 180);
    EXPECT_LT(boxRed.blue(), 100);
    // Two pixels beyond either side of the box, whose columns are 236 to 254, the bar shows again.
    EXPECT_EQ(shot.pixelColor(234, 14), kNavy);
    EXPECT_EQ(shot.pixelColor(256, 14), kNavy);
    EXPECT_EQ(d.questionLabel->text(), QStringLiteral("Change picture?"));

    // Pressed it takes the pressed look; released anywhere it answers.
    clearAnswer(d);
    QTest::mousePress(d.closeBox, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(d.closeBox->pos(), QPoint(238, 7));
    EXPECT_TRUE(d.isVisible());
    // Outside the window altogether, above it and to the right. A widget that took the press also
    // gets the release, wherever the pointer is by then.
    QTest::mouseRelease(d.closeBox, Qt::LeftButton, {}, QPoint(300, -40));
    EXPECT_EQ(d.closeBox->pos(), QPoint(236, 5));
    EXPECT_EQ(answerOf(d), QStringLiteral("cancelled"));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogTest, TranslatedExitQuestionStillAnswersInEnglish)
{
    // One translation to a line: the English text, then its replacement, both quoted.
    ctx.lang.loadFromBytes("\"Exit?\",\"Quitter ?\"\r\n\"Yes\",\"Oui\"\r\n\"No\",\"Non\"\r\n");
    ctx.dialogs.scriptAction(QStringLiteral("exitForm"), [](QDialog& shown) {
        auto& d = static_cast<ExitQuestion&>(shown);
        d.show();
        screenshot(d, QStringLiteral("dialog_exit_translated"));
        EXPECT_EQ(d.questionLabel->text(), QStringLiteral("Quitter ?"));
        EXPECT_EQ(d.okButton->text(), QStringLiteral("Oui"));
        EXPECT_EQ(d.cancelButton->text(), QStringLiteral("Non"));
        EXPECT_EQ(d.closeBox, nullptr);
        click(d.cancelButton);
    });
    // The answer is a value of its own and not the caption, so clicking the button that reads
    // "Non" still gives No.
    EXPECT_EQ(showDialogOnce<ExitQuestion>(ctx), DialogAnswer::No);
    EXPECT_EQ(ctx.dialogs.shownDialogs(), QStringList{QStringLiteral("exitForm")});
    EXPECT_FALSE(ctx.forms.isLoaded<ExitQuestion>());
}

// ---- Message window ------------------------------------------------------

TEST_F(DialogTest, MessageWindowShowsTheTextAsGiven)
{
    const struct {
        const char* shot;
        QString text;
    } cases[] = {
        {"dialog_info_empty", QString()},
        {"dialog_info_message", QStringLiteral("Sorry, this screen cannot be saved as a PNG file.")},
        {"dialog_info_long_reason",
         QStringLiteral("Sorry. This file couldn't be opened. [DoOpenFile] \"layout1.png\" is 20000 x 20000 pixels, "
                        "more than its place allows (1924 x 2720)")},
    };
    // The callers translate the message; the window shows it as given.
    ctx.lang.loadFromBytes("\"Sorry, this screen cannot be saved as a PNG file.\",\"Pas de PNG.\"\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // Starting values that no check below accepts, so an action that never ran fails the test
        // instead of passing unseen.
        int inkPixels = -1;
        bool closed = false, timerStopped = false;
        QString shownText = QStringLiteral("unset");
        QFont shownFont;
        QRect shownPlace;
        // The window is unloaded by the time showInfo returns, so everything the checks need is
        // copied out here.
        ctx.dialogs.scriptAction(QStringLiteral("infoForm"), [&](QDialog& shown) {
            auto& d = static_cast<InformationWindow&>(shown);
            d.show();
            const QImage shot = screenshot(d, QLatin1String(c.shot));
            shownText = d.messageLabel->text();
            shownFont = d.messageLabel->font();
            shownPlace = d.messageLabel->geometry();
            // Whatever is not body grey inside the label counts as ink; an empty message must
            // leave none.
            inkPixels = countPixels(shot, d.messageLabel->geometry(), [](QColor p) { return p != kGrey; });
            click(d.okButton);
            closed = !d.isVisible();
            timerStopped = !d.animationTimer->isActive();
        });
        showInfo(ctx, c.text);

        EXPECT_EQ(shownText, c.text);
        if (c.text.isEmpty()) {
            EXPECT_EQ(inkPixels, 0);
        } else {
            EXPECT_GT(inkPixels, 100);
        }
        EXPECT_TRUE(closed);
        EXPECT_TRUE(timerStopped);
        EXPECT_FALSE(ctx.forms.isLoaded<InformationWindow>());
        // All of it shows in the message's place: nothing is cut off below or beside it.
        const QRect needed = QFontMetrics(shownFont).boundingRect(QRect(QPoint(), shownPlace.size()),
                                                                  Qt::AlignHCenter | Qt::TextWordWrap, c.text);
        // Measured with the font the window chose, wrapped to the label's width. The long reason
        // fits only if the window picks a small enough font for it.
        EXPECT_LE(needed.height(), shownPlace.height()) << shownFont.pointSizeF();
        EXPECT_LE(needed.width(), shownPlace.width());
        // The short message has 49 characters and must keep at least 18 points; the long one may
        // shrink, but not below 8.
        EXPECT_GE(shownFont.pointSizeF(), c.text.size() < 60 ? 18 : 8) << "a short message keeps its size";
    }
}

TEST_F(DialogTest, TheMessageWindowClosesOnEnterAndWhenTheDesktopClosesIt)
{
    // Two ways out besides the button. Enter goes to the focused widget, or to the window itself
    // when nothing has the focus.
    const struct {
        const char* name;
        std::function<void(InformationWindow&)> act;
    } cases[] = {
        {"Enter", [](InformationWindow& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return); }},
        {"closed by the desktop", [](InformationWindow& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool closed = false, timerStopped = false;
        ctx.dialogs.scriptAction(QStringLiteral("infoForm"), [&](QDialog& shown) {
            auto& d = static_cast<InformationWindow&>(shown);
            d.show();
            c.act(d);
            closed = !d.isVisible();
            timerStopped = !d.animationTimer->isActive();
        });
        showInfo(ctx, QStringLiteral("Hello"));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(timerStopped);
        EXPECT_FALSE(ctx.forms.isLoaded<InformationWindow>());
    }
}

// The answer faces move only on a window that shows: hidden without an
// answer (a scripted answer, a start screen put aside), the window's timer
// stops, and it starts again when the window shows again.
TEST(AnswerFaceTimers, RestWhileTheirWindowIsHidden)
{
    FakeDesktop desk;
    ChangePictureQuestion question(*desk.ctx);
    StartScreen start(*desk.ctx);
    // Kept as plain widgets with their timers, so that one loop can put both windows through the
    // same steps.
    const std::pair<QWidget*, QTimer*> windows[] = {{&question, question.animationTimer},
                                                    {&start, start.animationTimer}};
    for (const auto& [window, timer] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        EXPECT_TRUE(timer->isActive());
        window->hide();
        EXPECT_FALSE(timer->isActive());
        // Showing again matters as much as stopping: a timer started only when the window is built
        // would stay still from here on.
        window->show();
        EXPECT_TRUE(timer->isActive());
        window->hide();
    }
}
