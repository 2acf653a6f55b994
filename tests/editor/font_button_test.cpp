// The general editor's font button on a page of several text boxes: which
// box the font window opens for, and the undo steps around it; and the text
// size buttons pressed on the shown window.
#include "editor/font_commands.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "common/numbers.h"
#include "editor/left_panel.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "shell/draw_helpers.h"
#include "shell/picture_image.h"
#include "support/fake_system.h"

#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Fixture for the font button on a page with several text boxes. Its press helpers send each click
// straight to the named widget, so the tests depend on what that widget does with a press and not
// on what lies on top of it.
class FontButtonTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    // Bound from desk, so desk has to stay declared above it: members are initialised in the order
    // of their declaration.
    AppContext& ctx = *desk.ctx;
    // Null until a test opens a document, and fetched again after each startNewDocument, because
    // the current editor may then be another one.
    GeneralEditor* f = nullptr;

    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }

    // A story page: three picture boxes over four text boxes, none of them rich.
    void openStoryPage()
    {
        // The layout path must be set before startNewDocument, and it builds on the dataFolder
        // that SetUp filled in.
        ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/layouts/story.xml");
        startNewDocument(ctx, kindLayouts);
        ASSERT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        // The cast is unchecked, so the kind passed above must be one whose editor is a
        // GeneralEditor; the null test below only catches there being no editor.
        f = static_cast<GeneralEditor*>(currentEditor(ctx));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->textBoxCount(), 4);
        ASSERT_EQ(f->richTextBoxCount(), 0);
        ASSERT_TRUE(f->fontButton->isVisible());
    }
    // The viewport, not the box itself, is the part of a Qt scroll area that receives mouse
    // presses.
    void pressText(int i) { QTest::mouseClick(f->textBoxes[i]->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }
    void pressPicture(int i) { QTest::mouseClick(f->pictureBoxes[i], Qt::LeftButton, {}, QPoint(5, 5)); }
    void pressFontButton() { QTest::mouseClick(f->fontButton, Qt::LeftButton, {}, QPoint(5, 5)); }
    // A running total over the whole test, so callers compare it with a count taken before the
    // press.
    int fontWindowsShown() const { return static_cast<int>(ctx.dialogs.shownDialogs().count(QStringLiteral("fontForm"))); }
    // The font window's next showing notes the box it is for and answers Yes.
    void answerYesNoting(TextItem** shownFor)
    {
        // The action runs later, while the font window is up, so the pointer handed in must still
        // be valid then. The target is read before the click on OK, while the window is still open
        // for it.
        ctx.dialogs.scriptAction(QStringLiteral("fontForm"), [this, shownFor](QDialog& d) {
            *shownFor = static_cast<TextItem*>(ctx.fontChoice.fontTarget);
            static_cast<FontWindow&>(d).okButton->click();
        });
    }
};

}  // namespace

