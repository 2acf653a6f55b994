// The round page on paper: the picture of the whole circle centred on a
// landscape sheet at 96 % of the page's width, and the outline and the
// boundaries between the segments drawn over it as black printer lines.
#include "app/app_context.h"
#include "kinds/circle/circle_document.h"
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_geometry.h"
#include "kinds/circle/circle_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"
#include "support/editor_fixture.h"
#include "support/pdf_facts.h"
#include "support/sheet_pixels.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <numbers>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

constexpr double kPiTest = std::numbers::pi;

// The page the circle editor fits on a 1024 x 768 screen (297 x 210 mm).
const QSize kPaper(890, 629);

// Segment 0 is red; the others light colours of their own, far from black.
QColor segmentColour(int segment)
{
    static const QColor colours[] = {QColor(255, 0, 0), QColor(120, 170, 255), QColor(255, 230, 120),
                                     QColor(150, 230, 150), QColor(255, 170, 220), QColor(190, 255, 255)};
    return colours[segment % 6];
}

// Every segment painted all over in its colour and trimmed to its wedge, as
// the editor leaves them, segment 0 at the top, and the composite laid
// together from them.
CircleDocument paintedCircle(int segments)
{
    CircleDocument circle;
    circle.segments = segments;
    circle.live = 0;
    circle.paper = kPaper;
    const CircleGeometry g = circleGeometry(kPaper, segments);
    QVector<QImage> pictures;
    for (int i = 0; i < segments; ++i) {
        QImage picture(g.segmentPicture, QImage::Format_RGB32);
        picture.fill(segmentColour(i));
        trimToTopWedge(picture, g.radius, segments);
        circle.parts << CircleDocument::Segment{picture, QString(), CircleTextStyle()};
        pictures << picture;
    }
    circle.composite = circleComposite(pictures, circle.live, g.radius, false);
    return circle;
}

// The angle a line points at, in 0 .. 2π.
double lineAngle(const QLineF& line)
{
    const double a = std::atan2(line.dy(), line.dx());
    return a < 0 ? a + 2 * kPiTest : a;
}

double angleApart(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 2 * kPiTest);
    return std::min(d, 2 * kPiTest - d);
}

// A printed sheet as a picture, and where a point of the job (printer units)
// lands on it.
struct SheetPicture {
    QImage picture;
    std::function<QPointF(QPointF)> pixelOf;
};

// The darkest pixel within one pixel of p: a thin line may fall between two.
QColor darkestNear(const QImage& picture, QPointF p)
{
    const QPoint at = p.toPoint();
    QColor darkest(Qt::white);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = at + QPoint(dx, dy);
            if (!picture.rect().contains(q))
                continue;
            const QColor seen = picture.pixelColor(q);
            if (qGray(seen.rgb()) < qGray(darkest.rgb()))
                darkest = seen;
        }
    return darkest;
}

bool blackNear(const SheetPicture& sheet, QPointF jobPoint)
{
    return colourDistance(darkestNear(sheet.picture, sheet.pixelOf(jobPoint)), Qt::black) <= 150;
}

QPointF along(QPointF centre, double angle, double distance)
{
    return centre + QPointF(distance * std::cos(angle), distance * std::sin(angle));
}

// What a printed circle of segments (segment 0 at the top) must show: a
// black line along every boundary, each segment's own colour along its axis
// with no line there, the black rim, and white beyond it.
void expectCircleOnSheet(const SheetPicture& sheet, QPointF centre, double radius, int segments)
{
    for (int k = 0; k < segments; ++k) {
        const double boundary = segmentBoundaryAngle(k, segments);
        for (double d = 0.2; d <= 0.91; d += 0.1)
            EXPECT_TRUE(blackNear(sheet, along(centre, boundary, d * radius)))
                << "boundary " << k << " at " << d << " of the radius";
    }
    for (int i = 0; i < segments; ++i) {
        const double axis = segmentAxisAngle(i, 0, segments);
        for (double d = 0.35; d <= 0.86; d += 0.1) {
            const QPointF p = along(centre, axis, d * radius);
            EXPECT_FALSE(blackNear(sheet, p)) << "segment " << i << " at " << d << " of the radius";
            const QColor seen = sheet.picture.pixelColor(sheet.pixelOf(p).toPoint());
            EXPECT_LE(colourDistance(seen, segmentColour(i)), 60)
                << "segment " << i << " at " << d << ": " << seen.name().toStdString();
        }
        EXPECT_TRUE(blackNear(sheet, along(centre, axis, radius))) << "the rim past segment " << i;
        EXPECT_EQ(sheet.picture.pixelColor(sheet.pixelOf(along(centre, axis, 1.08 * radius)).toPoint()),
                  QColor(Qt::white))
            << "beyond the rim past segment " << i;
    }
}

class CirclePrintTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    }
    // The circle's centre and radius on a sheet, printer units.
    QPointF centreOn(const PrintSurface& sheet) const
    {
        const double zoom = ctx.print.pageZoom();
        return QPointF(sheet.printableSize().width() * zoom / 2, sheet.printableSize().height() * zoom / 2);
    }
    double radiusOn(const PrintSurface& sheet) const
    {
        const double printScale = sheet.printableSize().width() * ctx.print.pageZoom() * 0.96 / kPaper.width();
        return circleRadius(kPaper.height()) * printScale;
    }
};

}  // namespace

TEST_F(CirclePrintTest, TheCircleIsCentredAtTheJobsScaleWithItsOutlineAndBoundariesOverItOnEveryCopy)
{
    struct Case {
        int segments;
        int zoomPercent;
        int copies;
        bool composite;  // false: the print lays it together from the parts
    };
    const Case cases[] = {
        {4, 100, 3, true}, {2, 100, 1, true}, {12, 100, 1, true}, {4, 85, 1, true}, {5, 100, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments at " << c.zoomPercent << "%, " << c.copies
                                        << " copies" << (c.composite ? "" : ", no composite"));
        CircleDocument circle = paintedCircle(c.segments);
        const QSize compositeSize = circle.composite.size();
        if (!c.composite)
            circle.composite = QImage();
        ctx.print.printPageScalePercent = static_cast<qint16>(c.zoomPercent);
        ctx.print.numCopies = static_cast<qint16>(c.copies);
        RecordingSurface sheet;
        ASSERT_TRUE(printCircle(ctx, circle, sheet));
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
        EXPECT_TRUE(sheet.isLandscape());

        // The printable area is 2870 x 2000 units: the page's 890 pixels take
        // 96 % of its width, the circle stands in the middle, both at the zoom.
        const double zoom = c.zoomPercent / 100.0;
        const double radius = 296 * (2870 * zoom * 0.96 / 890);
        const QPointF centre(1435 * zoom, 1000 * zoom);
        ASSERT_EQ(circleRadius(kPaper.height()), 296);
        EXPECT_NEAR(radiusOn(sheet), radius, 1e-3);
        const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

        // Each copy on its own sheet: the picture, then the outline, then
        // the boundaries over it; the first may come twice, a full turn on.
        EXPECT_EQ(sheet.callsOf(PrintCall::NewPage).size(), c.copies);
        EXPECT_EQ(sheet.callsOf(PrintCall::End).size(), 1);
        for (int page = 1; page <= c.copies; ++page) {
            SCOPED_TRACE(testing::Message() << "sheet " << page);
            QList<PrintCall> drawn;
            for (const PrintCall& call : sheet.calls)
                if (call.page == page && call.kind != PrintCall::Open && call.kind != PrintCall::NewPage
                    && call.kind != PrintCall::End)
                    drawn << call;
            ASSERT_GE(drawn.size(), 2 + c.segments);
            ASSERT_LE(drawn.size(), 2 + c.segments + 1);
            EXPECT_EQ(drawn[0].kind, PrintCall::Image);
            EXPECT_EQ(drawn[0].imageSize, compositeSize);
            EXPECT_TRUE(drawn[0].sourceRect.isNull()) << "the whole picture";
            EXPECT_NEAR(drawn[0].rect.left(), square.left(), 1e-3);
            EXPECT_NEAR(drawn[0].rect.top(), square.top(), 1e-3);
            EXPECT_NEAR(drawn[0].rect.width(), square.width(), 1e-3);
            EXPECT_NEAR(drawn[0].rect.height(), square.height(), 1e-3);
            EXPECT_EQ(drawn[1].kind, PrintCall::Circle);
            EXPECT_EQ(drawn[1].rect, drawn[0].rect);
            EXPECT_EQ(drawn[1].pen, (PrintPen{30, Qt::black, false}));
            for (int k = 2; k < drawn.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "line " << k - 2);
                const PrintCall& line = drawn[k];
                ASSERT_EQ(line.kind, PrintCall::Line);
                EXPECT_EQ(line.pen, (PrintPen{30, Qt::black, false}));
                EXPECT_NEAR(line.line.x1(), centre.x(), 1e-3);
                EXPECT_NEAR(line.line.y1(), centre.y(), 1e-3);
                EXPECT_NEAR(line.line.length(), radius, 1e-3);
                // Half a segment anticlockwise of straight up, then a segment
                // clockwise at a time.
                const double expected = -kPiTest / 2 - kPiTest / c.segments + (k - 2) * 2 * kPiTest / c.segments;
                EXPECT_LT(angleApart(lineAngle(line.line), expected), 1e-5);
            }
        }

        const QImage& canvas = sheet.canvas();
        if (c.copies == 1)
            canvas.save(QStringLiteral(QUILLA_SCREENSHOTS "/circle_print_%1_segments_%2.png")
                            .arg(c.segments)
                            .arg(c.zoomPercent));
        expectCircleOnSheet(SheetPicture{canvas, [](QPointF p) { return p; }}, centre, radius, c.segments);
        desk.infos.clear();
    }
}

