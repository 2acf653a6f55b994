#include "shell/caret_rest.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

// Left alone, the caret stops blinking (a flash time of 0 shows it steadily)
// and no blink timer runs; a key or mouse press sets it blinking again, and
// the desktop's flash time comes back when the program ends.
TEST(CaretRest, RestsWhenNothingHappensAndWakesOnAPress)
{
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int desktop = hints.cursorFlashTime();
    ASSERT_GT(desktop, 0);
    QTextEdit box;
    box.show();
    box.setFocus();
    {
        CaretRest rest(50);
        EXPECT_FALSE(rest.resting());
        EXPECT_TRUE(QTest::qWaitFor([&] { return rest.resting(); }, 2000));
        EXPECT_EQ(hints.cursorFlashTime(), 0);
        // After showing its caret once more, the box is not repainted any
        // more: its caret's timer stopped.
        QTest::qWait(100);
        PaintCounter paints;
        box.viewport()->installEventFilter(&paints);
        QTest::qWait(700);
        EXPECT_EQ(paints.count, 0);
        box.viewport()->removeEventFilter(&paints);

        struct Press {
            const char* what;
            std::function<void()> press;
        } presses[] = {
            {"key", [&] { QTest::keyClick(&box, Qt::Key_A); }},
            {"mouse", [&] { QTest::mouseClick(box.viewport(), Qt::LeftButton); }},
        };
        for (const Press& p : presses) {
            SCOPED_TRACE(p.what);
            ASSERT_TRUE(QTest::qWaitFor([&] { return rest.resting(); }, 2000));
            p.press();
            EXPECT_FALSE(rest.resting());
            EXPECT_EQ(hints.cursorFlashTime(), desktop);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return rest.resting(); }, 2000));
    }
    EXPECT_EQ(hints.cursorFlashTime(), desktop);
}
