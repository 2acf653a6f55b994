/*
 * Checks how text is kept inside its box by shrinking the font, and the font controls that work on
 * the same boxes. Rich text is fitted while its document changes, so setText alone can alter
 * sizes; a plain text box is fitted by calling adjustTextBoxFontSize. A rich box also keeps its
 * last accepted text in acceptedRtf, to which a refused change returns. The index and kind in
 * ctx.page pick the box that the bigger and smaller commands act on, and ctx.files.isLoadingFile
 * holds fitting off, so both must be right before a change is made.
 */
#include "page_items/text_fitting.h"

#include "app/app_context.h"
#include "app/editors.h"
#include "editor/font_commands.h"
#include "editor/rich_text_toolbar.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/font_window.h"
#include "page_items/layout_loader.h"
#include "page_items/rtf.h"
#include "shell/draw_helpers.h"
#include "support/fake_system.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class TextFittingTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    GeneralEditor* f = nullptr;
    RichTextItem* box = nullptr;

    void SetUp() override
    {
        ctx.program.documentKind = kindNews;
        f = &static_cast<GeneralEditor&>(showEditor(ctx, EditorType::General));
        box = f->richTextBoxAt(0);
        // Roomy enough that short texts fit at the tested sizes; a test that wants shrinking makes
        // the box small itself.
        box->setGeometry(10, 10, 700, 500);
        box->show();
        ctx.page.currentIndex = 0;
        ctx.page.currentKind = ObjectKind::RichTextBox;
    }
    void setText(const QString& text, double points)
    {
        box->clear();
        QTextCursor c(box->document());
        QTextCharFormat format;
        // The size goes on the inserted characters and not on the widget's font. In a small box it
        // may already be lower when setText returns, since fitting runs during the insertion.
        format.setFontPointSize(points);
        c.insertText(text, format);
    }
    // One entry per run of equal format, in text order. An empty box gives an empty list, so
    // front() needs text in the box.
    QList<double> sizes() const
    {
        QList<double> list;
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                list << it.fragment().charFormat().fontPointSize();
        return list;
    }
};

}  // namespace

TEST_F(TextFittingTest, AnOverFullTextShrinksAPointAtATime)
{
    // Every change of the page's rich-text boxes is fitted as it happens.
    box->resize(200, 38);
    setText(QStringLiteral("Hi"), 12);  // the first change is accepted as it is
    EXPECT_FALSE(box->acceptedRtf.isEmpty());
    // Two 12 pt lines are too tall for 38 px and two at 11 pt are not, so a single step ends the
    // fitting.
    setText(QStringLiteral("One line\nand a second line"), 12);
    EXPECT_FALSE(richTextOverflows(*box));
    EXPECT_EQ(sizes().front(), 11) << "one point smaller was enough";
    // A flag left set would keep later changes from being fitted.
    EXPECT_FALSE(ctx.files.isLoadingFile);

    // A text that can never fit stops after twenty steps.
    box->resize(40, 10);
    setText(QString(400, u'W'), 30);
    EXPECT_EQ(sizes().front(), 10) << "30 pt less twenty steps";
    EXPECT_FALSE(ctx.files.isLoadingFile);

    // A single character is never shrunk.
    setText(QStringLiteral("W"), 30);
    // The box is still 40 by 10 px, too small for a 30 pt letter, so the size was spared by the
    // one-character rule and not because it fits.
    EXPECT_EQ(sizes().front(), 30);
}

TEST_F(TextFittingTest, ShrinkingRoundsHalvesToEvenAndStopsAtFour)
{
    struct Case {
        // One point off, then rounded with halves to even, then raised to at least 4: 4.5 gives
        // 3.5 and then 4, 5.5 gives 4.5 and then 4, 6.5 gives 5.5 and then 6. A size of 3 even
        // grows, to 4.
        double before, after;
    } cases[] = {{4.5, 4}, {5.5, 4}, {6.5, 6}, {12, 11}, {4, 4}, {3, 4}};
    for (const Case& c : cases) {
        setText(QStringLiteral("ab"), c.before);
        shrinkRichTextOnePoint(*box);
        EXPECT_EQ(sizes().front(), c.after) << c.before;
    }
}

