/*
 * Lays out and draws the previews of both banner modes. The bordered one measures its letters in
 * millimetres to count sheets, derives a scale from that count, and then plans letters and tile
 * pieces in preview pixels before painting sheets, tiles and letters in that order. The lettering
 * one computes a cell per letter, picks one font size for all of them and stamps each non-blank
 * letter on its own sheet. Both split the text with bannerLetters and give no preview for an empty
 * text. Positions in a plan are relative to their own sheet, so drawing adds the sheet's offset.
 */
#include "kinds/banner/banner_drawing.h"

#include "common/numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace quilla {

using namespace banner_mm;

namespace {

const QString kSample = QStringLiteral("Testy");

// The banner's letter font at size points: never bold, never italic.
QFont letterFont(const QString& name, double points)
{
    QFont font(name);
    // Qt accepts positive point sizes only, and a very small preview can scale the size down
    // towards zero.
    font.setPointSizeF(std::max(0.5, points));
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// A filled rectangle with its black outline, corners included.
void drawSheet(QPainter& painter, const QRectF& sheet)
{
    const QRect r(nearestInt(sheet.x()), nearestInt(sheet.y()), nearestInt(sheet.width()), nearestInt(sheet.height()));
    painter.fillRect(r, Qt::white);
    // A pen of width 0 is cosmetic: it stays one pixel wide whatever the painter's scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// Draws letter with the top left of its cell at topLeft.
void printLetter(QPainter& painter, const QString& letter, QPointF topLeft)
{
    // drawText places the baseline, so the ascent is added to get there from the cell's top. It
    // comes from the painter's current font, which must be set before the call.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), letter);
}

}  // namespace

QStringList bannerLetters(const QString& text)
{
    QStringList letters;
    // Splitting by grapheme keeps a letter and its combining accent together as one printed
    // letter, where splitting by QChar would part them. An empty text gives an empty list.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            letters << text.mid(start, end - start);
        start = end;
    }
    return letters;
}

int borderedSheetsForLetters(const QStringList& letters, const std::function<double(const QString&)>& widthMm)
{
    double x = kFirstRowTile;
    int breaks = 0;
    for (const QString& c : letters) {
        const double w = widthMm(c);
        // Three letters 100 wide run from 48 to 148 and 248; the third would reach 348, past 287,
        // so it starts a second sheet at 10 and the result is 2. A letter ending exactly on 287
        // stays. One too wide for any sheet still moves on just once, and no letters at all give
        // 1.
        if (x + w > kRightLimit) {
            ++breaks;
            x = kMargin;
        }
        x += w;
    }
    return breaks + 1;
}

BorderedBannerPlan planBorderedBanner(const QStringList& letters, double unit,
                                      const std::function<double(const QString&)>& width, bool leaveOutSlivers)
{
    // Everything is in device units: unit is the number of them in a millimetre, and width must
    // answer in the same ones. A tile piece's from and to are shares of the tile's width, so 0 to
    // 1 is a whole tile.
    BorderedBannerPlan plan;
    const double tile = kTile * unit;
    auto bothRows = [&](int sheet, double x, double from, double to) {
        plan.tiles << BannerTilePiece{sheet, x, kMargin * unit, from, to}
                   << BannerTilePiece{sheet, x, kBottomRow * unit, from, to};
    };
    // Whole tiles along both rows from run while one fits before x; where the next would start.
    auto wholeTiles = [&](int sheet, double run, double x) {
        // In millimetres, with run 48 and x 180, whole tiles go at 48, 86 and 124, and 162 is
        // returned, as a tile there would end at 200.
        double t = run;
        for (; t <= x - tile; t += tile)
            bothRows(sheet, t, 0, 1);
        return t;
    };
    // The left column stands on the first sheet alone, from 10 to 48, which is why the rows begin
    // at 48.
    for (const double y : kColumnTiles)
        plan.tiles << BannerTilePiece{0, kMargin * unit, y * unit, 0, 1};

    int sheet = 0;
    // x is where the next letter goes and run where the next row tile goes. They advance
    // separately, and the tiles catch up when a sheet ends.
    double x = kFirstLetter * unit;
    double run = kFirstRowTile * unit;
    for (const QString& c : letters) {
        const double w = width(c);
        if (x + w > kRightLimit * unit) {
            // The rows end exactly where the letters do; the cut tile's rest starts the next sheet.
            const double t = wholeTiles(sheet, run, x);
            // With letters ending at 180 and t at 162, f is 18/38: 18 mm of the tile close this
            // sheet, the other 20 open the next, and whole tiles resume at 30.
            const double f = (x - t) / tile;
            if (!leaveOutSlivers || f > 1.0 / kTile)
                bothRows(sheet, t, 0, f);
            ++sheet;
            x = kMargin * unit;
            // Moves on by the rest's width even when the rest is left out as a sliver of 1 mm or
            // less, so the tiles after it keep their places.
            run = kMargin * unit + (1 - f) * tile;
            if (!leaveOutSlivers || f < (kTile - 1) / kTile)
                bothRows(sheet, kMargin * unit, f, 1);
        }
        plan.letters << BannerLetter{sheet, x, c};
        x += w;
    }
    const double t = wholeTiles(sheet, run, x);
    double right = 0;
    // The closing tile and the right column need two tile widths. With t at 162 they end at 238
    // and stay on this sheet; with t at 238 they would end at 314, so the tile is cut where the
    // letters end and the column moves to the next sheet.
    if (t + 2 * tile <= kRightLimit * unit) {
        bothRows(sheet, t, 0, 1);
        right = t + tile;
    } else {
        const double f = (x - t) / tile;
        // No sliver test here, so a piece can have no width at all; drawBorderedPreview skips
        // those.
        bothRows(sheet, t, 0, f);
        ++sheet;
        bothRows(sheet, kMargin * unit, f, 1);
        right = kMargin * unit + (1 - f) * tile;
    }
    for (const double y : kColumnTiles)
        plan.tiles << BannerTilePiece{sheet, right, y * unit, 0, 1};
    plan.sheets = sheet + 1;
    return plan;
}

std::optional<BannerPreview> drawBorderedPreview(const BannerDocument& banner, int previewWidth)
{
    if (banner.text.isEmpty())
        return std::nullopt;
    // At 100 points a "Testy" cell is h high; the letters' cells are to be
    // 105 high, one pixel a millimetre.
    const double h = QFontMetricsF(letterFont(banner.fontName, 100)).height();
    // If the cell is 115 high at 100 points, a is about 0.913 and the letters are measured at 91.3
    // points. The fallback of 1 avoids dividing by zero.
    const double a = h > 0 ? kSheetHeight / 2 / h : 1;
    const QFontMetricsF mm(letterFont(banner.fontName, 100 * a));
    const QStringList letters = bannerLetters(banner.text);
    const int needed = borderedSheetsForLetters(letters, [&](const QString& c) { return mm.horizontalAdvance(c); });
    BannerPreview preview;
    // Room is made for one sheet more than the letters need, as the right column may move on to
    // another. A width of 911 with 2 sheets needed gives 891 / (297 * 3), a scale of 1; short
    // banners stop at 2.
    preview.scale = std::min(2.0, (previewWidth - 20) / (kSheetWidth * (needed + 1)));
    const double s = preview.scale;
    preview.picture = QImage(std::max(1, previewWidth), nearestInt(kSheetHeight * s + 2), QImage::Format_RGB32);
    preview.picture.fill(Qt::white);
    QPainter painter(&preview.picture);
    for (int i = 0; i <= needed; ++i)
        drawSheet(painter, QRectF(kSheetWidth * s * i, 0, kSheetWidth * s, kSheetHeight * s));
    preview.sheetsDrawn = needed + 1;

    const QFont font = letterFont(banner.fontName, 100 * a * s);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The font already includes s and the unit is s, so letter widths and sheet measures are both
    // in preview pixels.
    const BorderedBannerPlan plan =
        planBorderedBanner(letters, s, [&](const QString& c) { return metrics.horizontalAdvance(c); }, true);

    // The tile scaled once to the preview's tile size, then copied.
    const int side = std::max(1, nearestInt(kTile * s));
    const QImage source = banner.tile.isNull() ? QImage() : banner.tile.convertToFormat(QImage::Format_RGB32);
    // Stays white when the child has painted no tile, so the frame's places are still filled.
    QImage tile(side, side, QImage::Format_RGB32);
    tile.fill(Qt::white);
    if (!source.isNull())
        tile = source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const BannerTilePiece& piece : plan.tiles) {
        const double x = kSheetWidth * s * piece.sheet + piece.x;
        const QRect target(nearestInt(x), nearestInt(piece.y),
                           nearestInt((piece.to - piece.from) * kTile * s), side);
        // The source is cut from the tile already scaled to side, so shares are multiplied by
        // side: at scale 1, a piece from 0.5 to 1 takes 19 pixels starting at 19.
        const QRect from(nearestInt(piece.from * side), 0, nearestInt((piece.to - piece.from) * side), side);
        if (target.width() > 0 && from.width() > 0)
            painter.drawImage(target, tile, from);
    }
    painter.setPen(banner.letterColour);
    // The cell's top is a quarter of the way down, 52.5 mm, and the cell is 105 high, so it ends
    // at 157.5, between the rows that end at 48 and start at 162.
    for (const BannerLetter& letter : plan.letters)
        printLetter(painter, letter.letter, QPointF(kSheetWidth * s * letter.sheet + letter.x, kSheetHeight / 4 * s));
    return preview;
}

