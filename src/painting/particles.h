// The effect tools of the painting engine: colour variation, the blend
// spray, the starburst, the spray particles and the particle burst.
//
// Nothing here needs a window. A window (or the painting engine) passes the
// surface being painted; the particle stores are stepped by tick(surface),
// which the window calls from its own 25 ms timer and which returns the
// rectangle of the picture to repaint.
#pragma once

#include "painting/paint_surface.h"

#include <QRect>
#include <QtGlobal>
#include <array>

namespace quilla {

class RandomSource;
struct PaintState;
struct ProgramState;

// ---- colours ---------------------------------------------------------------

// Colours here are red + 256 green + 65536 blue; -1 is a point outside a picture.
qint32 paintColourOfPixel(QRgb pixel);

// The parts of the colour split last. The helpers write them; the blend spray reads them.
struct ColourParts {
    qint16 colourRed = 0, colourGreen = 0, colourBlue = 0;

    // -1 gives white.
    void splitColour(qint32 colour);
    // Every part moved by a random amount of up to 32 either way, kept in 0..255.
    qint32 varyColour(qint32 colour, RandomSource& random);
    // Every part moved by amount, kept in 0..255.
    qint32 shadeColour(qint32 colour, int amount);
};

// The pen width of the blend spray's dots for a tool size.
int blendDotWidth(int toolSize);

// Sprays 64 dots within toolSize * 2.625 / 2 pixels of (x, y), each mixing
// 8/255 of paintColour into the colour under it. Leaves the surface's pen
// at toolSize and paintColour.
QRect paintBlendSpray(PaintSurface& surface, int x, int y, int toolSize, qint32 paintColour,
                      ColourParts& parts, RandomSource& random);

// 100 one-pixel rays of length toolSize from (x, y), each in a colour close to
// paintColour. Leaves the surface's pen width at 32.
QRect drawStarburst(PaintSurface& surface, int x, int y, int toolSize, qint32 paintColour,
                    ColourParts& parts, RandomSource& random);

// ---- spray particles -----------------------------------------------------------

struct SprayParticle {
    float x = 0, y = 0;      // pixels of the owner's picture
    float size = 0;          // radius of the disc drawn each step
    float speed = 0;         // pixels per step; 0 marks a free slot
    qint32 colour = 0;
    float angle = 0;         // radians from +x towards +y
};

class SprayParticles {
public:
    static constexpr int kSlots = 201;  // slot 0 is never used
    static constexpr int kNoOwner = -32768;

    explicit SprayParticles(RandomSource& random) : random_(random) {}

    // Adds a particle at (x, y) for the picture with key owner (a picture box
    // index, or row * 100 + column in a table); particles of another owner are
    // cleared first. Returns the slot used, 0 when every particle is too fast
    // to be replaced (the particle is then dropped).
    int add(int owner, int x, int y, int toolSize, qint32 paintColour, float strokeAngle);

    // One animation step on the owner's picture: every live particle draws its
    // disc, moves, slows and wobbles. The pen width ends at toolSize after a
    // step that drew anything. Returns the pixels that may have changed.
    QRect tick(PaintSurface& surface, int toolSize);
    // The same for a table cell: when cellKey is not the owner, clears all and draws nothing.
    QRect tickTableCell(PaintSurface& cell, int cellKey, int toolSize);

    // Frees every slot; what was drawn stays drawn.
    void clear();

    int owner() const { return owner_; }
    int liveCount() const;
    // The plain table, slots 0 to 200.
    const SprayParticle& at(int slot) const { return slots_[slot]; }
    SprayParticle& at(int slot) { return slots_[slot]; }

private:
    QRect step(PaintSurface& surface, int toolSize, bool roundToPixels);

    RandomSource& random_;
    std::array<SprayParticle, kSlots> slots_{};
    int owner_ = 0;
};

// ---- particle burst -------------------------------------------------------------

struct BurstParticle {
    float x = 0, y = 0;
    float size = 0;
    float speed = 0;  // 0 marks a dead particle
    qint32 colour = 0;
    float angle = 0;
};

class ParticleBurst {
public:
    static constexpr int kSlots = 37;  // slot 0 is never used

    explicit ParticleBurst(RandomSource& random) : random_(random) {}

    // Restarts all 36 particles around (x, y) in the surface's pen colour;
    // width is the surface's pen width at the press. owner is recorded as the
    // picture the timer draws into.
    void start(const PaintSurface& surface, int x, int y, int width, int owner);

    // One animation step. After the last particle died, the next step asks
    // for the whole picture to be repainted once.
    QRect tick(PaintSurface& surface);
    // The same for a table cell: coordinates rounded, no end test.
    QRect tickTableCell(PaintSurface& cell, int toolSize);

    bool hasLiveParticles() const;
    // Every particle dies at once; what they drew stays.
    void clear();
    bool active() const { return active_; }
    int owner() const { return owner_; }
    const BurstParticle& at(int slot) const { return slots_[slot]; }
    BurstParticle& at(int slot) { return slots_[slot]; }

private:
    QRect step(PaintSurface& surface, bool roundToPixels);

    RandomSource& random_;
    std::array<BurstParticle, kSlots> slots_{};
    bool active_ = false;
    int owner_ = 0;
};

// ---- the tools 10 to 13 -----------------------------------------------------------

// Drives the blend spray, starburst, particle spray and particle burst from
// the painting engine's press and drag, and the particles from the timer.
class ParticleTools {
public:
    // Reads currentTool and toolSize of program; paintColour, lastMouseX/Y and
    // strokeAngle of paint (and writes the last three on a drag).
    ParticleTools(const ProgramState& program, PaintState& paint, RandomSource& random);

    static bool handles(int tool) { return tool >= 10 && tool <= 13; }

    // A press with tool 10 to 13, after the engine has set lastMouseX/Y and the
    // pen (fore colour paintColour, width toolSize) and has not opened the
    // picture menu. owner: the picture box index, or the table cell key.
    QRect press(PaintSurface& surface, const PaintEvent& event, int owner);
    // A drag with tool 10 to 13, instead of the engine's own drag steps;
    // updates lastMouseX/Y itself (the blend spray keeps the last point of a
    // movement of 2 pixels or less).
    QRect move(PaintSurface& surface, const PaintEvent& event, int owner);

    // One timer tick on the picture the current tool's particles belong to
    // (sprayOwner() for tool 12, burstOwner() for tool 13). Returns the
    // pixels to repaint; with any other tool nothing happens.
    QRect tick(PaintSurface& surface);
    // In a table: the current cell's picture and key (row * 100 + column).
    QRect tickTableCell(PaintSurface& cell, int cellKey);
    // False once a tool other than 12 or 13 is current: the timer stops itself.
    bool timerWanted() const;
    // True while the current tool's particles (12 or 13) have something left
    // to draw; otherwise the timer rests until a press or drag adds some.
    bool particlesMoving() const;

    int sprayOwner() const { return spray_.owner(); }
    int burstOwner() const { return burst_.owner(); }
    // Every particle of both tools dies at once (a new document, an undo or
    // redo); what they drew stays.
    void clearParticles()
    {
        spray_.clear();
        burst_.clear();
    }
    // Some particle of the current particle tool is still moving.
    bool particlesLive() const;

    SprayParticles& spray() { return spray_; }
    ParticleBurst& burst() { return burst_; }
    ColourParts& colourParts() { return parts_; }

private:
    const ProgramState& program_;
    PaintState& paint_;
    RandomSource& random_;
    ColourParts parts_;
    SprayParticles spray_;
    ParticleBurst burst_;
};

}  // namespace quilla
