// The page border stamped from one painted tile: the ring's tile count and
// places, the shaped border's map, and the bands a press opens the editor in.
#include "painting/page_border.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

// A painted tile whose left half is red and right half blue, so that a
// stamp's place and its scaling both show.
QImage twoColourTile(int size = 160)
{
    QImage tile(size, size, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    QPainter(&tile).fillRect(0, 0, size / 2, size, Qt::red);
    return tile;
}

bool isRed(const QImage& page, int x, int y) { return page.pixel(x, y) == qRgb(255, 0, 0); }
bool isBlue(const QImage& page, int x, int y) { return page.pixel(x, y) == qRgb(0, 0, 255); }
bool isWhite(const QImage& page, int x, int y) { return page.pixel(x, y) == qRgb(255, 255, 255); }

}  // namespace

TEST(PageBorder, TilesAlongAnEdgeAreTheNearestWholeNumberHalvesUp)
{
    struct Case {
        int page, edge, tile, tiles;
    } cases[] = {
        {210, 15, 20, 9},   // room for 9 exactly
        {200, 15, 20, 9},   // room for 8.5: rounds up
        {198, 15, 20, 8},   // room for 8.4: rounds down
        {20, 15, 20, 0},    // the margins leave less than half a tile
        {100, 0, 1, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(borderTilesAlong(c.page, c.edge, c.tile), c.tiles) << c.page << " " << c.edge << " " << c.tile;
}

TEST(PageBorder, TheRingRepeatsTheScaledTileRoundThePage)
{
    // 210 x 150 with margins of 15 and 10 and 20-pixel tiles: 9 across, 7 down.
    const BorderGeometry border{15, 10, 20, 20};
    const QImage page = stampBorderRing(QSize(210, 150), twoColourTile(), border);
    ASSERT_EQ(page.size(), QSize(210, 150));

    // Each tile is the painting at 20 x 20: red on its left half, blue on its right.
    for (int i = 0; i < 9; ++i) {
        const int x = 15 + i * 20;
        EXPECT_TRUE(isRed(page, x + 2, 12) && isBlue(page, x + 17, 12)) << "top tile " << i;
        EXPECT_TRUE(isRed(page, x + 2, 10 + 6 * 20 + 5) && isBlue(page, x + 17, 10 + 6 * 20 + 5)) << "bottom tile " << i;
    }
    for (int j = 0; j < 7; ++j) {
        const int y = 10 + j * 20 + 10;
        EXPECT_TRUE(isRed(page, 15 + 2, y)) << "left tile " << j;
        EXPECT_TRUE(isBlue(page, 15 + 8 * 20 + 17, y)) << "right tile " << j;
    }
    // Margins and the middle stay white. The right column ends a whole
    // number of tiles on, at 195; room for 6.5 rows makes 7, so the bottom
    // row starts at 130 and reaches the page's edge.
    EXPECT_TRUE(isWhite(page, 14, 50));
    EXPECT_TRUE(isWhite(page, 195, 50));
    EXPECT_TRUE(isWhite(page, 100, 9));
    EXPECT_TRUE(isWhite(page, 100, 129));
    EXPECT_TRUE(isRed(page, 15 + 4 * 20 + 2, 149));
    EXPECT_TRUE(isWhite(page, 100, 75));
}

TEST(PageBorder, TheRightColumnFollowsTheTileCountNotTheMargin)
{
    // Room for 8.5 tiles makes 9: the ninth tile reaches half a tile into the
    // right margin. Room for 8.4 makes 8: the ring stops short of it.
    const BorderGeometry border{15, 15, 20, 20};
    const QImage wide = stampBorderRing(QSize(200, 100), twoColourTile(), border);
    EXPECT_TRUE(isBlue(wide, 15 + 8 * 20 + 17, 50)) << "the column at 175 reaches 195, past the margin at 185";
    const QImage narrow = stampBorderRing(QSize(198, 100), twoColourTile(), border);
    EXPECT_TRUE(isBlue(narrow, 15 + 7 * 20 + 17, 50));
    EXPECT_TRUE(isWhite(narrow, 176, 50)) << "the column at 155 ends at 175, short of the margin at 183";
}

TEST(PageBorder, AZeroTileIsStampedAsOnePixelAndAHugeOneIsCutAtThePage)
{
    QImage red(160, 160, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QImage thin = stampBorderRing(QSize(50, 40), red, BorderGeometry{5, 5, 0, 0});
    EXPECT_TRUE(isRed(thin, 5, 5));
    EXPECT_TRUE(isRed(thin, 44, 34)) << "40 one-pixel tiles across, 30 down";
    EXPECT_TRUE(isWhite(thin, 6, 6));

    // A tile larger than the page: only what lands on the page is made, and
    // that is the tile's top-left part at its full scale.
    const QImage big = stampBorderRing(QSize(100, 80), twoColourTile(), BorderGeometry{0, 0, 150, 150});
    EXPECT_TRUE(isRed(big, 74, 79) && isBlue(big, 75, 0) && isBlue(big, 99, 79));
    const QImage part = scaledBorderTile(twoColourTile(), QSize(30000, 30000), QSize(100, 80));
    EXPECT_EQ(part.size(), QSize(200, 160));
    EXPECT_TRUE(isRed(part, 199, 159));
}

TEST(PageBorder, AnUnpaintedTileStampsWhite)
{
    const QImage page = stampBorderRing(QSize(100, 100), QImage(), BorderGeometry{10, 10, 20, 20});
    EXPECT_TRUE(isWhite(page, 12, 12));
}

TEST(PageBorder, BlockCopiesAreCutAtThePageEdges)
{
    QImage page(30, 20, QImage::Format_RGB32);
    page.fill(Qt::white);
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::red);
    copyBlock(page, tile, QPoint(-5, -5));
    copyBlock(page, tile, QPoint(25, 15));
    copyBlock(page, tile, QPoint(40, 40));
    EXPECT_TRUE(isRed(page, 0, 0) && isRed(page, 4, 4));
    EXPECT_TRUE(isWhite(page, 5, 5));
    EXPECT_TRUE(isRed(page, 29, 19) && isWhite(page, 24, 14));
}

TEST(PageBorder, AMapStampsATileCentredOnEachBlackPixel)
{
    // A 10 x 10 map fitted into a page 100 high with margins of 20: scale 6.
    QImage map(10, 10, QImage::Format_RGB32);
    map.fill(Qt::white);
    map.setPixel(5, 5, qRgb(0, 0, 0));
    map.setPixel(1, 8, qRgb(0, 0, 0));
    map.setPixel(8, 1, qRgb(1, 0, 0));  // nearly black marks nothing
    const BorderGeometry border{20, 20, 4, 4};  // 4 map pixels: 24 page pixels
    EXPECT_FLOAT_EQ(borderMapScale(100, 20, 10), 6.0f);
    const QImage page = stampMappedBorder(QSize(120, 100), twoColourTile(), map, border);

    // The mark at (5, 5) puts the tile's corner at ((5 - 2) * 6 + 20, ...) = (38, 38).
    EXPECT_TRUE(isRed(page, 38, 38) && isRed(page, 49, 61) && isBlue(page, 50, 38) && isBlue(page, 61, 61));
    EXPECT_TRUE(isWhite(page, 37, 37) && isWhite(page, 62, 62));
    // The mark at (1, 8): its tile starts at (14, 56).
    EXPECT_TRUE(isRed(page, 14, 56) && isWhite(page, 13, 56));
    // Nothing where the nearly black pixel lies.
    EXPECT_TRUE(isWhite(page, (8 - 2) * 6 + 20 + 2, (1 - 2) * 6 + 20 + 2));
}

TEST(PageBorder, LaterMapTilesCoverEarlierOnes)
{
    QImage map(4, 1, QImage::Format_RGB32);
    map.fill(Qt::black);
    // Scale 10: tiles of 20 at -10, 0, 10 and 20, each one's red half
    // covering the blue half of the one before; only the last shows blue.
    const QImage page = stampMappedBorder(QSize(60, 10), twoColourTile(), map, BorderGeometry{0, 0, 2, 2});
    EXPECT_TRUE(isRed(page, 0, 0) && isRed(page, 12, 0) && isRed(page, 22, 0) && isRed(page, 29, 0));
    EXPECT_TRUE(isBlue(page, 30, 0) && isBlue(page, 39, 0) && isWhite(page, 40, 0));
}

TEST(PageBorder, AnEmptyMapStampsNothing)
{
    const QImage page = stampMappedBorder(QSize(50, 50), twoColourTile(), QImage(), BorderGeometry{5, 5, 16, 16});
    EXPECT_EQ(page.size(), QSize(50, 50));
    EXPECT_TRUE(isWhite(page, 5, 5) && isWhite(page, 25, 25));
}

TEST(PageBorder, TheBorderZoneTakesBothEdgesOfEachBand)
{
    // Page 200 x 300, margins 15 (across) and 10 (down), tiles 20.
    const QSize page(200, 300);
    const BorderGeometry border{15, 10, 20, 20};
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {100, 10, true},   {100, 30, true},  {100, 31, false}, {100, 9, false},  // top band
        {100, 270, true},  {100, 290, true}, {100, 269, false}, {100, 291, false}, // bottom band
        {15, 150, true},   {35, 150, true},  {36, 150, false}, {14, 150, false},   // left band
        {165, 150, true},  {185, 150, true}, {164, 150, false}, {186, 150, false}, // right band
        {-500, 10, true},  {25, 5000, true},  // each band runs the whole page
    };
    for (const Case& c : cases)
        EXPECT_EQ(isInBorderZone(page, border, c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(PageBorder, SettingsFromABrokenTemplateStampWithinThePage)
{
    // Margins past the page, negative margins, tiles of every extreme: each
    // stamping gives a page of the asked size and writes no pixel outside it.
    const BorderGeometry settings[] = {
        {-32768, -32768, 1, 1}, {32767, 32767, 20, 20}, {0, 0, 32767, 32767}, {-500, 10, 32767, 1},
        {150, 150, 20, 20},     {-40, -40, 20, 20},     {0, 0, -20, -20},    {5, 5, 1, 32767},
    };
    QImage map(8, 8, QImage::Format_RGB32);
    map.fill(Qt::black);
    for (const QSize page : {QSize(1, 1), QSize(300, 200)}) {
        for (const BorderGeometry& b : settings) {
            EXPECT_EQ(stampBorderRing(page, twoColourTile(), b).size(), page);
            EXPECT_EQ(stampMappedBorder(page, twoColourTile(), map, b).size(), page);
            EXPECT_EQ(stampMappedBorder(page, twoColourTile(), map, BorderGeometry{b.edgeWidth, 0, b.tileWidth, b.tileHeight}).size(), page);
        }
    }
}
