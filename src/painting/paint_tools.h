// The painting tools and switching between them.
#pragma once

#include <QtGlobal>

namespace quilla {

struct ProgramState;

// Codes of the painting tools (ProgramState::currentTool).
enum PaintTool : qint16 {
    toolBrush = 0,
    toolPencil = 1,
    toolRectangle = 2,
    toolFilledRectangle = 3,
    toolEllipse = 4,
    toolFilledEllipse = 5,
    toolLine = 6,
    toolFill = 7,
    toolNone = 8,
    toolTyping = 9,
    toolBlendSpray = 10,
    toolStarburst = 11,
    toolParticleSpray = 12,
    toolParticleBurst = 13,
};

// The outline of the rubber band of the rectangle and ellipse tools.
enum class BandShape { Rectangle, Oval };

// What a window does after a tool is selected.
struct ToolSelection {
    qint16 tool = toolBrush;      // the cursor every painting surface shows
    qint16 toolSize = 16;         // the size the pen sizer shows
    bool changesBandShape = false;
    BandShape bandShape = BandShape::Rectangle;  // when changesBandShape
    bool particleTimerOn = false; // the 25 ms particle timer runs
};

// The size a tool starts with; 0 for a tool that keeps the current size.
qint16 defaultToolSize(qint16 tool);

// Makes tool current and gives it its size (toolTyping keeps the size).
// Changes no picture.
ToolSelection selectPaintTool(ProgramState& program, qint16 tool);

}  // namespace quilla
