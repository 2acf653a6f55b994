// The printer surface on real output: PDF files written by Qt, and a job
// through the CUPS queue "PDF" (cups-pdf), read back with poppler's tools.
#include "printing/print_job.h"

#include "app/app_context.h"
#include "printing/print_surface.h"
#include "support/fake_system.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include "support/pdf_facts.h"

using namespace quilla;
using namespace quilla::test;

namespace {

// A red frame and "Hello" at the top left of every copy.
PrintJobPlan helloPlan(QSizeF paperPicture = QSizeF(800, 1131))
{
    PrintJobPlan plan;
    plan.paperPicture = paperPicture;
    plan.drawCopy = [](PrintSurface& s, const PrintJob&) {
        const QSizeF area = s.printableSize();
        s.drawRect(QRectF(0, 0, area.width() / 2, area.height() / 4), PrintPen{20, Qt::red, false});
        s.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        s.drawText(QPointF(area.width() / 10, area.height() / 10), QStringLiteral("Hello"), Qt::blue);
    };
    return plan;
}

class PrinterSurfaceTest : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    QTemporaryDir out;
};

}  // namespace

TEST_F(PrinterSurfaceTest, APdfHasOneSheetPerCopyTurnedForWidePaper)
{
    struct Case {
        int copies;
        QSizeF picture;
        bool landscape;
    };
    const QList<Case> cases = {
        {1, {800, 1131}, false},
        {3, {800, 1131}, false},
        {2, {1131, 800}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies of " << c.picture.width() << "x" << c.picture.height());
        const QString path = out.filePath(QStringLiteral("job%1.pdf").arg(c.copies));
        PrinterSurface surface(PrintDestination::PdfFile, path);
        ctx.print.numCopies = static_cast<qint16>(c.copies);

        ASSERT_TRUE(runPrintJob(ctx, surface, helloPlan(c.picture)));

        const PdfFacts pdf = readPdf(path);
        EXPECT_EQ(pdf.pages, c.copies);
        EXPECT_EQ(pdf.paperName, QStringLiteral("A4"));
        EXPECT_EQ(pdf.pageSize.width() > pdf.pageSize.height(), c.landscape);
        EXPECT_EQ(pdf.text.count(QStringLiteral("Hello")), c.copies);
        EXPECT_TRUE(desk.infos.isEmpty());
    }
}

TEST_F(PrinterSurfaceTest, MeasuresTextOnPaperAtThePrintersResolution)
{
    PrinterSurface surface(PrintDestination::PdfFile, out.filePath(QStringLiteral("measure.pdf")));
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    surface.setFont(font);
    // The tests' screen is 96 dots per inch; the same font on paper is as
    // many times wider as the printer has more dots per inch.
    const qreal ratio = surface.printer().resolution() / 96.0;
    const QFontMetricsF screen(font);
    EXPECT_NEAR(surface.textWidth(QStringLiteral("Testy")) / screen.horizontalAdvance(QStringLiteral("Testy")), ratio, ratio * 0.05);
    EXPECT_NEAR(surface.textHeight(QStringLiteral("Testy")) / screen.height(), ratio, ratio * 0.05);
    // A4 less the margins, in the printer's own dots.
    EXPECT_NEAR(surface.paperSize().width(), 210 / 25.4 * surface.printer().resolution(), 10);
    EXPECT_LT(surface.printableSize().width(), surface.paperSize().width());
}

TEST_F(PrinterSurfaceTest, APrinterThatDoesNotExistFailsTheJob)
{
    PrinterSurface surface(PrintDestination::Printer, QStringLiteral("No Such Printer 7f3a"));
    EXPECT_FALSE(runPrintJob(ctx, surface, helloPlan()));
    EXPECT_TRUE(surface.failed());
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There seems to be some problem with your Printer.")});
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(PrinterSurfaceTest, TwoCopiesThroughTheCupsPdfQueueGiveTwoA4Sheets)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;

    const QString jobName = uniqueJobName("surface");
    PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
    ctx.print.numCopies = 2;
    ASSERT_TRUE(runPrintJob(ctx, surface, helloPlan()));

    const QString found = waitForCupsPdf(jobName);
    ASSERT_FALSE(found.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
    const PdfFacts pdf = readPdf(found);
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_EQ(pdf.paperName, QStringLiteral("A4"));
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("Hello"))) << pdf.text.toStdString();
    QFile::remove(found);
}
