/*
 * Exercises the colour arithmetic, the blend spray, the spray and burst particle stores and the
 * tools that drive them, all on in-memory pictures. Seeded random sources make each run
 * repeatable, so random results are judged by the ranges they must stay in and fixed ones pixel by
 * pixel. A store is filled by add or start, or by writing a slot through at(), and then stepped
 * with a tick that paints, moves and slows the particles and returns the changed rectangle. Speed
 * marks life in both stores: a particle at speed 0 is dead, and real particles start at slot 1.
 */
#include "painting/particles.h"
#include "painting/paint_raster.h"
#include "painting/paint_state.h"
#include "painting/paint_tools.h"
#include "shell/program_state.h"

#include "common/misc.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

using namespace quilla;

namespace {

// QRgb holds alpha, red, green, blue from the top byte down, while the qint32 colours handed to
// the painting code carry red in the low byte. The same red is therefore 0xFFFF0000 here and 0xFF
// there.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// A seeded random source and a white picture with its pen, to paint particles on.
struct Picture {
    RandomSource random;
    QImage image;
    SurfacePen pen;
    // Paints into the image and pen above, which the tests then read directly, so both are
    // declared before it. A copied Picture would have a surface still tied to the image and pen it
    // was copied from.
    PaintSurface surface{image, pen};

    Picture(std::uint32_t seed, int w, int h, int lineWidth = 1) : random(seed), image(blank(w, h))
    {
        pen.lineWidth = lineWidth;
    }
};

// '#' for every pixel of colour, '.' for the rest.
std::vector<std::string> picture(const QImage& image, QRgb colour)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == colour ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// How many blend steps of black over white give grey level v; -1 if none does.
int blendStepsToGrey(int v)
{
    int level = 255;
    // One blend spray sets 64 dots, so no pixel can be more than 64 steps away from white.
    for (int steps = 0; steps <= 64; ++steps) {
        if (level == v)
            return steps;
        // Rounding down makes the level fall by at least one per step until it reaches 0, so no
        // grey is met twice and the step count found is the only one. For example 247 * 247 / 255
        // gives 239, which is two steps.
        level = (247 * level) / 255;
    }
    return -1;
}

// ---- colour variation ------------------------------------------------------------

struct SplitCase {
    // Red sits in the low byte, green in the next and blue in the third, so 0x123456 splits into
    // red 0x56, green 0x34 and blue 0x12. Bits above the third byte are ignored, which is why -1
    // gives the same parts as 0xFFFFFF.
    qint32 colour;
    int red, green, blue;
};

class BlendColourSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BlendColourSplit, GivesThePlainParts)
{
    const SplitCase c = GetParam();
    ColourParts parts;
    parts.splitColour(c.colour);
    EXPECT_EQ(parts.colourRed, c.red);
    EXPECT_EQ(parts.colourGreen, c.green);
    EXPECT_EQ(parts.colourBlue, c.blue);
}

INSTANTIATE_TEST_SUITE_P(BlendSplit, BlendColourSplit,
                         ::testing::Values(SplitCase{-1, 255, 255, 255}, SplitCase{255, 255, 0, 0},
                                           SplitCase{65536, 0, 0, 1}, SplitCase{0x123456, 0x56, 0x34, 0x12},
                                           SplitCase{0xFFFFFF, 255, 255, 255}, SplitCase{0, 0, 0, 0}));

TEST(BlendColourShade, ByZeroKeepsEveryColourAndClampsOtherwise)
{
    ColourParts parts;
    // Walks all 16,777,216 colours. The plain comparison keeps gtest's machinery out of the loop,
    // and FAIL leaves the test at the first wrong colour instead of reporting millions.
    for (qint32 c = 0; c <= 0xFFFFFF; ++c)
        if (parts.shadeColour(c, 0) != c)
            FAIL() << "shadeColour(" << c << ", 0) changed the colour";
    // The amount is added to each part and the sum clamped to 0..255. Red 128 becomes 228 (0xE4),
    // green 240 would be 340 and stops at 255, and blue 16 becomes 116 (0x74). With -100 they
    // become 28, 140 and 0.
    EXPECT_EQ(parts.shadeColour(0x10F080, 100), 0x74FFE4);
    EXPECT_EQ(parts.shadeColour(0x10F080, -100), 0x008C1C);
    // The parts of the given colour stay behind.
    EXPECT_EQ(parts.colourRed, 0x80);
    EXPECT_EQ(parts.colourGreen, 0xF0);
    EXPECT_EQ(parts.colourBlue, 0x10);
}

