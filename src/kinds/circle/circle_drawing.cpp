/*
 * Builds the round page from upright segment pictures. Each one is trimmed to its wedge, rotated
 * about the centre and laid over a square of side 2r + 1 with its white see-through. The trim
 * compares against a mask made by drawing the top wedge's lines, flooding the inside with
 * kCircleKey and whitening the rest; the last mask is kept per thread. Drawing and segmentToSquare
 * both place a picture by segmentCorners, so they agree. Angles are radians with y growing
 * downwards, which puts the top at three quarters of a turn.
 */
#include "kinds/circle/circle_drawing.h"

#include "common/numbers.h"
#include "kinds/circle/circle_geometry.h"
#include "page_items/text_drawing.h"
#include "shell/draw_helpers.h"

#include <QPainter>
#include <QPen>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cmath>

namespace quilla {

namespace {

// The constants as the screen has always taken them.
constexpr float kTwoPiF = 6.283185308f;
constexpr double kPiD = 3.141592654;
constexpr float kStraightUpF = 4.712388981f;
constexpr float kHalfPiF = 1.570796327f;
constexpr QRgb kWhite = 0xFFFFFFFFu;

QPen linePen()
{
    QPen pen(Qt::black);
    pen.setWidth(2);
    return pen;
}

QPoint rimPoint(int radius, double angle)
{
    return QPoint(nearestInt(radius + radius * std::cos(angle)), nearestInt(radius + radius * std::sin(angle)));
}

// The three corners a segment picture w wide lands on when its axis points at angle.
std::array<QPoint, 3> segmentCorners(int width, int radius, float angle)
{
    // The corners are the picture's top left, top right and bottom left, in the order the drawing
    // calls take them. Its height is stretched to the radius and the middle of its bottom edge
    // falls on the centre: straight up, width 100 and radius 200 give (150, 0), (250, 0) and (150,
    // 200).
    const double half = width / 2.0;
    const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
    const double r = radius;
    return {QPoint(nearestInt(r + r * c + half * s), nearestInt(r + r * s - half * c)),
            QPoint(nearestInt(r + r * c - half * s), nearestInt(r + r * s + half * c)),
            QPoint(nearestInt(r + half * s), nearestInt(r - half * c))};
}

// The rectangle a parallelogram of three corners covers, one pixel spare.
QRect cornersBounds(const std::array<QPoint, 3>& p)
{
    const QPoint fourth = p[1] + p[2] - p[0];
    int left = fourth.x(), right = fourth.x(), top = fourth.y(), bottom = fourth.y();
    for (const QPoint& q : p) {
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
        bottom = std::max(bottom, q.y());
    }
    return QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1));
}

// Lays segment, rotated into its place, over square with white see-through.
void laySegment(QImage& square, QImage& scratch, const QImage& segment, int radius, float angle)
{
    if (segment.isNull())
        return;
    const auto corners = segmentCorners(segment.width(), radius, angle);
    const QRect area = cornersBounds(corners).intersected(square.rect());
    if (area.isEmpty())
        return;
    // The segments of one circle share scratch, so it is wiped each time; otherwise the segment
    // before would be laid down again wherever it falls inside area.
    scratch.fill(Qt::white);
    drawOntoParallelogram(scratch, segment, corners[0], corners[1], corners[2]);
    drawKeyed(square, area, scratch, area, kWhite);
}

// Every pixel of square that is not the key becomes white.
void whitenAllButKey(QImage& square)
{
    const QRgb key = kCircleKey | 0xFF000000u;
    for (int y = 0; y < square.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(square.scanLine(y));
        for (int x = 0; x < square.width(); ++x)
            if ((line[x] | 0xFF000000u) != key)
                line[x] = kWhite;
    }
}

void fillTopWedge(QImage& square, int radius)
{
    // Starts halfway between rim and centre on the upward axis, (200, 100) for radius 200. The
    // outline and the radii have to be there already, since they stop the fill.
    floodFillAt(square, radius, nearestInt(radius / 2.0), QColor::fromRgb(kCircleKey));
}

