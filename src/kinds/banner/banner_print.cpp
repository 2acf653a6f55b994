#include "kinds/banner/banner_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "kinds/banner/banner_document.h"
#include "kinds/banner/banner_drawing.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>

#include <algorithm>

namespace quilla {

namespace {

constexpr double kPortraitWidthMm = 210;
// The bordered banner's cut marks: at the joining edge, above the top row and below the bottom one.
constexpr double kCutMarkTopMm = 8;
constexpr double kCutMarkBottomMm = 182;
constexpr double kCutMarkLengthMm = 20;

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The letter font at size 100, plain.
QFont letterFont(const BannerDocument& banner)
{
    QFont font(banner.fontName);
    font.setPointSizeF(100);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// The font resized so that sample's measure at size 100 becomes target.
void scaleFont(PrintSurface& sheet, QFont font, double measuredAt100, double target)
{
    if (measuredAt100 > 0)
        font.setPointSizeF(100 * target / measuredAt100);
    sheet.setFont(font);
}

}  // namespace

QList<int> letteringStampOffsets(int thicknessMm, double unitsPerMm)
{
    const int reach = nearestInt(thicknessMm * unitsPerMm);
    // A step of nothing would never get past the first offset.
    const int step = std::max(1, nearestInt(unitsPerMm));
    QList<int> offsets;
    for (int d = -reach; d <= reach; d += step)
        offsets << d;
    return offsets;
}

void drawBorderedBanner(const BannerDocument& banner, PrintSurface& sheet, double pageZoom)
{
    const QSizeF printable = sheet.printableSize();
    const double unitsPerMm = printable.width() * pageZoom / banner_mm::kSheetWidth;

    // Letters half the printable height tall.
    const QFont font = letterFont(banner);
    sheet.setFont(font);
    scaleFont(sheet, font, sheet.textHeight(QStringLiteral("Testy")), printable.height() * pageZoom * 0.5);

    // The same layout as the preview's, every piece of a cut tile drawn.
    const BorderedBannerPlan plan = planBorderedBanner(
        bannerLetters(banner.text), unitsPerMm, [&](const QString& c) { return sheet.textWidth(c); }, false);
    const double side = banner_mm::kTile * unitsPerMm;
    const double textY = static_cast<int>(sheet.paperSize().height()) / 4.0;
    const double margin = banner_mm::kMargin * unitsPerMm;
    const PrintPen dotted{1, Qt::black, true};
    const QImage& tile = banner.tile;
    for (int page = 0; page < plan.sheets; ++page) {
        if (page > 0) {
            // The joining edge of every later sheet: dotted cut marks above and below the rows.
            sheet.newPage();
            for (double top : {kCutMarkTopMm, kCutMarkBottomMm})
                sheet.drawLine(QLineF(margin, top * unitsPerMm, margin, (top + kCutMarkLengthMm) * unitsPerMm), dotted);
        }
        for (const BannerTilePiece& piece : plan.tiles) {
            if (piece.sheet != page || tile.isNull() || piece.to <= piece.from)
                continue;
            const QRectF place(piece.x, piece.y, (piece.to - piece.from) * side, side);
            const double w = tile.width();
            if (piece.from == 0 && piece.to == 1)
                sheet.drawImage(place, tile);
            else
                sheet.drawImage(place, tile, QRectF(piece.from * w, 0, (piece.to - piece.from) * w, tile.height()));
        }
        for (const BannerLetter& letter : plan.letters)
            if (letter.sheet == page)
                sheet.drawText(QPointF(letter.x, textY), letter.letter, banner.letterColour);
    }
}

void drawLetteringBanner(const BannerDocument& banner, PrintSurface& sheet, double pageZoom)
{
    const QSizeF printable = sheet.printableSize();
    const double unitsPerMm = printable.width() * pageZoom / kPortraitWidthMm;
    const QList<int> offsets = letteringStampOffsets(banner.thickness, unitsPerMm);

    // A "W" fills 95 % of the printable area's limiting side.
    const QFont font = letterFont(banner);
    sheet.setFont(font);
    const double w = sheet.textWidth(QStringLiteral("W"));
    const double h = sheet.textHeight(QStringLiteral("W"));
    const double sw = printable.width(), sh = printable.height();
    if (h > 0 && sw / sh < w / h)
        scaleFont(sheet, font, w, sw * pageZoom * 0.95);
    else
        scaleFont(sheet, font, h, sh * pageZoom * 0.95);

    const QPointF middle(sw * pageZoom / 2, sh * pageZoom / 2);
    for (const QString& character : bannerLetters(banner.text)) {
        if (isBlank(character))
            continue;
        const QPointF topLeft =
            middle - QPointF(sheet.textWidth(character) / 2, sheet.textHeight(character) / 2);
        for (int dy : offsets) {
            for (int dx : offsets)
                sheet.drawText(topLeft + QPointF(dx, dy), character, banner.outlineColour);
        }
        sheet.drawText(topLeft, character, banner.fillColour);
        sheet.newPage();
    }
}

bool printBanner(EditorContext& ctx, const BannerDocument& banner, PrintSurface& surface)
{
    const bool lettering = banner.mode == BannerDocument::kLettering;
    // Nothing to print: no job, not even a blank sheet.
    if (lettering ? isBlank(banner.text) : banner.text.isEmpty())
        return true;
    PrintJobPlan plan;
    plan.printsOnce = true;
    plan.orientation = lettering ? PrintOrientation::Portrait : PrintOrientation::Landscape;
    // The sheet in millimetres; the banner measures by its printable width itself.
    plan.paperPicture = lettering ? QSizeF(kPortraitWidthMm, banner_mm::kSheetWidth)
                                  : QSizeF(banner_mm::kSheetWidth, banner_mm::kSheetHeight);
    plan.drawCopy = [&](PrintSurface& sheet, const PrintJob& job) {
        if (lettering)
            drawLetteringBanner(banner, sheet, job.pageZoom);
        else
            drawBorderedBanner(banner, sheet, job.pageZoom);
    };
    return runPrintJob(ctx, surface, plan);
}

}  // namespace quilla