TEST_F(TextFittingTest, ABloatedChangeIsRefused)
{
    setText(QStringLiteral("ab"), 12);
    const QByteArray accepted = box->acceptedRtf;
    ASSERT_FALSE(accepted.isEmpty());
    // A change whose rich text is more than a thousand times its characters.
    QTextDocument bloated;
    QTextCharFormat huge;
    // The font name is written into the rich text, so 3000 letters of it outweigh three characters
    // of text a thousandfold.
    huge.setFontFamilies({QString(3000, u'x')});
    QTextCursor(&bloated).insertText(QStringLiteral("abc"), huge);
    ASSERT_GT(writeRtf(bloated).size(), 3 * 1000);
    QTextCursor c(box->document());
    c.movePosition(QTextCursor::End);
    // The box now holds three characters and the same long font name, the case measured above, so
    // it goes back to the accepted text.
    c.insertText(QStringLiteral("c"), huge);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(box->acceptedRtf, accepted);

    // With nothing accepted yet, the box is emptied.
    RichTextItem* fresh = f->richTextBoxAt(1);
    fresh->clear();
    QTextCursor d(fresh->document());
    d.insertText(QStringLiteral("z"), huge);
    EXPECT_TRUE(fresh->toPlainText().isEmpty());

    // While a document loads nothing is fitted or remembered.
    ctx.files.isLoadingFile = true;
    setText(QStringLiteral("loading"), 12);
    EXPECT_EQ(box->acceptedRtf, accepted);
}

TEST_F(TextFittingTest, TheRowMirrorsTheSelectionWithoutEchoingBack)
{
    setUpRichTextToolbar(ctx, *f);
    RichTextToolbar* row = f->richTextToolbar;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->x(), f->paper->x() - 34);
    EXPECT_EQ(row->y(), f->titleBar->height());
    EXPECT_EQ(row->fontSizeDrop->count(), 10);
    EXPECT_GT(row->fontNameDrop->count(), 0);

    struct Case {
        double size;
        const char* shown;
    } cases[] = {{11, "11"}, {10.5, "10"}, {24, "24"}};
    for (const Case& c : cases) {
        setText(QStringLiteral("word"), c.size);
        QTextCursor all = box->textCursor();
        all.select(QTextCursor::Document);
        box->setTextCursor(all);
        syncRichTextToolbar(ctx, *f);
        EXPECT_EQ(row->fontSizeDrop->currentText(), QString::fromLatin1(c.shown));
        // Setting the drop-downs emits their change signals. Were these applied to the text, 10.5
        // pt would come back as the shown 10.
        EXPECT_EQ(sizes().front(), c.size) << "the row's own writes do not change the text";
    }
    EXPECT_TRUE(ctx.page.richTextToolbarActive);

    // Mixed bold leaves Bold as it was; all bold ticks it.
    box->setHtml(QStringLiteral("<b>bold</b> plain"));
    // Unticked first, so the tick after the second sync can only come from the all-bold selection.
    row->boldCheck->setChecked(false);
    QTextCursor all = box->textCursor();
    all.select(QTextCursor::Document);
    box->setTextCursor(all);
    syncRichTextToolbar(ctx, *f);
    EXPECT_FALSE(row->boldCheck->isChecked());
    QTextCursor first = box->textCursor();
    first.setPosition(0);
    first.setPosition(4, QTextCursor::KeepAnchor);
    box->setTextCursor(first);
    syncRichTextToolbar(ctx, *f);
    EXPECT_TRUE(row->boldCheck->isChecked());

    // Changing the row by hand applies to the selection.
    row->italicCheck->click();
    EXPECT_TRUE(box->textCursor().charFormat().fontItalic());
}

