// The postcard on paper: one portrait sheet a copy, the writing side upright
// in the lower half, the picture side turned by 180 degrees in the upper
// half, and a light grey dotted fold between them, all at the page zoom.
#include "app/app_context.h"
#include "common/numbers.h"
#include "kinds/postcard/postcard_print.h"
#include "page_items/page_widgets.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"
#include "support/sheet_pixels.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// A side as the postcard window shows it on a 1024 x 768 screen (297 x 210 mm).
const QSize kSide(890, 629);
const QRect kPicture(30, 30, 830, 569);  // 10 mm in from the side's edges
const QRect kStampFrame(720, 40, 130, 160);
const QRect kStamp(730, 50, 110, 140);
const QRect kMessage(40, 80, 380, 460);
const QRect kAddress(470, 260, 380, 40);
const QRect kPlaceholder(470, 330, 380, 40);  // still "Abc"
const QRect kHiddenAddress(470, 400, 380, 40);

const QColor kRed(255, 0, 0);
const QColor kBlue(120, 170, 255);  // light, far from ink
const QColor kFold(0xC0, 0xC0, 0xC0);

QImage filled(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The writing side's texts on a widget standing for the side, and the
// faces the window would hand to the print.
class Postcard {
public:
    explicit Postcard(const QImage& picture)
    {
        side_.resize(kSide);
        text(kMessage, QStringLiteral("Hello Gran"), 20);
        text(kAddress, QStringLiteral("Gran Smith"), 14);
        text(kPlaceholder, QStringLiteral("Abc"), 14);
        text(kHiddenAddress, QStringLiteral("Sea Road"), 14)->hide();

        faces.side = kSide;
        faces.stampFrame = kStampFrame;
        faces.stampFramePicture = filled(kStampFrame.size(), QColor(0, 150, 0));
        faces.stamp = kStamp;
        faces.stampPicture = filled(QSize(55, 70), QColor(255, 200, 0));  // stretched to its place
        faces.picture = kPicture;
        faces.picturePicture = picture;
        for (const QRect& address : {kAddress, kPlaceholder, kHiddenAddress})
            faces.lines << QLineF(address.left(), address.bottom() + 3, address.right(), address.bottom() + 3);
        faces.lines << QLineF(445, 60, 445, 580);
    }
    PostcardFaces faces;

private:
    TextItem* text(const QRect& place, const QString& words, int pointSize)
    {
        auto* item = new TextItem(&side_);
        item->setFont(QFont(QStringLiteral("Arial"), pointSize));
        item->setGeometry(place);
        item->setPlainText(words);
        faces.texts << item;
        return item;
    }
    QWidget side_;
};

// The top left quarter red, the rest light blue: each way of mirroring puts
// the red in a different corner.
QImage cornerPicture()
{
    QImage picture = filled(kPicture.size(), kBlue);
    QPainter(&picture).fillRect(0, 0, kPicture.width() / 2, kPicture.height() / 2, kRed);
    return picture;
}

// The top half red, the bottom half light blue.
QImage topHalfPicture()
{
    QImage picture = filled(kPicture.size(), kBlue);
    QPainter(&picture).fillRect(0, 0, kPicture.width(), kPicture.height() / 2, kRed);
    return picture;
}

QRectF scaled(const QRectF& r, double s, double down = 0)
{
    return QRectF(r.x() * s, r.y() * s + down, r.width() * s, r.height() * s);
}

// A word pdftotext found, and where (points from the page's top left).
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of page 1 of a PDF with their boxes, and the page's height.
QList<PdfWord> pdfWords(const QString& pdf, double* pageHeight)
{
    const QString html = output(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    *pageHeight = QRegularExpression(QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\""))
                      .match(html)
                      .captured(1)
                      .toDouble();
    QList<PdfWord> words;
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words << PdfWord{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

class PostcardPrintTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    }
    double printScale(const PrintSurface& surface) const
    {
        return jobPrintScale(surface, kSide.width(), ctx.print.pageZoom());
    }
    // Half the zoomed printable height, rounded: where the writing side starts.
    int offset(const PrintSurface& surface) const
    {
        return nearestInt(surface.printableSize().height() * ctx.print.pageZoom() / 2);
    }
};

}  // namespace