LetteringLayout letteringLayout(int characters, int previewWidth, int screenHeight)
{
    LetteringLayout layout;
    layout.gap = characters > 10 ? 10 : 15;
    if (screenHeight <= 600) {
        layout.base = 3;
        layout.gap = 5;
    }
    // Four letters in 800 pixels on a tall screen give 200 - 15 = 185 by 262, with a shadow of 7.
    // Many letters in a narrow preview can make this zero or negative, which drawLetteringPreview
    // tests for.
    layout.cellWidth = nearestInt(double(previewWidth) / std::max(1, characters) - layout.gap);
    layout.cellHeight = nearestInt(layout.cellWidth * 297.0 / 210.0);
    // One pixel a millimetre is the largest scale, so a short word does not fill the preview.
    if (layout.cellHeight > 297) {
        layout.cellHeight = 297;
        layout.cellWidth = 210;
    }
    layout.scale = layout.cellWidth / 210.0;
    layout.shadow = nearestInt(layout.cellWidth * 0.03 + 1);
    return layout;
}

int stampOutlinedLetter(QPainter& painter, const QString& letter, QPointF topLeft, int thickness, double step,
                        const QColor& outline, const QColor& fill)
{
    int stamps = 0;
    painter.setPen(outline);
    // The outline is the letter repeated at each whole step of a square round its place: thickness
    // 2 gives 25 stamps, and the fill makes 26. The fill has to come last, or the stamps would
    // cover the body.
    for (int dy = -thickness; dy <= thickness; ++dy)
        for (int dx = -thickness; dx <= thickness; ++dx, ++stamps)
            printLetter(painter, letter, topLeft + QPointF(dx * step, dy * step));
    painter.setPen(fill);
    printLetter(painter, letter, topLeft);
    return stamps + 1;
}

