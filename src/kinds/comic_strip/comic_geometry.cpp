/*
 * Turns the place of a bubble's size handle into the bubble's rectangle and back, keeps dragged
 * handles within limits, and finds which panel or free slot a bubble gets. A drag passes through
 * draggedSizeHandle, which yields the handle's top left corner; rectCentre must turn that into a
 * centre before bubbleFromSizeHandle can use it, as largestBubble shows. The functions keep no
 * state, and lengths are whole pixels rounded at each step.
 */
#include "kinds/comic_strip/comic_geometry.h"

#include "common/misc.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

constexpr double kQuarterPi = 3.141592654 / 4;
// A speech or thought bubble's size handle runs along a 4:3 diagonal.
constexpr double kDiagonalCos = 0.8;
constexpr double kDiagonalSin = 0.6;
constexpr int kSizeGrid = 8;
constexpr int kSmallestReach = 30;
constexpr double kLargestReachShare = 0.32;
constexpr int kCaptionInset = 20;
constexpr double kCaptionWidthShare = 0.45;
constexpr double kCaptionHeightShare = 0.25;

bool ellipseShaped(BubbleType type) { return type == BubbleType::Speech || type == BubbleType::Thought; }

}  // namespace

// Halves the full width, unlike QRect::center(), which works from the last pixel: a rectangle at 0
// and 10 wide gives 5 here, not 4.
QPoint rectCentre(const QRect& rect)
{
    return QPoint(nearestInt(rect.x() + rect.width() / 2.0), nearestInt(rect.y() + rect.height() / 2.0));
}

QPoint sizeHandleCentre(BubbleType type, const QRect& bubble)
{
    const QPoint c = rectCentre(bubble);
    if (ellipseShaped(type))
        return QPoint(nearestInt(c.x() + bubble.width() * 0.25 * std::cos(kQuarterPi)),
                      nearestInt(c.y() + bubble.height() * 0.25 * std::sin(kQuarterPi)));
    return QPoint(nearestInt(c.x() + bubble.width() * 0.25), nearestInt(c.y() + bubble.height() * 0.25));
}

// Undoes sizeHandleCentre, except for rounding: a speech bubble 400 wide has its handle 71 right
// of the centre, and 71 gives back 402. The handle must lie right of and below the centre, or the
// width or height comes out negative.
QRect bubbleFromSizeHandle(BubbleType type, QPoint centre, QPoint handle)
{
    const double dx = handle.x() - centre.x(), dy = handle.y() - centre.y();
    if (ellipseShaped(type)) {
        const double c = std::cos(kQuarterPi), s = std::sin(kQuarterPi);
        return QRect(nearestInt(centre.x() - 2 * dx / c), nearestInt(centre.y() - 2 * dy / s), nearestInt(4 * dx / c),
                     nearestInt(4 * dy / s));
    }
    return QRect(nearestInt(centre.x() - 2 * dx), nearestInt(centre.y() - 2 * dy), nearestInt(4 * dx), nearestInt(4 * dy));
}

int limitPointerMove(int wanted, int bubbleStart, int bubbleLength, int handleLength, int panelLength)
{
    // Each test looks at the place asked for; the panel's come last and win.
    int result = wanted;
    // With the bubble starting at -20 and -30 wanted, this gives -20, then the panel's test makes
    // it 0.
    if (wanted < bubbleStart)
        result = bubbleStart;
    if (wanted > bubbleStart + bubbleLength - handleLength)
        result = bubbleStart + bubbleLength - handleLength;
    if (wanted < 0)
        result = 0;
    if (wanted > panelLength - handleLength)
        result = panelLength - handleLength;
    return result;
}

QPoint draggedSizeHandle(BubbleType type, QPoint centre, const QRect& handle, QPoint pointerMove, QSize panel,
                         bool free)
{
    if (ellipseShaped(type)) {
        const QPoint under = rectCentre(handle) + pointerMove;
        const double dx = under.x() - centre.x(), dy = under.y() - centre.y();
        // Only the pointer's distance from the centre counts, not its direction, so the bubble
        // keeps its 4:3 shape. In a panel 500 wide the reach stops at 160, which puts the handle's
        // centre at (128, 96) from the bubble's.
        int reach = nearestInt(std::sqrt(dx * dx + dy * dy));
        reach = snapToGrid(reach, kSizeGrid, free);
        // At least 30, then at most a third of the panel's width: a narrow panel wins.
        reach = std::min(std::max(reach, kSmallestReach), nearestInt(kLargestReachShare * panel.width()));
        return QPoint(nearestInt(centre.x() + reach * kDiagonalCos - handle.width() / 2.0),
                      nearestInt(centre.y() + reach * kDiagonalSin - handle.height() / 2.0));
    }
    // A caption's limits apply to the handle's corner, each axis by itself, and free has no
    // effect. In a small panel the upper limit wins over the inset of 20.
    const auto clampTo = [](int v, int low, int high) { return std::min(std::max(v, low), high); };
    return QPoint(clampTo(handle.x() + pointerMove.x(), centre.x() + kCaptionInset,
                          nearestInt(centre.x() + kCaptionWidthShare * panel.width())),
                  clampTo(handle.y() + pointerMove.y(), centre.y() + kCaptionInset,
                          nearestInt(centre.y() + kCaptionHeightShare * panel.height())));
}

QSize largestBubble(const QVector<QRect>& panels, QSize newBubble)
{
    QSize most = newBubble;
    for (const QRect& panel : panels) {
        // The size handle dragged far beyond the panel's lower right corner.
        const QPoint centre(0, 0);
        const QRect handle(QPoint(-kBubbleHandleSide / 2, -kBubbleHandleSide / 2), QSize(kBubbleHandleSide, kBubbleHandleSide));
        const QPoint far(4 * panel.width() + 1000, 4 * panel.height() + 1000);
        // Thought bubbles share the speech geometry, so two types cover all three.
        for (const BubbleType type : {BubbleType::Speech, BubbleType::Caption}) {
            const QPoint dragged = draggedSizeHandle(type, centre, handle, far, panel.size(), true);
            const QSize made =
                bubbleFromSizeHandle(type, centre, rectCentre(QRect(dragged, handle.size()))).size();
            // Width and height grow separately, so the result may match no single bubble.
            most = most.expandedTo(made);
        }
    }
    return most;
}

// The far edges count as inside, so panels that touch both hold a point on their common edge;
// panelUnder then picks the later one.
bool holdsWithBorders(const QRect& rect, QPoint point)
{
    return point.x() >= rect.x() && point.x() <= rect.x() + rect.width() && point.y() >= rect.y()
           && point.y() <= rect.y() + rect.height();
}

int panelUnder(const QVector<QRect>& panels, QPoint centre)
{
    for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i)
        if (holdsWithBorders(panels[i], centre))
            return i;
    return -1;
}

// Takes the last hidden slot but never slot 0: with slots 0 and 2 hidden it gives 2, with only
// slot 0 hidden -1.
int reusableBubbleSlot(const QVector<bool>& shown)
{
    for (int j = static_cast<int>(shown.size()) - 1; j >= 1; --j)
        if (!shown[j])
            return j;
    return -1;
}

}  // namespace quilla
