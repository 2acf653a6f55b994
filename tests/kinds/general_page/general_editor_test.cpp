// The general editor's handlers as a child meets them: the edit target's
// frame, typing over the placeholder, the window's keys while a text box has
// the keyboard, the felt pen on a selected text, the print button's hiding
// and the logo's double click.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/edit_target.h"
#include "editor/left_panel.h"
#include "kinds/general_page/general_editor.h"
#include "painting/felt_pens.h"
#include "painting/paint_tools.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Opens general pages of several kinds and works them with synthetic mouse and key events, then
// checks widgets, pixels and the shared context. Each test gets its editor from open(), and what
// it does next depends on the current object: a click or stroke on a box makes that box the target
// of the following key, pen or paste. Undo is followed through the step counter in the context,
// and the system's clipboard and beeps through the fixture's desk.
class GeneralEditorTest : public EditorFixture {
protected:

    // Starts a new document on every call, so an editor pointer from an earlier call should be
    // replaced by the result. It is null when no general editor is found, which is why callers
    // assert on it.
    GeneralEditor* open(int kind, const QString& layout = QString())
    {
        // The path is emptied when no layout is given, so that one chosen by an earlier call does
        // not carry over. A name such as borders/poem.xml is taken from the layouts folder in the
        // program's data.
        ctx.program.chosenLayoutPath = layout.isEmpty() ? QString() : ctx.program.dataFolder + QStringLiteral("/layouts/") + layout;
        startNewDocument(ctx, kind);
        return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    }
    // One move is enough for a line. With from equal to to it leaves a dot at most, which is a way
    // to make a picture box current.
    static void stroke(QWidget* w, QPoint from, QPoint to)
    {
        sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    static void click(QWidget* w, QPoint at = QPoint(5, 5))
    {
        sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
};

}  // namespace

TEST_F(GeneralEditorTest, AClickOnTheAbcPlaceholderEmptiesItAndFramesTheBoxInLightBlue)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    TextItem* box = f->textBoxes[0];
    ASSERT_EQ(box->toPlainText(), QStringLiteral("Abc"));
    // Read before the click, since emptying the placeholder could take the paragraph's format with
    // it.
    const int align = box->textAlignment();

    // Mouse events go to the viewport, where a Qt text box receives them, while keys go to the box
    // itself.
    click(box->viewport());
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Hi"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hi"));
    EXPECT_EQ(box->alignment(), alignmentFromCode(align)) << "the paragraph keeps its alignment";
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    EXPECT_EQ(ctx.program.lastTextIndex, 0);

    ASSERT_NE(f->editTargetFrame, nullptr);
    EXPECT_FALSE(f->editTargetFrame->isHidden());
    // The frame lies two pixels outside at the left and top and three at the right and bottom. A
    // box at x 50 that is 100 wide gets a frame at x 48 that is 105 wide.
    EXPECT_EQ(f->editTargetFrame->geometry(), box->geometry().adjusted(-2, -2, 3, 3));
    EXPECT_EQ(f->editTargetFrame->colour(), QColor(192, 192, 255));
    // The frame is drawn round the box, outside its grey item frame.
    const QImage shot = f->paper->grab().toImage();
    // Samples the frame's outermost column, ten pixels below the box's top to stay away from the
    // corner.
    EXPECT_EQ(shot.pixelColor(box->x() - 2, box->y() + 10), QColor(192, 192, 255));

    // A second click leaves typed text alone.
    click(box->viewport());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hi"));

    // The picture box becomes the target on its press, and the frame follows.
    PictureBox* picture = f->pictureBoxes[0];
    // No separate click is needed: the stroke's own press changes the target.
    stroke(picture, {10, 10}, {30, 10});
    EXPECT_EQ(f->editTargetFrame->geometry(), picture->geometry().adjusted(-2, -2, 3, 3));
    EXPECT_EQ(ctx.program.lastPictureIndex, 0);
}

