/*
 * Draws a page border by copying one scaled tile on to a white page, either as a ring along the
 * margins or at the black points of a map, and tests whether a point lies in the ring's bands.
 * Both stampers make their page with whitePage and their tile with scaledBorderTile, then leave
 * clipping to copyBlock. Page and tile share the RGB32 format, which the raw row copy depends on.
 */
#include "painting/page_border.h"

#include "common/numbers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quilla {

int borderTilesAlong(int pageLength, int edge, int tile)
{
    if (tile <= 0)
        return 0;
    // Margins wider than the page give a negative count, for which the stamping loops do not run.
    return static_cast<int>(std::floor(static_cast<double>(pageLength - 2 * edge) / tile + 0.5));
}

QImage scaledBorderTile(const QImage& painted, QSize size, QSize pageSize)
{
    // The inner max keeps the upper limit from falling below 1, as std::clamp needs ordered
    // limits.
    const QSize made(std::clamp(size.width(), 1, std::max(1, 2 * pageSize.width())),
                     std::clamp(size.height(), 1, std::max(1, 2 * pageSize.height())));
    QImage tile(made, QImage::Format_RGB32);
    tile.fill(Qt::white);
    if (painted.isNull())
        return tile;
    QPainter painter(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is the full size, not the cut one, so the scale is unchanged and the surplus
    // falls outside the tile image.
    painter.drawImage(QRect(QPoint(0, 0), size), painted);
    return tile;
}

void copyBlock(QImage& page, const QImage& tile, QPoint place)
{
    // A tile placed at x -10 gives a target starting at 0 and fromX 10, so its first ten columns
    // are skipped.
    const QRect target = QRect(place, tile.size()) & page.rect();
    if (target.isEmpty())
        return;
    Q_ASSERT(page.format() == QImage::Format_RGB32 && tile.format() == QImage::Format_RGB32);
    const int fromX = target.x() - place.x();
    const int fromY = target.y() - place.y();
    const std::size_t bytes = static_cast<std::size_t>(target.width()) * sizeof(quint32);
    for (int row = 0; row < target.height(); ++row) {
        const auto* from = reinterpret_cast<const quint32*>(tile.constScanLine(fromY + row)) + fromX;
        auto* to = reinterpret_cast<quint32*>(page.scanLine(target.y() + row)) + target.x();
        std::memcpy(to, from, bytes);
    }
}

namespace {

QImage whitePage(QSize pageSize)
{
    // An empty size would make a null image, so the page is at least 1 x 1.
    QImage page(pageSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

}  // namespace

QImage stampBorderRing(QSize pageSize, const QImage& painted, const BorderGeometry& border)
{
    QImage page = whitePage(pageSize);
    const int w = std::max(1, border.tileWidth);
    const int h = std::max(1, border.tileHeight);
    const QImage tile = scaledBorderTile(painted, QSize(w, h), page.size());
    const int across = borderTilesAlong(page.width(), border.edgeWidth, w);
    const int down = borderTilesAlong(page.height(), border.edgeHeight, h);
    // With height 950, margin 50 and tiles of 100 there is room for 8.5, so down is 9 and the last
    // row starts at 850, ending 50 pixels past the margin.
    const int bottom = border.edgeHeight + (down - 1) * h;
    const int right = border.edgeWidth + (across - 1) * w;
    // Tiles beyond the page's right or bottom edge are not copied; the
    // others are cut at the page.
    for (int i = 0; i < across; ++i) {
        const int x = border.edgeWidth + i * w;
        if (x >= page.width())
            break;
        copyBlock(page, tile, QPoint(x, border.edgeHeight));
        copyBlock(page, tile, QPoint(x, bottom));
    }
    // The columns stamp the corner tiles again at the same places, which leaves the same pixels.
    for (int j = 0; j < down; ++j) {
        const int y = border.edgeHeight + j * h;
        if (y >= page.height())
            break;
        copyBlock(page, tile, QPoint(border.edgeWidth, y));
        copyBlock(page, tile, QPoint(right, y));
    }
    return page;
}

float borderMapScale(int pageHeight, int edgeHeight, int mapHeight)
{
    if (mapHeight <= 0)
        return 0.0f;
    // The result is negative when the two margins exceed the page; stampMappedBorder then draws
    // nothing.
    return static_cast<float>(pageHeight - 2 * edgeHeight) / static_cast<float>(mapHeight);
}

QImage stampMappedBorder(QSize pageSize, const QImage& painted, const QImage& map, const BorderGeometry& border)
{
    QImage page = whitePage(pageSize);
    const float scale = borderMapScale(page.height(), border.edgeHeight, map.height());
    // The product is taken in 64 bits so that a huge map cannot overflow the check.
    if (map.isNull() || scale <= 0.0f || qint64(map.width()) * map.height() > kMaxBorderMapPixels)
        return page;
    const QSize tileSize(std::max(1, nearestInt(static_cast<float>(border.tileWidth) * scale)),
                         std::max(1, nearestInt(static_cast<float>(border.tileHeight) * scale)));
    const QImage tile = scaledBorderTile(painted, tileSize, page.size());
    // The map may come in another format; the loop reads its rows as 32-bit pixels.
    const QImage marks = map.convertToFormat(QImage::Format_RGB32);
    // Each tile is centred on its mark: the map point is moved back by half
    // the tile (in map pixels) before it is scaled on to the page.
    const int halfWidth = border.tileWidth / 2;
    const int halfHeight = border.tileHeight / 2;
    int stamped = 0;
    for (int j = 0; j < marks.height() && stamped < kMaxBorderMapMarks; ++j) {
        const auto* row = reinterpret_cast<const quint32*>(marks.constScanLine(j));
        const int y = nearestInt(static_cast<float>(j - halfHeight) * scale + static_cast<float>(border.edgeHeight));
        for (int i = 0; i < marks.width() && stamped < kMaxBorderMapMarks; ++i) {
            // The top byte is ignored and only exact black counts, so a dark grey pixel is no
            // mark.
            if ((row[i] & 0x00FFFFFFu) != 0)
                continue;
            // A mark counts towards the limit even if its tile falls wholly off the page.
            ++stamped;
            // With scale 10, margin 50 and a tile 8 wide, a mark at 20 gives (20 - 4) * 10 + 50 =
            // 210; the 80 pixel tile is then centred on 250, where the mark itself falls.
            const float x = static_cast<float>(i - halfWidth) * scale + static_cast<float>(border.edgeWidth);
            copyBlock(page, tile, QPoint(nearestInt(x), y));
        }
    }
    return page;
}

bool isInBorderZone(QSize pageSize, const BorderGeometry& border, int x, int y)
{
    const int w = pageSize.width();
    const int h = pageSize.height();
    return (border.edgeHeight <= y && y <= border.edgeHeight + border.tileHeight)
        || (h - border.edgeHeight - border.tileHeight <= y && y <= h - border.edgeHeight)
        || (border.edgeWidth <= x && x <= border.edgeWidth + border.tileWidth)
        || (w - border.edgeWidth - border.tileWidth <= x && x <= w - border.edgeWidth);
}

}  // namespace quilla
