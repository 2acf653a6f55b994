// The decorative page border painted from one tile: the ring of tiles round
// the page, the shaped border stamped wherever a small map marks it, and the
// test whether a page point lies on the ring.
//
// The tile the child paints is scaled once to its size on the page, and
// every stamp is then a plain block copy of it. The page picture holds
// nothing but the border: each stamping starts from a white page.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

namespace quilla {

// Where the border lies on the page, in page pixels. For a ring: the margins
// between the page edges and the ring, and the tile's size on the page. For a
// map: the page point the map's origin falls on, and the tile's size in map
// pixels.
struct BorderGeometry {
    int edgeWidth = 0;
    int edgeHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
};

// How many tiles fit in the room between the margins: the nearest whole
// number, halves rounding up (room for 8.5 tiles gives 9, 8.4 gives 8).
int borderTilesAlong(int pageLength, int edge, int tile);

// The painted tile drawn at size (straight copy, no transparency). A tile
// more than twice as wide or high as a page of pageSize is cut there, keeping
// its top-left part unchanged: a border whose tiles fit on its page never
// shows more of it, and a broken template cannot ask for a tile of gigabytes.
QImage scaledBorderTile(const QImage& painted, QSize size, QSize pageSize);

// Copies the whole of tile to page at place, cut at the page's edges.
void copyBlock(QImage& page, const QImage& tile, QPoint place);

// A white page of size with the ring of tiles round it. Tiles start at the
// margins; the right column and the bottom row sit a whole number of tiles
// further on, so their outer edges can lie up to half a tile inside or
// outside the margins. The tile sizes must be at least 1.
QImage stampBorderRing(QSize pageSize, const QImage& painted, const BorderGeometry& border);

// A border map is a small picture with a black mark where each tile goes:
// one of more pixels than this gives no tiles, and only its first
// kMaxBorderMapMarks marks (in reading order) give one, on the page and on
// paper alike.
inline constexpr qint64 kMaxBorderMapPixels = qint64(4096) * 4096;
inline constexpr int kMaxBorderMapMarks = 4096;

// A white page of size with the tile stamped, centred, on every black pixel
// of map (within the bounds above). The map's height is fitted between the
// top and bottom margins and the same scale serves across; tiles are stamped
// row by row, left to right, later ones covering earlier ones. An empty map
// stamps nothing.
QImage stampMappedBorder(QSize pageSize, const QImage& painted, const QImage& map, const BorderGeometry& border);

// The scale a map is stamped at on a page of height pageHeight.
float borderMapScale(int pageHeight, int edgeHeight, int mapHeight);

// True when (x, y) lies in one of the ring's four bands, edges included. A
// band runs the whole width or height of the page.
bool isInBorderZone(QSize pageSize, const BorderGeometry& border, int x, int y);

}  // namespace quilla
