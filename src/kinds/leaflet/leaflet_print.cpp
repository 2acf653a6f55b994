/*
 * Lays a leaflet, booklet or card out on A4 and prints it. printLeaflet fills a job plan and hands
 * it to runPrintJob together with a callback that draws one copy through drawLeafletCopy. That
 * function works out the sheet's scales once, then either places the page pictures from a table of
 * positions or composes the large leaflet's panels over two sides. Positions are held in printed
 * millimetres and turned into printer units only while drawing, so the tables hold for any
 * printer.
 */
#include "kinds/leaflet/leaflet_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "page_items/page_widgets.h"
#include "page_items/text_drawing.h"
#include "printing/page_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QPainter>
#include <QTextCursor>
#include <array>
#include <cmath>

namespace quilla {

namespace {

// The fold lines and marks: dotted, light grey, one unit wide.
const PrintPen kFoldPen{1, QColor(0xC0, 0xC0, 0xC0), true};

// One-sided styles are printed from whole page pictures on a single sheet. The large leaflet is
// the exception: it is drawn panel by panel and needs two sides.
bool oneSided(LeafletStyle style) { return style != LeafletStyle::LargeLeaflet; }
bool landscapeSheet(LeafletStyle style)
{
    return style == LeafletStyle::SmallLeaflet || style == LeafletStyle::LargeLeaflet;
}
// A third of the 297 mm landscape sheet is 99 mm, half of the 210 mm portrait sheet is 105 mm.
double pageWidthMm(LeafletStyle style) { return landscapeSheet(style) ? 99 : 105; }

// The font of a rich text's first character.
QFont firstCharacterFont(const RichTextItem& box)
{
    QTextCursor cursor(box.document());
    // A cursor reports the format of the character before it, so position 1 reads the first
    // character. An empty document still counts one character, its closing paragraph mark, which
    // keeps the position at 0 and within the text.
    cursor.setPosition(std::min(1, box.document()->characterCount() - 1));
    return cursor.charFormat().font();
}

// One page of a one-sided sheet from its picture.
void drawSheetPage(PrintSurface& sheet, const PictureWithTexts& page, const LeafletSheetPage& place,
                   const QRectF& regionMm, const LeafletSheetScales& scales)
{
    // A page missing from the source arrives here as an empty entry, and its place on the sheet
    // stays blank.
    if (page.picture.isNull())
        return;
    const double u = scales.unitsPerMm, ds = scales.drawScale;
    // The target is in printer units while the part of the picture below is in picture pixels,
    // hence the two scales u and ds.
    const QRectF target(place.leftMm * u, place.topMm * u, regionMm.width() * u, regionMm.height() * u);
    if (!place.turned) {
        drawPictureWithTexts(
            sheet, target, page,
            QRectF(regionMm.left() * ds, regionMm.top() * ds, regionMm.width() * ds, regionMm.height() * ds));
        return;
    }
    // Turned by 180 degrees from a part of whole pixels.
    const int pw = wholePart(ds * regionMm.width()), ph = wholePart(ds * regionMm.height());
    // One offset serves both across and down, which holds because the printed region starts at 10,
    // 10 for every style. A region with unequal left and top would need two.
    const int m = wholePart(ds * regionMm.left());
    drawPictureWithTexts(sheet, target, page, QRectF(m, m, pw, ph), true);
}

// Panel page of the large leaflet at its place on the side being printed.
void drawPanel(PrintSurface& sheet, const PrintJob& job, const LeafletPrintSource::Panel& panel, int page,
               const LeafletSheetScales& scales, float textScale)
{
    const double u = scales.unitsPerMm;
    const double s = scales.printScale;
    // The offset is rounded once, so the picture and both texts of a panel shift by the same whole
    // number of units. Page 3 at 10 units per millimetre moves by 990.
    const int offset = nearestInt(leafletPanelOffsetMm(page) * u);
    // The picture always 79 mm wide; down the sheet as on the screen.
    if (!panel.picture.isNull())
        sheet.drawImage(QRectF(10 * u + offset, panel.pictureRect.top() * s, 79 * u, panel.pictureRect.height() * s),
                        panel.picture);
    // The font scale for both texts is measured from the upper one, so without it the lower text
    // is not written either.
    if (!panel.upperText)
        return;
    const float fontScale =
        paperFontScale(firstCharacterFont(*panel.upperText), panel.upperText->width(), sheet.painter(), s);
    const int left = nearestInt(10 * u + offset);
    // 79 mm is the 99 mm panel less 10 mm at each side, the same width as the picture.
    const int width = nearestInt(79 * u);
    writeRichText(CopyMark::Kept, &job, *panel.upperText, sheet.painter(), left, nearestInt(10 * u), fontScale, width,
                  textScale);
    if (panel.lowerText)
        writeRichText(CopyMark::Kept, &job, *panel.lowerText, sheet.painter(), left,
                      nearestInt(panel.lowerText->y() * s), fontScale, width, textScale);
}

}  // namespace

LeafletSheetScales leafletSheetScales(LeafletStyle style, double printableWidth, double pageZoom, float pageScale,
                                      int pagePictureWidth)
{
    LeafletSheetScales scales;
    // A printable width of 2970 units at zoom 1 on a landscape sheet gives 10 units per
    // millimetre. With a pageScale of 4 screen pixels per millimetre, printScale is then 2.5 units
    // per pixel.
    scales.unitsPerMm = static_cast<float>(printableWidth * pageZoom / (landscapeSheet(style) ? 297.0 : 210.0));
    // A pageScale of zero or less would make the division meaningless, so such a source prints one
    // unit per pixel.
    scales.printScale = pageScale > 0 ? scales.unitsPerMm / pageScale : 1.0f;
    // A small leaflet's page picture 396 pixels wide covers 99 mm, which gives 4 pixels per
    // millimetre.
    scales.drawScale = static_cast<float>(pagePictureWidth / pageWidthMm(style));
    return scales;
}

QVector<LeafletSheetPage> leafletSheetPages(LeafletStyle style)
{
    switch (style) {
    case LeafletStyle::SmallLeaflet:
        // Columns start 10 mm into each 99 mm third: 10, 109, 208. The rows run from 10 to 100 and
        // from 110 to 200, leaving 5 mm on either side of the fold at 105 and 10 mm at the sheet's
        // edges.
        return {{0, true, 10, 10}, {3, true, 109, 10}, {2, true, 208, 10},
                {1, false, 10, 110}, {4, false, 109, 110}, {5, false, 208, 110}};
    case LeafletStyle::Booklet:
    case LeafletStyle::Card:
        // Columns start 10 mm into each 105 mm half. The rows run from 10 to 138.5 and from 158.5
        // to 287, so 10 mm stay free on both sides of the fold at 148.5.
        return {{0, true, 10, 10}, {3, true, 115, 10}, {1, false, 10, 158.5}, {2, false, 115, 158.5}};
    case LeafletStyle::LargeLeaflet:
        break;
    }
    return {};
}

QRectF leafletPrintedRegionMm(LeafletStyle style)
{
    // These sizes must agree with the places in leafletSheetPages: a larger region would run over
    // a fold or into the next page.
    return style == LeafletStyle::SmallLeaflet ? QRectF(10, 10, 79, 90) : QRectF(10, 10, 85, 128.5);
}

double leafletPanelOffsetMm(int page)
{
    // Indexed by page number: pages 2, 3 and 0 stand at 0, 99 and 198 mm on side one, pages 1, 4
    // and 5 at the same places on side two.
    static constexpr std::array<double, 6> offsets{198, 0, 0, 99, 99, 198};
    return page >= 0 && page < 6 ? offsets[static_cast<std::size_t>(page)] : 0;
}

void drawLeafletCopy(const LeafletPrintSource& source, PrintSurface& sheet, const PrintJob& job, float textScale)
{
    const QSizeF printable = sheet.printableSize();
    // The first page's picture sets the scale for all of them, so the page pictures must share one
    // width.
    const int pictureWidth = source.pages.isEmpty() ? 0 : source.pages.first().picture.width();
    const LeafletSheetScales scales =
        leafletSheetScales(source.style, printable.width(), job.pageZoom, source.pageScale, pictureWidth);
    const double w = printable.width() * job.pageZoom, h = printable.height() * job.pageZoom;

    if (oneSided(source.style)) {
        const QRectF region = leafletPrintedRegionMm(source.style);
        for (const LeafletSheetPage& place : leafletSheetPages(source.style))
            drawSheetPage(sheet, source.pages.value(place.page), place, region, scales);
        if (source.style == LeafletStyle::SmallLeaflet) {
            sheet.drawLine(QLineF(0, h / 2, w, h / 2), kFoldPen);
            sheet.drawLine(QLineF(w / 3, 0, w / 3, h), kFoldPen);
            sheet.drawLine(QLineF(2 * w / 3, 0, 2 * w / 3, h), kFoldPen);
        } else {
            // The middle fold runs on to twice the width: it always reaches the sheet's right edge.
            sheet.drawLine(QLineF(w / 2, 0, w / 2, h), kFoldPen);
            sheet.drawLine(QLineF(0, h / 2, 2 * w, h / 2), kFoldPen);
        }
        if (source.style == LeafletStyle::Card && !source.borderTile.isNull()) {
            // The cover's border over the top left quarter, every tile turned with the cover.
            const QImage tile = source.borderTile.mirrored(true, true);
            for (const QRectF& place :
                 borderRingTiles(QSizeF(printable.width() / 2, printable.height() / 2), scales.printScale,
                                 job.pageZoom, source.border))
                sheet.drawImage(place, tile);
        }
        return;
    }

    // The large leaflet: side one, then side two, each with its fold marks at the top edge.
    const auto marks = [&] {
        sheet.drawLine(QLineF(w / 3, 0, w / 3, 0.05 * h), kFoldPen);
        sheet.drawLine(QLineF(2 * w / 3, 0, 2 * w / 3, 0.05 * h), kFoldPen);
    };
    // From left to right on the sheet, as the offsets place them. A panel the source lacks comes
    // back empty and draws nothing.
    for (int page : {2, 3, 0})
        drawPanel(sheet, job, source.panels.value(page), page, scales, textScale);
    marks();
    sheet.newPage();
    for (int page : {1, 4, 5})
        drawPanel(sheet, job, source.panels.value(page), page, scales, textScale);
    marks();
}

bool printLeaflet(EditorContext& ctx, const LeafletPrintSource& source, PrintSurface& surface)
{
    const bool landscape = landscapeSheet(source.style);
    PrintJobPlan plan;
    plan.paperPicture =
        landscape ? QSizeF(297 * source.pageScale, 210 * source.pageScale) : QSizeF(210 * source.pageScale, 297 * source.pageScale);
    plan.orientation = landscape ? PrintOrientation::Landscape : PrintOrientation::Portrait;
    // Each copy of the large leaflet takes both sides of its sheet.
    plan.sheetsPerCopy = oneSided(source.style) ? 1 : 2;
    const float textScale = ctx.print.printTextScalePercent / 100.0f;
    // The callback holds source and textScale by reference, so the plan must not be used after
    // this function returns.
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) { drawLeafletCopy(source, sheet, job, textScale); };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla
