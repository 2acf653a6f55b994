// The rich-text row of the general editor, used the way a child uses it on a
// news page: pressing a rich-text box, typing, and styling with the row's
// lists, boxes, buttons and colours.
#include "editor/rich_text_toolbar.h"

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "shell/picture_image.h"
#include "support/fake_system.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QColor kRed(255, 0, 0);
constexpr int kRedSwatch = 4;

// Opens a news page on the fake desktop for the tests below. The three pointers start null and are
// filled by SetUp from the editor it opens, so a helper that uses box or row works only after
// SetUp. An ASSERT that fails in SetUp keeps the test body from running.
class RichTextRowTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    // A reference into desk, so desk has to stay declared above it: members are built in the order
    // they are declared.
    AppContext& ctx = *desk.ctx;
    GeneralEditor* f = nullptr;
    RichTextToolbar* row = nullptr;
    RichTextItem* box = nullptr;

    // The news front page, with its first rich-text box pressed: the row
    // shows and the placeholder has gone.
    void SetUp() override
    {
        // The folder comes first because the layout path on the next line is built from it, and
        // both are set before the document is started.
        ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER);
        ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/news/front page.xml");
        startNewDocument(ctx, kindNews);
        ASSERT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        // The cast does not check the type, it relies on a news document opening in a
        // GeneralEditor. A null editor stays null through the cast and is caught by the next line.
        f = static_cast<GeneralEditor*>(currentEditor(ctx));
        ASSERT_NE(f, nullptr);
        row = f->richTextToolbar;
        ASSERT_NE(row, nullptr);
        ASSERT_GE(f->richTextBoxCount(), 2);
        ASSERT_GE(f->textBoxCount(), 1);
        box = f->richTextBoxes[0];
        // The press goes to the viewport because a Qt text edit takes its mouse events there. The
        // asserts after it pin down what the tests build on: box 0 is current, the row is visible
        // and the box is empty.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_EQ(ctx.page.currentKind, ObjectKind::RichTextBox);
        ASSERT_EQ(ctx.page.currentIndex, 0);
        ASSERT_TRUE(row->isVisible());
        ASSERT_TRUE(box->toPlainText().isEmpty()) << "the placeholder has gone";
    }

    // Sends a press and a release for each character straight to the box, wherever the focus is.
    // Key releases in the box record steps, so tests read steps() after typing, not before it.
    void type(const QString& text) { QTest::keyClicks(box, text); }
    // The box emptied as a press empties the placeholder: a plain base font,
    // and the placeholder's plain look pending for what is typed next.
    void emptyPlainBox()
    {
        box->clear();
        box->setFont(QFont(QStringLiteral("Liberation Sans"), 18));
        QTextCharFormat look;
        look.setFontFamilies({QStringLiteral("Liberation Sans")});
        look.setFontPointSize(18);
        look.setFontWeight(QFont::Normal);
        look.setFontItalic(false);
        look.setFontUnderline(false);
        // With no characters to carry it, the format waits at the caret for the next typed text.
        // It is set last, once the box is empty and has its base font.
        box->setCurrentCharFormat(look);
    }
    void select(int from, int to)
    {
        // textCursor() hands out a copy, so the selection shows only after setTextCursor. The
        // anchor sits at from and the caret at to; equal values give a bare caret.
        QTextCursor c = box->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(c);
    }
    // The font character i is drawn with.
    QFont fontAt(int i) const
    {
        // A separate cursor leaves the box's own selection alone. charFormat() describes the
        // character before the cursor, hence i + 1: for character 5 of "one two" the cursor stands
        // at 6 and reads the "w". Whatever the format leaves unset is filled in from the
        // document's default font.
        QTextCursor c(box->document());
        c.setPosition(i + 1);
        return c.charFormat().font().resolve(box->document()->defaultFont());
    }
    QColor colourAt(int i) const
    {
        QTextCursor c(box->document());
        c.setPosition(i + 1);
        const QTextCharFormat format = c.charFormat();
        // Text without a foreground of its own is drawn in the palette's text colour, so that is
        // the answer for it.
        return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                : box->palette().color(QPalette::Text);
    }
    QTextBlock blockAt(int i) const { return box->document()->findBlock(i); }
    // The number of the current step. Tests compare it with an earlier reading, since opening and
    // pressing the page may already have moved it.
    int steps() const { return ctx.undo.currentStep; }
    // The newest step: a rich-text step of the first box holding what it shows now.
    void expectNewestStepIsTheBox()
    {
        // An ASSERT here leaves this helper but not the test that called it.
        const UndoStep* s = ctx.undo.find(ctx.undo.currentStep);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, UndoKind::RichText);
        EXPECT_EQ(s->objectIndex, 0);
        EXPECT_EQ(s->text, box->toHtml());
    }
    // Chooses an entry of a list with the arrow keys, as from the keyboard.
    static void choose(QComboBox* list, const QString& text)
    {
        // findText gives -1 for a missing entry, which stops here before any index is used.
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setFocus();
        if (index > 0) {
            // Stops one entry short and lets a real key make the last move, because Qt reports a
            // key press as a user's choice and setCurrentIndex does not. For an entry at index 3
            // the list is set to 2 and Down is pressed.
            list->setCurrentIndex(index - 1);
            QTest::keyClick(list, Qt::Key_Down);
        } else {
            // The first entry has nothing above it, so it is reached from the second with Up. The
            // list needs at least two entries for this.
            list->setCurrentIndex(1);
            QTest::keyClick(list, Qt::Key_Up);
        }
        ASSERT_EQ(list->currentText(), text);
    }
    QToolButton* swatch(int i) const
    {
        // Swatches are found by object name, so kRedSwatch means "colSwatch4". A name that does
        // not exist gives null.
        return f->colourDropDown->findChild<QToolButton*>(QStringLiteral("colSwatch%1").arg(i));
    }
    void clickPen() { QTest::mouseClick(row->penPicture, Qt::LeftButton, {}, QPoint(10, 5)); }
};

}  // namespace

