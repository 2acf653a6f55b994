// Presentation typing on the general editor: the logo arms it, the next
// click on a text box types that box's sample a character a tick, and a new
// document disarms it.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/presentation_typing.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Checks the sample texts by themselves, then follows the typing through the editor. A double
// click on the logo sets the armed flag in the shared context, a click on a text box uses it up
// and starts the timer, and each tick adds one character until the sample runs out. One test lets
// the real timer run to the end; others call the tick by hand so that the count of characters is
// exact. Where the mode is wanted, it is allowed before the editor is opened.
class PresentationTypingTest : public EditorFixture {
protected:
    GeneralEditor* open()
    {
        // Each call begins a new document, so an editor pointer from an earlier call should not be
        // used afterwards.
        startNewDocument(ctx, kindSimple);
        return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    }
    static void click(QWidget* w)
    {
        sendMouse(w, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        // The release reports no button held, because the left one is already up by then.
        sendMouse(w, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    }
};

const QString kFairyTale = presentationText(kindSimple, 0);

}  // namespace

TEST(PresentationTexts, EveryKindHasTheFairyTaleButThePostcardItsMessageAndAddress)
{
    struct Case {
        int kind, box, length;
    };
    // The edges matter here: box 10 still has a sample and box 11 none, kind 20 has one and kind
    // 21 none, and negative numbers give an empty text. The postcard has its own texts for boxes 0
    // to 4 and falls back to the 59-character tale from box 5.
    const Case cases[] = {
        {kindSimple, 0, 59}, {kindSimple, 10, 59}, {20, 10, 59},       {kindPostcard, 0, 79}, {kindPostcard, 1, 9},
        {kindPostcard, 2, 13}, {kindPostcard, 3, 9}, {kindPostcard, 4, 7}, {kindPostcard, 5, 59}, {kindPostcard, 10, 59},
        {21, 0, 0},          {kindSimple, 11, 0},  {-1, 0, 0},         {kindSimple, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presentationText(c.kind, c.box).size(), c.length) << "kind " << c.kind << " box " << c.box;
    EXPECT_TRUE(kFairyTale.contains(QStringLiteral("old man")));
    EXPECT_TRUE(kFairyTale.endsWith(u'.'));
    EXPECT_EQ(presentationText(kindCircle, 3), kFairyTale);
}

TEST_F(PresentationTypingTest, AnArmedLogoMakesTheClickedBoxTypeItsSampleInFiftyNineTicksAndStop)
{
    ctx.editor.presentationModeAllowed = true;
    GeneralEditor* f = open();
    ASSERT_NE(f, nullptr);
    TextItem* box = f->textBoxes[0];
    // Sent as a real double click, so the logo's wiring is tested along with the arming, which
    // beeps once.
    QTest::mouseDClick(f->logoPicture, Qt::LeftButton);
    ASSERT_TRUE(ctx.editor.presentationModeArmed);
    EXPECT_EQ(desk.system.beeps, 1);

    // Attached before the click that starts the timer, so the first tick is counted as well.
    QSignalSpy ticks(f->presentationTimer, &QTimer::timeout);
    click(box->viewport());
    EXPECT_FALSE(ctx.editor.presentationModeArmed) << "the click used the arming up";
    ASSERT_TRUE(f->presentationTimer->isActive());
    EXPECT_EQ(f->presentationTimer->interval(), 40);
    EXPECT_EQ(box->toPlainText(), QString()) << "the placeholder went at the click";

    // 59 ticks of 40 ms take about 2.4 seconds, so ten seconds leaves ample room on a slow
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([f] { return !f->presentationTimer->isActive(); }, 10000));
    // The tick that types the last character also stops the timer; one that stopped on the
    // following tick would count 60.
    EXPECT_EQ(ticks.count(), 59);
    EXPECT_EQ(box->toPlainText(), kFairyTale);
    EXPECT_EQ(f->presentationTyping->typedCount(), 59);
    // Another click without arming types nothing more.
    click(box->viewport());
    EXPECT_FALSE(f->presentationTimer->isActive());
}

TEST_F(PresentationTypingTest, TheSampleGoesAfterWhatTheBoxHoldsWithTheCaretAtTheEnd)
{
    ctx.editor.presentationModeAllowed = true;
    GeneralEditor* f = open();
    ASSERT_NE(f, nullptr);
    TextItem* box = f->textBoxes[0];
    box->setPlainText(QStringLiteral("Hi "));
    QTextCursor start = box->textCursor();
    // The caret is put at the start on purpose: typing at the caret would then give "OHi " instead
    // of "Hi O".
    start.setPosition(0);
    box->setTextCursor(start);
    f->logoDoubleClicked();
    click(box->viewport());
    for (int i = 1; i <= 4; ++i) {
        f->presentationTyping->typeNextCharacter();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Hi ") + kFairyTale.left(i));
        // "Hi " takes three positions, so after the first character the caret stands at 4.
        EXPECT_EQ(box->textCursor().position(), 3 + i);
        EXPECT_FALSE(box->textCursor().hasSelection());
        EXPECT_EQ(f->focusWidget(), box);
    }

    // The logo again stops it at once and keeps the text; once more arms it.
    QTest::mouseDClick(f->logoPicture, Qt::LeftButton);
    // While typing runs, the logo only stops it and does not arm it again.
    EXPECT_FALSE(f->presentationTimer->isActive());
    EXPECT_FALSE(ctx.editor.presentationModeArmed);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hi Once"));
    QTest::mouseDClick(f->logoPicture, Qt::LeftButton);
    EXPECT_TRUE(ctx.editor.presentationModeArmed);
    // Two armings, two beeps; the stop between them is silent.
    EXPECT_EQ(desk.system.beeps, 2);
}

TEST_F(PresentationTypingTest, ABoxWithoutASampleTypesNothingAndStopsOnTheFirstTick)
{
    ctx.editor.presentationModeAllowed = true;
    GeneralEditor* f = open();
    ASSERT_NE(f, nullptr);
    f->logoDoubleClicked();
    // Called directly with index 11, the first without a sample. The timer starts all the same,
    // and the first tick finds nothing to type and stops it.
    f->presentationTyping->textBoxClicked(11);
    ASSERT_TRUE(f->presentationTimer->isActive());
    f->presentationTyping->typeNextCharacter();
    EXPECT_FALSE(f->presentationTimer->isActive());
    // Box 0 was never clicked, so its placeholder is still there.
    EXPECT_EQ(f->textBoxes[0]->toPlainText(), QStringLiteral("Abc"));
}

TEST_F(PresentationTypingTest, ANewDocumentDisarmsIt)
{
    ctx.editor.presentationModeAllowed = true;
    GeneralEditor* f = open();
    ASSERT_NE(f, nullptr);
    f->logoDoubleClicked();
    ASSERT_TRUE(ctx.editor.presentationModeArmed);

    f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(ctx.editor.presentationModeArmed);
    click(f->textBoxes[0]->viewport());
    EXPECT_FALSE(f->presentationTimer->isActive());
    // The click still clears the placeholder as in ordinary editing, but no sample follows.
    EXPECT_EQ(f->textBoxes[0]->toPlainText(), QString());
}
