/*
 * Draws the viewer's SVG artwork into pixmaps and turns raw mouse events into signals or window
 * moves. Picture buttons and pointer areas only report what the pointer did; whoever connects to
 * their signals decides what it means. The title strip acts by itself: a press stores the
 * pointer's place, and later moves shift the window by the distance from it.
 */
#include "videos/viewer_widgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

// The artwork is built into the viewer's library; a static library keeps it
// only when something asks for it by name.
static void loadViewerArtwork()
{
    // The static makes the registration run once. The function stands outside the namespace
    // because Q_INIT_RESOURCE cannot be used inside one.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(reelview);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace quilla::videos {

QPixmap viewerPicture(const QString& name, QSize size)
{
    loadViewerArtwork();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared even when no artwork is drawn
    // afterwards.
    image.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/reelview/") + name + QStringLiteral(".svg"));
    if (svg.isValid()) {
        QPainter painter(&image);
        // The target rectangle is the whole image, so artwork of other proportions is stretched to
        // fill it.
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return QPixmap::fromImage(image);
}

PictureButton::PictureButton(const QString& picture, QSize size, QWidget* parent) : QLabel(parent)
{
    setPixmap(viewerPicture(picture, size));
    resize(size);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

void PointerArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressedAt(event->position().toPoint());
}

void PointerArea::mouseMoveEvent(QMouseEvent* event)
{
    // In a move event button() is always NoButton, so the held buttons are tested instead. Any
    // held button counts here, not just the left.
    if (event->buttons() != Qt::NoButton)
        emit draggedTo(event->position().toPoint());
}

void PointerArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit releasedAt(event->position().toPoint());
}

TitleStrip::TitleStrip(Dragging dragging, QWidget* parent) : QWidget(parent), dragging_(dragging) {}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x12, 0x30, 0x7a));
    // The gloss along the top.
    QLinearGradient gloss(0, 0, 0, 8);
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRect(0, 0, width(), 8), gloss);
}

void TitleStrip::mousePressEvent(QMouseEvent* event) { pressPosition_ = event->position().toPoint(); }

void TitleStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ != Dragging::MovesWindow || event->buttons() == Qt::NoButton)
        return;
    QWidget* top = window();
    // Positions are relative to the strip, which travels with the window. Pressed at (30, 10) and
    // now at (35, 12), the window moves by (5, 2), which brings the pointer back over (30, 10), so
    // pressPosition_ needs no update.
    top->move(top->pos() + event->position().toPoint() - pressPosition_);
}

}  // namespace quilla::videos