// Each case opens a fresh page, puts the selection and the last edited index in some state,
// presses the font button once, and checks the window's target, the undo steps and the untouched
// selection.
TEST_F(FontButtonTest, OpensForTheSelectedTextBoxElseTheLastEditedElseNothing)
{
    struct Case {
        const char* name;
        std::function<void()> childDoes;
        int target;  // the text box the font window is for; -1: no font window
    };
    // The lambdas read f when they are called, not when this table is built. That matters because
    // f is still null here and openStoryPage sets it inside the loop.
    const Case cases[] = {
        {"the selected text box", [&] { pressText(2); }, 2},
        {"a picture selected after a text box: the text box",
         [&] {
             pressText(1);
             // The picture takes over the selection, but box 1 stays the last edited one, so the
             // button falls back to it.
             pressPicture(0);
         },
         1},
        {"a text box index that is not on the page: the text box last edited",
         [&] {
             pressText(3);
             // The page has boxes 0 to 3, so 9 names none of them while the selected kind is still
             // a text box; the press before it left 3 as the last edited index.
             ctx.page.currentIndex = 9;
         },
         3},
        {"the last edited text box is no longer on the page: nothing",
         [&] {
             pressPicture(1);
             // One past the last valid index, 3: the boundary case of the range check. The picture
             // press makes sure that no selected text box is used instead.
             ctx.program.lastTextIndex = 4;
         },
         -1},
        {"a negative last edited index: nothing",
         [&] {
             pressPicture(1);
             ctx.program.lastTextIndex = -1;
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStoryPage();
        c.childDoes();
        // Taken after childDoes, so a forced index such as 9 is part of what must survive: the
        // button may use box 3 without correcting the selection to it.
        const ObjectKind kind = ctx.page.currentKind;
        const qint16 index = ctx.page.currentIndex;
        const int shownBefore = fontWindowsShown();
        const std::int32_t stepBefore = ctx.undo.currentStep;
        TextItem* shownFor = nullptr;
        // An answer is scripted only where a window is due. In the other cases a window that
        // opened would have no script, which the check on unscripted() looks for.
        if (c.target >= 0)
            answerYesNoting(&shownFor);

        pressFontButton();
        if (c.target < 0) {
            EXPECT_EQ(fontWindowsShown(), shownBefore);
            EXPECT_FALSE(ctx.dialogs.unscripted().contains(QStringLiteral("fontForm")));
            EXPECT_EQ(ctx.undo.currentStep, stepBefore) << "no step";
        } else {
            EXPECT_EQ(fontWindowsShown(), shownBefore + 1);
            EXPECT_EQ(shownFor, f->textBoxes[c.target]);
            // A step of the box before the font window and one after its Yes.
            ASSERT_EQ(ctx.undo.currentStep, stepBefore + 2);
            // Both ends are included: with stepBefore at 5, steps 6 and 7 are checked. The font
            // window leaves the words alone, so both steps must hold the box's present text.
            for (std::int32_t s = stepBefore + 1; s <= stepBefore + 2; ++s) {
                const UndoStep* step = ctx.undo.find(s);
                ASSERT_NE(step, nullptr);
                EXPECT_EQ(step->kind, UndoKind::Text);
                EXPECT_EQ(step->objectIndex, c.target);
                EXPECT_EQ(step->text, f->textBoxes[c.target]->toPlainText());
            }
        }
        EXPECT_EQ(ctx.page.currentKind, kind) << "the selection stays as the child left it";
        EXPECT_EQ(ctx.page.currentIndex, index);
    }
}

// Follows one box through the whole round: overfull at 12 points, shrunk when the window is
// answered with Yes, then back to 12 by undo and down again by redo.
TEST_F(FontButtonTest, YesShrinksAnOverFullBoxUntilItFitsAndUndoTakesTheFontBack)
{
    openStoryPage();
    pressText(1);
    TextItem* box = f->textBoxes[1];
    QFont font = box->font();
    font.setPointSizeF(12);
    box->setFont(font);
    // Eighteen very short lines overflow the box by height, not by width.
    box->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18"));
    box->setFont(font);
    // Without a real overflow at the start, the later check that the text fits would prove
    // nothing.
    ASSERT_TRUE(textOverflowsBox(*box));
    TextItem* shownFor = nullptr;
    answerYesNoting(&shownFor);
    const std::int32_t stepBefore = ctx.undo.currentStep;

    pressFontButton();
    ASSERT_EQ(shownFor, box);
    EXPECT_FALSE(textOverflowsBox(*box));
    // Read from the box and not written as a fixed number, since the size that fits depends on the
    // metrics of the font in use.
    const double fitted = box->font().pointSizeF();
    EXPECT_LT(fitted, 12);
    ASSERT_EQ(ctx.undo.currentStep, stepBefore + 2);
    // The first step holds the size before the window and the second the size after fitting, which
    // is why a single undo is enough to bring 12 back.
    EXPECT_FLOAT_EQ(ctx.undo.find(stepBefore + 1)->fontSize, 12);
    EXPECT_FLOAT_EQ(ctx.undo.find(stepBefore + 2)->fontSize, static_cast<float>(fitted));

    f->undo();
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 12);
    f->redo();
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), fitted);
}

namespace {

// The text size buttons in the corner of the shown window, pressed where a
// child presses them: a click at a point of the window goes to whatever is on
// top there.
class TextSizeButtonsTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    GeneralEditor* f = nullptr;

    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }

    // Sends the click to the window and lets Qt find the widget at that point, so a widget
    // covering the target would take it. The editor must have been shown, or windowHandle() is
    // null, and target must lie inside f for mapTo to work.
    void clickInWindow(QWidget* target, QPoint local)
    {
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, target->mapTo(f, local));
    }
    void clickInWindow(QWidget* target) { clickInWindow(target, target->rect().center()); }

    // The height and width of the text's ink in the box, as drawn.
    static QSize inkSize(TextItem& box)
    {
        const QImage shot = box.viewport()->grab().toImage();
        // The bottom right pixel stands for the background, so the text must not reach that
        // corner.
        const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
        // The bounds start inside out, so the first ink pixel sets all four; a bottom still at -1
        // means that no ink was found.
        int top = shot.height(), bottom = -1, left = shot.width(), right = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != paper) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // An empty box gives an invalid size, which callers can test with isValid(). Both edges
        // are inclusive, hence the + 1: ink from column 3 to column 12 is 10 wide.
        return bottom < 0 ? QSize() : QSize(right - left + 1, bottom - top + 1);
    }
};

}  // namespace