TEST_F(GeneralEditorTest, TextTypedOverACentredRichTextPlaceholderStaysCentredInItsLook)
{
    // The poem page's rich-text box holds a centred "Abc".
    GeneralEditor* f = open(kindBorders, QStringLiteral("borders/poem.xml"));
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_EQ(f->richTextBoxCount(), 1);
    RichTextItem* box = f->richTextBoxes[0];
    ASSERT_EQ(box->toPlainText(), QStringLiteral("Abc"));
    // Reads the first paragraph afresh on each call, so it serves before and after the typing. The
    // mask drops the vertical bits, which would spoil the comparison.
    const auto alignment = [box] { return box->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask; };
    ASSERT_EQ(alignment(), Qt::AlignHCenter);
    // A copy of the placeholder's letter format, taken while those letters still exist.
    const QTextCharFormat look = box->document()->begin().begin().fragment().charFormat();

    click(box->viewport(), box->viewport()->rect().center());
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Hi there"));
    ASSERT_EQ(box->toPlainText(), QStringLiteral("Hi there"));
    EXPECT_EQ(alignment(), Qt::AlignHCenter) << "the paragraph keeps its alignment";
    // Has to be fetched again, because the typed letters form a new fragment.
    const QTextCharFormat typed = box->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(typed.fontPointSize(), look.fontPointSize()) << "and the letters their look";
    EXPECT_EQ(typed.foreground().color(), look.foreground().color());

    // As drawn: the letters' ink stands in the middle of the box.
    box->setCursorWidth(0);
    // The cursor was set to zero width first; otherwise its line would count as ink and shift the
    // measured edges.
    const QImage shot = screenshot(*box, QStringLiteral("rich_text_typed_over_centred_placeholder"));
    // The bottom right corner stands for the background, so the text must not reach it.
    const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
    // The edges start crossed over, so the first ink pixel sets both. If nothing is drawn, right
    // stays at -1 and the assertion below stops the test.
    int left = shot.width(), right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != paper) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the text is drawn";
    // Text that filled the line from edge to edge would look centred under any alignment, so the
    // ink has to start well inside.
    EXPECT_GT(left, shot.width() / 4);
    // For centred ink both margins are equal and left + right is the width less one: in a box 200
    // wide, ink from 60 to 139 adds up to 199. A difference of 4 in the sum is a shift of 2
    // pixels.
    EXPECT_NEAR(left + right, shot.width() - 1, 4) << "ink from " << left << " to " << right;
}

TEST_F(GeneralEditorTest, CtrlZReachesTheWindowWhileATextBoxHasTheKeyboard)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    f->show();
    TextItem* text = f->textBoxes[0];
    PictureBox* picture = f->pictureBoxes[0];
    // The text box gets the keyboard before the stroke, and the keys below are sent to it, so they
    // reach the window only if the box passes them on.
    text->setFocus();
    stroke(picture, {40, 40}, {120, 40});
    ASSERT_FALSE(isBlank(picture->image()));
    ASSERT_FALSE(f->undoButton->isHidden());

    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(isBlank(picture->image())) << "the stroke is undone";
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Abc")) << "the text box's own undo did not run";
    // Ctrl+Y brings the stroke back, which the last check relies on: an undo there would blank the
    // picture again.
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(isBlank(picture->image()));

    // Ctrl+Shift+Z is not the window's: nothing is undone.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(isBlank(picture->image()));
}

TEST_F(GeneralEditorTest, CtrlVPastesOnlyAPictureIntoTheCurrentPictureBox)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    PictureBox* picture = f->pictureBoxes[0];
    stroke(picture, {40, 40}, {120, 40});
    // A QImage shares its pixels until one side changes, so this stays the picture as it was even
    // if the box is painted on later.
    const QImage painted = picture->image();
    const int steps = ctx.undo.currentStep;

    // Text on the clipboard (no picture): nothing happens.
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(picture->image(), painted);
    EXPECT_EQ(ctx.undo.currentStep, steps);

    // A picture on the clipboard while a text box is current: nothing either.
    desk.system.clipboard = QImage(20, 20, QImage::Format_RGB32);
    // A QImage made from a size and a format starts with undefined pixels, so it is filled before
    // use.
    desk.system.clipboard.fill(Qt::blue);
    // Only the current object changes here; the clipboard's picture stays the same for the next
    // paste, which does land.
    click(f->textBoxes[0]->viewport());
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(picture->image(), painted);

    // With the picture box current it lands in the box, as one step.
    stroke(picture, {5, 5}, {5, 5});
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    // The middle is far from the dot at (5, 5) and from the first stroke's left end, and it must
    // show the clipboard's blue.
    EXPECT_EQ(picture->image().pixel(picture->width() / 2, picture->height() / 2), qRgb(0, 0, 255));
}