TEST_F(TextFittingTest, BiggerAndSmallerKeepToTheirLimits)
{
    struct Case {
        double before;
        bool bigger;
        // A step is 2 points, held between 8 and 72: 71 + 2 = 73 becomes 72, and 9.5 - 2 = 7.5
        // becomes 8.
        double after;
    } cases[] = {{71, true, 72}, {72, true, 72}, {9.5, false, 8}, {8, false, 8}, {20, false, 18}};
    for (const Case& c : cases) {
        setText(QStringLiteral("word"), c.before);
        QTextCursor all = box->textCursor();
        all.select(QTextCursor::Document);
        box->setTextCursor(all);
        c.bigger ? makeTextBigger(ctx, *f) : makeTextSmaller(ctx, *f);
        EXPECT_EQ(sizes().front(), c.after) << c.before;
    }
    // Without a selection nothing changes.
    setText(QStringLiteral("word"), 20);
    makeTextBigger(ctx, *f);
    EXPECT_EQ(sizes().front(), 20);

    TextItem* text = f->textBoxAt(0);
    text->setGeometry(10, 100, 300, 200);
    text->show();
    text->setPlainText(QStringLiteral("hi"));
    // The same commands now go to the text box, whose whole font changes, with no selection
    // needed.
    ctx.page.currentKind = ObjectKind::TextBox;
    QFont font = text->font();
    font.setPointSizeF(9);
    text->setFont(font);
    // 9 - 2 = 7 is raised to 8, where the second call stays.
    makeTextSmaller(ctx, *f);
    EXPECT_EQ(text->font().pointSizeF(), 8);
    makeTextSmaller(ctx, *f);
    EXPECT_EQ(text->font().pointSizeF(), 8);
    makeTextBigger(ctx, *f);
    EXPECT_EQ(text->font().pointSizeF(), 10) << "room to spare";
    text->resize(300, 16);
    // The step alone would give 12 pt, too tall for 16 px, so the box is fitted again after it.
    makeTextBigger(ctx, *f);
    EXPECT_LT(text->font().pointSizeF(), 12) << "fitted back into its box";
}

TEST(LargestFittingSize, TheSizeBelowTheFirstThatIsTooTall)
{
    QTextEdit box;
    box.setFont(QFont(QStringLiteral("Arial")));
    box.setPlainText(QStringLiteral("one\ntwo"));
    box.resize(200, 10);
    // Two lines at 6 pt do not fit 10 px either, so 6 is the lowest answer and not a fit. Likewise
    // 97 is the highest, however tall the box.
    EXPECT_EQ(largestFittingSize(box), 6);
    box.resize(200, 4000);
    EXPECT_EQ(largestFittingSize(box), 97);
    box.resize(200, 100);
    const int s = largestFittingSize(box);
    QFont f = box.font();
    f.setPointSizeF(s);
    // The text has two lines, so twice the line height is compared. Fitting means strictly less
    // than the box; exactly 100 is already too tall.
    EXPECT_LT(2 * QFontMetricsF(f).height(), 100);
    f.setPointSizeF(s + 1);
    EXPECT_GE(2 * QFontMetricsF(f).height(), 100);
}

TEST_F(TextFittingTest, ABoxFilledFromItsTemplateKeepsItsTextWhenABloatedChangeIsRefused)
{
    ctx.page.pageScale = 2.0f;
    loadLayoutRichTextBox(ctx, *f, 1, QStringLiteral("<rtb name='rt1' x='10' y='10' width='80' height='40' size='8' colour='0' text='Hello'/>"));
    RichTextItem* loaded = f->richTextBoxes[1];
    // Loading must record the text as accepted. Otherwise a refused change would find nothing to
    // return to and would empty the box.
    ASSERT_FALSE(loaded->acceptedRtf.isEmpty());
    QTextCharFormat huge;
    // With the added mark the text has six characters, so the rich text must pass 6000; a name of
    // 10000 letters does that by itself.
    huge.setFontFamilies({QString(10000, u'x')});
    QTextCursor c(loaded->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("!"), huge);
    EXPECT_EQ(loaded->toPlainText(), QStringLiteral("Hello"));
}