TEST_F(TextSizeButtonsTest, APressAnywhereOnThemGrowsAndShrinksTheTextJustTypedWhicheverPanelShows)
{
    for (const bool paintTools : {false, true}) {
        SCOPED_TRACE(paintTools ? "paint tools" : "felt pens");
        // Set before the document is opened, so that the new editor comes up with the panel under
        // test; the feltPensShowing check below confirms it.
        ctx.paint.paintToolsShowing = paintTools;
        startNewDocument(ctx, kindSimple);
        f = static_cast<GeneralEditor*>(currentEditor(ctx));
        ASSERT_NE(f, nullptr);
        f->show();
        ASSERT_NE(f->windowHandle(), nullptr);
        ASSERT_EQ(f->leftPanel->feltPensShowing(), !paintTools);

        // Every point of both buttons is theirs, not the panel's above them.
        for (PictureImage* button : {f->biggerTextButton, f->smallerTextButton})
            for (int y = 0; y < button->height(); ++y)
                for (int x = 0; x < button->width(); ++x)
                    ASSERT_EQ(f->childAt(button->mapTo(f, QPoint(x, y))), button)
                        << button->objectName().toStdString() << " at " << x << "," << y;

        TextItem* box = f->textBoxes[0];
        clickInWindow(box->viewport(), QPoint(20, 20));
        ASSERT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Hello"));
        ASSERT_EQ(box->toPlainText(), QStringLiteral("Hello"));
        box->setCursorWidth(0);  // only the letters' ink is measured
        const double typedSize = box->font().pointSizeF();
        const QSize typedInk = inkSize(*box);
        ASSERT_TRUE(typedInk.isValid());

        // Size and ink carry the result of the last press, so each press is measured against the
        // one before and not against the typed text.
        double size = typedSize;
        QSize ink = typedInk;
        for (int press = 1; press <= 4; ++press) {
            SCOPED_TRACE(press);
            clickInWindow(f->biggerTextButton);
            EXPECT_DOUBLE_EQ(box->font().pointSizeF(), size + 2) << "a box with room to spare";
            const QSize bigger = inkSize(*box);
            EXPECT_GT(bigger.height(), ink.height());
            EXPECT_GT(bigger.width(), ink.width());
            size = box->font().pointSizeF();
            ink = bigger;
        }
        // Multiplied before dividing because these are whole numbers: ink 20 high must reach 26,
        // while 13 / 10 on its own would be 1.
        EXPECT_GE(ink.height(), typedInk.height() * 13 / 10) << "four presses grow the letters by a third";
        EXPECT_TRUE(box->hasFocus()) << "the box keeps the keyboard";
        screenshot(*f, paintTools ? QStringLiteral("text_bigger_four_presses_paint_tools")
                                  : QStringLiteral("text_bigger_four_presses"));

        for (int press = 1; press <= 4; ++press) {
            SCOPED_TRACE(press);
            clickInWindow(f->smallerTextButton);
            // Shrinking rounds to a whole size while growing keeps the fraction. From 12.25, four
            // presses up give 20.25, and the presses down give 18, 16, 14 and 12.
            EXPECT_DOUBLE_EQ(box->font().pointSizeF(), nearestInt(size - 2));
            const QSize smaller = inkSize(*box);
            EXPECT_LT(smaller.height(), ink.height());
            size = box->font().pointSizeF();
            ink = smaller;
        }
        EXPECT_DOUBLE_EQ(size, nearestInt(typedSize));
        // A pixel of slack, because the rounding can leave the final size slightly off the typed
        // one.
        EXPECT_NEAR(ink.height(), typedInk.height(), 1);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Hello"));
    }
}

TEST_F(TextSizeButtonsTest, BiggerAndSmallerCloseThePictureMenuFirstWhicheverMouseButtonPressesThem)
{
    startNewDocument(ctx, kindSimple);
    f = static_cast<GeneralEditor*>(currentEditor(ctx));
    ASSERT_NE(f, nullptr);
    f->show();
    TextItem* box = f->textBoxes[0];
    clickInWindow(box->viewport(), QPoint(20, 20));
    ASSERT_EQ(ctx.page.currentKind, ObjectKind::TextBox);
    struct Case {
        PictureImage* button;
        Qt::MouseButton mouse;
        // Only the sign is used, to choose between the growing and the shrinking expectation.
        int step;
    } cases[] = {
        {f->biggerTextButton, Qt::LeftButton, +2},
        {f->smallerTextButton, Qt::LeftButton, -2},
        {f->biggerTextButton, Qt::RightButton, +2},
        {f->smallerTextButton, Qt::RightButton, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString() + (c.mouse == Qt::RightButton ? " right" : " left"));
        // Opened again for every case, since the press in the case before has closed it.
        f->showPictureMenu(f->pictureBoxes[0], QPoint(30, 30));
        ASSERT_TRUE(f->pictureMenuShowing());
        const double size = box->font().pointSizeF();
        // Spelled out here because clickInWindow presses only the left button.
        QTest::mouseClick(f->windowHandle(), c.mouse, {}, c.button->mapTo(f, c.button->rect().center()));
        EXPECT_FALSE(f->pictureMenuShowing());
        // Shrinking stops at 8 points: from 9, the rounded 7 is raised to 8. Growing has no such
        // bound in this check.
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), c.step > 0 ? size + 2 : std::max(8, nearestInt(size - 2)));
    }
}