TEST(BlendColourVary, MovesEachPartByAtMost32AndStaysInRange)
{
    RandomSource random(7);
    ColourParts parts;
    struct Case {
        qint32 colour;
        int red, green, blue;
    } cases[] = {{0xFFFFFF, 255, 255, 255}, {0, 0, 0, 0}, {0x408060, 0x60, 0x80, 0x40}};
    for (const Case& c : cases) {
        // Both start at the far end of the possible differences, so the first delta replaces them.
        // They are reset for each colour because the expected direction depends on it.
        int lowest = 255, highest = -255;
        for (int i = 0; i < 2000; ++i) {
            const qint32 v = parts.varyColour(c.colour, random);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 0xFFFFFF);
            EXPECT_EQ(parts.colourRed, c.red);  // the given colour's parts stay behind
            // The varied colour is unpacked by hand because parts still holds the given colour,
            // not the result.
            const int deltas[] = {(v & 0xFF) - c.red, ((v >> 8) & 0xFF) - c.green, ((v >> 16) & 0xFF) - c.blue};
            for (int d : deltas) {
                ASSERT_LE(std::abs(d), 32) << "colour " << c.colour;
                lowest = std::min(lowest, d);
                highest = std::max(highest, d);
            }
        }
        // White only darkens, black only lightens, a middle colour goes both ways.
        if (c.colour == 0xFFFFFF) {
            EXPECT_EQ(highest, 0);
            EXPECT_LE(lowest, -30);
        } else if (c.colour == 0) {
            EXPECT_EQ(lowest, 0);
            EXPECT_GE(highest, 30);
        } else {
            // The parts 64, 96 and 128 have more than 32 of room on both sides, so clamping can't
            // hide a one-sided variation. The bound of 30 rather than 32 leaves slack, as 2000
            // draws need not hit the extreme itself.
            EXPECT_LE(lowest, -30);
            EXPECT_GE(highest, 30);
        }
    }
}

// ---- blend spray ---------------------------------------------------------------------

TEST(BlendSpray, DotWidthFollowsToolSize)
{
    const int cases[][2] = {{4, 2}, {8, 4}, {12, 5}, {16, 7}, {24, 10}, {32, 14}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(blendDotWidth(c[0]), c[1]) << "tool size " << c[0];
}

// With tool size 1 every dot is one pixel and lies within 1.3 pixels of the
// point, so the 64 dots are counted back from the grey levels: each dot mixes
// 8/255 of black into what it finds, rounded down (255 -> 247 -> 239 -> 231 ...).
TEST(BlendSpray, BlackOnWhiteDarkensOneMixStepPerDot)
{
    struct Case {
        int x, y;
        QRect allowed;  // where the dots may land
    } cases[] = {
        {8, 8, QRect(QPoint(7, 7), QPoint(9, 9))},   // middle
        {0, 8, QRect(QPoint(0, 7), QPoint(1, 9))},   // left edge: dots pulled onto column 0
        {8, 0, QRect(QPoint(7, 0), QPoint(9, 1))},   // top edge
    };
    for (const Case& c : cases) {
        // Each case gets a fresh source with the same seed, so its dots don't depend on the cases
        // before it.
        RandomSource random(11);
        ColourParts parts;
        QImage image = blank(17, 17);
        SurfacePen pen;
        PaintSurface surface{image, pen};
        const QRect dirty = paintBlendSpray(surface, c.x, c.y, 1, 0, parts, random);
        int steps = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (p == kWhite)
                    continue;
                ASSERT_TRUE(c.allowed.contains(x, y)) << x << "," << y;
                // The returned rectangle must cover every changed pixel, or a caller repainting
                // only that area would leave stale dots on screen.
                ASSERT_TRUE(dirty.contains(x, y));
                ASSERT_EQ(qRed(p), qGreen(p));
                ASSERT_EQ(qRed(p), qBlue(p));
                const int n = blendStepsToGrey(qRed(p));
                ASSERT_GT(n, 0) << "grey " << qRed(p) << " is no whole number of mix steps";
                // Dots may overlap, so each pixel contributes the number of dots that hit it. The
                // sum must be 64 at the edges too: a dot lost outside the picture instead of being
                // pulled in would leave it short.
                steps += n;
            }
        EXPECT_EQ(steps, 64) << "spray at " << c.x << "," << c.y;
        EXPECT_EQ(pen.lineWidth, 1);
        EXPECT_EQ(pen.foreColour, 0xFF000000u);
    }
}