// A square of side 2r + 1 holding the key inside the top segment's wedge of
// a circle of segments and white elsewhere (the outline and the wedge's
// radii are outside).
QImage drawTopWedgeMask(int radius, int segments)
{
    QImage mask = whiteCircleSquare(radius);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(linePen());
        painter.drawEllipse(QPoint(radius, radius), radius, radius);
        const float step = kTwoPiF / static_cast<float>(std::max(1, segments));
        const float up = -kHalfPiF;
        // Draws the two radii beside the top: with 8 segments the step is 0.785 and they stand at
        // -1.963 and -1.178. The 0.01 keeps rounding in the sum from dropping the second.
        for (float a = up - step / 2.0f; a <= up + step / 2.0f + 0.01f; a += step)
            painter.drawLine(QPoint(radius, radius), rimPoint(radius, a));
    }
    fillTopWedge(mask, radius);
    whitenAllButKey(mask);
    return mask;
}

// The mask of the last circle drawn on this thread: a turn, a redraw and a
// trim of the same circle share it.
const QImage& topWedgeMask(int radius, int segments)
{
    struct Kept {
        int radius = 0, segments = 0;
        QImage mask;
    };
    thread_local Kept kept;
    // One mask is kept, so the reference returned holds until this thread asks for another radius
    // or count.
    if (kept.mask.isNull() || kept.radius != radius || kept.segments != segments)
        kept = {radius, segments, drawTopWedgeMask(radius, segments)};
    return kept.mask;
}

// Whitens everything of an upright segment picture (its apex at the middle
// of its bottom edge) that lies outside the wedge of mask.
void whitenOutsideWedge(QImage& picture, const QImage& mask, int radius)
{
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // The mask column under the picture's first one; width 100 and radius 200 give 150. Rows need
    // no shift, as both start at the top of the circle.
    const int left = nearestInt(radius - picture.width() / 2.0);
    const QRgb key = kCircleKey | 0xFF000000u;
    const int rows = std::min(picture.height(), mask.height());
    for (int y = 0; y < picture.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* in = y < rows ? reinterpret_cast<const QRgb*>(mask.constScanLine(y)) : nullptr;
        for (int x = 0; x < picture.width(); ++x) {
            const int mx = left + x;
            const bool inside = in && mx >= 0 && mx < mask.width() && (in[mx] | 0xFF000000u) == key;
            if (!inside)
                out[x] = kWhite;
        }
    }
}

// Each picture trimmed to its wedge, so nothing a picture holds outside its
// own wedge (a picture from a file may hold anything) lands on a neighbour.
QVector<QImage> trimmedToWedges(const QVector<QImage>& pictures, int radius)
{
    // The count sets the wedge's width, so the list needs an entry for every segment. Null
    // pictures are passed through to keep the index equal to the segment number.
    const int segments = static_cast<int>(pictures.size());
    QVector<QImage> trimmed;
    trimmed.reserve(segments);
    for (const QImage& picture : pictures) {
        // QImage shares its pixels until one is written to, so the trim changes this copy and not
        // the caller's picture.
        QImage copy = picture;
        if (!copy.isNull())
            whitenOutsideWedge(copy, topWedgeMask(radius, segments), radius);
        trimmed.push_back(copy);
    }
    return trimmed;
}

}  // namespace

QImage whiteCircleSquare(int radius)
{
    if (radius <= 0)
        return QImage();
    const int side = 2 * radius + 1;
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::white);
    return square;
}

float segmentDrawAngle(int segment, int live, int segments)
{
    const float step = kTwoPiF / static_cast<float>(std::max(1, segments));
    // The live segment points straight up and each following one lies a step further
    // anticlockwise. With 8 segments and live 0, segment 1 is at 3.927 and segment 7 at -0.785,
    // which becomes 5.498. Angles above a full turn are not reduced: segment 0 with live 7 keeps
    // 10.210.
    float a = kStraightUpF - static_cast<float>(segment) * step + static_cast<float>(live) * step;
    if (a < 0)
        a += kTwoPiF;
    return a;
}

QTransform segmentToSquare(QSize size, int radius, float angle)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QTransform();
    const auto corners = segmentCorners(size.width(), radius, angle);
    const QPointF across = corners[1] - corners[0], down = corners[2] - corners[0];
    const double w = size.width(), h = size.height();
    // Sends (0, 0), (w, 0) and (0, h) of the picture to the three corners, so a point lands where
    // the drawing puts it, the rounding of the corners included.
    return QTransform(across.x() / w, across.y() / w, down.x() / h, down.y() / h, corners[0].x(), corners[0].y());
}

