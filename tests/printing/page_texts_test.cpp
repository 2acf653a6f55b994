// A page picture's texts played over it on a sheet: where they land, turned
// or not, what the sheet's painter held before them, and the clip.
#include "printing/page_texts.h"
#include "printing/print_surface.h"

#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

// A white picture of 100 x 50 whose recorded texts are, first, an "H" in
// the painter's own pen standing on (40, 40), then a black bar at (10, 5)
// 20 x 10 and a bar wholly outside the picture.
PictureWithTexts pageWithMarks()
{
    PictureWithTexts page;
    page.picture = QImage(100, 50, QImage::Format_RGB32);
    page.picture.fill(Qt::white);
    QPainter painter(&page.texts);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QPointF(40, 40), QStringLiteral("H"));
    painter.fillRect(QRect(10, 5, 20, 10), Qt::black);
    painter.fillRect(QRect(-40, 5, 20, 10), Qt::black);
    return page;
}

bool dark(const QImage& canvas, QPointF p) { return qGray(canvas.pixel(p.toPoint())) < 60; }

int darkPixelsIn(const QImage& canvas, const QRectF& area)
{
    int n = 0;
    const QRect r = area.toAlignedRect() & canvas.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(canvas.pixel(x, y)) < 60;
    return n;
}

}  // namespace

TEST(PageTexts, TextsLandOnTheSheetWhereThePictureHadThemTurnedOrNot)
{
    const PictureWithTexts page = pageWithMarks();
    const QRectF target(200, 100, 400, 200);  // four sheet units a picture pixel
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        RecordingSurface sheet;
        // The sheet's painter last drew a grey dotted line.
        sheet.drawLine(QLineF(0, 10, 1000, 10), PrintPen{3, QColor(0xC0, 0xC0, 0xC0), true});
        drawPictureWithTexts(sheet, target, page, QRectF(0, 0, 100, 50), turned);
        const QImage& canvas = sheet.canvas();
        auto at = [&](double x, double y) {
            return turned ? QPointF(target.right() - 4 * x, target.bottom() - 4 * y)
                          : QPointF(target.left() + 4 * x, target.top() + 4 * y);
        };
        EXPECT_TRUE(dark(canvas, at(20, 10))) << "the middle of the bar";
        EXPECT_FALSE(dark(canvas, at(35, 10))) << "beside it";
        EXPECT_GT(darkPixelsIn(canvas, QRectF(at(38, 18), at(62, 42)).normalized()), 400)
            << "the letter in black, not in the grey drawn before";
        // Nothing outside the picture's place reaches the sheet.
        EXPECT_FALSE(dark(canvas, turned ? QPointF(target.right() + 120, target.bottom() - 40)
                                         : QPointF(target.left() - 120, target.top() + 40)));
    }
}