TEST_F(PostcardPrintTest, EachCopyPutsBothSidesAndTheFoldOnOnePortraitSheetAtTheZoom)
{
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    struct Case {
        int zoomPercent;
        int copies;
        bool landscapeBefore;  // the last job left the printer landscape
    };
    for (const Case c : {Case{100, 1, true}, Case{85, 1, false}, Case{100, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.zoomPercent << "%, " << c.copies << " copies"
                                        << (c.landscapeBefore ? ", after a landscape job" : ""));
        ctx.print.printPageScalePercent = static_cast<qint16>(c.zoomPercent);
        ctx.print.numCopies = static_cast<qint16>(c.copies);
        const Postcard card(cornerPicture());
        RecordingSurface sheet;
        sheet.setLandscape(c.landscapeBefore);
        ASSERT_TRUE(printPostcard(ctx, card.faces, sheet));
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
        EXPECT_FALSE(sheet.isLandscape()) << "always portrait";

        // The printable area is 2000 x 2870 units: a side's 890 pixels take
        // its width, the writing side starts halfway down, all at the zoom.
        const double zoom = c.zoomPercent / 100.0;
        const double s = printScale(sheet);
        const int down = offset(sheet);
        EXPECT_NEAR(s, 2000 * zoom / 890, 1e-4);
        EXPECT_EQ(down, c.zoomPercent == 100 ? 1435 : 1220);
        const double pageZoom = ctx.print.pageZoom();
        const double foldY = 2870 * pageZoom / 2;
        const QLineF fold(0, foldY, 2000 * pageZoom, foldY);
        EXPECT_LE(std::abs(fold.y1() - down), 0.5) << "the fold meets the writing side's top edge";
        EXPECT_LT((kPicture.bottom() + 1) * s, foldY) << "the picture side stays above the fold";
        EXPECT_LE(down + kSide.height() * s, 2870 * zoom + 1) << "the writing side ends at the zoomed bottom";

        EXPECT_EQ(sheet.callsOf(PrintCall::NewPage).size(), c.copies);
        EXPECT_EQ(sheet.callsOf(PrintCall::End).size(), 1);
        for (int page = 1; page <= c.copies; ++page) {
            SCOPED_TRACE(testing::Message() << "sheet " << page);
            QList<PrintCall> drawn;
            for (const PrintCall& call : sheet.calls)
                if (call.page == page && (call.kind == PrintCall::Image || call.kind == PrintCall::Line))
                    drawn << call;
            ASSERT_EQ(drawn.size(), 3 + card.faces.lines.size() + 1);
            // The stamp's frame and painting, stretched, in the lower half.
            EXPECT_EQ(drawn[0].kind, PrintCall::Image);
            EXPECT_EQ(drawn[0].rect, scaled(kStampFrame, s, down));
            EXPECT_EQ(drawn[0].imageSize, kStampFrame.size());
            EXPECT_EQ(drawn[1].kind, PrintCall::Image);
            EXPECT_EQ(drawn[1].rect, scaled(kStamp, s, down));
            EXPECT_EQ(drawn[1].imageSize, QSize(55, 70));
            EXPECT_TRUE(drawn[1].sourceRect.isNull()) << "the whole picture";
            // The picture side at its own place, in the upper half.
            EXPECT_EQ(drawn[2].kind, PrintCall::Image);
            EXPECT_EQ(drawn[2].rect, scaled(kPicture, s));
            EXPECT_EQ(drawn[2].imageSize, kPicture.size());
            for (int i = 0; i < card.faces.lines.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "line " << i);
                const QLineF& line = card.faces.lines[i];
                EXPECT_EQ(drawn[3 + i].kind, PrintCall::Line);
                EXPECT_EQ(drawn[3 + i].line, QLineF(line.x1() * s, line.y1() * s + down, line.x2() * s,
                                                    line.y2() * s + down));
                EXPECT_EQ(drawn[3 + i].pen, (PrintPen{1, Qt::black, false}));
            }
            EXPECT_EQ(drawn.last().line, fold);
            EXPECT_EQ(drawn.last().pen, (PrintPen{1, kFold, true}));
        }

        // On the sheet.
        const QImage& canvas = sheet.canvas();
        if (c.copies == 1)
            canvas.save(QStringLiteral(QUILLA_SCREENSHOTS "/postcard_print_%1.png").arg(c.zoomPercent));
        // Turned by 180 degrees: the red top left quarter prints bottom right.
        const QRectF picture = scaled(kPicture, s);
        const auto quarter = [&](double across, double downward) {
            return canvas.pixelColor(
                (picture.topLeft() + QPointF(across * picture.width(), downward * picture.height())).toPoint());
        };
        EXPECT_EQ(quarter(0.75, 0.75), kRed);
        for (const QPointF q : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75)})
            EXPECT_EQ(quarter(q.x(), q.y()), kBlue) << q.x() << "," << q.y();
        EXPECT_EQ(canvas.pixelColor(scaled(kStamp, s, down).center().toPoint()), QColor(255, 200, 0));
        // The texts written in the lower half, the hidden one too; "Abc" not.
        EXPECT_GT(darkPixels(canvas, scaled(kMessage, s, down)), 100) << "the message";
        EXPECT_GT(darkPixels(canvas, scaled(kAddress, s, down).adjusted(0, 0, 0, -4)), 50) << "the address";
        EXPECT_GT(darkPixels(canvas, scaled(kHiddenAddress, s, down).adjusted(0, 0, 0, -4)), 50)
            << "the hidden line";
        EXPECT_EQ(darkPixels(canvas, scaled(kPlaceholder, s, down).adjusted(0, 0, 0, -4)), 0) << "the placeholder";
        // The fold: grey dots and gaps along the whole zoomed width, nothing beyond it.
        int dots = 0, gaps = 0, beyond = 0;
        for (int x = 0; x < canvas.width(); ++x) {
            bool grey = false;
            for (int y = qFloor(foldY) - 1; y <= qFloor(foldY) + 1; ++y)
                grey |= canvas.pixelColor(x, y) == kFold;
            if (x < fold.x2() - 2)
                (grey ? dots : gaps)++;
            else if (x > fold.x2() + 2)
                beyond += grey;
        }
        EXPECT_GT(dots, fold.x2() / 4);
        EXPECT_GT(gaps, fold.x2() / 4);
        EXPECT_EQ(beyond, 0);
        desk.infos.clear();
    }
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(PostcardPrintTest, TwoCopiesThroughTheCupsPdfQueueAreTwoPortraitA4SheetsEvenAfterALandscapeJob)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    ctx.print.numCopies = 2;
    for (const bool landscapeBefore : {false, true}) {
        SCOPED_TRACE(landscapeBefore ? "after a landscape job" : "first job");
        if (landscapeBefore) {
            const QString wideName = uniqueJobName("wide");
            PrinterSurface wide(PrintDestination::Printer, QStringLiteral("PDF"), wideName);
            PrintJobPlan plan;
            plan.paperPicture = QSizeF(1122, 793);
            plan.drawCopy = [](PrintSurface& sheet, const PrintJob&) {
                sheet.drawLine(QLineF(0, 0, 1000, 0), PrintPen{});
            };
            ASSERT_TRUE(runPrintJob(ctx, wide, plan));
            ASSERT_TRUE(wide.isLandscape());
            const QString widePdf = waitForCupsPdf(wideName);
            ASSERT_FALSE(widePdf.isEmpty()) << "No PDF of job " << wideName.toStdString() << " within 60 s";
            QFile::remove(widePdf);
        }

        const Postcard card(topHalfPicture());
        const QString jobName = uniqueJobName("postcard");
        PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
        surface.setLandscape(landscapeBefore);
        ASSERT_TRUE(printPostcard(ctx, card.faces, surface));
        EXPECT_FALSE(surface.isLandscape());
        const double s = printScale(surface);
        const int down = offset(surface);
        const QRectF printable = surface.printer().pageRect(QPrinter::Point);
        const double pointsPerUnit = 72.0 / surface.printer().resolution();
        constexpr double dpi = 50;
        const auto pixelOf = [&](QPointF sidePixel, double below) {
            return ((printable.topLeft() + QPointF(sidePixel.x() * s, sidePixel.y() * s + below) * pointsPerUnit)
                    * dpi / 72.0)
                .toPoint();
        };

        const QString pdf = waitForCupsPdf(jobName);
        ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
        const PdfFacts facts = readPdf(pdf);
        EXPECT_EQ(facts.pages, 2);
        EXPECT_EQ(facts.paperName, QStringLiteral("A4"));
        EXPECT_LT(facts.pageSize.width(), facts.pageSize.height()) << "portrait";
        EXPECT_FALSE(facts.text.contains(QStringLiteral("Abc")));

        // The message in the lower half, at its place on the writing side.
        double pageHeight = 0;
        const QList<PdfWord> words = pdfWords(pdf, &pageHeight);
        ASSERT_GT(pageHeight, 800);
        int found = 0;
        for (const PdfWord& word : words) {
            if (word.text != QStringLiteral("Hello"))
                continue;
            ++found;
            EXPECT_GT(word.box.top(), pageHeight / 2);
            const QPointF messageTop = printable.topLeft() + QPointF(kMessage.topLeft()) * s * pointsPerUnit
                                       + QPointF(0, down * pointsPerUnit);
            EXPECT_NEAR(word.box.left(), messageTop.x(), 10);
            EXPECT_NEAR(word.box.top(), messageTop.y(), 20);
        }
        EXPECT_EQ(found, 1) << "once on page 1";

        QTemporaryDir folder;
        const QImage page = pdfPagePicture(pdf, static_cast<int>(dpi), folder.path());
        ASSERT_FALSE(page.isNull());
        EXPECT_LT(page.width(), page.height());
        if (landscapeBefore)
            page.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_postcard.png"));
        // The picture's red top half is turned to the fold: red just above
        // it, light blue at the top of the sheet, white just below the fold.
        const double across = kPicture.left() + 200;
        const QColor aboveFold = page.pixelColor(pixelOf(QPointF(across, kPicture.bottom() - 20), 0));
        const QColor nearTop = page.pixelColor(pixelOf(QPointF(across, kPicture.top() + 20), 0));
        const QColor belowFold = page.pixelColor(pixelOf(QPointF(across, 20), down));
        EXPECT_LE(colourDistance(aboveFold, kRed), 60) << aboveFold.name().toStdString();
        EXPECT_LE(colourDistance(nearTop, kBlue), 60) << nearTop.name().toStdString();
        EXPECT_LE(colourDistance(belowFold, Qt::white), 30) << belowFold.name().toStdString();
        QFile::remove(pdf);
    }
}