TEST(BlendSpray, FirstLayerOnWhiteIs247AndPenIsRestored)
{
    RandomSource random(3);
    ColourParts parts;
    QImage image = blank(60, 60);
    SurfacePen pen;
    PaintSurface surface{image, pen};
    paintBlendSpray(surface, 30, 30, 16, 0xFF /* red */, parts, random);
    // Red over white keeps red at 255 and takes green and blue one step down.
    bool sawFirstLayer = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == kWhite)
                continue;
            ASSERT_EQ(qRed(p), 255);
            ASSERT_EQ(qGreen(p), qBlue(p));
            ASSERT_GT(blendStepsToGrey(qGreen(p)), 0);
            sawFirstLayer |= qGreen(p) == 247;
            // Half the radius (42 / 2) plus half the 7-pixel dot, plus rounding to a pixel.
            ASSERT_LE(std::hypot(x + 0.5 - 30, y + 0.5 - 30), 21 + 3.5 + 1);
        }
    EXPECT_TRUE(sawFirstLayer);
    // The pen ends with the tool size and the plain colour passed to the call, not with the
    // 7-pixel dot width used while spraying.
    EXPECT_EQ(pen.lineWidth, 16);
    EXPECT_EQ(pen.foreColour, kRed);
}

// ---- spray particles ---------------------------------------------------------------

TEST(SprayParticles, FillSlotsOneTo200ThenReplaceTheSlowest)
{
    struct Case {
        const char* what;
        // In the second case slot 50 is listed before slot 20, so only the index, and not the
        // order of writing, can make 20 win. In the third, speed 0 marks slot 150 as free even
        // though slot 10 is slow.
        std::vector<std::pair<int, float>> speeds;  // slot, speed set before the 201st
        int expected;                               // the slot it takes
    } cases[] = {
        {"slowest unique", {{137, 0.2f}}, 137},
        {"lowest index among equals", {{50, 0.3f}, {20, 0.3f}}, 20},
        {"a free slot wins over a slow one", {{10, 0.1f}, {150, 0.0f}}, 150},
    };
    for (const Case& c : cases) {
        RandomSource random(5);
        SprayParticles store(random);
        // The same owner is used throughout, since a change of owner would empty the store. Giving
        // each particle its slot number as x lets the last loop tell an untouched slot from an
        // overwritten one.
        for (int i = 1; i <= 200; ++i)
            ASSERT_EQ(store.add(3, i, 2 * i, 16, 0xFF, 0.0f), i);
        EXPECT_EQ(store.liveCount(), 200);
        EXPECT_EQ(store.at(0).speed, 0.0f);
        // Every particle starts between 16/36 + 1.5 and 16/36 + 2.5: make them
        // all 2 apart from the chosen ones.
        for (int i = 1; i <= 200; ++i)
            store.at(i).speed = 2.0f;
        for (const auto& [slot, speed] : c.speeds)
            store.at(slot).speed = speed;
        EXPECT_EQ(store.add(3, 500, 600, 16, 0xFF00, 1.0f), c.expected) << c.what;
        const SprayParticle& p = store.at(c.expected);
        EXPECT_EQ(p.x, 500.0f);
        EXPECT_EQ(p.y, 600.0f);
        EXPECT_EQ(p.colour, 0xFF00);
        // Slot 0 rests at speed 0, so it would win the search for the slowest if it were counted.
        // It must stay unused after a replacement as well.
        EXPECT_EQ(store.at(0).speed, 0.0f) << c.what;
        for (int i = 1; i <= 200; ++i) {
            if (i != c.expected) {
                ASSERT_EQ(store.at(i).x, float(i)) << c.what << ": slot " << i << " was overwritten";
            }
        }
    }
}

