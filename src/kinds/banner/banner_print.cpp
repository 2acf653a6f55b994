#include "kinds/banner/banner_print.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "kinds/banner/banner_document.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace quilla {

namespace {

constexpr double kPortraitWidthMm = 210;
// The bordered banner's cut marks: at the joining edge, above the top row and below the bottom one.
constexpr double kCutMarkTopMm = 8;
constexpr double kCutMarkBottomMm = 182;
constexpr double kCutMarkLengthMm = 20;

// The characters as they are seen, a letter with its marks as one.
QStringList characters(const QString& text)
{
    QStringList found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            found << text.mid(start, end - start);
        start = end;
    }
    return found;
}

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

// The bordered banner's border, tile by tile, in printer units.
class BannerBorder {
public:
    BannerBorder(const QImage& tile, PrintSurface& sheet, double unitsPerMm)
        : tile_(tile), sheet_(sheet), unitsPerMm_(unitsPerMm), side_(banner_mm::kTile * unitsPerMm)
    {
    }

    double mm(double v) const { return v * unitsPerMm_; }
    double side() const { return side_; }

    void column(double x)
    {
        for (double y : banner_mm::kColumnTiles)
            whole(x, mm(y));
    }

    // Whole tiles in the top and bottom rows from start as long as they end
    // by textX; gives the first place left without one.
    double rowsUpTo(double start, double textX)
    {
        double x = start;
        for (; x <= textX - side_; x += side_) {
            whole(x, mm(banner_mm::kMargin));
            whole(x, mm(banner_mm::kBottomRow));
        }
        return x;
    }

    // Ends the sheet's rows exactly at textX with the left part of the tile
    // at x, breaks the sheet, and begins the next one's rows with the rest of
    // that tile and its cut marks; gives where the next tile goes.
    double cutAndTurn(double x, double textX)
    {
        const double fraction = (textX - x) / side_;
        part(x, mm(banner_mm::kMargin), 0, fraction);
        part(x, mm(banner_mm::kBottomRow), 0, fraction);
        sheet_.newPage();
        const double margin = mm(banner_mm::kMargin);
        part(margin, margin, fraction, 1);
        part(margin, mm(banner_mm::kBottomRow), fraction, 1);
        const PrintPen dotted{1, Qt::black, true};
        for (double top : {kCutMarkTopMm, kCutMarkBottomMm})
            sheet_.drawLine(QLineF(margin, mm(top), margin, mm(top + kCutMarkLengthMm)), dotted);
        return margin + (1 - fraction) * side_;
    }

    void whole(double x, double y)
    {
        if (!tile_.isNull())
            sheet_.drawImage(QRectF(x, y, side_, side_), tile_);
    }

private:
    // The part of the tile between the fractions from and to of its width, its left edge at x.
    void part(double x, double y, double from, double to)
    {
        if (tile_.isNull() || to <= from)
            return;
        const double w = tile_.width();
        sheet_.drawImage(QRectF(x, y, (to - from) * side_, side_), tile_,
                         QRectF(from * w, 0, (to - from) * w, tile_.height()));
    }

    const QImage& tile_;
    PrintSurface& sheet_;
    double unitsPerMm_;
    double side_;
};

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
    BannerBorder border(banner.tile, sheet, unitsPerMm);

    // Letters half the printable height tall.
    const QFont font = letterFont(banner);
    sheet.setFont(font);
    scaleFont(sheet, font, sheet.textHeight(QStringLiteral("Testy")), printable.height() * pageZoom * 0.5);

    double textX = border.mm(banner_mm::kFirstLetter);
    double tileStart = border.mm(banner_mm::kFirstRowTile);
    const double rightLimit = border.mm(banner_mm::kRightLimit);
    const double textY = static_cast<int>(sheet.paperSize().height()) / 4.0;
    border.column(border.mm(banner_mm::kMargin));

    for (const QString& character : characters(banner.text)) {
        const double width = sheet.textWidth(character);
        if (textX + width > rightLimit) {
            const double tileX = border.rowsUpTo(tileStart, textX);
            tileStart = border.cutAndTurn(tileX, textX);
            textX = border.mm(banner_mm::kMargin);
        }
        sheet.drawText(QPointF(textX, textY), character, banner.letterColour);
        textX += sheet.textWidth(character);
    }

    // The closing border: a last tile and the right column, on a sheet of
    // their own when they do not fit after the letters.
    double tileX = border.rowsUpTo(tileStart, textX);
    if (tileX + 2 * border.side() <= rightLimit) {
        border.whole(tileX, border.mm(banner_mm::kMargin));
        border.whole(tileX, border.mm(banner_mm::kBottomRow));
        tileX += border.side();
    } else {
        tileX = border.cutAndTurn(tileX, textX);
    }
    border.column(tileX);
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
    for (const QString& character : characters(banner.text)) {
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
