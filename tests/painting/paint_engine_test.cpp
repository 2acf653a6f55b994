#include "painting/paint_engine.h"
#include "painting/paint_raster.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "shell/program_state.h"

#include "common/misc.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>

using namespace quilla;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;

QImage blank(int w, int h, QRgb colour = kWhite)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The pixels of a given colour, as "x,y" points.
std::set<std::pair<int, int>> pixelsOf(const QImage& image, QRgb colour)
{
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found.insert({x, y});
    return found;
}

// The bounding rectangle of the pixels that differ.
QRect changedArea(const QImage& before, const QImage& after)
{
    QRect area;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The image with every pixel inside rect (inclusive corners) in colour and
// every pixel inside hole left alone.
QImage expectedFrame(QImage image, QRect outer, QRect hole, QRgb colour)
{
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!hole.contains(x, y))
                image.setPixel(x, y, colour);
    return image;
}

// A program and painting state with an engine, and a surface to paint on.
struct Painter {
    ProgramState program;
    PaintState paint;
    RandomSource random{7};
    PaintEngine engine{program, paint, random};
    QImage image;
    SurfacePen pen;
    PaintSurface surface{image, pen};

    Painter(int w, int h, qint16 tool, qint16 size = 0)
    {
        image = blank(w, h);
        selectPaintTool(program, tool);
        if (size > 0)
            program.toolSize = size;
        paint.paintColour = 255;  // pure red
    }
    QRect press(int x, int y, int keys = 0, bool alt = false, int button = buttonLeft)
    {
        return engine.press(surface, {button, keys, x, y, alt}).dirty;
    }
    QRect move(int x, int y, int keys = 0, bool alt = false, int button = buttonLeft)
    {
        return engine.move(surface, {button, keys, x, y, alt});
    }
    QRect release(int x, int y, int keys = 0, bool alt = false, int button = buttonLeft)
    {
        return engine.release(surface, {button, keys, x, y, alt});
    }
};

}  // namespace

// ---- pen marks -------------------------------------------------------------

