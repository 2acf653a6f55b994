// Where a page border's tiles go on paper: the ring's whole tiles and its
// rounding, the page zoom, and the tiles of a border map.
#include "painting/page_border.h"
#include "printing/border_print.h"

#include <gtest/gtest.h>

using namespace quilla;

TEST(BorderRingOnPaper, TilesAcrossAreTheRoomRoundedToTheNearestWholeTile)
{
    struct Case {
        double printableWidth;
        int across;
    };
    // Tiles of 10 units at scale 1 and zoom 1, edge bands of 5: room = width - 10.
    const Case cases[] = {{85, 8}, {84, 7}, {85.1, 8}, {84.9, 7}};
    for (const Case& c : cases) {
        const QVector<QRectF> tiles = borderRingTiles(QSizeF(c.printableWidth, 50), 1, 1, {5, 5, 10, 10});
        // Rows give two tiles per column across; columns two per row down (4 down here).
        EXPECT_EQ(tiles.size(), 2 * c.across + 2 * 4) << c.printableWidth;
        EXPECT_EQ(tiles.front(), QRectF(5, 5, 10, 10));
    }
}

TEST(BorderRingOnPaper, ThePageZoomCountsTwiceAndCornersComeTwice)
{
    // 1000 units printable, a page 500 pixels wide: scale 2 at zoom 1, 1.7 at 0.85.
    const PrintedBorder border{10, 10, 20, 20};
    const QVector<QRectF> full = borderRingTiles(QSizeF(1000, 1400), 2, 1, border);
    const QVector<QRectF> zoomed = borderRingTiles(QSizeF(1000, 1400), 1.7, 0.85, border);
    ASSERT_FALSE(full.isEmpty());
    EXPECT_DOUBLE_EQ(full.front().width(), 40);
    // (1000 - 40) / 40 = 24 across and (1400 - 40) / 40 = 34 down, each twice.
    EXPECT_EQ(full.size(), 2 * 24 + 2 * 34);
    // Tiles of 20 x 1.7 x 0.85 = 28.9 units: (850 - 28.9) / 28.9 = 28.4 gives 28
    // across, (1190 - 28.9) / 28.9 = 40.2 gives 40 down.
    EXPECT_DOUBLE_EQ(zoomed.front().width(), 28.9);
    EXPECT_DOUBLE_EQ(zoomed.front().left(), 14);  // places across are whole units
    EXPECT_DOUBLE_EQ(zoomed.front().top(), 14.45);
    EXPECT_EQ(zoomed.size(), 2 * 28 + 2 * 40);
    // The top left corner is drawn by the top row and by the left column.
    EXPECT_EQ(full.count(full.front()), 2);
    EXPECT_TRUE(borderRingTiles(QSizeF(100, 100), 1, 1, {0, 0, 0, 10}).isEmpty());
}

TEST(BorderMapOnPaper, ATileIsCentredOnEveryBlackPixel)
{
    QImage map(4, 4, QImage::Format_RGB32);
    map.fill(Qt::white);
    EXPECT_TRUE(borderMapTiles(440, 1, 1, {0, 20, 5, 4}, map).isEmpty()) << "no black pixel, no tile";

    map.setPixel(0, 0, qRgb(0, 0, 0));
    map.setPixel(3, 1, qRgb(0, 0, 0));
    map.setPixel(1, 1, qRgb(1, 0, 0));  // nearly black is not black
    // k = (440 - 2 x 20) / 4 = 100 units per map pixel.
    const QVector<QRectF> tiles = borderMapTiles(440, 1, 1, {7, 20, 5, 4}, map);
    ASSERT_EQ(tiles.size(), 2);
    // A tile 5 map pixels wide starts 2 to the left of its pixel, 4 high starts 2 above.
    EXPECT_EQ(tiles[0], QRectF(-200 + 7, -200 + 20, 500, 400));
    EXPECT_EQ(tiles[1], QRectF(100 + 7, -100 + 20, 500, 400));
}

TEST(BorderMapOnPaper, AHostileMapGivesABoundedNumberOfTiles)
{
    // A map all black: one tile per pixel, up to the bound, in reading order.
    QImage black(100, 100, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QVector<QRectF> tiles = borderMapTiles(1000, 1, 1, {0, 0, 1, 1}, black);
    ASSERT_EQ(tiles.size(), kMaxBorderMapMarks);
    // k = 1000 / 100 = 10 units per map pixel; the last tile is mark 4095: row 40, column 95.
    EXPECT_EQ(tiles.back(), QRectF(950, 400, 10, 10));

    // The same marks on the page: the tile of the last mark drawn, none after it.
    const QImage tile = [] {
        QImage t(4, 4, QImage::Format_RGB32);
        t.fill(Qt::red);
        return t;
    }();
    const QImage page = stampMappedBorder(QSize(100, 100), tile, black, BorderGeometry{0, 0, 1, 1});
    EXPECT_EQ(QColor(page.pixel(95, 40)), QColor(Qt::red));
    EXPECT_EQ(QColor(page.pixel(50, 80)), QColor(Qt::white));

    // A map of more pixels than a map may have gives no tiles at all.
    QImage huge(4097, 4096, QImage::Format_Mono);
    huge.fill(0);
    huge.setColor(0, qRgb(0, 0, 0));
    EXPECT_TRUE(borderMapTiles(1000, 1, 1, {0, 0, 1, 1}, huge).isEmpty());
    EXPECT_EQ(QColor(stampMappedBorder(QSize(100, 100), tile, huge, BorderGeometry{0, 0, 1, 1}).pixel(50, 50)),
              QColor(Qt::white));
}
