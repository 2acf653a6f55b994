/*
 * Shows the shape tools' rubber bands as widgets over the box being painted, and supplies each
 * tool's mouse pointer. showRubberBand carries the painting engine's band state into PreviewShape
 * and PreviewLine and shows or hides them. Their setters fit the widget round the shape and their
 * paint handlers draw relative to that geometry, so the two have to be changed together.
 */
#include "painting/paint_controls.h"

#include "common/numbers.h"
#include "painting/paint_engine.h"
#include "shell/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

// The dotted outline: white under black dots, so that it shows on any colour.
void strokeDotted(QPainter& painter, const QPainterPath& path)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawPath(path);
}

}  // namespace

PreviewShape::PreviewShape(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Box"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PreviewShape::setShape(BandShape shape)
{
    if (shape_ == shape)
        return;
    shape_ = shape;
    update();
}

void PreviewShape::setOutline(const QRect& rect)
{
    outline_ = rect;
    // One pixel more each way, so that an outline of width 0 still shows.
    setGeometry(rect.left(), rect.top(), rect.width() + 1, rect.height() + 1);
    update();
}

void PreviewShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterPath path;
    // A one pixel pen centred on half coordinates covers whole pixels: width 10 strokes columns 0
    // to 10, the 11 that setOutline allows for.
    const QRectF r(0.5, 0.5, outline_.width(), outline_.height());
    // An oval without width or height falls back to the rectangle, which collapses to a visible
    // line.
    if (shape_ == BandShape::Oval && outline_.width() > 0 && outline_.height() > 0)
        path.addEllipse(r);
    else
        path.addRect(r);
    strokeDotted(painter, path);
}

PreviewLine::PreviewLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DottyLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PreviewLine::setEnds(QPointF start, QPointF end)
{
    start_ = start;
    end_ = end;
    // The spare pixel on each side leaves room for the stroke: x from 10.3 to 20.6 gives left 9,
    // right 22 and width 14.
    const int left = static_cast<int>(std::floor(std::min(start.x(), end.x()))) - 1;
    const int top = static_cast<int>(std::floor(std::min(start.y(), end.y()))) - 1;
    const int right = static_cast<int>(std::ceil(std::max(start.x(), end.x()))) + 1;
    const int bottom = static_cast<int>(std::ceil(std::max(start.y(), end.y()))) + 1;
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    update();
}

void PreviewLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterPath path;
    // Takes the ends from the container's coordinates to the widget's and adds the half pixel: 10
    // in a widget at 9 becomes 1.5.
    const QPointF origin(x() - 0.5, y() - 0.5);
    path.moveTo(start_ - origin);
    path.lineTo(end_ - origin);
    strokeDotted(painter, path);
}

void showRubberBand(PreviewShape& box, PreviewLine& line, const RubberBand& band, QWidget* container)
{
    for (QWidget* preview : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&line)}) {
        // Reparenting is skipped when the container is unchanged, so the bands are not hidden and
        // shown again at each call.
        if (container && preview->parentWidget() != container)
            preview->setParent(container);  // hides it
    }
    box.setShape(band.shape);
    if (band.boxVisible) {
        box.setOutline(band.box);
        box.show();
        box.raise();
    } else {
        box.hide();
    }
    if (band.lineVisible) {
        line.setEnds(band.lineStart, band.lineEnd);
        line.show();
        line.raise();
    } else {
        line.hide();
    }
}

QPoint toolCursorHotSpot(qint16 tool)
{
    // Points are counted from the top left of the 32 x 32 picture, so {16, 16} is its middle.
    switch (tool) {
    case toolBrush:
    case toolPencil:
        return {2, 30};
    case toolFill:
        return {3, 29};
    case toolNone:
        return {1, 1};
    case toolTyping:
    case toolStarburst:
    case toolParticleBurst:
        return {16, 16};
    case toolBlendSpray:
    case toolParticleSpray:
        return {6, 6};
    default:  // the shape tools: the cross at the top left
        return {7, 7};
    }
}

QCursor ToolPointers::value(qint16 tool) const
{
    // The tool number is the index, so the order here must follow the tool constants; tool 7 gives
    // cursor_fill.
    static const char* const names[kTools] = {
        "cursor_brush",   "cursor_pencil", "cursor_rectangle",   "cursor_filled_rectangle", "cursor_ellipse",
        "cursor_filled_ellipse", "cursor_line", "cursor_fill", "cursor_none", "cursor_typing",
        "cursor_blend_spray", "cursor_starburst", "cursor_particle_spray", "cursor_particle_burst",
    };
    // A default-constructed ToolPointers has no art and gives the plain arrow for every tool.
    if (!art_ || tool < 0 || tool >= kTools)
        return QCursor();
    return art_->pointer(QString::fromLatin1(names[tool]), QSize(32, 32), toolCursorHotSpot(tool));
}

}  // namespace quilla
