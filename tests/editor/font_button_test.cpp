// The general editor's font button on a page of several text boxes: which
// box the font window opens for, and the undo steps around it.
#include "editor/font_commands.h"

#include "editor/general_editor.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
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

class FontButtonTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    GeneralEditor* f = nullptr;

    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }

    // A story page: three picture boxes over four text boxes, none of them rich.
    void openStoryPage()
    {
        ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/layouts/story.xml");
        startNewDocument(ctx, kindLayouts);
        ASSERT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        f = static_cast<GeneralEditor*>(currentEditor(ctx));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->textBoxCount(), 4);
        ASSERT_EQ(f->richTextBoxCount(), 0);
        ASSERT_TRUE(f->fontButton->isVisible());
    }
    void pressText(int i) { QTest::mouseClick(f->textBoxes[i]->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }
    void pressPicture(int i) { QTest::mouseClick(f->pictureBoxes[i], Qt::LeftButton, {}, QPoint(5, 5)); }
    void pressFontButton() { QTest::mouseClick(f->fontButton, Qt::LeftButton, {}, QPoint(5, 5)); }
    int fontWindowsShown() const { return static_cast<int>(ctx.dialogs.shownDialogs().count(QStringLiteral("fontForm"))); }
    // The font window's next showing notes the box it is for and answers Yes.
    void answerYesNoting(TextItem** shownFor)
    {
        ctx.dialogs.scriptAction(QStringLiteral("fontForm"), [this, shownFor](QDialog& d) {
            *shownFor = static_cast<TextItem*>(ctx.fontChoice.fontTarget);
            static_cast<FontWindow&>(d).okButton->click();
        });
    }
};

}  // namespace

TEST_F(FontButtonTest, OpensForTheSelectedTextBoxElseTheLastEditedElseNothing)
{
    struct Case {
        const char* name;
        std::function<void()> childDoes;
        int target;  // the text box the font window is for; -1: no font window
    };
    const Case cases[] = {
        {"the selected text box", [&] { pressText(2); }, 2},
        {"a picture selected after a text box: the text box",
         [&] {
             pressText(1);
             pressPicture(0);
         },
         1},
        {"a text box index that is not on the page: the text box last edited",
         [&] {
             pressText(3);
             ctx.page.currentIndex = 9;
         },
         3},
        {"the last edited text box is no longer on the page: nothing",
         [&] {
             pressPicture(1);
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
        const ObjectKind kind = ctx.page.currentKind;
        const qint16 index = ctx.page.currentIndex;
        const int shownBefore = fontWindowsShown();
        const std::int32_t stepBefore = ctx.undo.currentStep;
        TextItem* shownFor = nullptr;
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

TEST_F(FontButtonTest, YesShrinksAnOverFullBoxUntilItFitsAndUndoTakesTheFontBack)
{
    openStoryPage();
    pressText(1);
    TextItem* box = f->textBoxes[1];
    QFont font = box->font();
    font.setPointSizeF(12);
    box->setFont(font);
    box->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18"));
    box->setFont(font);
    ASSERT_TRUE(textOverflowsBox(*box));
    TextItem* shownFor = nullptr;
    answerYesNoting(&shownFor);
    const std::int32_t stepBefore = ctx.undo.currentStep;

    pressFontButton();
    ASSERT_EQ(shownFor, box);
    EXPECT_FALSE(textOverflowsBox(*box));
    const double fitted = box->font().pointSizeF();
    EXPECT_LT(fitted, 12);
    ASSERT_EQ(ctx.undo.currentStep, stepBefore + 2);
    EXPECT_FLOAT_EQ(ctx.undo.find(stepBefore + 1)->fontSize, 12);
    EXPECT_FLOAT_EQ(ctx.undo.find(stepBefore + 2)->fontSize, static_cast<float>(fitted));

    f->undo();
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 12);
    f->redo();
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), fitted);
}
