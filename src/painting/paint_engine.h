// The painting engine: turns presses, drags and releases on a painting
// surface into brush and pencil strokes, shapes and fills, with mirror and
// rotational copies. It needs no window: a widget passes its picture, the
// pen settings it keeps for that picture and the mouse event, and repaints
// the rectangle each call reports.
#pragma once

#include "painting/paint_tools.h"

#include <QImage>
#include <QPointF>
#include <QRect>

namespace quilla {

struct PaintState;
struct ProgramState;

// The drawing settings a painting surface keeps between strokes.
struct SurfacePen {
    QRgb foreColour = 0xFF000000u;  // lines, dots and outlines
    int lineWidth = 1;              // pixels
    bool solidFill = false;         // fill style: solid or transparent
    QRgb fillColour = 0xFF000000u;
};

// One painting surface: its picture (Format_RGB32), its pen settings and
// the symmetry settings of the picture box it belongs to.
struct PaintSurface {
    QImage& image;
    SurfacePen& pen;
    int symmType = 0;      // 1 mirror left-right, 3 rotational copies, else none
    int numRots = 0;       // rotational copies; 0 counts as 12
    bool inTable = false;  // table cells draw no symmetric copies and show no rubber band
};

// A mouse event in the surface's pixels.
enum PaintButton : int { buttonLeft = 1, buttonRight = 2, buttonMiddle = 4 };
enum PaintKeys : int { keyShift = 1, keyCtrl = 2, keyAlt = 4 };
struct PaintEvent {
    int button = buttonLeft;  // the buttons held
    int keys = 0;             // sum of the PaintKeys held
    int x = 0, y = 0;
    bool altDown = false;     // Alt at the moment of the event: shape points are not snapped
};

// The rubber band of the shape tools, in the surface's pixels.
struct RubberBand {
    bool boxVisible = false;
    BandShape shape = BandShape::Rectangle;
    QRect box;                   // left, top, width, height (width 0 while just pressed)
    bool lineVisible = false;
    QPointF lineStart, lineEnd;  // the line tool's ends; the end keeps fractions
};

struct PressOutcome {
    QRect dirty;               // pixels of the picture that may have changed
    bool openPictureMenu = false;  // a right press with the paint tools showing
};

class PaintEngine {
public:
    // Reads and writes currentTool, toolSize and dragX/dragY of program,
    // paintColour, snapGrid, lastMouseX/Y of paint.
    PaintEngine(ProgramState& program, PaintState& paint);

    // The left panel shows the felt pens (true) or the paint tools palette.
    void setFeltPensVisible(bool visible) { feltPensVisible_ = visible; }
    bool feltPensVisible() const { return feltPensVisible_; }

    // The caller counts one change for every press, also one that opens the menu.
    PressOutcome press(PaintSurface& surface, const PaintEvent& event);
    QRect move(PaintSurface& surface, const PaintEvent& event);
    // Draws the shape of tools 2 to 6; the caller records the undo step afterwards.
    QRect release(PaintSurface& surface, const PaintEvent& event);

    // Dots at (x, y) and its copies turned about the surface's centre.
    QRect paintSymmetricPoint(PaintSurface& surface, int x, int y);

    const RubberBand& rubberBand() const { return band_; }
    void setBandShape(BandShape shape) { band_.shape = shape; }
    // Applies a tool selection's rubber-band shape.
    void apply(const ToolSelection& selection);

private:
    bool rightWithPalette(const PaintEvent& event) const;
    int snap(int v, const PaintEvent& event) const;
    QRect fillAt(PaintSurface& surface, int x, int y);
    QRect brushPress(PaintSurface& surface, const PaintEvent& event);
    QRect brushMove(PaintSurface& surface, const PaintEvent& event);
    void shapePress(PaintSurface& surface, int x, int y);
    void shapeMove(int x, int y, int keys);
    QRect shapeRelease(PaintSurface& surface, int x, int y, int keys);

    ProgramState& program_;
    PaintState& paint_;
    bool feltPensVisible_ = true;
    RubberBand band_;
};

// The painting colour (red in the low byte) as an opaque QRgb.
QRgb rgbFromPaintColour(quint32 colour);

}  // namespace quilla