TEST_F(RichTextRowTest, EachControlStylesTheSelectionWithItsOwnStepAndFocus)
{
    ASSERT_GE(row->fontNameDrop->findText(QStringLiteral("Liberation Serif")), 0) << "the font is installed";
    // One control and what is expected of it: undoStep says whether it adds a step, focusBack
    // whether the box has the focus afterwards. Cases that leave out wholeParagraph get false.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool()> selectionStyled;  // checked on "two" of "one two"
        bool undoStep;
        bool focusBack;
        bool wholeParagraph = false;  // the style belongs to the paragraph
    };
    // The two lists keep the focus, while the checks, buttons and swatch give it back to the box.
    // The bullet is the one case that expects no step. In alignButtons, 1 is right and 2 is
    // centred.
    const Case cases[] = {
        {"font name", [&] { choose(row->fontNameDrop, QStringLiteral("Liberation Serif")); },
         [&] { return QFontInfo(fontAt(5)).family() == QStringLiteral("Liberation Serif"); }, true, false},
        {"size from the list", [&] { choose(row->fontSizeDrop, QStringLiteral("24")); },
         [&] { return fontAt(5).pointSizeF() == 24; }, true, false},
        {"bold", [&] { row->boldCheck->click(); }, [&] { return fontAt(5).bold(); }, true, true},
        {"italic", [&] { row->italicCheck->click(); }, [&] { return fontAt(5).italic(); }, true, true},
        {"underline", [&] { row->underlineCheck->click(); }, [&] { return fontAt(5).underline(); }, true, true},
        {"bullet", [&] { row->bulletButton->click(); }, [&] { return blockAt(5).textList() != nullptr; }, false, true, true},
        {"centred", [&] { row->alignButtons[2]->click(); },
         [&] { return blockAt(5).blockFormat().alignment() & Qt::AlignHCenter; }, true, true, true},
        {"right", [&] { row->alignButtons[1]->click(); },
         [&] { return blockAt(5).blockFormat().alignment() & Qt::AlignRight; }, true, true, true},
        {"red swatch",
         [&] {
             clickPen();
             ASSERT_TRUE(f->colourDropDown->isVisible());
             // Pressing the pen has already put the focus back in the box, so it is moved away
             // again. Otherwise the focus check would pass without the swatch doing anything.
             row->fontNameDrop->setFocus();
             swatch(kRedSwatch)->click();
             EXPECT_FALSE(f->colourDropDown->isVisible()) << "the drop-down closes";
         },
         [&] { return colourAt(5) == kRed; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->document()->setPlainText(QStringLiteral("one two"));  // plain, whatever came before
        select(4, 7);
        // Character 1, the "n" of "one", lies outside the selection and stands for the text that
        // must not change. It is read afresh for each case.
        const QFont before = fontAt(1);
        const QColor colourBefore = colourAt(1);
        const int stepsBefore = steps();
        // The box must start without the focus, or focusBack would prove nothing. focusWidget() is
        // asked of the editor, which remembers its focused child even when the window is not
        // active.
        row->fontNameDrop->setFocus();
        ASSERT_NE(f->focusWidget(), box);

        c.act();
        EXPECT_TRUE(c.selectionStyled());
        // Bullets and alignment cover the paragraph that holds character 1 as well, so the
        // untouched-text check is left out for them.
        if (!c.wholeParagraph) {
            EXPECT_EQ(fontAt(1), before) << "the rest of the text keeps its look";
            EXPECT_EQ(colourAt(1), colourBefore);
        }
        // Without a step of its own the newest step belongs to an earlier action, so its contents
        // are compared only when undoStep is set.
        EXPECT_EQ(steps(), stepsBefore + (c.undoStep ? 1 : 0));
        if (c.undoStep)
            expectNewestStepIsTheBox();
        EXPECT_EQ(f->focusWidget() == box, c.focusBack);
    }
}

TEST_F(RichTextRowTest, AStyleChosenOnAnEmptyBoxIsTakenByTextTypedLater)
{
    // The check takes a font rather than a position, so the same one serves the box's font and
    // both typed characters.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool(const QFont&)> styled;
    };
    const Case cases[] = {
        {"bold", [&] { row->boldCheck->click(); }, [](const QFont& font) { return font.bold(); }},
        {"italic", [&] { row->italicCheck->click(); }, [](const QFont& font) { return font.italic(); }},
        {"underline", [&] { row->underlineCheck->click(); }, [](const QFont& font) { return font.underline(); }},
        {"size", [&] { choose(row->fontSizeDrop, QStringLiteral("32")); },
         [](const QFont& font) { return font.pointSizeF() == 32; }},
        {"font name", [&] { choose(row->fontNameDrop, QStringLiteral("Liberation Mono")); },
         [](const QFont& font) { return QFontInfo(font).family() == QStringLiteral("Liberation Mono"); }},
    };
    for (const Case& c : cases) {
        // Pressing the box places the caret again before typing, so the style has to survive that
        // as well as being typed straight away.
        for (const bool clicksFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (clicksFirst ? ", clicked into first" : ", typed at once"));
            emptyPlainBox();
            // A click toggles a check, so each starts off and the click is sure to turn it on.
            // setChecked sends no clicked signal.
            row->boldCheck->setChecked(false);
            row->italicCheck->setChecked(false);
            row->underlineCheck->setChecked(false);
            const int stepsBefore = steps();
            c.act();
            // Compared before anything is typed, because the key releases of "hi" record steps
            // too.
            EXPECT_EQ(steps(), stepsBefore + 1);
            EXPECT_TRUE(c.styled(box->font())) << "the box's own font takes it";
            if (clicksFirst)
                QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            type(QStringLiteral("hi"));
            ASSERT_EQ(box->toPlainText(), QStringLiteral("hi"));
            EXPECT_TRUE(c.styled(fontAt(0)));
            EXPECT_TRUE(c.styled(fontAt(1)));
        }
    }

    // On a box with text only the selection changes, not the box's font.
    emptyPlainBox();
    type(QStringLiteral("ab"));
    // Selects the "a" alone. The "b" and the box's own font then show that the style went no
    // further than the selection.
    select(0, 1);
    row->boldCheck->setChecked(false);
    row->boldCheck->click();
    EXPECT_TRUE(fontAt(0).bold());
    EXPECT_FALSE(fontAt(1).bold());
    EXPECT_FALSE(box->font().bold());
}

