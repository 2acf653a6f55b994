// The Anywhere page on paper: the painting 10 mm in from the corner of
// the printable area, and the free texts over it at their places from the
// painting's corner, only those that show and whose centre is on the page.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/anywhere_print.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"
#include "support/sheet_pixels.h"

#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class AnywherePrintTest : public EditorFixture {
protected:
    AnywhereEditor* f = nullptr;

    void open(int layoutChoice)
    {
        ctx.program.layoutChoiceIndex = static_cast<qint16>(layoutChoice);
        startNewDocument(ctx, kindAnywhere);
        f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
        ASSERT_NE(f, nullptr);
        f->paintingBox->visiblePart().fill(qRgb(255, 230, 120));
    }
    void SetUp() override
    {
        EditorFixture::SetUp();
        open(1);
    }
    // A free text at x, y of the painting, shown as its label.
    FreeTextEdit* text(int x, int y, const QString& words)
    {
        FreeTextLook look;
        look.fontSize = 24;
        const int i = f->addStoredTextBox(x, y, words, look);
        EXPECT_GT(i, 0);
        f->showLabelsExcept(-1);
        return f->textEditors[i];
    }
    // The text's printed place on a sheet.
    QRectF printed(const FreeTextEdit& box, double s, int margin) const
    {
        return QRectF(box.x() * s + margin, box.y() * s + margin, box.width() * 1.2 * s, box.height() * 1.2 * s);
    }
};


}  // namespace

TEST(AnywhereOnPaper, TheMarginIsTenMillimetresOfTheSheetsWidth)
{
    struct Case {
        double printableWidth;
        bool landscape;
        double zoom;
        int margin;
    };
    const Case cases[] = {
        {2100, false, 1, 100},   // the full 210 mm
        {2000, false, 1, 95},    // 95.2
        {2870, true, 1, 97},     // 96.6
        {2000, false, 0.85, 81}, // 80.95
        {2970, true, 0.85, 85},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anywhereMargin(c.printableWidth, c.landscape, c.zoom), c.margin)
            << c.printableWidth << (c.landscape ? " landscape " : " portrait ") << c.zoom;
}

TEST(AnywhereOnPaper, ATextIsOnThePageWhileItsCentreIs)
{
    const QSize page(500, 700);
    struct Case {
        QRect box;
        bool on;
    };
    const Case cases[] = {
        {QRect(10, 10, 100, 30), true},
        {QRect(-60, 10, 100, 30), false},  // centre x -10
        {QRect(-50, 10, 100, 30), true},   // centre x 0, on the edge
        {QRect(450, 10, 100, 30), true},   // centre x 500, exactly the page's width
        {QRect(452, 10, 100, 30), false},  // 502
        {QRect(10, -20, 100, 30), false},  // centre y -5
        {QRect(10, 685, 100, 30), true},   // centre y 700
        {QRect(10, 687, 100, 30), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textCentreOnPage(c.box, page), c.on) << c.box.x() << "," << c.box.y();
}

TEST_F(AnywherePrintTest, ThePaintingSitsAtTheMarginAndOnlyTextsThatShowOnThePagePrint)
{
    FreeTextEdit* shown = text(40, 40, QStringLiteral("Sun"));
    FreeTextEdit* hiddenLabel = text(40, 200, QStringLiteral("Moon"));
    FreeTextEdit* atEdge = text(0, 320, QStringLiteral("Star"));
    FreeTextEdit* offLeft = text(0, 420, QStringLiteral("Rain"));
    // The edge one: its centre exactly at the page's width; the other's left of the page.
    atEdge->resize(atEdge->width() / 2 * 2, atEdge->height());  // even, so the centre is a whole pixel
    atEdge->move(f->paper->width() - atEdge->width() / 2, atEdge->y());
    ASSERT_EQ(centreX(atEdge->geometry()), f->paper->width());
    offLeft->move(-offLeft->width() / 2 - 2, offLeft->y());
    ASSERT_LT(centreX(offLeft->geometry()), 0);
    f->showLabelsExcept(-1);
    f->textLabels[f->textEditors.indexOf(hiddenLabel)]->hide();

    RecordingSurface sheet;
    sheet.portraitPrintable = QSizeF(4000, 5660);  // room for the text at the edge
    ASSERT_TRUE(printAnywherePage(ctx, *f, sheet));
    const double s = jobPrintScale(sheet, f->paper->width(), ctx.print.pageZoom());
    const int margin = anywhereMargin(4000, false, 1);
    const QList<PrintCall> images = sheet.callsOf(PrintCall::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].rect, QRectF(margin, margin, f->paintingBox->width() * s, f->paintingBox->height() * s))
        << "wherever the painting is on the screen";
    EXPECT_EQ(images[0].imageSize, f->paintingBox->size());

    const QImage& paper = sheet.canvas();
    sheet.canvas().save(QStringLiteral(QUILLA_SCREENSHOTS "/anywhere_print.png"));
    EXPECT_GT(darkPixels(paper, printed(*shown, s, margin)), 50);
    EXPECT_EQ(darkPixels(paper, printed(*hiddenLabel, s, margin)), 0) << "its label is hidden";
    EXPECT_GT(darkPixels(paper, printed(*atEdge, s, margin)), 50) << "a centre on the edge is on the page";
    EXPECT_EQ(darkPixels(paper, QRectF(0, printed(*offLeft, s, margin).y(), margin + 4 * s,
                                       printed(*offLeft, s, margin).height())),
              0);
}

TEST_F(AnywherePrintTest, TheTextScaleOfTheOtherPagesIsNotAppliedAndTheZoomShrinksEverything)
{
    text(40, 40, QStringLiteral("Sunny day"));
    const auto print = [&](int textPercent, int zoomPercent) {
        ctx.print.printTextScalePercent = static_cast<qint16>(textPercent);
        ctx.print.printPageScalePercent = static_cast<qint16>(zoomPercent);
        RecordingSurface sheet;
        EXPECT_TRUE(printAnywherePage(ctx, *f, sheet));
        return sheet;
    };
    const RecordingSurface full = print(100, 100);
    EXPECT_EQ(print(85, 100).canvas(), full.canvas());

    const RecordingSurface zoomed = print(100, 85);
    const QRectF a = full.callsOf(PrintCall::Image)[0].rect, b = zoomed.callsOf(PrintCall::Image)[0].rect;
    EXPECT_NEAR(b.x(), a.x() * 0.85, 1);
    EXPECT_NEAR(b.width(), a.width() * 0.85, 0.01);
}

TEST_F(AnywherePrintTest, ALandscapePagePrintsOnATurnedSheetWithTheLandscapeMargin)
{
    open(0);
    ASSERT_GT(f->paper->width(), f->paper->height());
    RecordingSurface sheet;
    ASSERT_TRUE(printAnywherePage(ctx, *f, sheet));
    EXPECT_TRUE(sheet.isLandscape());
    const int margin = anywhereMargin(2870, true, 1);
    EXPECT_EQ(sheet.callsOf(PrintCall::Image)[0].rect.topLeft(), QPointF(margin, margin));
}