QPainterPath segmentWedge(int radius, float angle, int segments)
{
    const double half = kPiD / std::max(1, segments);
    // The arc is made of 48 straight pieces that dip slightly inside it, and the spare pixel more
    // than covers that: the dip is under 0.01 pixel for 8 segments at radius 200.
    const double reach = radius + 1.0;
    QPainterPath wedge(QPointF(radius, radius));
    constexpr int kSteps = 48;
    for (int k = 0; k <= kSteps; ++k) {
        const double t = static_cast<double>(angle) - half + 2 * half * k / kSteps;
        wedge.lineTo(radius + reach * std::cos(t), radius + reach * std::sin(t));
    }
    wedge.closeSubpath();
    return wedge;
}

void rotateSegmentInto(QImage& square, const QImage& segment, int radius, float angle)
{
    // Wiped before the null test, so an empty segment gives a blank square and not the picture
    // drawn there before.
    square.fill(Qt::white);
    if (segment.isNull())
        return;
    const auto corners = segmentCorners(segment.width(), radius, angle);
    drawOntoParallelogram(square, segment, corners[0], corners[1], corners[2]);
}

void drawCircleLines(QImage& square, int radius, int segments)
{
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(radius, radius), radius, radius);
    for (const float a : drawnBoundaryAngles(segments))
        painter.drawLine(QPoint(radius, radius), rimPoint(radius, a));
}

QImage circleComposite(const QVector<QImage>& pictures, int live, int radius, bool withLines)
{
    QImage square = whiteCircleSquare(radius);
    if (square.isNull())
        return square;
    const int segments = static_cast<int>(pictures.size());
    // The lines go down first, so the pictures cover them wherever they are not white.
    if (withLines)
        drawCircleLines(square, radius, segments);
    QImage scratch = whiteCircleSquare(radius);
    const QVector<QImage> trimmed = trimmedToWedges(pictures, radius);
    for (int i = 0; i < segments; ++i)
        laySegment(square, scratch, trimmed[i], radius, segmentDrawAngle(i, live, segments));
    return square;
}

QImage circleOverlayPicture(const QVector<QImage>& pictures, int live, int radius)
{
    QImage square = whiteCircleSquare(radius);
    if (square.isNull())
        return square;
    const int segments = static_cast<int>(pictures.size());
    drawCircleLines(square, radius, segments);
    // The fill needs the lines drawn and the pictures not yet laid, as these could get in its way.
    // The live segment is skipped in the loop below, which leaves its wedge in the key colour.
    fillTopWedge(square, radius);
    QImage scratch = whiteCircleSquare(radius);
    const QVector<QImage> trimmed = trimmedToWedges(pictures, radius);
    for (int i = 0; i < segments; ++i) {
        const float a = segmentDrawAngle(i, live, segments);
        if (std::abs(a - kStraightUpF) <= 0.01f)
            continue;
        laySegment(square, scratch, trimmed[i], radius, a);
    }
    return square;
}

void trimToTopWedge(QImage& picture, int radius, int segments)
{
    if (picture.isNull() || radius <= 0)
        return;
    whitenOutsideWedge(picture, topWedgeMask(radius, segments), radius);
}

void bakeSegmentText(QImage& picture, QPoint textTopLeft, const QTextEdit& text)
{
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // What lay under the text box goes: an earlier baked text, and paint.
    painter.fillRect(QRect(textTopLeft, text.size()), Qt::white);
    // The text is centred across the picture, at 50 for a picture 300 wide and a box 200 wide;
    // textTopLeft gives the row.
    const int x = nearestInt(picture.width() / 2.0 - text.width() / 2.0);
    writeTextBox(CopyMark::Kept, nullptr, text, painter, x, textTopLeft.y(), 1.0f, text.width(), 1.0f);
}

QImage circleTurnFrame(const QImage& composite, int radius, int degrees)
{
    if (composite.isNull() || radius <= 0)
        return QImage();
    QImage turned;
    rotatePicture(composite, turned, static_cast<float>(degrees / 180.0 * kPiD));
    // The cut is taken about the middle of the turned picture, whatever size it came out: 560 wide
    // with radius 200 starts at 80. The frame is 2r square, one pixel less each way than a
    // composite of side 2r + 1.
    const QPoint corner(nearestInt(turned.width() / 2.0 - radius), nearestInt(turned.height() / 2.0 - radius));
    return turned.copy(QRect(corner, QSize(2 * radius, 2 * radius)));
}

}  // namespace quilla