TEST_F(RichTextRowTest, AColourPickedOnAnEmptyBoxOnlyClosesTheDropDown)
{
    // The colour block, the text and the step number are noted before the drop-down opens, so the
    // checks below cover both opening it and picking.
    const QString shownColour = row->currentColourSwatch->styleSheet();
    const QString html = box->toHtml();
    const int stepsBefore = steps();
    clickPen();
    ASSERT_TRUE(f->colourDropDown->isVisible());
    EXPECT_EQ(steps(), stepsBefore) << "opening the colours is no step";
    swatch(kRedSwatch)->click();
    EXPECT_FALSE(f->colourDropDown->isVisible());
    EXPECT_EQ(steps(), stepsBefore);
    EXPECT_EQ(box->toHtml(), html);
    EXPECT_EQ(row->currentColourSwatch->styleSheet(), shownColour);
    // Unchanged HTML would not reveal a colour waiting at the caret, so a typed character is
    // looked at as well.
    type(QStringLiteral("x"));
    EXPECT_NE(colourAt(0), kRed);
}

TEST_F(RichTextRowTest, ThePenPictureBlockAndButtonOpenAndCloseTheColoursWithoutASingleStep)
{
    // The pen is drawn on the row, left of the colour block.
    const QImage shot = screenshot(*f, QStringLiteral("rich_text_row"));
    // The pen's position is relative to the row and the picture shows the whole window, so the
    // corner is mapped to window coordinates before pixels are read.
    const QRect pen(row->mapTo(f, row->penPicture->pos()), row->penPicture->size());
    EXPECT_LT(pen.right(), row->mapTo(f, row->currentColourSwatch->pos()).x());
    int dark = 0;
    for (int y = pen.top(); y <= pen.bottom(); ++y)
        for (int x = pen.left(); x <= pen.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 64;
    // More than a quarter of the pen's area must be darker than grey level 64. A pen of 20 by 12
    // pixels would need over 60 such pixels.
    EXPECT_GT(dark, pen.width() * pen.height() / 4);

    type(QStringLiteral("ab"));
    const int stepsBefore = steps();
    const std::function<void()> toggles[] = {
        [&] { clickPen(); },
        [&] { QTest::mouseClick(row->currentColourSwatch, Qt::LeftButton); },
        [&] { row->colourDropButton->click(); },
    };
    // The expected state, flipped after each press. Every toggle is used twice, once to open and
    // once to close, so the next one starts from closed colours.
    bool open = false;
    for (const auto& toggle : toggles) {
        for (int twice = 0; twice < 2; ++twice) {
            row->fontNameDrop->setFocus();
            toggle();
            open = !open;
            EXPECT_EQ(f->colourDropDown->isVisible(), open);
            EXPECT_EQ(f->focusWidget(), box) << "the focus goes back to the box";
        }
    }
    EXPECT_EQ(steps(), stepsBefore);
}

TEST_F(RichTextRowTest, ATypedSizeIsHeldBetweenEightAndNinetyNineOnEnter)
{
    struct Case {
        const char* typed;
        const char* shown;
        double size;
    };
    // A value below 8 rises to 8, one above 99 drops to 99, and "abc", which is no number, ends at
    // 8. Neighbouring cases end at different sizes, so from the second on Enter has a real change
    // to make.
    const Case cases[] = {{"3", "8", 8}, {"150", "99", 99}, {"20", "20", 20}, {"8", "8", 8}, {"99", "99", 99},
                          {"abc", "8", 8}};
    box->resize(1000, 800);  // room for "two" at 99 points, so nothing is shrunk to fit
    type(QStringLiteral("one two"));
    const int entries = row->fontSizeDrop->count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        select(4, 7);
        const double untouched = fontAt(1).pointSizeF();
        const int stepsBefore = steps();
        QLineEdit* entry = row->fontSizeDrop->lineEdit();
        entry->setFocus();
        // The old size is selected so that the typed text replaces it instead of joining it.
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromLatin1(c.typed));
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(row->fontSizeDrop->currentText(), QString::fromLatin1(c.shown));
        // Characters 4 and 6 are the first and last of "two", so the size has reached both ends of
        // the selection, and character 1 shows that "one" kept its own.
        EXPECT_EQ(fontAt(4).pointSizeF(), c.size);
        EXPECT_EQ(fontAt(6).pointSizeF(), c.size);
        EXPECT_EQ(fontAt(1).pointSizeF(), untouched);
        EXPECT_EQ(steps(), stepsBefore + 1);
        expectNewestStepIsTheBox();
        EXPECT_EQ(f->focusWidget(), box);
        EXPECT_EQ(row->fontSizeDrop->count(), entries) << "a typed size is not added to the list";
    }
}