TEST_F(TextFittingTest, ATextBoxShrinksAPointAtATimeToTheFirstSizeThatFitsButNotBelowFour)
{
    TextItem* text = f->textBoxAt(0);
    ASSERT_NE(text, nullptr);
    text->show();
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    struct Case {
        const char* name;
        QString text;
        QSize box;
        double before;
        double after;  // 0: the largest size that fits
    };
    const Case cases[] = {
        {"one long word in a narrow box never fits", QStringLiteral("Supercalifragilisticexpialidocious"),
         QSize(30, 20), 20, 4},
        {"from a size between whole points", QString(200, u'W'), QSize(30, 20), 6.5, 4},
        {"already at four", QString(200, u'W'), QSize(30, 20), 4, 4},
        {"fits as it is: never grows", QStringLiteral("hi"), QSize(300, 200), 9, 9},
        {"shrinks until it fits", QStringLiteral("The quick brown fox jumps over the lazy dog"), QSize(200, 60), 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->resize(c.box);
        text->setPlainText(c.text);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(c.before);
        text->setFont(font);
        if (c.after != c.before) {
            ASSERT_TRUE(textOverflowsBox(*text));
        }
        // From 6.5 the steps are 5.5, 4.5 and then 4, since 3.5 would pass the floor.
        adjustTextBoxFontSize(*text);
        const double after = text->font().pointSizeF();
        if (c.after > 0) {
            EXPECT_DOUBLE_EQ(after, c.after);
            continue;
        }
        EXPECT_FALSE(textOverflowsBox(*text));
        EXPECT_DOUBLE_EQ(after, std::floor(after)) << "whole points down from 30";
        font.setPointSizeF(after + 1);
        text->setFont(font);
        EXPECT_TRUE(textOverflowsBox(*text)) << "a point larger does not fit";
    }
}

namespace {

// The fitting as it stepped before: a point at a time from the top.
double stepDownReference(TextItem& box)
{
    // Each round sets a new font, and the box is left at the size found, so a caller that needs
    // the old font has to restore it.
    while (textOverflowsBox(box)) {
        QFont f = box.font();
        const double size = f.pointSizeF();
        if (!(size > kSmallestFittedSize))
            break;
        f.setPointSizeF(std::max(kSmallestFittedSize, size - 1));
        box.setFont(f);
    }
    return box.font().pointSizeF();
}

// Counts the font changes a box goes through.
class FontChanges : public QObject {
public:
    int count = 0;
    // Returns false so that the event still reaches the box, which has to react to its new font.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::FontChange ? 1 : 0;
        return false;
    }
};

}  // namespace

TEST_F(TextFittingTest, ATextBoxTakesTheSizeTheStepDownFoundInAFewLayouts)
{
    TextItem* text = f->textBoxAt(0);
    ASSERT_NE(text, nullptr);
    text->show();
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(7).left(300);
    const QString lines = QStringLiteral("a\n").repeated(50) + QStringLiteral("b");
    struct Case {
        const char* name;
        QString text;
        QSize box;
        double from;
    };
    const Case cases[] = {
        {"300 letters of words at 400 points", words, QSize(283, 212), 400},
        {"300 letters of words at 300 points in a wide box", words, QSize(900, 500), 300},
        {"one long word at 1000 points", QString(300, u'a'), QSize(600, 400), 1000},
        {"51 lines at 300 points", lines, QSize(400, 700), 300},
        {"a bubble's first size", QStringLiteral("Hello there, who are you?"), QSize(137, 102), 27.75},
        {"a title at 72 points", QStringLiteral("My holiday"), QSize(700, 40), 72},
        {"a word at a size between points", QStringLiteral("Supercalifragilistic"), QSize(120, 30), 36.5},
        {"nothing fits above four", words, QSize(40, 20), 200},
        {"just under five", QStringLiteral("word word"), QSize(10, 10), 4.9},
        {"the placeholder in a cell", QStringLiteral("Abc"), QSize(60, 25), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->resize(c.box);
        text->setPlainText(c.text);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(c.from);
        text->setFont(font);
        const double reference = stepDownReference(*text);

        // The reference left the box at its own answer. Without this reset adjustTextBoxFontSize
        // would start from that answer and nothing would be tested. The filter goes in afterwards,
        // so the reset is not counted.
        text->setFont(font);
        FontChanges changes;
        text->installEventFilter(&changes);
        adjustTextBoxFontSize(*text);
        text->removeEventFilter(&changes);
        // Fractions survive the steps: from 27.75 the answer is a size such as 26.75 or 25.75,
        // unless the floor of 4 is reached.
        EXPECT_DOUBLE_EQ(text->font().pointSizeF(), reference);
        // A few layouts, however far down the size goes (one point at a time
        // from 1000 would be hundreds).
        EXPECT_LE(changes.count, 12);
    }
}
