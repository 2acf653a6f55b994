/*
 * Draws a hollow frame of solid bars just inside its own edges; the middle is left unpainted, so
 * the widget beneath shows through.
 */
#include "shell/selection_outline.h"

#include <QPainter>

namespace quilla {

SelectionOutline::SelectionOutline(QWidget* parent, const QColor& colour, int thickness)
    : QWidget(parent), colour_(colour), thickness_(thickness)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectionOutline::paintEvent(QPaintEvent*)
{
    // Four bars along the edges.
    QPainter p(this);
    const int t = thickness_, w = width(), h = height();
    // The bars overlap at the corners, which an opaque colour does not show.
    p.fillRect(0, 0, w, t, colour_);
    p.fillRect(0, h - t, w, t, colour_);
    p.fillRect(0, 0, t, h, colour_);
    p.fillRect(w - t, 0, t, h, colour_);
}

}  // namespace quilla