TEST_F(RichTextRowTest, SettingTheRowFromASelectionRecordsNothingAndChangesNoText)
{
    // Positions used below: "bold" is 0 to 4, "italic" 4 to 10, the paragraph break takes 10, and
    // "under" is 11 to 16.
    box->setHtml(QStringLiteral("<p><span style=\"font-size:12pt; font-weight:700\">bold</span>"
                                "<span style=\"font-size:20pt; font-style:italic\">italic</span></p>"
                                "<p align=\"center\"><span style=\"font-size:14pt; text-decoration:underline; "
                                "color:#ff0000\">under</span></p>"));
    struct Case {
        const char* name;
        int from, to;
        // What the row is set to before; a faithful sync moves every one of these.
        bool boldBefore, italicBefore, underlineBefore, bulletBefore;
        int alignBefore;
    };
    // The first case spans both paragraphs. The last has equal ends, a caret after "it", where no
    // text is selected and the row must go by the caret.
    const Case cases[] = {
        {"mixed: half bold, two sizes, two paragraphs", 0, 16, false, true, false, true, 1},
        {"all bold", 0, 4, false, true, true, true, 1},
        {"underlined, red and centred", 11, 16, true, true, false, true, 0},
        {"a caret inside the italic", 6, 6, true, false, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.from, c.to);
        row->boldCheck->setChecked(c.boldBefore);
        row->italicCheck->setChecked(c.italicBefore);
        row->underlineCheck->setChecked(c.underlineBefore);
        row->bulletButton->setChecked(c.bulletBefore);
        row->alignButtons[c.alignBefore]->setChecked(true);
        // No text in the box is 72 points, so the size too starts out different from the
        // selection.
        row->fontSizeDrop->setEditText(QStringLiteral("72"));
        row->fontNameDrop->setCurrentIndex(row->fontNameDrop->count() - 1);
        // Noted after the row has been set by hand, so the comparisons cover the sync alone.
        const QString html = box->toHtml();
        const int current = ctx.undo.currentStep, last = ctx.undo.lastStep;
        const int changes = ctx.program.changeCount;

        syncRichTextToolbar(ctx, *f);
        EXPECT_EQ(box->toHtml(), html) << "the text keeps every format";
        EXPECT_EQ(ctx.undo.currentStep, current);
        EXPECT_EQ(ctx.undo.lastStep, last);
        EXPECT_EQ(ctx.program.changeCount, changes);
        EXPECT_TRUE(ctx.page.richTextToolbarActive);
        // The selection must survive the sync too, since the next control pressed would style it.
        EXPECT_EQ(box->textCursor().selectionStart(), std::min(c.from, c.to));
        EXPECT_EQ(box->textCursor().selectionEnd(), std::max(c.from, c.to));
    }
    // The row did show the selections it was set from.
    select(0, 4);
    syncRichTextToolbar(ctx, *f);
    EXPECT_TRUE(row->boldCheck->isChecked());
    EXPECT_EQ(row->fontSizeDrop->currentText(), QStringLiteral("12"));
    select(11, 16);
    syncRichTextToolbar(ctx, *f);
    EXPECT_TRUE(row->underlineCheck->isChecked());
    EXPECT_TRUE(row->alignButtons[2]->isChecked());
}

