/*
 * Paints four effect tools straight into a QImage and hands back a rectangle to repaint. Two of
 * them finish within one call, while the other two only fill a fixed table of slots, which later
 * ticks draw, move and slow until each speed reaches 0. The tool dispatcher at the end picks the
 * routine from the current tool and lends it the surface, one random source and one set of colour
 * parts. The surface's pen is shared state too: routines change its width and colours while
 * drawing, so what they leave behind matters to the next stroke.
 */
#include "painting/particles.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "painting/paint_raster.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "shell/program_state.h"

#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

QRgb rgbOf(qint32 colour) { return rgbFromPaintColour(static_cast<quint32>(colour)); }

// Each part must already lie in 0..255, since a larger one would carry into the next. Red 255,
// green 128, blue 0 gives 255 + 32768 = 33023.
qint32 composeColour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// A filled disc of radius r about (x, y), drawn with a 1-pixel pen.
QRect disc(QImage& image, double x, double y, double r, qint32 colour)
{
    return raster::ellipse(image, x, y, r, r, 1, rgbOf(colour), true);
}

}  // namespace

// Alpha is dropped, and the parts change order: QRgb keeps red in the highest colour byte, this
// form keeps it in the lowest.
qint32 paintColourOfPixel(QRgb pixel) { return composeColour(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

// ---- colours ---------------------------------------------------------------

void ColourParts::splitColour(qint32 colour)
{
    // The arithmetic below would split -1 into blue -1, green 255 and red 255, so it is caught
    // first.
    if (colour == -1) {
        colourRed = colourGreen = colourBlue = 255;
        return;
    }
    // The highest part is peeled off first and subtracted before the next is taken. 33023 gives
    // blue 0, green 128 (33023 / 256 rounded down) and red 33023 - 32768 = 255.
    const qint32 blue = static_cast<qint32>(std::floor(colour / 65536.0));
    const qint32 green = static_cast<qint32>(std::floor((colour - 65536.0 * blue) / 256.0));
    colourBlue = static_cast<qint16>(blue);
    colourGreen = static_cast<qint16>(green);
    colourRed = static_cast<qint16>(colour - 65536 * blue - 256 * green);
}

qint32 ColourParts::varyColour(qint32 colour, RandomSource& random)
{
    // The parts keep the colour as it was before varying; only the returned value is varied.
    splitColour(colour);
    // A draw of 0.75 adds 64 * 0.75 - 32 = 16, so a part of 250 would reach 266 and is held at
    // 255.
    auto vary = [&random](int part) { return clampByte(nearestInt(part + 64 * random.uniform() - 32)); };
    // Three statements fix the order of the random draws as red, green, blue. As arguments of one
    // call they could be evaluated in another order.
    const int red = vary(colourRed);
    const int green = vary(colourGreen);
    const int blue = vary(colourBlue);
    return composeColour(red, green, blue);
}

qint32 ColourParts::shadeColour(qint32 colour, int amount)
{
    // As with varyColour(), the parts end up holding the unshaded colour, so a caller can use this
    // just to split one.
    splitColour(colour);
    return composeColour(clampByte(colourRed + amount), clampByte(colourGreen + amount),
                         clampByte(colourBlue + amount));
}

int blendDotWidth(int toolSize)
{
    // Tool size 16 has radius 42 and so dots 7 wide; size 2 has radius 5.25, and the minimum of 1
    // applies.
    const double radius = toolSize * 2.625;
    return nearestInt(std::max(radius / 6, 1.0));
}

QRect paintBlendSpray(PaintSurface& surface, int x, int y, int toolSize, qint32 paintColour,
                      ColourParts& parts, RandomSource& random)
{
    QImage& image = surface.image;
    const double radius = toolSize * 2.625;
    const int width = image.width(), height = image.height();
    surface.pen.lineWidth = blendDotWidth(toolSize);
    double cx = x, cy = y;
    QRect dirty;
    for (int i = 0; i < 64; ++i) {
        // An amount of 0 serves only to split the paint colour, and the result is not used. It is
        // repeated for each dot because splitting the picture's pixel further down overwrites the
        // same parts.
        parts.shadeColour(paintColour, 0);
        const int penRed = parts.colourRed, penGreen = parts.colourGreen, penBlue = parts.colourBlue;
        const double a = 2 * random.uniform() * kPi;
        // Distance is drawn evenly along the radius and not over the area, so dots crowd towards
        // the centre. For tool size 16 they reach at most 21 pixels out.
        const double d = random.uniform() * radius / 2;
        double dx = std::cos(a) * d, dy = std::sin(a) * d;
        if (cx + dx < 0)
            dx = -cx;
        // Beyond the right edge the centre itself moves to the last column and stays there for the
        // dots still to come, whereas beyond the left edge just this dot's offset changes. The
        // vertical checks work the same way.
        if (cx + dx > width) {
            cx = width - 1;
            dx = 0;
        }
        if (cy + dy < 0)
            dy = -cy;
        if (cy + dy > height) {
            cy = height - 1;
            dy = 0;
        }
        // The dot sits on the pixel it mixes with.
        const int px = nearestInt(cx + dx), py = nearestInt(cy + dy);
        // A position of exactly width or height passes the checks above yet lies outside the
        // image. It must not be read with pixel(), so it counts as white.
        parts.splitColour(image.rect().contains(px, py) ? paintColourOfPixel(image.pixel(px, py)) : -1);
        // Int(mix * pen + (1 - mix) * under) with mix = 8 / 255, in whole numbers.
        auto mixed = [](int pen, int under) { return (8 * pen + 247 * under) / 255; };
        const int red = mixed(penRed, parts.colourRed);
        const int green = mixed(penGreen, parts.colourGreen);
        const int blue = mixed(penBlue, parts.colourBlue);
        surface.pen.foreColour = qRgb(red, green, blue);
        dirty |= raster::dot(image, px, py, surface.pen.lineWidth, surface.pen.foreColour);
    }
    surface.pen.lineWidth = toolSize;
    surface.pen.foreColour = rgbOf(paintColour);
    return dirty;
}

QRect drawStarburst(PaintSurface& surface, int x, int y, int toolSize, qint32 paintColour,
                    ColourParts& parts, RandomSource& random)
{
    surface.pen.lineWidth = 1;
    QRect dirty;
    for (int i = 0; i < 100; ++i) {
        // Each ray uses four random numbers, first the angle and then three for the colour.
        // Changing that order changes the picture drawn from a given random sequence.
        const double a = random.uniform() * kTwoPi;
        surface.pen.foreColour = rgbOf(parts.varyColour(paintColour, random));
        dirty |= raster::line(surface.image, x, y, x + toolSize * std::cos(a), y + toolSize * std::sin(a), 1,
                              surface.pen.foreColour);
    }
    // Just the width is reset here; the pen's colour stays that of the last ray.
    surface.pen.lineWidth = 32;
    return dirty;
}

// ---- spray particles -----------------------------------------------------------

void SprayParticles::clear()
{
    // Speed alone decides whether a slot is live. The other fields keep their old values until
    // add() overwrites them.
    for (SprayParticle& p : slots_)
        p.speed = 0;
}

int SprayParticles::liveCount() const
{
    return static_cast<int>(std::count_if(slots_.begin() + 1, slots_.end(),
                                          [](const SprayParticle& p) { return p.speed > 0; }));
}

int SprayParticles::add(int owner, int x, int y, int toolSize, qint32 paintColour, float strokeAngle)
{
    // Stored positions are pixels of one picture and mean nothing in another, so a change of owner
    // drops them.
    if (owner != owner_)
        clear();
    owner_ = owner;

    // The first free slot, else the slowest particle below 5 (lowest index among equals).
    int slot = 0;
    // The bound does two jobs: particles at 5 or faster never qualify, and each find lowers it.
    // Speeds 6, 3, 4, 2 in slots 1 to 4 choose slot 2 and then slot 4. A speed of 0 ends the
    // search, as nothing can be slower.
    float bound = 5.0f;
    for (int i = 1; i < kSlots; ++i) {
        const float speed = slots_[i].speed;
        if (speed < bound) {
            slot = i;
            bound = speed;
        }
        if (speed == 0)
            break;
    }
    if (slot == 0)
        return 0;

    SprayParticle& p = slots_[slot];
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.colour = paintColour;
    p.size = static_cast<float>((random_.uniform() * 0.25 + 0.75) * toolSize);
    // Larger tools throw faster. At tool size 32 the start lies between about 2.39 and 3.39, below
    // the bound of 5 above, so a full table of such particles gives up its slowest one.
    p.speed = static_cast<float>(toolSize / 36.0 + 1.5 + random_.uniform());
    // One draw picks the side and a second the direction, 0.4 to 0.6 of pi or 72 to 108 degrees
    // from the stroke, so particles fly off roughly at right angles to it.
    if (random_.uniform() < 0.5)
        p.angle = static_cast<float>(strokeAngle + (random_.uniform() * 0.2 + 0.4) * kPi);
    else
        p.angle = static_cast<float>(strokeAngle - (random_.uniform() * 0.2 + 0.4) * kPi);
    return slot;
}

QRect SprayParticles::tick(PaintSurface& surface, int toolSize) { return step(surface, toolSize, false); }

QRect SprayParticles::tickTableCell(PaintSurface& cell, int cellKey, int toolSize)
{
    if (cellKey != owner_) {
        clear();
        return QRect();
    }
    return step(cell, toolSize, true);
}

QRect SprayParticles::step(PaintSurface& surface, int toolSize, bool roundToPixels)
{
    // Rounding applies to the drawn disc alone. The stored position keeps its fraction, otherwise
    // a particle moving 0.3 pixels a step would stand still.
    auto place = [roundToPixels](double v) { return roundToPixels ? roundHalfEven(v) : v; };
    QRect dirty;
    for (int i = 1; i < kSlots; ++i) {
        SprayParticle& p = slots_[i];
        if (!(p.speed > 0))
            continue;
        surface.pen.lineWidth = 1;
        surface.pen.solidFill = true;
        surface.pen.fillColour = rgbOf(p.colour);
        dirty |= disc(surface.image, place(p.x), place(p.y), place(p.size), p.colour);
        // The power shrinks large discs faster than small ones: 16 becomes about 15.56, while 1
        // stays 1. Below a speed of 0.5 the size holds steady.
        if (p.speed > 0.5)
            p.size = static_cast<float>(std::pow(static_cast<double>(p.size), 0.99));
        p.y = static_cast<float>(p.y + p.speed * std::sin(static_cast<double>(p.angle)));
        p.x = static_cast<float>(p.x + p.speed * std::cos(static_cast<double>(p.angle)));
        // About 3 percent of the speed goes each step. A start of 2.5 falls below 0.05 after 123
        // steps, roughly three seconds of 25 ms ticks.
        p.speed = static_cast<float>(p.speed * (1 - 24.0 / 765));
        // The particle has just moved and later steps will skip it, so its final place is drawn
        // now, with a radius up to half a pixel larger.
        if (p.speed < 0.05) {
            p.speed = 0;
            const double last = p.size + random_.uniform() / 2;
            dirty |= disc(surface.image, place(p.x), place(p.y), place(last), p.colour);
        }
        if (random_.uniform() < 0.9)
            p.angle = static_cast<float>(p.angle + random_.uniform() * 0.2 - 0.1);
        // A drag draws its stroke line with the pen's width, so a step that falls between two
        // drags must not leave it at 1.
        surface.pen.lineWidth = toolSize;
    }
    return dirty;
}

// ---- particle burst -------------------------------------------------------------

void ParticleBurst::start(const PaintSurface& surface, int x, int y, int width, int owner)
{
    active_ = true;
    // The colour comes from the pen and is turned into the red-first form, because step() converts
    // it back with rgbOf().
    const qint32 colour = paintColourOfPixel(surface.pen.foreColour);
    for (int i = 1; i < kSlots; ++i) {
        BurstParticle& p = slots_[i];
        // Starting points spread up to a quarter of width either way: width 16 puts them within 4
        // pixels of x. Every slot is overwritten, so a burst still running is replaced.
        p.x = static_cast<float>(x + width * random_.uniform() / 2 - width / 4.0);
        p.y = static_cast<float>(y + width * random_.uniform() / 2 - width / 4.0);
        p.speed = static_cast<float>(width + width * random_.uniform() / 3);
        p.angle = static_cast<float>(2 * kPi * random_.uniform());
        p.colour = colour;
        p.size = static_cast<float>(random_.uniform() * surface.pen.lineWidth);
    }
    owner_ = owner;
}

bool ParticleBurst::hasLiveParticles() const
{
    return std::any_of(slots_.begin() + 1, slots_.end(), [](const BurstParticle& p) { return p.speed > 0; });
}

void ParticleBurst::clear()
{
    for (BurstParticle& p : slots_)
        p.speed = 0;
    active_ = false;
}

QRect ParticleBurst::tick(PaintSurface& surface)
{
    // step() sets the width to 1, and unlike the spray this tick is given no tool size to return
    // to, so it saves the old width itself.
    const int remembered = surface.pen.lineWidth;
    QRect dirty = step(surface, false);
    surface.pen.lineWidth = remembered;
    // The test follows the step, so the tick in which the last particle dies already returns the
    // whole image. Clearing the flag makes that happen once per burst.
    if (active_ && !hasLiveParticles()) {
        active_ = false;
        dirty = surface.image.rect();
    }
    return dirty;
}

QRect ParticleBurst::tickTableCell(PaintSurface& cell, int toolSize)
{
    QRect dirty = step(cell, true);
    cell.pen.lineWidth = toolSize;
    return dirty;
}

QRect ParticleBurst::step(PaintSurface& surface, bool roundToPixels)
{
    auto place = [roundToPixels](double v) { return roundToPixels ? roundHalfEven(v) : v; };
    surface.pen.lineWidth = 1;
    surface.pen.solidFill = true;
    const double w = surface.image.width(), h = surface.image.height();
    QRect dirty;
    for (int i = 1; i < kSlots; ++i) {
        BurstParticle& p = slots_[i];
        if (!(p.speed > 0))
            continue;
        surface.pen.fillColour = rgbOf(p.colour);
        // A disc wholly outside the picture is not drawn, but its particle still moves and slows,
        // so it dies on schedule.
        if (-p.size <= p.x && p.x <= w + p.size && -p.size <= p.y && p.y <= h + p.size)
            dirty |= disc(surface.image, place(p.x), place(p.y), place(p.size), p.colour);
        p.x = static_cast<float>(p.x + p.speed * std::cos(static_cast<double>(p.angle)));
        p.y = static_cast<float>(p.y + p.speed * std::sin(static_cast<double>(p.angle)));
        // A start of 16 drops below 0.05 after 26 steps, having travelled just under 80 pixels,
        // five times its starting speed.
        p.speed = static_cast<float>(p.speed * 0.8);
        p.size = static_cast<float>(p.size * 0.9);
        if (p.speed < 0.05)
            p.speed = 0;
    }
    return dirty;
}

// ---- the tools 10 to 13 -----------------------------------------------------------

ParticleTools::ParticleTools(const ProgramState& program, PaintState& paint, RandomSource& random)
    : program_(program), paint_(paint), random_(random), spray_(random), burst_(random)
{
}

QRect ParticleTools::press(PaintSurface& surface, const PaintEvent& event, int owner)
{
    const qint32 colour = static_cast<qint32>(paint_.paintColour);
    switch (program_.currentTool) {
    case toolBlendSpray:
        return paintBlendSpray(surface, event.x, event.y, program_.toolSize, colour, parts_, random_);
    case toolStarburst:
        return drawStarburst(surface, event.x, event.y, program_.toolSize, colour, parts_, random_);
    // A press only fills a slot; its first disc appears at the next tick. A press has no direction
    // of its own, so the stored stroke angle is used.
    case toolParticleSpray:
        spray_.add(owner, event.x, event.y, program_.toolSize, colour, paint_.strokeAngle);
        return QRect();
    case toolParticleBurst:
        burst_.start(surface, event.x, event.y, surface.pen.lineWidth, owner);
        return QRect();
    default:
        return QRect();
    }
}

QRect ParticleTools::move(PaintSurface& surface, const PaintEvent& event, int owner)
{
    const qint32 colour = static_cast<qint32>(paint_.paintColour);
    const int x0 = paint_.lastMouseX, y0 = paint_.lastMouseY, x = event.x, y = event.y;
    QRect dirty;
    switch (program_.currentTool) {
    case toolBlendSpray:
        // Returning before the last point is updated lets small moves add up: three moves of 1
        // pixel in one direction spray on the third.
        if (std::hypot(double(x - x0), double(y - y0)) <= 2)
            return QRect();
        dirty = paintBlendSpray(surface, x, y, program_.toolSize, colour, parts_, random_);
        break;
    case toolStarburst:
        dirty = drawStarburst(surface, x, y, program_.toolSize, colour, parts_, random_);
        break;
    case toolParticleSpray:
        // The angle is renewed before add(), which aims the new particle sideways from it.
        paint_.strokeAngle = angleOf(static_cast<float>(y - y0), static_cast<float>(x - x0));
        dirty = raster::line(surface.image, x0, y0, x, y, surface.pen.lineWidth, surface.pen.foreColour);
        spray_.add(owner, x, y, program_.toolSize, colour, paint_.strokeAngle);
        break;
    default:
        break;
    }
    paint_.lastMouseX = static_cast<qint16>(x);
    paint_.lastMouseY = static_cast<qint16>(y);
    return dirty;
}

bool ParticleTools::timerWanted() const
{
    return program_.currentTool == toolParticleSpray || program_.currentTool == toolParticleBurst;
}

bool ParticleTools::particlesLive() const
{
    if (program_.currentTool == toolParticleSpray)
        return spray_.liveCount() > 0;
    if (program_.currentTool == toolParticleBurst)
        return burst_.hasLiveParticles();
    return false;
}

bool ParticleTools::particlesMoving() const
{
    // A burst asks for one more tick after its last particle died: the picture's repaint.
    return particlesLive() || (program_.currentTool == toolParticleBurst && burst_.active());
}

QRect ParticleTools::tick(PaintSurface& surface)
{
    if (program_.currentTool == toolParticleSpray)
        return spray_.tick(surface, program_.toolSize);
    if (program_.currentTool == toolParticleBurst)
        return burst_.tick(surface);
    return QRect();
}

QRect ParticleTools::tickTableCell(PaintSurface& cell, int cellKey)
{
    // Just the spray compares the key with its owner; the burst draws into whichever cell it is
    // given.
    if (program_.currentTool == toolParticleSpray)
        return spray_.tickTableCell(cell, cellKey, program_.toolSize);
    if (program_.currentTool == toolParticleBurst)
        return burst_.tickTableCell(cell, program_.toolSize);
    return QRect();
}

}  // namespace quilla
