// The painting engine: turns presses, drags and releases on a painting
// surface into brush and pencil strokes, shapes and fills, with mirror and
// rotational copies, and the effect tools with their particles. It needs no window: a widget passes its picture, the
// pen settings it keeps for that picture and the mouse event, and repaints
// the rectangle each call reports.
#pragma once

#include "painting/paint_surface.h"
#include "painting/paint_tools.h"
#include "painting/particles.h"

#include <QImage>
#include <QPointF>
#include <QRect>

namespace quilla {

struct PaintState;
struct ProgramState;
class RandomSource;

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
    // Reads and writes currentTool, toolSize and dragStartX/dragStartY of program,
    // paintColour, snapGrid, lastMouseX/Y and strokeAngle of paint; the
    // effect tools draw their random numbers from random.
    PaintEngine(ProgramState& program, PaintState& paint, RandomSource& random);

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

    // The particle timer: one step of the current particle tool's particles on
    // the picture they belong to (particleOwner()). Returns the pixels to repaint.
    QRect tickParticles(PaintSurface& surface) { return particles_.tick(surface); }
    // True while a particle tool is current and its particles have something
    // left to draw: the particle timer runs only then.
    bool particleTimerWanted() const { return particles_.timerWanted() && particles_.particlesMoving(); }
    // The key of the picture the current tool's particles are drawn into:
    // the spray's owner for the particle spray, else the burst's.
    int particleOwner() const;
    // Stops every particle (a new document, an undo or redo); what they drew stays.
    void clearParticles() { particles_.clearParticles(); }
    // Some particle of the current particle tool is still moving.
    bool particlesLive() const { return particles_.particlesLive(); }
    ParticleTools& particles() { return particles_; }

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
    ParticleTools particles_;
};

}  // namespace quilla