TEST_F(GeneralEditorTest, AFeltPenColoursATextBoxOnlyWhenPartOfItIsSelected)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    TextItem* box = f->textBoxes[0];
    click(box->viewport());
    // Set after the click, because a click on the placeholder empties the box.
    box->setPlainText(QStringLiteral("Hello"));
    const QColor before = box->textColour();
    FeltPens* pens = f->leftPanel->feltPens;

    // Aims at the middle of a row 32 pixels high, with rows counted from 0: 6 * 32 + 16 = 208 here
    // and 3 * 32 + 16 = 112 below.
    QTest::mouseClick(pens, Qt::LeftButton, {}, QPoint(10, 6 * 32 + 16));  // no selection
    EXPECT_EQ(box->textColour(), before);
    // textCursor() hands out a copy, so the selection counts only once it is set back. Anchor 1
    // and position 3 select the letters "el" of "Hello".
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QTest::mouseClick(pens, Qt::LeftButton, {}, QPoint(10, 3 * 32 + 16));
    EXPECT_EQ(box->textColour(), pens->currentColour()) << "the whole box takes the pen's colour";
}

TEST_F(GeneralEditorTest, ThePrintButtonHidesForItsMinutesAndComesBackOnTheLastTick)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    // No time is waited for. The timer's interval is one minute, so three minutes are three ticks,
    // and the test calls the tick handler itself.
    f->hidePrintButtonFor(3);
    EXPECT_TRUE(f->printButton->isHidden());
    EXPECT_TRUE(f->printButtonHidingTimer->isActive());
    EXPECT_EQ(f->printButtonHidingTimer->interval(), 60000);
    f->printButtonTimerTick();
    f->printButtonTimerTick();
    EXPECT_TRUE(f->printButton->isHidden()) << "two minutes on";
    f->printButtonTimerTick();
    EXPECT_FALSE(f->printButton->isHidden()) << "back after the third minute";
    EXPECT_FALSE(f->printButtonHidingTimer->isActive());
}

TEST_F(GeneralEditorTest, TheLogosDoubleClickArmsPresentationTypingOnlyWhenAllowed)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    // Without permission the double click does nothing at all, not even a beep.
    QTest::mouseDClick(f->logoPicture, Qt::LeftButton);
    EXPECT_FALSE(ctx.editor.presentationModeArmed);
    EXPECT_EQ(desk.system.beeps, 0);

    ctx.editor.presentationModeAllowed = true;
    QTest::mouseDClick(f->logoPicture, Qt::LeftButton);
    EXPECT_TRUE(ctx.editor.presentationModeArmed);
    EXPECT_EQ(desk.system.beeps, 1);

    // While it types, a double click stops it.
    f->presentationTimer->start();
    // Presentation typing is still allowed, so this double click would arm it if the running timer
    // did not take precedence.
    QTest::mouseDClick(f->logoPicture, Qt::LeftButton);
    EXPECT_FALSE(f->presentationTimer->isActive());
    EXPECT_FALSE(ctx.editor.presentationModeArmed);
}

TEST_F(GeneralEditorTest, TheShapesPageKeepsItsLogoClearOfTheOptionsMenu)
{
    GeneralEditor* f = open(kindShapes);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->layoutOptionsMenu->isVisible());
    // QRect::right() is the last pixel inside, so the true edge is one further, followed by a gap
    // of 4. With the menu at x 900 the logo's right() is 895.
    EXPECT_EQ(f->logoPicture->geometry().right() + 1 + 4, f->layoutOptionsMenu->x());
    EXPECT_LT(f->programNameLabel->geometry().right(), f->logoPicture->x());
    // The same sum downwards: on a screen 768 high the logo's bottom() is 763.
    EXPECT_EQ(f->logoPicture->geometry().bottom() + 1 + 4, ctx.program.screenHeightPx);
}