TEST_F(RichTextRowTest, TheRowDoesNothingWhenNoRichTextBoxIsCurrent)
{
    type(QStringLiteral("one two"));
    // The whole text stays selected, so a control that still reached this box would change its
    // HTML.
    select(0, 7);
    TextItem* text = f->textBoxes[0];
    struct Case {
        const char* name;
        std::function<void()> makeCurrent;
    };
    const Case cases[] = {
        {"a text box pressed",
         [&] { QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a picture box pressed",
         [&] { QTest::mouseClick(f->pictureBoxes[0], Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a rich-text box that is not on the page",
         [&] {
             ctx.page.currentKind = ObjectKind::RichTextBox;
             // Indexes start at 0, so the count itself is one past the last box.
             ctx.page.currentIndex = static_cast<qint16>(f->richTextBoxCount());
         }},
        {"a negative index",
         [&] {
             ctx.page.currentKind = ObjectKind::RichTextBox;
             ctx.page.currentIndex = -1;
         }},
    };
    // All of these run in turn for each case, and the text is compared after the last. The swatch
    // is clicked by code, so it works even though its drop-down is closed.
    const std::function<void()> controls[] = {
        [&] { row->boldCheck->click(); },
        [&] { row->italicCheck->click(); },
        [&] { row->underlineCheck->click(); },
        [&] { row->bulletButton->click(); },
        [&] { row->alignButtons[2]->click(); },
        [&] { choose(row->fontNameDrop, QStringLiteral("Liberation Mono")); },
        [&] { choose(row->fontSizeDrop, QStringLiteral("48")); },
        [&] {
            row->fontSizeDrop->setEditText(QStringLiteral("150"));
            QTest::keyClick(row->fontSizeDrop->lineEdit(), Qt::Key_Return);
        },
        [&] { clickPen(); },
        [&] { row->colourDropButton->click(); },
        [&] { swatch(kRedSwatch)->click(); },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.makeCurrent();
        // Noted after makeCurrent, so what the press itself does is not counted against the
        // controls.
        const ObjectKind kind = ctx.page.currentKind;
        const qint16 index = ctx.page.currentIndex;
        const QString html = box->toHtml();
        const QString textHtml = text->toHtml();
        const QFont textFont = text->font();
        const int current = ctx.undo.currentStep, last = ctx.undo.lastStep;
        for (const auto& control : controls)
            control();
        EXPECT_EQ(box->toHtml(), html);
        EXPECT_EQ(text->toHtml(), textHtml);
        EXPECT_EQ(text->font(), textFont);
        EXPECT_EQ(ctx.undo.currentStep, current);
        EXPECT_EQ(ctx.undo.lastStep, last);
        EXPECT_FALSE(f->colourDropDown->isVisible()) << "the colours do not open";
        EXPECT_EQ(ctx.page.currentKind, kind);
        EXPECT_EQ(ctx.page.currentIndex, index);
    }
}

TEST_F(RichTextRowTest, AKeyReleasedInTheBoxSetsTheRowThenRecordsAStepAndCountsAChange)
{
    box->setHtml(QStringLiteral("<b>ab</b>cd"));
    // In "abcd" the caret at 3 follows the plain "c", character 2. One Left puts it at 2, after
    // the bold "b", and one Right brings it back.
    select(3, 3);  // the caret after "c"
    ASSERT_FALSE(fontAt(2).bold());
    row->boldCheck->setChecked(false);
    const int stepsBefore = steps();
    const int changes = ctx.program.changeCount;

    QTest::keyClick(box, Qt::Key_Left);  // to after "b": nothing typed, the row follows the caret
    EXPECT_TRUE(row->boldCheck->isChecked());
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_FALSE(row->boldCheck->isChecked());
    EXPECT_EQ(steps(), stepsBefore + 2) << "every key release is a step";
    EXPECT_EQ(ctx.program.changeCount, changes + 2);
    expectNewestStepIsTheBox();

    // With the row hidden the key still counts, and the row is left alone.
    hideRichTextToolbar(*f);
    // The caret is after the bold "b" again, where a visible row would check bold. The box staying
    // unchecked shows that the hidden row was not set.
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_FALSE(row->boldCheck->isChecked());
    EXPECT_EQ(ctx.program.changeCount, changes + 3);
}
