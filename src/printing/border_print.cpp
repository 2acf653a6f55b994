/*
 * Computes tile rectangles for a page border and draws nothing itself. Both functions return an
 * empty list when there is nothing to place, and neither stretches a tile to close a gap.
 */
#include "printing/border_print.h"

#include "common/numbers.h"

#include <cmath>

namespace quilla {

QVector<QRectF> borderRingTiles(QSizeF printable, double scale, double zoom, const PrintedBorder& border)
{
    QVector<QRectF> tiles;
    const double u = zoom * scale;
    const double tileW = border.tileWidth * u, tileH = border.tileHeight * u;
    if (tileW <= 0 || tileH <= 0)
        return tiles;
    const double edgeW = border.edgeWidth * u, edgeH = border.edgeHeight * u;
    // Zoom multiplies both the room and the tile, so it does not change the count. Adding 0.5 and
    // cutting sends halves up, where nearestInt would take 8.5 to 8.
    const int across = wholePart((printable.width() * zoom - 2 * edgeW) / tileW + 0.5);
    const int down = wholePart((printable.height() * zoom - 2 * edgeH) / tileH + 0.5);
    if (across <= 0 || down <= 0)
        return tiles;
    // Same formula as the last step of the loops below, so the far column and row meet the ends of
    // the others.
    const double lastY = nearestInt((down - 1) * tileH + edgeH);
    const double lastX = nearestInt((across - 1) * tileW + edgeW);
    for (int i = 0; i < across; ++i) {
        const double x = nearestInt(i * tileW + edgeW);
        tiles << QRectF(x, edgeH, tileW, tileH) << QRectF(x, lastY, tileW, tileH);
    }
    for (int j = 0; j < down; ++j) {
        const double y = nearestInt(j * tileH + edgeH);
        tiles << QRectF(edgeW, y, tileW, tileH) << QRectF(lastX, y, tileW, tileH);
    }
    return tiles;
}

QVector<QRectF> borderMapTiles(double printableHeight, double scale, double zoom, const PrintedBorder& border,
                               const QImage& map)
{
    QVector<QRectF> tiles;
    // The product is taken in 64 bits so that a huge map cannot overflow before it is compared.
    if (map.isNull() || map.height() <= 0 || qint64(map.width()) * map.height() > kMaxBorderMapPixels)
        return tiles;
    // With height 1000, zoom 1, edge 25, scale 2 and a map 100 high, k is 9; a 5-pixel tile on map
    // column 10 starts at (10 - 2) * 9 + 50 = 122.
    const double k = (printableHeight * zoom - 2 * border.edgeHeight * scale) / map.height();
    const double tileW = border.tileWidth * k, tileH = border.tileHeight * k;
    const int halfW = border.tileWidth / 2, halfH = border.tileHeight / 2;
    const QImage pixels = map.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height() && tiles.size() < kMaxBorderMapMarks; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width() && tiles.size() < kMaxBorderMapMarks; ++x) {
            // RGB32 pixels carry a filled alpha byte, so it is masked off; only pure black counts.
            if ((line[x] & 0xFFFFFF) != 0)
                continue;
            tiles << QRectF((x - halfW) * k + border.edgeWidth * scale, (y - halfH) * k + border.edgeHeight * scale,
                            tileW, tileH);
        }
    }
    return tiles;
}

}  // namespace quilla
