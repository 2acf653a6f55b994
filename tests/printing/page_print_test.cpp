// One copy of a general page drawn on paper (a picture standing in for the
// sheet): pictures at their places, texts written again and the untouched
// placeholder left out, masks drawn into a copy only, and the line widths.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/general_editor.h"
#include "printing/page_print.h"
#include "printing/print_surface.h"
#include "support/pdf_facts.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Counts the pixels whose grey value is below 100. QRect's bottom() and right() are the last row
// and column inside the rectangle, so both loops include them: an area of 10 x 5 visits 50 pixels.
// The area has to lie within the sheet, as it is not clipped here.
int darkPixels(const QImage& sheet, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(sheet.pixel(x, y)) < 100;
    return n;
}

}  // namespace

TEST(PrintedLines, TheThicknessIsRoundedToEvenAndAtLeastOne)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. An empty text and "0" are
    // lifted to 1. The comma in "2,6" counts as a decimal point: stopping at the 2 would give 2,
    // not 3.
    const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"", 1}, {"0", 1}, {"2,6", 3}, {"7", 7}};
    for (const auto& [thickness, width] : cases)
        EXPECT_EQ(printedLineWidth(QString::fromLatin1(thickness)), width) << thickness;
}

TEST_F(EditorFixture, APageCopyDrawsItsPicturesAndTextsAtThePapersScale)
{
    startNewDocument(ctx, kindSimple);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    w.pictureBoxes[0]->visiblePart().fill(qRgb(220, 40, 40));
    ASSERT_EQ(w.textBoxes.size(), 1);
    // Pins the placeholder's text, so that the count of zero dark pixels below cannot come from a
    // box that was empty anyway.
    ASSERT_EQ(w.textBoxes[0]->toPlainText(), QStringLiteral("Abc"));

    // A sheet twice the page's size on the screen.
    const double scale = 2;
    QImage sheet(w.paper->size() * scale, QImage::Format_RGB32);
    // Whitens the sheet before drawing, so the second print is not counted together with the
    // first. The painter ends with the call, before the sheet's pixels are read.
    const auto print = [&] {
        sheet.fill(Qt::white);
        QPainter paper(&sheet);
        drawPageCopy(ctx, w, paper, {scale, 1, QSizeF(sheet.size())});
    };
    print();
    const QRect picture = w.pictureBoxes[0]->geometry();
    // Page points times the scale are sheet points: a centre at (50, 40) is looked up at (100,
    // 80).
    EXPECT_EQ(QColor(sheet.pixel(picture.center() * scale)), QColor(220, 40, 40));
    EXPECT_EQ(QColor(sheet.pixel((picture.bottomRight() + QPoint(4, 4)) * scale)), QColor(Qt::white))
        << "nothing of the screen's frames or handles";
    const QRect text(w.textBoxes[0]->geometry().topLeft() * scale, w.textBoxes[0]->size() * scale);
    EXPECT_EQ(darkPixels(sheet, text), 0) << "the untouched placeholder is not printed";

    w.textBoxes[0]->setPlainText(QStringLiteral("Hello"));
    print();
    EXPECT_GT(darkPixels(sheet, text), 50) << "written text is";
    sheet.save(QStringLiteral(QUILLA_SCREENSHOTS "/page_print_copy.png"));
}

TEST_F(EditorFixture, ASimplePagePrintsItsCopiesWithItsTextAndWithoutThePlaceholder)
{
    startNewDocument(ctx, kindSimple);
    auto& w = *static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    w.pictureBoxes[0]->visiblePart().fill(qRgb(20, 60, 220));
    ctx.print.numCopies = 2;
    struct Case {
        const char* text;
        bool printed;
    };
    // "Hello" goes first, so the second round also shows that a box set back to "Abc" counts as
    // untouched again, whatever it held before.
    for (const Case c : {Case{"Hello", true}, Case{"Abc", false}}) {
        SCOPED_TRACE(c.text);
        w.textBoxes[0]->setPlainText(QString::fromLatin1(c.text));
        const QString pdf = desk.path(QStringLiteral("page.pdf"));
        PrinterSurface surface(PrintDestination::PdfFile, pdf);
        // The surface is still alive when the PDF is read, so the file must be complete once
        // printPage returns.
        ASSERT_TRUE(printPage(ctx, w, surface));
        const PdfFacts facts = readPdf(pdf);
        // The skip leaves the whole test, so neither a remaining case nor the check for messages
        // after the loop is run.
        if (facts.pages == 0)
            GTEST_SKIP() << "pdfinfo could not read the PDF (poppler-utils missing?)";
        EXPECT_EQ(facts.pages, 2);
        EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
        EXPECT_LT(facts.pageSize.width(), facts.pageSize.height()) << "a tall page prints portrait";
        EXPECT_EQ(facts.text.contains(QStringLiteral("Hello")), c.printed);
        EXPECT_FALSE(facts.text.contains(QStringLiteral("Abc")));
    }
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
}
