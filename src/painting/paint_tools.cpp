/*
 * Makes a tool current by writing it and its starting size into the program state, and returns
 * what the window must then update.
 */
#include "painting/paint_tools.h"

#include "shell/program_state.h"

namespace quilla {

qint16 defaultToolSize(qint16 tool)
{
    switch (tool) {
    case toolBrush:
    case toolBlendSpray:
    case toolStarburst:
    case toolParticleBurst:
        return 16;
    case toolParticleSpray:
        return 32;
    case toolTyping:
        return 0;
    default:
        return 4;
    }
}

ToolSelection selectPaintTool(ProgramState& program, qint16 tool)
{
    program.currentTool = tool;
    // A default of 0 leaves toolSize alone, so toolTyping chosen after the particle spray still
    // reports size 32 below.
    if (const qint16 size = defaultToolSize(tool); size > 0)
        program.toolSize = size;

    ToolSelection result;
    result.tool = tool;
    result.toolSize = program.toolSize;
    switch (tool) {
    case toolRectangle:
    case toolFilledRectangle:
    // toolNone also asks for a rectangle, so an oval band does not outlast the ellipse tools.
    case toolNone:
        result.changesBandShape = true;
        result.bandShape = BandShape::Rectangle;
        break;
    case toolEllipse:
    case toolFilledEllipse:
        result.changesBandShape = true;
        result.bandShape = BandShape::Oval;
        break;
    default:
        break;
    }
    result.particleTimerOn = tool == toolParticleSpray || tool == toolParticleBurst;
    return result;
}

}  // namespace quilla