TEST_F(GeneralEditorTest, TypingMoreThanTheBoxHoldsShrinksItsFont)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    TextItem* box = f->textBoxes[0];
    click(box->viewport());
    // Taken after the click has emptied the placeholder, so it is the size typing starts with.
    const double size = box->font().pointSizeF();
    box->setFocus();
    const QString sentence = QStringLiteral("Once upon a time there was a very small dragon who liked to paint "
                                            "big pictures of the sea, the sky and all the fish in it. ");
    // About 980 characters, sent key by key, so the box has to adjust its font while the text
    // grows.
    QTest::keyClicks(box, sentence.repeated(8));
    EXPECT_LT(box->font().pointSizeF(), size);
    // The shrinking has a floor: text that still does not fit must not push the font below 4
    // points.
    EXPECT_GE(box->font().pointSizeF(), 4.0);
}

TEST_F(GeneralEditorTest, TheWebcamButtonFollowsItsSetting)
{
    // The setting is changed before each opening, and the page is opened anew to see the second
    // value.
    ctx.editor.useWebCam = false;
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->webcamButton->isHidden());
    ctx.editor.useWebCam = true;
    f = open(kindSimple);
    EXPECT_FALSE(f->webcamButton->isHidden());
    EXPECT_GT(f->fontButton->x(), f->webcamButton->x()) << "beside the undo buttons, before the font button";
}

TEST_F(GeneralEditorTest, TheOptionsColumnShowsOnTheShapesAndSignsPagesOnly)
{
    struct Case {
        int kind;
        const char* layout;
        const char* shot;
        int options;  // 0: no options column
    } cases[] = {
        {kindSimple, nullptr, "general_simple", 0},
        {kindShapes, nullptr, "general_shapes", 5},
        {kindPosters, "posters/poster.xml", "general_posters", 0},
        {kindSign, nullptr, "general_signs", 4},
    };
    for (const Case& c : cases) {
        GeneralEditor* f = open(c.kind, c.layout ? QString::fromLatin1(c.layout) : QString());
        ASSERT_NE(f, nullptr) << c.shot;
        // A layout that could not be read properly would show up here as a message to the user.
        EXPECT_TRUE(desk.infos.isEmpty()) << c.shot;
        EXPECT_EQ(f->layoutOptionsMenu->isVisible(), c.options > 0) << c.shot;
        if (c.options > 0) {
            int shown = 0;
            // isHidden() tells of the option itself, whereas isVisible() would also depend on its
            // parents being shown.
            for (PictureImage* option : f->optionButtons)
                shown += !option->isHidden();
            EXPECT_EQ(shown, c.options) << c.shot;
            // The last pixel column, since right() is inclusive: 1023 on a screen 1024 wide.
            EXPECT_EQ(f->layoutOptionsMenu->geometry().right(), ctx.program.screenWidthPx - 1) << "down the right edge";
            EXPECT_LE(f->paper->geometry().right(), f->layoutOptionsMenu->x()) << "the page stays clear of it";
            EXPECT_LT(f->logoPicture->geometry().right(), f->layoutOptionsMenu->x()) << "and so does the logo";
        }
        f->show();
        screenshot(*f, QString::fromLatin1(c.shot));
    }
}

TEST_F(GeneralEditorTest, AHandleRecordsWhereItWasOnceAndWhereItWentOnEveryRelease)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->handles.isEmpty());
    // Selecting a box brings up the frame, which the press on the handle must then take away.
    click(f->textBoxes[0]->viewport());
    ASSERT_FALSE(f->editTargetFrame->isHidden());
    DragHandle* handle = f->handles[0];
    // The counts below are relative to this step. If it is 5, the first drag's press makes it 6
    // and its release 7; the second press leaves 7 and its release makes 8.
    const int first = ctx.undo.currentStep;

    sendMouse(handle, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(f->editTargetFrame->isHidden()) << "the light-blue frame goes while a handle is dragged";
    EXPECT_EQ(ctx.undo.currentStep, first + 1) << "where the seam was";
    sendMouse(handle, QEvent::MouseMove, {4, -16}, Qt::NoButton, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseButtonRelease, {4, -16}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ctx.undo.currentStep, first + 2);

    // The step from the last release already holds the handle's place, so a second one before the
    // drag would only repeat it.
    sendMouse(handle, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ctx.undo.currentStep, first + 2) << "the same handle again: no step before";
    sendMouse(handle, QEvent::MouseButtonRelease, {4, 4}, Qt::LeftButton, Qt::NoButton);
    // A release adds its step even though the handle was not moved in between.
    EXPECT_EQ(ctx.undo.currentStep, first + 3);
}
