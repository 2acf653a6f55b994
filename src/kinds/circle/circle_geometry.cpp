/*
 * Works out the circle's pixel positions and directions from the page size and segment count
 * alone, with no state kept. The radius follows from the paper's height, and circleGeometry
 * derives every other measure from it. The functions that divide by the segment count raise it to
 * at least 1 first.
 */
#include "kinds/circle/circle_geometry.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quilla {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

int circleRadius(int paperHeight) { return nearestInt(0.47 * paperHeight); }

int segmentPictureWidth(int radius, int segments)
{
    segments = std::max(1, segments);
    // The half angle in single precision lies a hair past π / n, so a half
    // circle's picture is two pixels narrower than its diameter.
    const float half = 6.283185308f / static_cast<float>(segments) / 2.0f;
    // The half width is floored before doubling, so the width is even: radius 100 with 4 segments
    // gives 70.7, then 70, then 140.
    return 2 * static_cast<int>(std::floor(radius * std::sin(static_cast<double>(half))));
}

CircleGeometry circleGeometry(QSize paper, int segments)
{
    CircleGeometry g;
    const double w = paper.width(), h = paper.height();
    g.radius = circleRadius(paper.height());
    const int r = g.radius;
    g.segmentPicture = QSize(segmentPictureWidth(r, segments), r);
    g.segmentPlace = QPoint(static_cast<int>(std::floor(w / 2 - g.segmentPicture.width() / 2.0)),
                            static_cast<int>(std::floor(h / 2 - r)));
    const double textWidth = 0.6 * g.segmentPicture.width();
    // Finds the height at which a chord as wide as the text box meets the rim, then goes 4 pixels
    // lower. For radius 100 and a box 84 wide, the root is about 90.75, so the top lies 86.75
    // above the centre.
    const double textTop = h / 2 + 4 - std::sqrt(std::max(0.0, double(r) * r - (textWidth / 2) * (textWidth / 2)));
    g.segmentText = QRectF(w / 2 - textWidth / 2, textTop, textWidth, kSegmentTextHeight);
    g.overlay = QRect(static_cast<int>(std::floor(w / 2 - r)), static_cast<int>(std::floor(h / 2 - r)), 2 * r + 1,
                      2 * r + 1);
    return g;
}

double segmentAxisAngle(int segment, int live, int segments)
{
    // With 4 segments and segment 0 live, segment 1 gets 3π/2 - π/2 = π, which points left.
    return 3 * kPi / 2 - (segment - live) * 2 * kPi / std::max(1, segments);
}

double segmentBoundaryAngle(int k, int segments)
{
    const double step = 2 * kPi / std::max(1, segments);
    return -kPi / 2 - step / 2 + k * step;
}

QVector<float> drawnBoundaryAngles(int segments)
{
    const float step = 6.283185308f / static_cast<float>(std::max(1, segments));
    QVector<float> angles;
    for (float a = -1.570796327f - step / 2.0f; a <= 4.712388981f - step / 2.0f; a += step)
        angles.push_back(a);
    return angles;
}

}  // namespace quilla