TEST(SprayParticles, NoneSlowerThanFiveMeansTheParticleIsDropped)
{
    RandomSource random(5);
    SprayParticles store(random);
    for (int i = 1; i <= 200; ++i)
        store.add(1, i, i, 16, 0, 0.0f);
    for (int i = 1; i <= 200; ++i)
        store.at(i).speed = 5.0f;
    // A particle at exactly 5 isn't replaced. The return value 0 tells the caller that nothing was
    // stored, so it must not be taken for a usable slot.
    EXPECT_EQ(store.add(1, 7, 7, 16, 0, 0.0f), 0);
    EXPECT_EQ(store.at(0).speed, 0.0f);
}

TEST(SprayParticles, NewParticleLeavesAcrossTheStroke)
{
    RandomSource random(9);
    SprayParticles store(random);
    const float stroke = 1.0f;
    for (int toolSize : {2, 16, 32}) {
        // 200 adds just fill the slots, so with the clear after each tool size every add finds a
        // free one and none has to replace another.
        for (int i = 0; i < 200; ++i) {
            const int slot = store.add(4, 10, 20, toolSize, 0x123456, stroke);
            const SprayParticle& p = store.at(slot);
            ASSERT_GE(p.size, 0.75f * toolSize);
            ASSERT_LT(p.size, 1.0f * toolSize);
            ASSERT_GE(p.speed, toolSize / 36.0f + 1.5f);
            ASSERT_LT(p.speed, toolSize / 36.0f + 2.5f);
            // The particle leaves to either side of the stroke, at a right angle give or take 0.1
            // pi, that is 72 to 108 degrees from it. The small tolerance allows for the angle
            // being stored as a float.
            const double turn = std::abs(p.angle - stroke);
            ASSERT_GE(turn, 0.4 * kPi - 1e-5);
            ASSERT_LE(turn, 0.6 * kPi + 1e-5);
        }
        store.clear();
    }
}

TEST(SprayParticles, AnotherOwnerClearsButKeepsWhatWasDrawn)
{
    RandomSource random(2);
    SprayParticles store(random);
    for (int i = 0; i < 5; ++i)
        store.add(1, 10, 10, 8, 0, 0.0f);
    EXPECT_EQ(store.liveCount(), 5);
    // The five particles of owner 1 are dropped before the new one is stored, so it gets slot 1
    // and not slot 6.
    EXPECT_EQ(store.add(2, 30, 30, 8, 0, 0.0f), 1);
    EXPECT_EQ(store.liveCount(), 1);
    EXPECT_EQ(store.owner(), 2);
    // In a table a step in another cell clears everything and draws nothing.
    QImage cell = blank(20, 20);
    SurfacePen pen;
    PaintSurface surface{cell, pen};
    // 101 differs from the current owner 2, so this step only empties the store. The null
    // rectangle tells the caller there is nothing to repaint.
    EXPECT_TRUE(store.tickTableCell(surface, 101, 8).isNull());
    EXPECT_EQ(store.liveCount(), 0);
    EXPECT_EQ(cell, blank(20, 20));
}

TEST(SprayParticles, StepDrawsTheDiscWhereItIsThenMoves)
{
    Picture painted(1, 11, 9, 3);
    // The names must bind by reference. With a plain auto they would belong to a copy, while its
    // surface went on painting into the original picture.
    auto& [random, image, pen, surface] = painted;
    SprayParticles store(random);

    // A step with no live particle changes nothing.
    EXPECT_TRUE(store.tick(surface, 16).isNull());
    EXPECT_EQ(pen.lineWidth, 3);

    SprayParticle& p = store.at(5);
    // A nonzero speed is enough to make the slot live, without going through add. The reference
    // stays valid over the ticks below, so the test reads the particle's new state through it.
    p.x = 4, p.y = 4, p.size = 2, p.speed = 1, p.angle = 0, p.colour = 0xFF;  // red
    // The disc is drawn with the values from before the step: centre 4 and radius 2 cover pixels 2
    // to 6, hence the rectangle of 5 by 5. Only afterwards is the particle moved, shrunk, slowed
    // and turned.
    const QRect dirty = store.tick(surface, 16);
    const std::vector<std::string> expected = {
        "...........",
        "...........",
        "...###.....",
        "..#####....",
        "..#####....",
        "..#####....",
        "...###.....",
        "...........",
        "...........",
    };
    EXPECT_EQ(picture(image, kRed), expected);
    EXPECT_EQ(dirty, QRect(2, 2, 5, 5));
    EXPECT_EQ(pen.lineWidth, 16);
    EXPECT_TRUE(pen.solidFill);
    EXPECT_EQ(pen.fillColour, kRed);
    // The move uses the old speed 1 along angle 0, so x goes from 4 to 5. The size is raised to
    // the power 0.99, giving about 1.986, the speed loses 24/765 and becomes about 0.969, and the
    // angle drifts by at most 0.1.
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.size, static_cast<float>(std::pow(2.0, 0.99)));
    EXPECT_FLOAT_EQ(p.speed, static_cast<float>(1 - 24.0 / 765));
    EXPECT_LE(std::abs(p.angle), 0.1f + 1e-6f);

    // At speed 0.5 exactly the disc no longer shrinks.
    p.speed = 0.5f;
    const float size = p.size;
    store.tick(surface, 16);
    EXPECT_EQ(p.size, size);
}

