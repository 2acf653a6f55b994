/*
 * Draws plain and rich text boxes into an image and compares the result with what the widgets
 * show. The fixture makes boxes as children of one page widget; a test hands such a box and a
 * painter to writeTextBox or writeRichText and gets back a DrawnText with the text, shift and
 * baseline of its lines. screenLines and drawnLines trim both sides alike, so their lists compare
 * directly. Expected pixel numbers rest on one font's metrics, which is why SetUp insists on it.
 */
#include "page_items/text_drawing.h"

#include "app/app_context.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "support/fake_system.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include "common/numbers.h"
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// The lines an item shows on the screen, trailing blanks dropped.
QStringList screenLines(QTextEdit& item)
{
    QStringList lines;
    QTextDocument* doc = item.document();
    // Asking for the size makes Qt finish its lazy layout; before that, later blocks could still
    // report no lines.
    doc->documentLayout()->documentSize();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (int l = 0; l < b.layout()->lineCount(); ++l) {
            const QTextLine line = b.layout()->lineAt(l);
            lines << b.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    return lines;
}

QStringList drawnLines(const DrawnText& drawn)
{
    QStringList lines;
    for (const auto& line : drawn.lines)
        lines << line.text.trimmed();
    // Only blank lines at the end go, blank ones in between stay. A box that draws nothing thus
    // gives an empty list, whether it returned no lines or just blank ones.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

class TextDrawingTest : public ::testing::Test {
protected:
    // desk comes first because ctx binds to it, and members die in reverse order, so the page and
    // its boxes go before the context.
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    QWidget page;
    QImage image{800, 600, QImage::Format_RGB32};

    void SetUp() override
    {
        // A fatal failure here skips the test body, so a machine without the font reports that and
        // not a row of wrong widths.
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
        page.resize(800, 600);
        page.show();
        image.fill(Qt::white);
    }
    // align is 0 for left, 1 for right and 2 for centred. The page owns the box, so the tests do
    // not delete it.
    TextItem* textBox(const QString& text, int align, QSize size = {200, 150})
    {
        auto* box = new TextItem(&page);
        box->setFont(QFont(QStringLiteral("Arial"), 12));
        box->resize(size);
        box->show();
        box->setPlainText(text);
        box->setTextAlignment(align);
        return box;
    }
    RichTextItem* richBox(const QString& html, QSize size = {200, 150})
    {
        auto* box = new RichTextItem(&page);
        box->resize(size);
        box->show();
        box->setHtml(html);
        return box;
    }
};

}  // namespace

// The items are 200 px wide and drawn at scale 2 into a width of 400, so the lines must break at
// the same characters.
TEST_F(TextDrawingTest, BothWritersBreakWhereTheScreenBreaksAtTwiceTheScale)
{
    const QString story = QStringLiteral("Once upon a time a little dragon lived in a cave by the sea and loved to paint.");
    TextItem* plain = textBox(story, 0);
    RichTextItem* rich = richBox(QStringLiteral("<p>Once upon a time a <b>little dragon</b> lived in a cave by the "
                                                "<span style='font-size:16pt'>sea</span> and loved to paint.</p>"));
    const QStringList plainScreen = screenLines(*plain), richScreen = screenLines(*rich);
    ASSERT_GE(plainScreen.size(), 3);
    ASSERT_GE(richScreen.size(), 3);

    QPainter p(&image);
    const DrawnText plainDrawn = writeTextBox(CopyMark::Kept, nullptr, *plain, p, 0, 0, 2.0f, 400, 1.0f);
    const DrawnText richDrawn = writeRichText(CopyMark::Kept, nullptr, *rich, p, 400, 0, 2.0f, 400, 1.0f);
    p.end();
    EXPECT_EQ(drawnLines(plainDrawn), plainScreen);
    EXPECT_EQ(drawnLines(richDrawn), richScreen);
    screenshot(page, QStringLiteral("text_drawing_screen"));
    image.save(QStringLiteral(QUILLA_SCREENSHOTS "/text_drawing_twice.png"));

    // Ink lies within the boxes (twice the item's height).
    bool ink = false, below = false;
    // The two 400 px boxes side by side span the image, and 150 px of height doubles to 300, so
    // rows 300 to 599 must stay light. The ink check guards against a drawing that left nothing at
    // all.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 800; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                (y < 300 ? ink : below) = true;
    EXPECT_TRUE(ink);
    EXPECT_FALSE(below);
}

TEST_F(TextDrawingTest, LinesStandLeftRightOrCentred)
{
    // Arial 12 pt is 16 px here; its advances are the font's widths in 2048ths of an em, so
    // H 1479/128 = 11.55 px, W 1933/128 = 15.10 px, i 455/128 = 3.55 px. A line's width is summed
    // character by character, each sum to the nearest pixel:
    //   "Hi":   12, then 12 + 3.55 = 15.55 -> 16
    //   "Wi":   15, then 15 + 3.55 = 18.55 -> 19
    //   "iiii": 4, 8, 12, 16 (the unrounded sum would be 14.2)
    // Right: 200 - width. Centre: (200 - width) / 2 to the nearest, halves to even (181 / 2 -> 90).
    struct Case {
        const char* text;
        int align;
        // Pixels from the box's left edge to the line's start. The box is drawn at x 10 and a left
        // line still gives 0, so the page position is not part of it.
        int shift;
    } cases[] = {
        {"Hi", 0, 0},   {"Hi", 1, 184},   {"Hi", 2, 92},
        {"Wi", 1, 181}, {"Wi", 2, 90},
        {"iiii", 1, 184}, {"iiii", 2, 92},
    };
    QPainter p(&image);
    for (const Case& c : cases) {
        TextItem* box = textBox(QString::fromLatin1(c.text), c.align);
        const DrawnText drawn = writeTextBox(CopyMark::Kept, nullptr, *box, p, 10, 10, 1.0f, 200, 1.0f);
        ASSERT_FALSE(drawn.lines.empty()) << c.text;
        EXPECT_EQ(drawn.lines[0].shift, c.shift) << c.text << " align " << c.align;
        EXPECT_EQ(drawnLines(drawn), QStringList{QString::fromLatin1(c.text)});
    }
}

TEST_F(TextDrawingTest, DifferentSizesShareOneBaseline)
{
    RichTextItem* rich = richBox(QStringLiteral("<p><span style='font-size:12pt'>small </span>"
                                                "<span style='font-size:24pt'>BIG</span></p>"
                                                "<p><span style='font-size:12pt'>next</span></p>"),
                                 {300, 200});
    QPainter p(&image);
    const DrawnText drawn = writeRichText(CopyMark::Kept, nullptr, *rich, p, 0, 100, 1.0f, 300, 1.0f);
    p.end();
    QFont big(QStringLiteral("Arial"));
    big.setPointSizeF(24);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(12);
    // Measured against the image, so points turn into pixels at the resolution the painter draws
    // with.
    const QFontMetricsF bigM(big, &image), smallM(small, &image);
    EXPECT_EQ(drawn.lines[0].text, QStringLiteral("small BIG"));
    EXPECT_EQ(drawn.lines[0].baseline, 100 + nearestInt(bigM.ascent())) << "the 24 pt ascent below the top";
    // The step down is the height of the second line's own 12 pt font; the 24 pt font above adds
    // nothing to it.
    EXPECT_EQ(drawn.lines[1].baseline, drawn.lines[0].baseline + nearestInt(smallM.height()));
}

TEST_F(TextDrawingTest, AnOverWideCentredLineLosesItsStartInRichTextAndItsEndInATextBox)
{
    const QString wide = QStringLiteral("Supercalifragilistic");
    TextItem* plain = textBox(wide, 2, {60, 100});
    // With wrapping on, Qt would break the word to fit 60 px and no line would be too wide.
    plain->setLineWrapMode(QTextEdit::NoWrap);
    RichTextItem* rich = richBox(QStringLiteral("<p align='center'>") + wide + QStringLiteral("</p>"), {60, 100});
    rich->setLineWrapMode(QTextEdit::NoWrap);
    QPainter p(&image);
    const DrawnText plainDrawn = writeTextBox(CopyMark::Kept, nullptr, *plain, p, 0, 0, 1.0f, 60, 1.0f);
    const DrawnText richDrawn = writeRichText(CopyMark::Kept, nullptr, *rich, p, 0, 0, 1.0f, 60, 1.0f);
    // Centring a line wider than 60 px gives a negative start. The text box holds it at 0 and
    // loses the end; the rich text keeps it and loses the beginning.
    EXPECT_EQ(plainDrawn.lines[0].shift, 0);
    EXPECT_TRUE(wide.startsWith(plainDrawn.lines[0].text));
    EXPECT_LT(plainDrawn.lines[0].text.size(), wide.size());
    EXPECT_LT(richDrawn.lines[0].shift, 0);
    EXPECT_TRUE(wide.contains(richDrawn.lines[0].text));
    EXPECT_FALSE(richDrawn.lines[0].text.isEmpty());
    EXPECT_FALSE(richDrawn.lines[0].text.startsWith(u'S')) << "its first characters fall left of the box";
}

TEST_F(TextDrawingTest, PlaceholderCopyNumberAndThePrintersLastSheet)
{
    QPainter p(&image);
    EXPECT_TRUE(drawnLines(writeTextBox(CopyMark::Kept, nullptr, *textBox(QStringLiteral("Abc"), 0), p, 0, 0, 1, 200, 1)).isEmpty());
    // The placeholder matches on its exact text: a small first letter or a trailing space makes it
    // ordinary text. drawnLines trims that space, hence the expected word without it.
    EXPECT_EQ(drawnLines(writeTextBox(CopyMark::Kept, nullptr, *textBox(QStringLiteral("abc"), 0), p, 0, 0, 1, 200, 1)),
              QStringList{QStringLiteral("abc")});
    EXPECT_EQ(drawnLines(writeTextBox(CopyMark::Kept, nullptr, *textBox(QStringLiteral("Abc "), 0), p, 0, 0, 1, 200, 1)),
              QStringList{QStringLiteral("Abc")});

    // A sheet that says which copy it is and when the printer has gone past it.
    struct Sheet : quilla::TextSheet {
        int copy = 1;
        mutable int asked = 0;
        // Higher than the number of characters in the texts here, so the printer is not past a
        // sheet unless a test lowers this.
        int pastAfter = 1000;
        int copyNumber() const override { return copy; }
        bool printerPastSheet() const override { return ++asked >= pastAfter; }
    };
    // On a page of several copies:
    Sheet third;
    third.copy = 3;
    EXPECT_EQ(drawnLines(writeTextBox(CopyMark::Numbered, &third, *textBox(QStringLiteral("Ticket ^"), 2), p, 0, 0, 1, 200, 1)),
              QStringList{QStringLiteral("Ticket 3")});
    EXPECT_EQ(drawnLines(writeRichText(CopyMark::Numbered, &third, *richBox(QStringLiteral("Ticket ^")), p, 0, 0, 1, 200, 1)),
              QStringList{QStringLiteral("Ticket 3")});
    EXPECT_EQ(drawnLines(writeTextBox(CopyMark::Numbered, nullptr, *textBox(QStringLiteral("Ticket ^"), 2), p, 0, 0, 1, 200, 1)),
              QStringList{QStringLiteral("Ticket 1")});

    Sheet printed;
    // After the h, asked is 1 and the writing goes on; after the e it is 2, which meets the limit,
    // so the other three letters are not written.
    printed.pastAfter = 2;
    EXPECT_EQ(drawnLines(writeTextBox(CopyMark::Numbered, &printed, *textBox(QStringLiteral("hello"), 0), p, 0, 0, 1, 200, 1)),
              QStringList{QStringLiteral("he")});
    EXPECT_EQ(printed.asked, 2) << "the printer is asked after each character, and the writing stops";
}
