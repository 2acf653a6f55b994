// The round page's shape, with no windows.
#include "kinds/circle/circle_geometry.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

using namespace quilla;

// Checks the circle's measurements and angles as plain numbers, from the radius and segment count
// to the places on a page. The expected widths equal twice the whole part of radius x sin(180
// degrees / segments): for 280 and 4 that is 197.99, cut to 197, giving 394.
TEST(CircleGeometry, SegmentPicturesAreTheBoundingBoxOfTheTopSegment)
{
    struct Case {
        int radius, segments, width;
    };
    const Case cases[] = {
        {200, 2, 398},  // a half circle: the half angle lies a hair past a right angle
        {280, 12, 144},
        {280, 6, 280},
        {280, 4, 394},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentPictureWidth(c.radius, c.segments), c.width) << c.segments << " at r = " << c.radius;
}

TEST(CircleGeometry, TheCircleStandsInTheMiddleOfItsPage)
{
    const CircleGeometry g = circleGeometry(QSize(890, 629), 4);
    EXPECT_EQ(g.radius, 296);  // 0.47 x 629 = 295.63
    EXPECT_EQ(g.segmentPicture, QSize(segmentPictureWidth(296, 4), 296));
    EXPECT_EQ(g.segmentPlace, QPoint(static_cast<int>(std::floor(445 - g.segmentPicture.width() / 2.0)), 18));
    // The side is 2 x 296 + 1 = 593, so the centre has a pixel of its own, and the left edge is
    // 445 - 296 = 149.
    EXPECT_EQ(g.overlay, QRect(149, 18, 593, 593));
    // The text box's upper corners lie just inside the rim.
    const double halfWidth = g.segmentText.width() / 2;
    const double rimY = 314.5 - std::sqrt(296.0 * 296 - halfWidth * halfWidth);
    EXPECT_DOUBLE_EQ(g.segmentText.top(), rimY + 4);
    EXPECT_DOUBLE_EQ(g.segmentText.center().x(), 445.0);
    EXPECT_EQ(circleRadius(100), 47);
    EXPECT_EQ(circleRadius(50), 24);  // 23.5 to even
}

TEST(CircleGeometry, SegmentsAreNumberedAnticlockwiseFromTheLiveOneAtTheTop)
{
    constexpr double pi = std::numbers::pi;
    // Angles grow clockwise on the screen because y points down, so 3 pi / 2 is up and each step
    // to a higher number subtracts 2 pi / 4.
    EXPECT_DOUBLE_EQ(segmentAxisAngle(2, 2, 4), 3 * pi / 2) << "the live segment points up";
    EXPECT_DOUBLE_EQ(segmentAxisAngle(3, 2, 4), pi) << "the next one lies to its left";
    EXPECT_DOUBLE_EQ(segmentAxisAngle(1, 2, 4), 2 * pi) << "the one before lies to its right";
    EXPECT_DOUBLE_EQ(segmentBoundaryAngle(0, 4), -pi / 2 - pi / 4);
    EXPECT_DOUBLE_EQ(segmentBoundaryAngle(1, 4), -pi / 2 + pi / 4);
}