TEST(SprayParticles, DiesBelowOneTwentiethWithALastDisc)
{
    Picture painted(4, 20, 20);
    auto& [random, image, pen, surface] = painted;
    SprayParticles store(random);
    SprayParticle& p = store.at(1);
    // The speed starts just above the limit of 0.05, so a single step's slowing takes it below and
    // it is set to exactly 0, which frees the slot.
    p.x = 5, p.y = 10, p.size = 1, p.speed = 0.051f, p.angle = 0, p.colour = 0xFF;
    store.tick(surface, 4);
    EXPECT_EQ(p.speed, 0.0f);
    EXPECT_EQ(store.liveCount(), 0);
    // The last disc, radius 1 to 1.5, at the new position (5.05, 10).
    EXPECT_EQ(image.pixel(5, 10), kRed);
    EXPECT_EQ(image.pixel(4, 10), kRed);
    EXPECT_EQ(image.pixel(6, 10), kRed);
    EXPECT_EQ(image.pixel(8, 10), kWhite);
}

TEST(SprayParticles, KeepTheirColourLowOnATallPicture)
{
    Picture painted(4, 20, 2400);
    auto& [random, image, pen, surface] = painted;
    SprayParticles store(random);
    SprayParticle& p = store.at(1);
    // Angle 1.5 is just short of pi / 2, and y grows downwards. At a speed of at most 1, five
    // steps cover no more than 5 pixels, so the discs stay inside the rows 2090 to 2119 counted
    // below.
    p.x = 10, p.y = 2100, p.size = 2, p.speed = 1, p.angle = 1.5f, p.colour = 0xFF;  // red, moving down
    for (int i = 0; i < 5; ++i)
        store.tick(surface, 4);
    int red = 0, black = 0;
    for (int y = 2090; y < 2120; ++y)
        for (int x = 0; x < 20; ++x) {
            red += image.pixel(x, y) == kRed;
            black += image.pixel(x, y) == qRgb(0, 0, 0);
        }
    // Without this lower bound the check for black would also pass if nothing had been painted at
    // all.
    EXPECT_GT(red, 10);
    EXPECT_EQ(black, 0);
}

// ---- particle burst -------------------------------------------------------------------