std::optional<BannerPreview> drawLetteringPreview(const BannerDocument& banner, int previewWidth, int screenHeight,
                                                  std::optional<double> pageRatio)
{
    if (banner.text.isEmpty())
        return std::nullopt;
    const QStringList letters = bannerLetters(banner.text);
    const int count = static_cast<int>(letters.size());
    const LetteringLayout cells = letteringLayout(count, previewWidth, screenHeight);
    BannerPreview preview;
    preview.scale = cells.scale;
    preview.picture = QImage(std::max(1, previewWidth), std::max(1, cells.cellHeight + cells.base), QImage::Format_RGB32);
    preview.picture.fill(Qt::white);
    // A blank white picture is returned here, unlike the empty result for no text.
    if (cells.cellWidth <= 0 || cells.cellHeight <= 0)
        return preview;

    // One size for every letter: a "W" fills 95 % of the side of the sheet
    // that limits it on the printer's page.
    const QFontMetricsF w(letterFont(banner.fontName, 100));
    const double wWidth = w.horizontalAdvance(QLatin1Char('W')), wHeight = w.height();
    double g = wWidth > 0 ? cells.cellWidth * 0.95 / wWidth : 1;
    // By default the cell's width sets the size. When the page is at least as wide for its height
    // as the "W" cell, the height runs out first and takes over. A "W" 95 wide at 100 points in a
    // cell of 200 gives g = 2, so 200 points.
    if (pageRatio && wHeight > 0 && wWidth > 0 && *pageRatio >= wWidth / wHeight)
        g = cells.cellHeight * 0.95 / wHeight;
    const QFont font = letterFont(banner.fontName, 100 * g);
    QPainter painter(&preview.picture);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const int thickness = std::clamp(banner.thickness, 0, BannerDocument::kThickest);
    for (int i = 0; i < count; ++i) {
        const QString& c = letters[i];
        // A space draws no sheet and is not counted, but it keeps its place because x0 comes from
        // the index.
        if (c.trimmed().isEmpty())
            continue;
        const double x0 = double(i) * (cells.cellWidth + cells.gap);
        // Drawn before the sheet, which covers all but a strip at the right and bottom.
        painter.fillRect(QRectF(x0 + cells.shadow, cells.shadow, cells.cellWidth, cells.cellHeight), Qt::black);
        drawSheet(painter, QRectF(x0, 0, cells.cellWidth, cells.cellHeight));
        const QPointF topLeft(x0 + cells.cellWidth / 2.0 - metrics.horizontalAdvance(c) / 2,
                              cells.cellHeight / 2.0 - metrics.height() / 2);
        // The step is the cell's scale, pixels to a millimetre, so the outline's thickness keeps
        // its proportion to the sheet.
        stampOutlinedLetter(painter, c, topLeft, thickness, cells.scale, banner.outlineColour, banner.fillColour);
        ++preview.sheetsDrawn;
    }
    return preview;
}

}  // namespace quilla
