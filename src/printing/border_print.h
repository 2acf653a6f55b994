// Where the tiles of a page border go on paper, in printer units: the ring of
// tiles round the printable area, and the tiles stamped on the black pixels
// of a border map. The print routines draw the tile picture into each place.
#pragma once

#include "painting/page_border.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QVector>

namespace quilla {

// The page border as the page keeps it, in screen pixels (the map's tile in
// map pixels).
struct PrintedBorder {
    int edgeWidth = 0, edgeHeight = 0;
    int tileWidth = 0, tileHeight = 0;
};

// The ring of tiles: printable is the printable area, scale the printer
// units per screen pixel and zoom the page zoom, which counts twice for the
// ring. The tiles across and down are the room between the edge bands
// divided by a tile, rounded to the nearest whole number (7.5 gives 8, 7.4
// gives 7); rows first (top and bottom), then the columns, so each corner
// tile comes twice at the same place. Nothing for a tile with no size.
QVector<QRectF> borderRingTiles(QSizeF printable, double scale, double zoom, const PrintedBorder& border);

// The tiles of a border map: the map's height fills the zoomed printable
// height less an edge band at top and bottom, the same factor across, and a
// tile is centred on every black pixel, in reading order, as the page stamps
// them: nothing for a map without black pixels or of more than
// kMaxBorderMapPixels, and at most kMaxBorderMapMarks tiles.
QVector<QRectF> borderMapTiles(double printableHeight, double scale, double zoom, const PrintedBorder& border,
                               const QImage& map);

}  // namespace quilla
