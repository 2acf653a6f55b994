// A picture being painted, with the pen settings it keeps between strokes,
// and a mouse event in its pixels.
#pragma once

#include <QImage>

namespace quilla {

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
    int symmetryType = 0;      // 1 mirror left-right, 3 rotational copies, else none
    int rotationCount = 0;       // rotational copies; 0 counts as 12
    bool inTable = false;  // table cells draw no symmetric copies and show no rubber band
    int owner = 0;         // whose particles these are: the picture box index, or row * 100 + column in a table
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

// The painting colour (red in the low byte) as an opaque QRgb.
QRgb rgbFromPaintColour(quint32 colour);

}  // namespace quilla