TEST(BurstParticles, StartRingLiesWithinAQuarterOfTheWidth)
{
    struct Case {
        int width;
        int x, y;
    } cases[] = {{16, 40, 30}, {32, 10, 60}, {4, 0, 0}};
    for (const Case& c : cases) {
        Picture painted(c.width, 80, 80, c.width);
        auto& [random, image, pen, surface] = painted;
        pen.foreColour = kRed;
        ParticleBurst burst(random);
        burst.start(surface, c.x, c.y, c.width, 6);
        EXPECT_TRUE(burst.active());
        EXPECT_EQ(burst.owner(), 6);
        EXPECT_EQ(burst.at(0).speed, 0.0f);
        // The ring reaches a quarter of the width each way: width 16 at x 40 gives 36 up to, but
        // not including, 44. At point (0, 0) some particles start at negative coordinates, which
        // is allowed.
        const double q = c.width / 4.0;
        for (int i = 1; i <= 36; ++i) {
            const BurstParticle& p = burst.at(i);
            ASSERT_GE(p.x, c.x - q);
            ASSERT_LT(p.x, c.x + q);
            ASSERT_GE(p.y, c.y - q);
            ASSERT_LT(p.y, c.y + q);
            ASSERT_GE(p.speed, c.width);
            ASSERT_LT(p.speed, c.width * 4 / 3.0 + 1e-4);
            ASSERT_GE(p.angle, 0.0f);
            ASSERT_LT(p.angle, kTwoPi);
            ASSERT_GE(p.size, 0.0f);
            ASSERT_LT(p.size, c.width);
            // The colour comes from the pen, converted from QRgb red to the form with red in the
            // low byte.
            ASSERT_EQ(p.colour, 0xFF);
        }

        // The first step draws the 36 discs where they started.
        QImage expected = image;
        for (int i = 1; i <= 36; ++i)
            raster::ellipse(expected, burst.at(i).x, burst.at(i).y, burst.at(i).size, burst.at(i).size, 1,
                            kRed, true);
        // Copies slots 1 to 36, which relies on the store keeping them in one contiguous array.
        // Slot i is found at before[i - 1].
        std::vector<BurstParticle> before(&burst.at(1), &burst.at(1) + 36);
        burst.tick(surface);
        EXPECT_EQ(image, expected) << "width " << c.width;
        EXPECT_EQ(pen.lineWidth, c.width);
        for (int i = 1; i <= 36; ++i) {
            ASSERT_FLOAT_EQ(burst.at(i).speed, before[i - 1].speed * 0.8f);
            ASSERT_FLOAT_EQ(burst.at(i).size, before[i - 1].size * 0.9f);
        }
    }
}

TEST(BurstParticles, NewPressRestartsAllAroundTheNewPoint)
{
    Picture painted(8, 200, 200, 16);
    auto& [random, image, pen, surface] = painted;
    ParticleBurst burst(random);
    burst.start(surface, 20, 20, 16, 0);
    for (int i = 0; i < 3; ++i)
        burst.tick(surface);
    burst.start(surface, 150, 150, 16, 1);
    // All 36 must be fresh. A particle left from the first press would have slowed to at most 21.3
    // * 0.512, about 10.9, after three steps, and would lie far from 150 - 4 = 146.
    for (int i = 1; i <= 36; ++i) {
        ASSERT_GE(burst.at(i).x, 146.0f);
        ASSERT_GE(burst.at(i).speed, 16.0f);
    }
    EXPECT_EQ(burst.owner(), 1);
}

TEST(BurstParticles, EndsAfterAbout27StepsWithOneFullRepaint)
{
    // The speeds add up to at most 21.3 / (1 - 0.8), about 107 pixels of travel. From the centre
    // of a 400-pixel picture the discs never come near the borders, so a full rectangle can only
    // mean the final repaint.
    Picture painted(12, 400, 400, 16);
    auto& [random, image, pen, surface] = painted;
    ParticleBurst burst(random);
    burst.start(surface, 200, 200, 16, 0);
    int steps = 0;
    // The cap of 100 ends the loop, and fails the test below, if the particles never die.
    while (burst.hasLiveParticles() && steps < 100) {
        const QRect dirty = burst.tick(surface);
        ++steps;
        if (burst.hasLiveParticles())
            EXPECT_NE(dirty, image.rect());
        else
            EXPECT_EQ(dirty, image.rect()) << "the step that ends the burst repaints all";
    }
    // 16 to 21.3 pixels per step, times 0.8 each step, until below 0.05.
    EXPECT_GE(steps, 26);
    EXPECT_LE(steps, 28);
    EXPECT_FALSE(burst.active());
    const QImage after = image;
    EXPECT_TRUE(burst.tick(surface).isNull());
    EXPECT_EQ(image, after);
}

TEST(BurstParticles, OffPictureIsNotDrawnButSlowsOnSchedule)
{
    Picture painted(1, 10, 10);
    auto& [random, image, pen, surface] = painted;
    ParticleBurst burst(random);
    BurstParticle& p = burst.at(3);
    // The disc reaches from -4.5 to -0.5 and so misses the picture. After moving by 1 its centre
    // is at -1.5, and a radius of 1.8 then reaches column 0.
    p.x = -2.5f, p.y = 5, p.size = 2, p.speed = 1, p.angle = 0, p.colour = 0xFF;
    burst.tick(surface);
    EXPECT_EQ(image, blank(10, 10));
    EXPECT_FLOAT_EQ(p.speed, 0.8f);
    EXPECT_FLOAT_EQ(p.x, -1.5f);
    // Now within its radius of the edge: drawn.
    burst.tick(surface);
    EXPECT_EQ(image.pixel(0, 5), kRed);
}