TEST(PaintRaster, DotsAreExactlyTheWidthAcrossAndRound)
{
    struct Case { int width; int x; int y; int firstX; int firstY; int count; };
    // Odd widths centre on the pixel, even ones on its top-left corner.
    const Case cases[] = {
        {1, 10, 10, 10, 10, 1}, {2, 10, 10, 9, 9, 4},   {3, 10, 10, 9, 9, 9},
        {4, 10, 10, 8, 8, 12},  {16, 10, 10, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage image = blank(21, 21);
        const QRect dirty = raster::dot(image, c.x, c.y, c.width, kRed);
        EXPECT_EQ(dirty, QRect(c.firstX, c.firstY, c.width, c.width));
        EXPECT_EQ(changedArea(blank(21, 21), image), dirty);
        if (c.count > 0) {
            EXPECT_EQ(pixelsOf(image, kRed).size(), static_cast<size_t>(c.count));
        }
        if (c.width >= 4) {  // round: the corners of the square stay white
            EXPECT_EQ(image.pixel(dirty.topLeft()), kWhite);
            EXPECT_EQ(image.pixel(dirty.bottomRight()), kWhite);
            EXPECT_EQ(image.pixel(dirty.center()), kRed);
        }
    }
}

TEST(PaintRaster, LinesHaveTheirWidthRoundEndsAndClipAtTheEdge)
{
    QImage image = blank(30, 20);
    // Horizontal, width 2: two full rows, round ends one pixel past each end.
    EXPECT_EQ(raster::line(image, 5, 10, 20, 10, 2, kRed), QRect(QPoint(4, 9), QPoint(20, 10)));
    EXPECT_EQ(pixelsOf(image, kRed).size(), 2u * 17u);

    // Width 4 shows round ends: the corners of the end squares stay white.
    image = blank(30, 20);
    EXPECT_EQ(raster::line(image, 5, 10, 20, 10, 4, kRed), QRect(QPoint(3, 8), QPoint(21, 11)));
    EXPECT_EQ(image.pixel(3, 8), kWhite);
    EXPECT_EQ(image.pixel(3, 9), kRed);
    EXPECT_EQ(image.pixel(21, 11), kWhite);

    // A line leaving the picture is drawn up to its edge only.
    image = blank(30, 20);
    EXPECT_EQ(raster::line(image, -10, 5, 40, 5, 1, kRed), QRect(0, 5, 30, 1));
    EXPECT_EQ(raster::line(image, -10, -10, -5, -5, 3, kRed), QRect());
}

TEST(PaintRaster, LinesMarkExactlyThePixelsWithinHalfTheWidth)
{
    // Against the definition, pixel by pixel: a pixel is marked when its
    // centre lies closer than width / 2 to the segment (the pen's centre on
    // the pixel's middle for odd widths, on its corner for even ones).
    auto reference = [](int w, int h, double x1, double y1, double x2, double y2, int width) {
        QImage image = blank(w, h);
        const double off = width % 2 ? 0.5 : 0.0, r = width / 2.0;
        const double ax = x1 + off, ay = y1 + off, dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
                const double ex = ax + t * dx - px, ey = ay + t * dy - py;
                if (ex * ex + ey * ey < r * r)
                    image.setPixel(x, y, kRed);
            }
        return image;
    };
    RandomSource random(7);
    for (int i = 0; i < 300; ++i) {
        const int width = random.between(1, 17);
        double c[4];
        for (double& v : c)
            v = random.between(-10, 50) + (i % 3 == 0 ? random.uniform() : 0.0);
        if (i % 10 == 0)
            c[2] = c[0];  // upright
        if (i % 10 == 1)
            c[3] = c[1];  // level
        if (i % 10 == 2)
            c[2] = c[0], c[3] = c[1];  // a dot
        QImage image = blank(40, 40);
        const QRect dirty = raster::line(image, c[0], c[1], c[2], c[3], width, kRed);
        const QImage expected = reference(40, 40, c[0], c[1], c[2], c[3], width);
        ASSERT_EQ(image, expected) << i << ": (" << c[0] << "," << c[1] << ")-(" << c[2] << "," << c[3]
                                   << ") width " << width;
        ASSERT_EQ(dirty, changedArea(blank(40, 40), expected)) << i;
    }
}

TEST(PaintRaster, NoInBetweenColoursAnywhere)
{
    // Every primitive at odd and even widths, diagonals and curves included:
    // only the background and the exact pen colour appear.
    const QRgb key = qRgb(0xFF, 0x00, 0xFF);
    const QRgb pen = qRgb(0x20, 0x40, 0x80);
    QImage image = blank(120, 90, key);
    for (int w : {1, 2, 3, 7, 16}) {
        raster::line(image, 3, 5 + w, 110, 80 - w, w, pen);
        raster::ellipse(image, 60, 45, 50 - w, 30 - w, w, pen, false);
        raster::ellipse(image, 20, 70, 9.5, 5, w, pen, w % 2 == 0);
        raster::rectangleOutline(image, 5 + w, 5, 100, 20 + w, w, pen);
        raster::dot(image, 100.4, 70.6, w, pen);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_TRUE(c == key || c == pen) << x << "," << y << " " << std::hex << c;
        }
    EXPECT_FALSE(pixelsOf(image, pen).empty());
}

// ---- shape tools -----------------------------------------------------------

