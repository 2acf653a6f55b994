#include "painting/paint_raster.h"

#include <algorithm>
#include <cmath>

namespace quilla::raster {

namespace {

// Where the pen's centre sits inside the pixel: its middle for odd widths,
// its top-left corner for even ones.
double centreOffset(int width) { return (width % 2) ? 0.5 : 0.0; }

int penWidth(int width) { return width < 1 ? 1 : width; }

// The pixels whose centres may lie inside [lo, hi] (pixel centres), clipped to [0, size).
bool pixelRange(double lo, double hi, int size, int& first, int& last)
{
    if (!(lo <= hi))
        return false;
    const double a = std::floor(lo - 0.5), b = std::ceil(hi - 0.5);
    first = a < 0 ? 0 : (a >= size ? size : static_cast<int>(a));
    last = b >= size ? size - 1 : (b < 0 ? -1 : static_cast<int>(b));
    return first <= last;
}

// Collects the pixels actually written.
struct Bounds {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty = true;
    void addRun(int y, int x1, int x2)
    {
        if (empty) {
            left = x1, right = x2, top = bottom = y;
            empty = false;
            return;
        }
        left = std::min(left, x1);
        right = std::max(right, x2);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    QRect rect() const { return empty ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)); }
};

inline quint32* rowOf(QImage& image, int y) { return reinterpret_cast<quint32*>(image.scanLine(y)); }

// Writes the pixels of row y between x1 and x2 for which inside(px) holds,
// px being the pixel's centre. The set is one run (the shapes are convex on
// a row) or two (a ring), so runs are tracked as they come.
template <typename Inside>
void scanRow(QImage& image, int y, int x1, int x2, quint32 value, Bounds& bounds, Inside inside)
{
    quint32* row = rowOf(image, y);
    int runStart = -1;
    for (int x = x1; x <= x2; ++x) {
        if (inside(x + 0.5)) {
            row[x] = value;
            if (runStart < 0)
                runStart = x;
        } else if (runStart >= 0) {
            bounds.addRun(y, runStart, x - 1);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        bounds.addRun(y, runStart, x2);
}

quint32 opaque(QRgb colour) { return colour | 0xFF000000u; }

}  // namespace

namespace {

// An open interval of x; empty when lo >= hi.
struct Span {
    double lo = 0, hi = 0;
    bool empty() const { return !(lo < hi); }
};

// The x with lo < a * x + b < hi (or lo <= .. <= hi, the same for our use).
Span solveLinear(double a, double b, double lo, double hi)
{
    constexpr double kHuge = 1e18;
    if (a == 0)
        return (b > lo && b < hi) || (lo == hi && b == lo) ? Span{-kHuge, kHuge} : Span{};
    double x1 = (lo - b) / a, x2 = (hi - b) / a;
    if (x1 > x2)
        std::swap(x1, x2);
    return {x1, x2};
}

Span discSpan(double cx, double cy, double r2, double py)
{
    const double dy = py - cy, rest = r2 - dy * dy;
    if (rest <= 0)
        return {};
    const double half = std::sqrt(rest);
    return {cx - half, cx + half};
}

}  // namespace

QRect line(QImage& image, double x1, double y1, double x2, double y2, int width, QRgb colour)
{
    width = penWidth(width);
    const double off = centreOffset(width);
    const double ax = x1 + off, ay = y1 + off, bx = x2 + off, by = y2 + off;
    const double r = width / 2.0, r2 = r * r;
    int c0, c1, r0, r1;
    if (!pixelRange(std::min(ax, bx) - r, std::max(ax, bx) + r, image.width(), c0, c1)
        || !pixelRange(std::min(ay, by) - r, std::max(ay, by) + r, image.height(), r0, r1))
        return QRect();
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
    const quint32 value = opaque(colour);
    Bounds bounds;
    // Each row of the pen's path (two round ends and the band between them)
    // is one run of pixels whose centres lie closer than r to the segment.
    for (int y = r0; y <= r1; ++y) {
        const double py = y + 0.5;
        Span run = discSpan(ax, ay, r2, py);
        const Span end = discSpan(bx, by, r2, py);
        if (len2 > 0) {
            if (!end.empty())
                run = run.empty() ? end : Span{std::min(run.lo, end.lo), std::max(run.hi, end.hi)};
            // The band: 0 <= projection <= len2 and |cross| < r * len.
            const Span along = solveLinear(dx, (py - ay) * dy - ax * dx, 0, len2);
            const Span across = solveLinear(dy, -(py - ay) * dx - ax * dy, -r * len, r * len);
            const Span band{std::max(along.lo, across.lo), std::min(along.hi, across.hi)};
            if (!band.empty())
                run = run.empty() ? band : Span{std::min(run.lo, band.lo), std::max(run.hi, band.hi)};
        }
        if (run.empty())
            continue;
        // Pixels whose centres lie strictly inside the run.
        const double first = std::floor(run.lo - 0.5) + 1, last = std::ceil(run.hi - 0.5) - 1;
        const int xs = first < c0 ? c0 : static_cast<int>(first);
        const int xe = last > c1 ? c1 : static_cast<int>(last);
        if (xs > xe)
            continue;
        std::fill(rowOf(image, y) + xs, rowOf(image, y) + xe + 1, value);
        bounds.addRun(y, xs, xe);
    }
    return bounds.rect();
}

QRect dot(QImage& image, double x, double y, int width, QRgb colour)
{
    return line(image, x, y, x, y, width, colour);
}

QRect rectangleOutline(QImage& image, int x1, int y1, int x2, int y2, int width, QRgb colour)
{
    QRect dirty = line(image, x1, y1, x2, y1, width, colour);
    dirty |= line(image, x2, y1, x2, y2, width, colour);
    dirty |= line(image, x2, y2, x1, y2, width, colour);
    dirty |= line(image, x1, y2, x1, y1, width, colour);
    return dirty;
}

QRect filledRectangle(QImage& image, int x1, int y1, int x2, int y2, int width, QRgb colour)
{
    QRect dirty = rectangleOutline(image, x1, y1, x2, y2, width, colour);
    const QRect inside = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                               QPoint(std::max(x1, x2), std::max(y1, y2)))
                             .intersected(image.rect());
    if (inside.isEmpty())
        return dirty;
    const quint32 value = opaque(colour);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::fill_n(rowOf(image, y) + inside.left(), inside.width(), value);
    return dirty | inside;
}

QRect ellipse(QImage& image, double cx, double cy, double rx, double ry, int width, QRgb colour,
              bool filled)
{
    width = penWidth(width);
    const double off = centreOffset(width);
    const double gx = cx + off, gy = cy + off, h = width / 2.0;
    const double ox = std::abs(rx) + h, oy = std::abs(ry) + h;
    const double ix = std::abs(rx) - h, iy = std::abs(ry) - h;
    const bool ring = !filled && ix > 0 && iy > 0;
    int c0, c1, r0, r1;
    if (!pixelRange(gx - ox, gx + ox, image.width(), c0, c1)
        || !pixelRange(gy - oy, gy + oy, image.height(), r0, r1))
        return QRect();
    const quint32 value = opaque(colour);
    Bounds bounds;
    for (int y = r0; y <= r1; ++y) {
        const double ey = y + 0.5 - gy;
        const double outerY = ey * ey / (oy * oy);
        const double innerY = ring ? ey * ey / (iy * iy) : 0.0;
        scanRow(image, y, c0, c1, value, bounds, [&](double px) {
            const double ex = px - gx;
            if (ex * ex / (ox * ox) + outerY >= 1.0)
                return false;
            return !ring || ex * ex / (ix * ix) + innerY >= 1.0;
        });
    }
    return bounds.rect();
}

}  // namespace quilla::raster