// ---- the tools driven by press and drag ------------------------------------------------

struct ToolRig {
    ProgramState program;
    PaintState paint;
    RandomSource random{21};
    // Built from program, paint and random, so these must be declared first. It works on the same
    // objects the tests inspect and change.
    ParticleTools tools{program, paint, random};
    QImage image = blank(60, 60);
    SurfacePen pen;
    PaintSurface surface{image, pen};

    explicit ToolRig(qint16 tool)
    {
        selectPaintTool(program, tool);
        paint.paintColour = 0;
        pen.foreColour = 0xFF000000u;
        pen.lineWidth = program.toolSize;
    }
    QRect press(int x, int y)
    {
        // Moves are measured from the last mouse position, so the press has to record its point
        // first. move() leaves it alone, because the tools update it themselves.
        paint.lastMouseX = static_cast<qint16>(x);
        paint.lastMouseY = static_cast<qint16>(y);
        return tools.press(surface, {buttonLeft, 0, x, y, false}, 2);
    }
    QRect move(int x, int y) { return tools.move(surface, {buttonLeft, 0, x, y, false}, 2); }
};

TEST(ParticleTools, BlendSprayWaitsForMoreThanTwoPixels)
{
    ToolRig rig(toolBlendSpray);
    EXPECT_FALSE(rig.press(20, 20).isNull());
    struct Step {
        int x;
        bool sprays;
        int lastX;
    } steps[] = {{21, false, 20}, {22, false, 20}, {23, true, 23}, {24, false, 23}, {25, false, 23}, {26, true, 26}};
    // The distance counts from the last point that sprayed, not from the last move, so short moves
    // add up: 21 and 22 are 1 and 2 pixels from 20, and 23 is the first beyond 2.
    for (const Step& s : steps) {
        const QImage before = rig.image;
        rig.move(s.x, 20);
        EXPECT_EQ(rig.image != before, s.sprays) << "drag to " << s.x;
        EXPECT_EQ(rig.paint.lastMouseX, s.lastX) << "drag to " << s.x;
    }
}

TEST(ParticleTools, SprayDragSetsTheAngleDrawsTheLineAndAddsAParticle)
{
    ToolRig rig(toolParticleSpray);
    EXPECT_TRUE(rig.tools.timerWanted());
    rig.press(10, 10);
    EXPECT_EQ(rig.tools.spray().liveCount(), 1);
    EXPECT_EQ(rig.tools.sprayOwner(), 2);
    rig.move(10, 10);  // no movement
    EXPECT_FLOAT_EQ(rig.paint.strokeAngle, static_cast<float>(kThreePiOver2));
    rig.move(30, 10);
    EXPECT_FLOAT_EQ(rig.paint.strokeAngle, 0.0f);
    EXPECT_EQ(rig.image.pixel(20, 10), 0xFF000000u);  // the stroke itself
    // One particle from the press and one from each of the two moves, including the one that went
    // nowhere.
    EXPECT_EQ(rig.tools.spray().liveCount(), 3);
    EXPECT_FALSE(rig.tools.tick(rig.surface).isNull());

    selectPaintTool(rig.program, toolBrush);
    // Whether the timer is wanted follows the chosen tool: it was wanted before the first press,
    // and stops being wanted once the brush is selected.
    EXPECT_FALSE(rig.tools.timerWanted());
    EXPECT_TRUE(rig.tools.tick(rig.surface).isNull());
}

TEST(ParticleTools, BurstPressUsesThePenWidth)
{
    ToolRig rig(toolParticleBurst);
    // Set after the rig has copied the tool size into the pen, so the ring of 30 plus or minus 16
    // / 4 checked below can only come from the pen.
    rig.pen.lineWidth = 16;
    rig.press(30, 30);
    EXPECT_TRUE(rig.tools.burst().active());
    for (int i = 1; i <= 36; ++i) {
        ASSERT_GE(rig.tools.burst().at(i).x, 26.0f);
        ASSERT_LT(rig.tools.burst().at(i).x, 34.0f);
    }
    EXPECT_FALSE(rig.tools.tick(rig.surface).isNull());
    EXPECT_TRUE(rig.move(40, 40).isNull());  // a drag does nothing with this tool
}

}  // namespace