TEST_F(CirclePrintTest, TwoSegmentsMakeAHorizontalDiameterAndFourTheDiagonals)
{
    struct Case {
        int segments;
        double lineAngles[2];   // degrees, clockwise from pointing right
        double clearAngles[2];  // no line there
    };
    const Case cases[] = {{2, {0, 180}, {90, 270}}, {4, {45, 135}, {0, 90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments");
        RecordingSurface sheet;
        ASSERT_TRUE(printCircle(ctx, paintedCircle(c.segments), sheet));
        const SheetPicture picture{sheet.canvas(), [](QPointF p) { return p; }};
        const QPointF centre = centreOn(sheet);
        const double radius = radiusOn(sheet);
        for (double degrees : c.lineAngles)
            for (double sign : {1.0, -1.0})
                EXPECT_TRUE(blackNear(picture, along(centre, sign * degrees * kPiTest / 180, 0.5 * radius)))
                    << sign * degrees << " degrees";
        for (double degrees : c.clearAngles)
            EXPECT_FALSE(blackNear(picture, along(centre, degrees * kPiTest / 180, 0.5 * radius))) << degrees << " degrees";
    }
}

TEST_F(CirclePrintTest, AFailingPrinterStopsTheJobWithThePrinterMessageOnce)
{
    ctx.print.numCopies = 3;
    // Fails at the outline of the second copy.
    RecordingSurface whole;
    ASSERT_TRUE(printCircle(ctx, paintedCircle(4), whole));
    RecordingSurface sheet;
    for (int i = 0; i < whole.calls.size() && sheet.failAtCall == 0; ++i)
        if (whole.calls[i].kind == PrintCall::Circle && whole.calls[i].page == 2)
            sheet.failAtCall = i + 1;
    ASSERT_GT(sheet.failAtCall, 0);
    EXPECT_FALSE(printCircle(ctx, paintedCircle(4), sheet));
    EXPECT_EQ(desk.infos, QStringList{QStringLiteral("There seems to be some problem with your Printer.")});
    EXPECT_EQ(desk.system.busyPointerDepth, 0);
    EXPECT_TRUE(sheet.callsOf(PrintCall::End).isEmpty());
    EXPECT_EQ(sheet.callsOf(PrintCall::NewPage).size(), 1) << "nothing after the failure";
    EXPECT_EQ(sheet.calls.last().kind, PrintCall::Abort);
}

// Needs cupsd with the cups-pdf queue "PDF", as scripts/test.sh sets it up.
TEST_F(CirclePrintTest, ThroughTheCupsPdfQueueEachCopyIsALandscapeA4SheetWithTheCircleCentredAtItsSize)
{
    if (!cupsPdfQueueReady())
        GTEST_SKIP() << kNoCupsPdfQueue;
    struct Case {
        int segments;
        int copies;
    };
    for (const Case c : {Case{4, 3}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments");
        ctx.print.numCopies = static_cast<qint16>(c.copies);
        const QString jobName = uniqueJobName("circle");
        PrinterSurface surface(PrintDestination::Printer, QStringLiteral("PDF"), jobName);
        ASSERT_TRUE(printCircle(ctx, paintedCircle(c.segments), surface));
        EXPECT_TRUE(surface.isLandscape());
        const QPointF centre = centreOn(surface);
        const double radius = radiusOn(surface);
        const QRectF printable = surface.printer().pageRect(QPrinter::Point);
        const double pointsPerUnit = 72.0 / surface.printer().resolution();
        constexpr double dpi = 50;

        const QString pdf = waitForCupsPdf(jobName);
        ASSERT_FALSE(pdf.isEmpty()) << "No PDF of job " << jobName.toStdString() << " within 60 s";
        const PdfFacts facts = readPdf(pdf);
        EXPECT_EQ(facts.pages, c.copies);
        EXPECT_EQ(facts.paperName, QStringLiteral("A4"));

        QTemporaryDir folder;
        const QImage page = pdfPagePicture(pdf, static_cast<int>(dpi), folder.path());
        ASSERT_FALSE(page.isNull());
        page.save(QStringLiteral(QUILLA_SCREENSHOTS "/printed_circle_%1_segments.png").arg(c.segments));
        // The job is landscape; cups-pdf may turn it a quarter to the left
        // onto its A4 paper, which puts the job's top left at the sheet's
        // bottom left.
        const bool turned = facts.pageSize.width() < facts.pageSize.height();
        EXPECT_EQ(turned, page.width() < page.height());
        const SheetPicture sheet{page, [&](QPointF p) {
                                     const QPointF inJob = printable.topLeft() + p * pointsPerUnit;
                                     const QPointF onSheet =
                                         turned ? QPointF(inJob.y(), facts.pageSize.height() - inJob.x()) : inJob;
                                     return onSheet * dpi / 72.0;
                                 }};
        expectCircleOnSheet(sheet, centre, radius, c.segments);

        // Across and down through the centre, the ink runs from rim to rim:
        // the circle's diameter at the job's scale, centred where it belongs.
        const double diameterPixels = 2 * radius * pointsPerUnit * dpi / 72.0;
        for (const double direction : {0.0, kPiTest / 2}) {
            SCOPED_TRACE(direction == 0 ? "across" : "down");
            double first = 0, last = 0;
            bool found = false;
            const double stepUnits = 0.25 * 72.0 / dpi / pointsPerUnit;  // a quarter of a pixel
            for (double t = -1.3 * radius; t <= 1.3 * radius; t += stepUnits) {
                const QPoint p = sheet.pixelOf(along(centre, direction, t)).toPoint();
                if (page.rect().contains(p) && qGray(page.pixel(p)) < 100) {
                    if (!found)
                        first = t;
                    last = t;
                    found = true;
                }
            }
            ASSERT_TRUE(found);
            const double seenPixels = (last - first) * pointsPerUnit * dpi / 72.0;
            EXPECT_NEAR(seenPixels, diameterPixels, 2.0);
            EXPECT_NEAR((first + last) / 2 * pointsPerUnit * dpi / 72.0, 0, 1.0) << "centred on the centre";
        }
        QFile::remove(pdf);
    }
}
