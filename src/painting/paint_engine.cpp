/*
 * Turns presses, moves and releases on a surface into painted pixels and rubber-band state,
 * according to the program's current tool. Brushes paint on press and move; shape tools only
 * adjust the band until release draws the shape. The calls must come in that order, since press
 * sets the pen, the drag start and the last mouse position that the later ones read. The drag
 * start lives in ProgramState and the last position in PaintState, so both outlast a single call.
 * The returned rectangles tell the caller which part of the image to refresh.
 */
#include "painting/paint_engine.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "painting/paint_raster.h"
#include "painting/paint_state.h"
#include "shell/draw_helpers.h"
#include "shell/program_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quilla {

QRgb rgbFromPaintColour(quint32 colour)
{
    // Red sits in the lowest byte, the reverse of QRgb: 0xFF8040 becomes red 0x40, green 0x80,
    // blue 0xFF.
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

namespace {

// This range test, like the one for the width in press, relies on the order of the tool constants.
bool isShapeTool(int tool) { return tool >= toolRectangle && tool <= toolLine; }
bool isStrokeTool(int tool) { return tool == toolBrush || tool == toolPencil; }
bool mirrors(const PaintSurface& s) { return !s.inTable && s.symmetryType == 1; }
bool rotates(const PaintSurface& s) { return !s.inTable && s.symmetryType == 3; }

}  // namespace

PaintEngine::PaintEngine(ProgramState& program, PaintState& paint, RandomSource& random)
    : program_(program), paint_(paint), particles_(program, paint, random)
{
}

int PaintEngine::particleOwner() const
{
    // Any tool other than the spray gets the burst's owner.
    return program_.currentTool == toolParticleSpray ? particles_.sprayOwner() : particles_.burstOwner();
}

void PaintEngine::apply(const ToolSelection& selection)
{
    if (selection.changesBandShape)
        band_.shape = selection.bandShape;
}

bool PaintEngine::rightWithPalette(const PaintEvent& event) const
{
    // While the felt pens are visible the right button paints like the left; otherwise it belongs
    // to the picture menu, and press, move and release all leave the image alone.
    return event.button == buttonRight && !feltPensVisible_;
}

int PaintEngine::snap(int v, const PaintEvent& event) const
{
    return snapToGrid(v, paint_.snapGrid, event.altDown);
}

QRect PaintEngine::fillAt(PaintSurface& surface, int x, int y)
{
    QImage& image = surface.image;
    if (!image.rect().contains(x, y))
        return QRect();
    // Alpha is forced to opaque on both sides, so the comparison below looks at colour only. A
    // point that already has the fill colour ends the call with nothing changed.
    const QRgb fill = surface.pen.foreColour | 0xFF000000u;
    if ((image.pixel(x, y) | 0xFF000000u) == fill)
        return QRect();
    floodFillAt(image, x, y, QColor::fromRgb(fill));
    // The extent of the flood is not known here, so the whole image is reported.
    return image.rect();
}

QRect PaintEngine::paintSymmetricPoint(PaintSurface& surface, int x, int y)
{
    int n = surface.rotationCount;
    // A count of 0 stands for twelve points.
    if (n == 0)
        n = 12;
    const double w = surface.image.width(), h = surface.image.height();
    const double cx = w / 2, cy = h / 2;
    const double r = std::hypot(x - cx, y - cy);
    // The angle runs clockwise from straight up, which is why the loop uses sin for x and minus
    // cos for y. With centre (100, 100), point (150, 100) and n 4, the dots fall at (150, 100),
    // (100, 150), (50, 100) and (100, 50); the first is the point itself.
    const double a0 = angleOf(static_cast<float>(x - cx), static_cast<float>(cy - y));
    QRect dirty;
    for (int k = 0; k < n; ++k) {
        const double a = a0 + k * kTwoPi / n;
        const int px = nearestInt(cx + r * std::sin(a));
        const int py = nearestInt(cy - r * std::cos(a));
        dirty |= raster::dot(surface.image, px, py, surface.pen.lineWidth, surface.pen.foreColour);
    }
    return dirty;
}

PressOutcome PaintEngine::press(PaintSurface& surface, const PaintEvent& event)
{
    PressOutcome outcome;
    // Stored before any painting, so that the first brush move draws its line from the press
    // point.
    paint_.lastMouseX = static_cast<qint16>(event.x);
    paint_.lastMouseY = static_cast<qint16>(event.y);

    const int tool = program_.currentTool;
    surface.pen.foreColour = rgbFromPaintColour(paint_.paintColour);
    int width = program_.toolSize;
    // Pencil, rectangles and ellipses take half the tool size, brush and line the whole: size 10
    // gives 5 and 10. The width never drops below 1.
    if (tool >= toolPencil && tool <= toolFilledEllipse)
        width = nearestInt(program_.toolSize / 2.0);
    surface.pen.lineWidth = std::max(width, 1);

    // The pen and the last position have been updated by now, even when the press only asks for
    // the menu.
    if (rightWithPalette(event)) {
        outcome.openPictureMenu = true;
        return outcome;
    }

    // A shape press changes the band and no pixels, so its dirty rectangle stays empty.
    if (isStrokeTool(tool))
        outcome.dirty = brushPress(surface, event);
    else if (isShapeTool(tool))
        shapePress(surface, snap(event.x, event), snap(event.y, event));
    else if (tool == toolFill)
        outcome.dirty = fillAt(surface, event.x, event.y);
    else if (ParticleTools::handles(tool))
        outcome.dirty = particles_.press(surface, event, surface.owner);
    return outcome;
}

QRect PaintEngine::brushPress(PaintSurface& surface, const PaintEvent& event)
{
    const SurfacePen& pen = surface.pen;
    const int x = event.x, y = event.y;
    QRect dirty;
    // The keys must match exactly; a combination such as Shift with Alt paints nothing.
    switch (event.keys) {
    case 0:
        dirty = raster::dot(surface.image, x, y, pen.lineWidth, pen.foreColour);
        // The mirror image lies across the vertical middle: on a width of 200, x 30 is repeated at
        // 170.
        if (mirrors(surface))
            dirty |= raster::dot(surface.image, surface.image.width() - x, y, pen.lineWidth, pen.foreColour);
        else if (rotates(surface))
            dirty |= paintSymmetricPoint(surface, x, y);
        break;
    case keyShift:
        dirty = fillAt(surface, x, y);
        break;
    // Alt paints the ring of points whatever symmetry the surface has, in a table too.
    case keyAlt:
        dirty = paintSymmetricPoint(surface, x, y);
        break;
    default:
        break;
    }
    return dirty;
}

QRect PaintEngine::move(PaintSurface& surface, const PaintEvent& event)
{
    if (rightWithPalette(event))
        return QRect();
    const int tool = program_.currentTool;
    // Particle tools return here, so the last position below is not updated by this method for
    // them.
    if (ParticleTools::handles(tool))
        return particles_.move(surface, event, surface.owner);
    QRect dirty;
    int x = event.x, y = event.y;
    if (isStrokeTool(tool)) {
        dirty = brushMove(surface, event);
    } else if (isShapeTool(tool)) {
        x = snap(x, event);
        y = snap(y, event);
        shapeMove(x, y, event.keys);
    }
    // Stored only after brushMove has drawn from the old position. It happens even when a held key
    // stopped the line, so the stroke resumes at the pointer and not across the gap. Shape tools
    // store the snapped point.
    paint_.lastMouseX = static_cast<qint16>(x);
    paint_.lastMouseY = static_cast<qint16>(y);
    return dirty;
}

QRect PaintEngine::brushMove(PaintSurface& surface, const PaintEvent& event)
{
    const SurfacePen& pen = surface.pen;
    const int x0 = paint_.lastMouseX, y0 = paint_.lastMouseY, x = event.x, y = event.y;
    QRect dirty;
    if (event.keys == 0) {
        dirty = raster::line(surface.image, x0, y0, x, y, pen.lineWidth, pen.foreColour);
        // Mirroring repeats the whole segment, while rotation adds dots at the point reached only.
        const int w = surface.image.width();
        if (mirrors(surface))
            dirty |= raster::line(surface.image, w - x0, y0, w - x, y, pen.lineWidth, pen.foreColour);
        else if (rotates(surface))
            dirty |= paintSymmetricPoint(surface, x, y);
    }
    if (event.keys == keyAlt)
        dirty |= paintSymmetricPoint(surface, x, y);
    return dirty;
}

void PaintEngine::shapePress(PaintSurface& surface, int x, int y)
{
    // In a table the band stays hidden, but its position is still recorded because the release
    // draws from it.
    const bool show = !surface.inTable;
    if (program_.currentTool == toolLine) {
        // Both ends start at the press point, so a release without a move draws a line of no
        // length there.
        band_.lineStart = band_.lineEnd = QPointF(x, y);
        band_.lineVisible = show;
    } else {
        program_.dragStartX = static_cast<qint16>(x);
        program_.dragStartY = static_cast<qint16>(y);
        band_.box = QRect(x, y, 0, 0);
        band_.boxVisible = show;
    }
}

void PaintEngine::shapeMove(int x, int y, int keys)
{
    const int tool = program_.currentTool;
    const bool shift = keys == keyShift;
    if (tool == toolLine) {
        const QPointF start = band_.lineStart;
        if (shift) {
            const int dx = nearestInt(x - start.x()), dy = nearestInt(y - start.y());
            const int length = nearestInt(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
            const double eighth = kPi / 4;
            double t = angleOf(static_cast<float>(dy), static_cast<float>(dx));
            // Rounds the direction to the nearest 45 degrees and keeps the length. An offset of
            // (100, 30) has length 104 and an angle of about 17 degrees, so the line becomes
            // horizontal and ends at offset (104, 0). On a diagonal the end has fractions, hence
            // QPointF.
            t = std::floor(t / eighth + 0.5) * eighth;
            band_.lineEnd = QPointF(start.x() + length * std::cos(t), start.y() + length * std::sin(t));
        } else {
            band_.lineEnd = QPointF(x, y);
        }
        return;
    }
    band_.shape = (tool == toolEllipse || tool == toolFilledEllipse) ? BandShape::Oval : BandShape::Rectangle;
    const int ax = program_.dragStartX, ay = program_.dragStartY;
    if (shift) {
        // The shorter side sets the square, which stays anchored at the drag start. From (100,
        // 100) to (160, 60) s is 40 and the box is (100, 60) with sides of 40.
        const int s = std::min(std::abs(x - ax), std::abs(y - ay));
        band_.box = QRect(x > ax ? ax : ax - s, y > ay ? ay : ay - s, s, s);
    } else {
        // Taking the minimum and the absolute difference keeps the size from going negative,
        // whichever way the drag went.
        band_.box = QRect(std::min(x, ax), std::min(y, ay), std::abs(x - ax), std::abs(y - ay));
    }
}

QRect PaintEngine::release(PaintSurface& surface, const PaintEvent& event)
{
    if (rightWithPalette(event))
        return QRect();
    const int tool = program_.currentTool;
    // The other tools have nothing left to draw at release.
    if (!isShapeTool(tool))
        return QRect();
    // Snapped as in move, so that the shape lands where the band showed it.
    const int x = snap(event.x, event), y = snap(event.y, event);
    return shapeRelease(surface, x, y, event.keys);
}

QRect PaintEngine::shapeRelease(PaintSurface& surface, int x, int y, int keys)
{
    const int tool = program_.currentTool;
    SurfacePen& pen = surface.pen;
    QImage& image = surface.image;
    const bool shift = keys == keyShift;
    const int ax = program_.dragStartX, ay = program_.dragStartY;

    if (tool == toolLine) {
        // A line is drawn from the band's own ends, not from the release point, so it matches what
        // the last move showed, including the 45 degree rounding.
        const QPointF a = band_.lineStart, b = band_.lineEnd;
        band_.lineVisible = false;
        return raster::line(image, a.x(), a.y(), b.x(), b.y(), pen.lineWidth, pen.foreColour);
    }
    band_.boxVisible = false;

    if (tool == toolRectangle || tool == toolFilledRectangle) {
        int x1, x2, y1, y2;
        if (shift) {
            // The same square as in shapeMove, but decided by the keys held at release.
            const int s = std::min(std::abs(x - ax), std::abs(y - ay));
            x1 = ax;
            x2 = x > ax ? ax + s : ax - s;
            if (y > ay)
                y1 = ay, y2 = ay + s;
            else
                y1 = ay - s, y2 = ay;
        } else {
            x1 = std::min(ax, x), x2 = std::max(ax, x);
            y1 = std::min(ay, y), y2 = std::max(ay, y);
        }
        if (tool == toolRectangle) {
            pen.solidFill = false;
            return raster::rectangleOutline(image, x1, y1, x2, y2, pen.lineWidth, pen.foreColour);
        }
        return raster::filledRectangle(image, x1, y1, x2, y2, pen.lineWidth, pen.foreColour);
    }

    double cx, cy, rx, ry;
    if (shift) {
        // The circle fills the square the band showed: from (100, 100) to (160, 60) r is 20 and
        // the centre (120, 80).
        const double r = std::min(std::abs(x - ax), std::abs(y - ay)) / 2.0;
        cx = x > ax ? ax + r : (x < ax ? ax - r : ax);
        cy = y > ay ? ay + r : (y < ay ? ay - r : ay);
        rx = ry = r;
    } else {
        // The drag spans the ellipse's bounding box, so x from 100 to 160 gives centre 130 and
        // radius 30.
        cx = (ax + x) / 2.0;
        cy = (ay + y) / 2.0;
        rx = std::abs(x - cx);
        ry = std::abs(y - cy);
        // A drag straight along one axis, or a mere click, would leave a radius of 0; 1 keeps a
        // thin ellipse.
        if (rx == 0)
            rx = 1;
        if (ry == 0)
            ry = 1;
    }
    const bool filled = tool == toolFilledEllipse;
    // The pen keeps the fill state after the call, since it belongs to the surface.
    pen.solidFill = filled;
    if (filled)
        pen.fillColour = pen.foreColour;
    return raster::ellipse(image, cx, cy, rx, ry, pen.lineWidth, pen.foreColour, filled);
}

}  // namespace quilla
