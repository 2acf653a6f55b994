// Program-wide painting settings.
#pragma once

#include <QString>
#include <QtGlobal>

namespace quilla {

struct PaintState {
    qint16 snapGrid = 8;     // grid step of the shape tools, pixels

    // The left panel shows the paint tools palette rather than the felt pens;
    // kept for the next editor window that opens.
    bool paintToolsShowing = false;
    // The pen last chosen on the felt pens was chosen with the right button.
    bool feltRightClick = false;

    // The painting colour, red in the low byte (red + 256 green + 65536 blue).
    quint32 paintColour = 255;
    // The last press or drag point of a stroke, pixels in the painted box.
    qint16 lastMouseX = 0, lastMouseY = 0;
    // Direction of the last drag movement of the particle spray, radians.
    float strokeAngle = 0.0f;
};

}  // namespace quilla