TEST(ShapeTools, RectanglesFromPressToReleaseSnapUnlessAltIsDown)
{
    // Pressed at (13, 21), dragged, released at (50, 43); outlines and fills
    // are at half the tool size (2 pixels), centred on the corner lines.
    struct Case { qint16 tool; bool alt; QRect corners; bool filled; };
    const Case cases[] = {
        {toolRectangle, false, QRect(QPoint(16, 24), QPoint(48, 40)), false},
        {toolRectangle, true, QRect(QPoint(13, 21), QPoint(50, 43)), false},
        {toolFilledRectangle, false, QRect(QPoint(16, 24), QPoint(48, 40)), true},
        {toolFilledRectangle, true, QRect(QPoint(13, 21), QPoint(50, 43)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " alt " << c.alt);
        Painter p(64, 56, c.tool);
        EXPECT_EQ(p.press(13, 21, 0, c.alt), QRect());
        EXPECT_EQ(p.image, blank(64, 56));
        EXPECT_TRUE(p.engine.rubberBand().boxVisible);
        EXPECT_EQ(p.engine.rubberBand().box, QRect(c.corners.topLeft(), QSize(0, 0)));
        p.move(30, 30, 0, c.alt);
        p.move(50, 43, 0, c.alt);
        EXPECT_EQ(p.engine.rubberBand().box,
                  QRect(c.corners.topLeft(), c.corners.size() - QSize(1, 1)));
        EXPECT_EQ(p.image, blank(64, 56)) << "nothing is painted before the release";

        const QRect dirty = p.release(50, 43, 0, c.alt);
        EXPECT_FALSE(p.engine.rubberBand().boxVisible);
        const QRect outer(c.corners.topLeft() - QPoint(1, 1), c.corners.bottomRight());
        const QRect hole = c.filled ? QRect() : outer.adjusted(2, 2, -2, -2);
        EXPECT_EQ(p.image, expectedFrame(blank(64, 56), outer, hole, kRed));
        EXPECT_EQ(dirty, outer);
        EXPECT_EQ(p.program.dragStartX, c.corners.left());
        EXPECT_EQ(p.program.dragStartY, c.corners.top());
    }
}

TEST(ShapeTools, EllipsesFromPressToRelease)
{
    struct Case { qint16 tool; bool alt; int pressX, pressY, relX, relY; QRect bounds; };
    const Case cases[] = {
        // Snapped to (16, 24)-(48, 40): centre (32, 32), radii 16 and 8, pen 2.
        {toolEllipse, false, 13, 21, 50, 43, QRect(QPoint(15, 23), QPoint(48, 40))},
        {toolFilledEllipse, false, 13, 21, 50, 43, QRect(QPoint(15, 23), QPoint(48, 40))},
        // Alt: (13, 21)-(51, 43), centre (32, 32), radii 19 and 11.
        {toolEllipse, true, 13, 21, 51, 43, QRect(QPoint(12, 20), QPoint(51, 43))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " alt " << c.alt);
        Painter p(64, 56, c.tool);
        p.press(c.pressX, c.pressY, 0, c.alt);
        p.move(c.relX, c.relY, 0, c.alt);
        EXPECT_EQ(p.engine.rubberBand().shape, BandShape::Oval);
        EXPECT_EQ(p.image, blank(64, 56));
        const QRect dirty = p.release(c.relX, c.relY, 0, c.alt);
        EXPECT_EQ(dirty, c.bounds);
        EXPECT_EQ(changedArea(blank(64, 56), p.image), c.bounds);
        // The ends of the axes: two pixels of outline each.
        const int midX = 31, midY = 31;
        for (QPoint edge : {QPoint(c.bounds.left(), midY), QPoint(c.bounds.left() + 1, midY),
                            QPoint(c.bounds.right(), midY), QPoint(midX, c.bounds.top()),
                            QPoint(midX, c.bounds.bottom() - 1)})
            EXPECT_EQ(p.image.pixel(edge), kRed) << edge.x() << "," << edge.y();
        EXPECT_EQ(p.image.pixel(c.bounds.left() + 2, midY), c.tool == toolFilledEllipse ? kRed : kWhite);
        EXPECT_EQ(p.image.pixel(32, 32), c.tool == toolFilledEllipse ? kRed : kWhite);
        EXPECT_EQ(p.image.pixel(c.bounds.topLeft()), kWhite);  // round, not a box
        EXPECT_EQ(p.pen.solidFill, c.tool == toolFilledEllipse);
    }

    // Released on the anchor: both radii become 1.
    Painter p(20, 20, toolFilledEllipse);
    p.press(8, 8);
    EXPECT_EQ(p.release(9, 7), QRect(QPoint(6, 6), QPoint(9, 9)));
}

TEST(ShapeTools, LineIsTheRubberBandAsTheLastDragLeftIt)
{
    Painter p(64, 56, toolLine);
    p.press(13, 21);
    EXPECT_TRUE(p.engine.rubberBand().lineVisible);
    p.move(50, 43);
    EXPECT_EQ(p.engine.rubberBand().lineEnd, QPointF(48, 40));
    // The release point plays no part; the line is the full tool size (4) wide.
    const QRect dirty = p.release(0, 0);
    EXPECT_FALSE(p.engine.rubberBand().lineVisible);
    EXPECT_EQ(dirty, QRect(QPoint(14, 22), QPoint(49, 41)));
    Painter reference(64, 56, toolBrush);
    raster::line(reference.image, 16, 24, 48, 40, 4, kRed);
    EXPECT_EQ(p.image, reference.image);

    // A press and release without a drag leaves a dot of the line width.
    Painter still(20, 20, toolLine);
    still.press(9, 9, 0, true);
    EXPECT_EQ(still.release(15, 3, 0, true), QRect(7, 7, 4, 4));
}

TEST(ShapeTools, ShiftMakesSquaresCirclesAndEighthTurns)
{
    struct BoxCase { qint16 tool; int x, y; QRect band; };
    const BoxCase boxes[] = {
        {toolRectangle, 80, 40, QRect(16, 16, 24, 24)},
        {toolRectangle, 0, 80, QRect(0, 16, 16, 16)},
    };
    for (const BoxCase& c : boxes) {
        Painter p(100, 100, c.tool);
        p.press(16, 16);
        p.move(c.x, c.y, keyShift);
        EXPECT_EQ(p.engine.rubberBand().box, c.band);
        // Shift with Ctrl is not the Shift constraint.
        p.move(c.x, c.y, keyShift | keyCtrl);
        EXPECT_NE(p.engine.rubberBand().box, c.band);
    }
    // The square's corners on release: (16, 16)-(0, 32) drawn as (0, 16)-(16, 32).
    Painter p(100, 100, toolFilledRectangle);
    p.press(16, 16);
    EXPECT_EQ(p.release(0, 80, keyShift), QRect(QPoint(-1, 15), QPoint(16, 32)).intersected(p.image.rect()));

    // A circle with Shift on the anchor's row has radius 0: a dot at the anchor.
    Painter circle(100, 100, toolEllipse);
    circle.press(16, 16);
    EXPECT_EQ(circle.release(64, 16, keyShift), QRect(15, 15, 2, 2));

    struct LineCase { int x, y; QPointF end; };
    const LineCase lines[] = {{96, 8, QPointF(96, 0)}, {56, 48, QPointF(52.326, 52.326)}, {0, 0, QPointF(0, 0)}};
    for (const LineCase& c : lines) {
        Painter l(100, 100, toolLine);
        l.press(0, 0);
        l.move(c.x, c.y, keyShift);
        EXPECT_NEAR(l.engine.rubberBand().lineEnd.x(), c.end.x(), 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(l.engine.rubberBand().lineEnd.y(), c.end.y(), 0.01) << c.x << "," << c.y;
    }
}

// ---- brush and pencil --------------------------------------------------------

TEST(BrushStrokes, DotThenLinesAtTheToolWidthPencilAtHalf)
{
    struct Case { qint16 tool; int width; };
    for (const Case c : {Case{toolBrush, 16}, Case{toolPencil, 2}}) {
        SCOPED_TRACE(c.tool);
        Painter p(80, 40, c.tool);
        EXPECT_EQ(p.press(10, 20), QRect(10 - c.width / 2, 20 - c.width / 2, c.width, c.width));
        EXPECT_EQ(p.paint.lastMouseX, 10);
        const QRect dirty = p.move(40, 22);
        EXPECT_EQ(p.paint.lastMouseX, 40);
        EXPECT_EQ(p.paint.lastMouseY, 22);
        EXPECT_EQ(p.pen.lineWidth, c.width);
        QImage expected = blank(80, 40);
        raster::dot(expected, 10, 20, c.width, kRed);
        QImage stroke = blank(80, 40);
        const QRect strokeArea = raster::line(stroke, 10, 20, 40, 22, c.width, kRed);
        raster::line(expected, 10, 20, 40, 22, c.width, kRed);
        EXPECT_EQ(p.image, expected);
        EXPECT_EQ(dirty, strokeArea);
        EXPECT_EQ(p.release(40, 22), QRect()) << "the release draws nothing";
        EXPECT_EQ(p.image, expected);
    }
}

TEST(BrushStrokes, KeysAndTheRightButton)
{
    // Shift fills, Ctrl does nothing.
    Painter shift(20, 20, toolBrush);
    EXPECT_EQ(shift.press(5, 5, keyShift), QRect(0, 0, 20, 20));
    EXPECT_EQ(shift.image, blank(20, 20, kRed));
    Painter ctrl(20, 20, toolBrush);
    EXPECT_EQ(ctrl.press(5, 5, keyCtrl), QRect());
    EXPECT_EQ(ctrl.move(9, 9, keyCtrl), QRect());
    EXPECT_EQ(ctrl.image, blank(20, 20));

    // A right press with the palette showing opens the menu and paints nothing,
    // nor do the following drag and release; with the felt pens it paints.
    Painter right(20, 20, toolRectangle);
    right.engine.setFeltPensVisible(false);
    EXPECT_TRUE(right.engine.press(right.surface, {buttonRight, 0, 5, 5, false}).openPictureMenu);
    right.move(15, 15, 0, false, buttonRight);
    EXPECT_EQ(right.release(15, 15, 0, false, buttonRight), QRect());
    EXPECT_EQ(right.image, blank(20, 20));
    right.engine.setFeltPensVisible(true);
    EXPECT_FALSE(right.engine.press(right.surface, {buttonRight, 0, 5, 5, false}).openPictureMenu);
    EXPECT_FALSE(right.release(15, 15, 0, false, buttonRight).isEmpty());

    // The colour is the painting colour exactly (red in the low byte).
    Painter colour(20, 20, toolBrush, 1);
    colour.paint.paintColour = 0x00804020;
    colour.press(3, 4);
    EXPECT_EQ(colour.image.pixel(3, 4), qRgb(0x20, 0x40, 0x80));
}

TEST(Symmetry, MirrorCopiesDotsAndStrokes)
{
    // A dot at x = 10 in a box 200 wide also lands at x = 190; no copy in a
    // table cell or without the mirror mode.
    struct Case { int symmType; bool inTable; std::set<std::pair<int, int>> dots; };
    const Case cases[] = {
        {1, false, {{10, 5}, {190, 5}}},
        {1, true, {{10, 5}}},
        {0, false, {{10, 5}}},
    };
    for (const Case& c : cases) {
        Painter p(200, 10, toolBrush, 1);
        p.surface.symmetryType = c.symmType;
        p.surface.inTable = c.inTable;
        p.press(10, 5);
        EXPECT_EQ(pixelsOf(p.image, kRed), c.dots) << c.symmType << c.inTable;
    }

    // A stroke of even width: the picture is its own mirror image, and the
    // left half is the plain stroke.
    Painter p(60, 30, toolBrush, 4);
    p.surface.symmetryType = 1;
    p.press(5, 5);
    p.move(12, 9);
    const QRect dirty = p.move(20, 25);
    EXPECT_EQ(p.image, p.image.mirrored(true, false));
    Painter plain(60, 30, toolBrush, 4);
    plain.press(5, 5);
    plain.move(12, 9);
    const QRect plainDirty = plain.move(20, 25);
    EXPECT_EQ(p.image.copy(0, 0, 30, 30), plain.image.copy(0, 0, 30, 30));
    EXPECT_EQ(dirty, plainDirty | QRect(60 - 1 - plainDirty.right(), plainDirty.top(), plainDirty.width(),
                                        plainDirty.height()));
}

TEST(Symmetry, RotationCopiesAreDotsTurnedAboutTheCentre)
{
    // A 41 x 41 box has its centre at (20.5, 20.5); a 40 x 40 box at (20, 20).
    struct Case { int numRots; int keys; int symmType; std::set<std::pair<int, int>> dots; };
    const std::set<std::pair<int, int>> twelve = {{20, 10}, {25, 11}, {29, 15}, {30, 20}, {29, 25}, {25, 29},
                                                  {20, 30}, {15, 29}, {11, 25}, {10, 20}, {11, 15}, {15, 11}};
    const Case cases[] = {
        {4, 0, 3, {{20, 10}, {30, 20}, {20, 30}, {10, 20}}},
        {0, 0, 3, twelve},          // 0 counts as 12
        {0, keyAlt, 0, twelve},     // Alt turns dots whatever the mode
        {3, keyAlt, 1, {{20, 10}, {29, 25}, {11, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numRots << " " << c.keys << " " << c.symmType);
        Painter p(40, 40, toolBrush, 1);
        p.surface.rotationCount = c.numRots;
        p.surface.symmetryType = c.symmType;
        const QRect dirty = p.press(20, 10, c.keys);
        EXPECT_EQ(pixelsOf(p.image, kRed), c.dots);
        EXPECT_EQ(dirty, changedArea(blank(40, 40), p.image));
    }

    // A drag adds the stroke and the turned dots at its end point only.
    Painter p(40, 40, toolBrush, 1);
    p.surface.symmetryType = 3;
    p.surface.rotationCount = 2;
    p.press(20, 10);
    p.move(24, 10);
    std::set<std::pair<int, int>> expected = {{20, 30}, {16, 30}};
    for (int x = 20; x <= 24; ++x)
        expected.insert({x, 10});
    EXPECT_EQ(pixelsOf(p.image, kRed), expected);
}

// ---- fill ----------------------------------------------------------------------

TEST(FillTool, FillsTheClosedShapeOrTheOpenArea)
{
    auto outlined = [] {
        Painter p(40, 30, toolRectangle);
        p.press(8, 8);
        p.release(32, 24);  // outline pixels 7..32 x 7..24, 2 wide
        return p.image;
    };
    const QRgb blue = qRgb(0, 0, 255);
    struct Case { int x, y; bool inside; };
    for (const Case c : {Case{20, 16, true}, Case{2, 2, false}}) {
        Painter p(40, 30, toolFill);
        p.image = outlined();
        p.paint.paintColour = 0xFF0000;  // blue
        EXPECT_EQ(p.press(c.x, c.y), p.image.rect());
        EXPECT_EQ(p.image.pixel(20, 16), c.inside ? blue : kWhite);
        EXPECT_EQ(p.image.pixel(2, 2), c.inside ? kWhite : blue);
        EXPECT_EQ(p.image.pixel(39, 29), c.inside ? kWhite : blue);
        EXPECT_EQ(p.image.pixel(8, 8), kRed) << "the outline stays";
        EXPECT_EQ(pixelsOf(p.image, kRed), pixelsOf(outlined(), kRed));
        // Pressing again on the same colour changes nothing.
        EXPECT_EQ(p.press(c.x, c.y), QRect());
        EXPECT_EQ(p.press(-3, 5), QRect());
    }
}

// ---- tool selection --------------------------------------------------------------

TEST(ToolSelection, SizesBandShapesAndTheParticleTimer)
{
    struct Case { qint16 tool; qint16 size; bool changesShape; BandShape shape; bool timer; };
    const Case cases[] = {
        {toolBrush, 16, false, BandShape::Rectangle, false},
        {toolPencil, 4, false, BandShape::Rectangle, false},
        {toolRectangle, 4, true, BandShape::Rectangle, false},
        {toolFilledEllipse, 4, true, BandShape::Oval, false},
        {toolEllipse, 4, true, BandShape::Oval, false},
        {toolNone, 4, true, BandShape::Rectangle, false},
        {toolTyping, 7, false, BandShape::Rectangle, false},  // keeps the size
        {toolParticleSpray, 32, false, BandShape::Rectangle, true},
        {toolParticleBurst, 16, false, BandShape::Rectangle, true},
        {toolStarburst, 16, false, BandShape::Rectangle, false},
    };
    ProgramState program;
    PaintState paint;
    RandomSource random;
    PaintEngine engine(program, paint, random);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        program.toolSize = 7;
        const ToolSelection s = selectPaintTool(program, c.tool);
        EXPECT_EQ(program.currentTool, c.tool);
        EXPECT_EQ(program.toolSize, c.size);
        EXPECT_EQ(s.toolSize, c.size);
        EXPECT_EQ(s.changesBandShape, c.changesShape);
        if (c.changesShape) {
            EXPECT_EQ(s.bandShape, c.shape);
        }
        EXPECT_EQ(s.particleTimerOn, c.timer);
        engine.setBandShape(BandShape::Oval);
        engine.apply(s);
        EXPECT_EQ(engine.rubberBand().shape, c.changesShape ? c.shape : BandShape::Oval);
    }
    // Tools outside this slice paint nothing.
    Painter p(20, 20, toolNone);
    EXPECT_EQ(p.press(5, 5), QRect());
    EXPECT_EQ(p.move(9, 9), QRect());
    EXPECT_EQ(p.release(9, 9), QRect());
    EXPECT_EQ(p.image, blank(20, 20));
}

// ---- every tool on one picture -------------------------------------------------------

TEST(PaintPicture, EveryToolOnOnePicture)
{
    Painter p(240, 160, toolBrush);
    auto use = [&](qint16 tool, quint32 colour) {
        p.engine.apply(selectPaintTool(p.program, tool));
        p.paint.paintColour = colour;
    };
    use(toolBrush, 0x0000FF);  // red brush stroke
    p.press(20, 20);
    p.move(60, 40);
    p.move(90, 20);
    use(toolPencil, 0x00AA00);  // green pencil, mirrored
    p.surface.symmetryType = 1;
    p.press(20, 60);
    p.move(60, 75);
    p.surface.symmetryType = 3;  // rotation copies, 6 of them
    p.surface.rotationCount = 6;
    use(toolBrush, 0xFF00FF);
    p.program.toolSize = 6;
    p.press(120, 50);
    p.surface.symmetryType = 0;
    const struct { qint16 tool; quint32 colour; QPoint a, b; } shapes[] = {
        {toolRectangle, 0x000000, {16, 96}, {64, 144}},
        {toolFilledRectangle, 0xFF8000, {80, 96}, {112, 128}},
        {toolEllipse, 0x0080FF, {128, 96}, {192, 144}},
        {toolFilledEllipse, 0x00C0C0, {196, 16}, {232, 72}},
        {toolLine, 0x800080, {136, 136}, {232, 104}},
    };
    for (const auto& s : shapes) {
        use(s.tool, s.colour);
        p.press(s.a.x(), s.a.y());
        p.move(s.b.x(), s.b.y());
        p.release(s.b.x(), s.b.y());
    }
    use(toolFill, 0x80FFFF);  // pale yellow inside the black rectangle
    p.press(40, 120);
    EXPECT_EQ(p.image.pixel(40, 120), qRgb(0xFF, 0xFF, 0x80));
    EXPECT_EQ(p.image.pixel(150, 120), kWhite);

    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    EXPECT_TRUE(p.image.scaled(720, 480).save(QStringLiteral(QUILLA_SCREENSHOTS "/painting_tools.png")));
}
