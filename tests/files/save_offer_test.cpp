/*
 * Drives the save question as a real window: its pixels, its answers to clicks and keys, and its
 * life from showing to deletion. Two tests build the dialog directly and show it without a modal
 * loop, so they can act on it and look at it in turn. The last one goes through showDialogOnce,
 * where a scripted action has to give the answer from inside the call.
 */
#include "files/save_offer.h"

#include "app/app_context.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "support/dialog_answers.h"
#include "support/fake_system.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QColor kNavy(0, 0, 128);

class SaveOfferTest : public ::testing::Test {
protected:
    // Declared before ctx, because members are initialised in order and ctx is taken from the
    // finished desk.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
};

struct WayOut {
    const char* name;
    std::function<void(SaveOffer&)> act;
    const char* answer;  // "stale" when the offer must stay open without answering
};

}  // namespace

TEST_F(SaveOfferTest, LooksLikeTheFramedQuestionWithItsCloseBoxFourFromTheEnd)
{
    SaveOffer d(ctx);
    d.show();
    const QImage shot = screenshot(d, QStringLiteral("save_offer"));
    ASSERT_EQ(shot.size(), QSize(260, 236));
    EXPECT_EQ(d.pos(), QPoint(382, 266));  // centred on the 1024 x 768 screen
    EXPECT_EQ(d.questionLabel->text(), QStringLiteral("Save?"));
    EXPECT_EQ(d.okButton->text(), QStringLiteral("Yes"));
    EXPECT_EQ(d.cancelButton->text(), QStringLiteral("No"));

    ASSERT_NE(d.closeBox, nullptr);
    EXPECT_EQ(d.closeBox->parentWidget(), d.topBar);
    // The box ends at 237 + 19 = 256, which leaves 4 of the window's 260 pixels. The navy samples
    // below, at 235 and 257, lie just either side of it.
    EXPECT_EQ(d.closeBox->geometry(), QRect(237, 5, 19, 19));
    const QColor boxRed = shot.pixelColor(237 + 4, 5 + 9);
    EXPECT_GT(boxRed.red(), 180);
    EXPECT_LT(boxRed.blue(), 100);
    EXPECT_EQ(shot.pixelColor(235, 14), kNavy);
    EXPECT_EQ(shot.pixelColor(257, 14), kNavy);

    // The shared frame: bar and the three lines at the corners.
    EXPECT_EQ(shot.pixelColor(130, 27), kNavy);
    // The three lines get lighter inwards: 128 on the outermost pixels, 192 one pixel in and 255
    // two pixels in. The last pixel is 259, 235, so 257, 233 is on the third line.
    EXPECT_EQ(shot.pixelColor(0, 235), QColor(0, 0, 128));
    EXPECT_EQ(shot.pixelColor(258, 234), QColor(0, 0, 192));
    EXPECT_EQ(shot.pixelColor(2, 233), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(257, 233), QColor(0, 0, 255));
}

TEST_F(SaveOfferTest, EveryWayOutAnswers)
{
    const WayOut cases[] = {
        {"Yes clicked", [](SaveOffer& d) { QTest::mouseClick(d.okButton, Qt::LeftButton); }, "Yes"},
        {"No clicked", [](SaveOffer& d) { QTest::mouseClick(d.cancelButton, Qt::LeftButton); }, "No"},
        {"Enter", [](SaveOffer& d) { QTest::keyClick(&d, Qt::Key_Return); }, "Yes"},
        {"Enter on the keypad", [](SaveOffer& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); }, "Yes"},
        {"Esc", [](SaveOffer& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "No"},
        // The window sees the letters wherever the focus is, whatever the modifiers.
        {"Y on the No button", [](SaveOffer& d) { QTest::keyClick(d.cancelButton, Qt::Key_Y, Qt::ShiftModifier); },
         "Yes"},
        {"y", [](SaveOffer& d) { QTest::keyClick(&d, 'y'); }, "Yes"},
        {"Ctrl+Y", [](SaveOffer& d) { QTest::keyClick(&d, Qt::Key_Y, Qt::ControlModifier); }, "Yes"},
        {"N on the Yes button", [](SaveOffer& d) { QTest::keyClick(d.okButton, 'n'); }, "No"},
        {"Alt+N", [](SaveOffer& d) { QTest::keyClick(&d, Qt::Key_N, Qt::AltModifier); }, "No"},
        {"close box released outside it",
         [](SaveOffer& d) {
             // The press is in the middle of the 19 pixel box and the release far outside it; both
             // are sent to the box, as a mouse grab would do.
             QTest::mousePress(d.closeBox, Qt::LeftButton, {}, QPoint(9, 9));
             QTest::mouseRelease(d.closeBox, Qt::LeftButton, {}, QPoint(-120, 150));
         },
         "cancelled"},
        {"another key", [](SaveOffer& d) { QTest::keyClick(&d, Qt::Key_A); }, "none"},
    };
    for (const WayOut& c : cases) {
        SCOPED_TRACE(c.name);
        SaveOffer d(ctx);
        d.show();
        // Cleared after showing, so that what answerOf finds comes from the act alone. The offer
        // itself is new for each row, so no focus or pressed look is left over either.
        clearAnswer(d);
        c.act(d);
        EXPECT_EQ(answerOf(d), QLatin1String(c.answer));
        // A row expecting none must leave the window up and its animation running; the others must
        // hide it and stop the timer.
        const bool answered = QLatin1String(c.answer) != QLatin1String("none");
        EXPECT_EQ(d.isVisible(), !answered);
        EXPECT_EQ(d.animationTimer->isActive(), !answered);
        if (d.closeBox) {
            EXPECT_EQ(d.closeBox->pos(), QPoint(237, 5));  // pressed look undone
        }
    }
}

TEST_F(SaveOfferTest, EachOfferIsFreshAndAnimatesFromFrameZero)
{
    QList<int> framesAtStart;
    // These turn null when their dialogs are deleted, so they can be kept beyond the life of the
    // windows.
    QList<QPointer<QDialog>> shown;
    auto tickThenAnswer = [&](QDialog& dialog) {
        auto& d = static_cast<SaveOffer&>(dialog);
        framesAtStart << d.animationFrame();
        shown << QPointer<QDialog>(&d);
        EXPECT_TRUE(d.okButton->icon().isNull());
        EXPECT_TRUE(d.animationTimer->isActive());
        // The ticks are called by hand instead of waited for, so the count of 5 does not depend on
        // the timer's speed.
        for (int i = 0; i < 5; ++i)
            d.animateButtons();
        EXPECT_EQ(d.animationFrame(), 5);
        QTest::keyClick(&d, Qt::Key_N);
    };
    ctx.dialogs.scriptAction(QStringLiteral("SaveOffer"), tickThenAnswer);
    ctx.dialogs.scriptAction(QStringLiteral("SaveOffer"), tickThenAnswer);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(showDialogOnce<SaveOffer>(ctx), DialogAnswer::No);
    }
    EXPECT_EQ(framesAtStart, (QList<int>{0, 0}));
    EXPECT_FALSE(ctx.forms.isLoaded<SaveOffer>());
    // A dialog released with deleteLater goes only when its deferred delete event is handled;
    // without this the pointers below could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].isNull());
    EXPECT_TRUE(shown[1].isNull());
}
