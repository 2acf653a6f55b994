/*
 * Draws a hollow selection frame out of child widgets: four bars along the edges, eight square
 * handles over them and one picture button. The parts don't act on the mouse themselves; each
 * passes presses, moves and releases on as signals, which the frame emits again with the part's
 * index added. Placement reads the parts' current sizes, so sizes must be set before the parts are
 * placed. The frame's mask is then built from the placed parts, which lets the mouse reach
 * whatever lies beneath the hollow middle. Whatever moves, shows or hides a part must therefore
 * end by rebuilding the mask.
 */
#include "page_items/selection_frame.h"

#include "common/numbers.h"
#include "editor/free_placement.h"
#include "app/app_context.h"
#include "shell/picture_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

namespace {

// Serves as both picture size and widget size; at 32 the button stays in view only in frames at
// least 64 wide.
constexpr int kPenButtonSize = 32;

}  // namespace

SelectionFramePart::SelectionFramePart(QWidget* parent, const QColor& fill) : QWidget(parent), fill_(fill)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moving over a part reports itself with no button down too.
    setMouseTracking(true);
}

void SelectionFramePart::setFill(const QColor& fill)
{
    fill_ = fill;
    update();
}

void SelectionFramePart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fill_);
}

void SelectionFramePart::mousePressEvent(QMouseEvent* event)
{
    // The position is relative to this part, not to the frame, so a receiver must convert it
    // before comparing it across parts.
    emit down(event->button(), event->modifiers(), static_cast<float>(event->position().x()),
              static_cast<float>(event->position().y()));
}

void SelectionFramePart::mouseMoveEvent(QMouseEvent* event)
{
    // Passes all the buttons held during the move, whereas press and release pass the single
    // button that changed.
    emit moved(event->buttons(), event->modifiers(), static_cast<float>(event->position().x()),
               static_cast<float>(event->position().y()));
}

void SelectionFramePart::mouseReleaseEvent(QMouseEvent* event)
{
    emit up(event->button(), event->modifiers(), static_cast<float>(event->position().x()),
            static_cast<float>(event->position().y()));
}

const QColor SelectionFrame::kHandleColour(0, 0, 192);
const QColor SelectionFrame::kMoveBarColour(192, 192, 255);

SelectionFrame::SelectionFrame(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("AdvSelecta"));
    // Clockwise from the top-left corner, the same order as handlePlaces in
    // posAllhandlesNmoveBars; opposite handles share a cursor.
    static const Qt::CursorShape handleCursors[8] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 4; ++i) {
        auto* bar = new SelectionFramePart(this, kMoveBarColour);
        bar->setObjectName(QStringLiteral("moveBar%1").arg(i));
        bar->setCursor(Qt::SizeAllCursor);
        // Even bars are horizontal, odd ones vertical. Only the thickness matters here, as the
        // length of 16 is replaced when the bars are placed.
        bar->resize(i % 2 == 0 ? 16 : kMoveBarSize, i % 2 == 0 ? kMoveBarSize : 16);
        connect(bar, &SelectionFramePart::down, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit MoveBarMD(i, b, s, x, y); });
        connect(bar, &SelectionFramePart::moved, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit MoveBarMM(i, b, s, x, y); });
        connect(bar, &SelectionFramePart::up, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit MoveBarMU(i, b, s, x, y); });
        moveBar.push_back(bar);
    }
    // Handles above the bars, where a corner meets a bar's end.
    for (int i = 0; i < 8; ++i) {
        auto* handle = new SelectionFramePart(this, kHandleColour);
        handle->setObjectName(QStringLiteral("Handle%1").arg(i));
        handle->setCursor(handleCursors[i]);
        handle->resize(kHandleSize, kHandleSize);
        connect(handle, &SelectionFramePart::down, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit HandleMD(i, b, s, x, y); });
        connect(handle, &SelectionFramePart::moved, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit HandleMM(i, b, s, x, y); });
        connect(handle, &SelectionFramePart::up, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit HandleMU(i, b, s, x, y); });
        Handle.push_back(handle);
    }
    allowPaintingBut = new PictureImage(this);
    allowPaintingBut->setObjectName(QStringLiteral("allowPaintingBut"));
    allowPaintingBut->setStretch(true);
    allowPaintingBut->setPicture(ctx.art.picture(QStringLiteral("allow_painting"), QSize(kPenButtonSize, kPenButtonSize)));
    allowPaintingBut->resize(kPenButtonSize, kPenButtonSize);
    allowPaintingBut->setCursor(Qt::PointingHandCursor);
    allowPaintingBut->setToolTip(ctx.lang.translate(QStringLiteral("Paint on this picture")));
    connect(allowPaintingBut, &PictureImage::pressed, this, [this] { ctx_.pressed.pressButton(*allowPaintingBut); });
    connect(allowPaintingBut, &PictureImage::released, this, [this] { ctx_.pressed.releaseButton(*allowPaintingBut); });
    connect(allowPaintingBut, &PictureImage::clicked, this, [this] { allowPaintingOnImage(ctx_); });
    // Needs all the parts to exist, since it indexes both lists and moves the button.
    posAllhandlesNmoveBars();
}

void SelectionFrame::setMoveBarColours(const QColor& colour)
{
    for (int i : {0, 2, 1, 3})
        moveBar[i]->setFill(colour);
}

// Restores handle size and bar thickness but keeps bar lengths. It neither moves parts nor
// rebuilds the mask; posAllhandlesNmoveBars does both.
void SelectionFrame::setupHandleAndBarSizes()
{
    for (SelectionFramePart* handle : Handle)
        handle->resize(kHandleSize, kHandleSize);
    moveBar[0]->resize(moveBar[0]->width(), kMoveBarSize);
    moveBar[2]->resize(moveBar[2]->width(), kMoveBarSize);
    moveBar[1]->resize(kMoveBarSize, moveBar[1]->height());
    moveBar[3]->resize(kMoveBarSize, moveBar[3]->height());
}

void SelectionFrame::showAllowPaintingBut()
{
    // The visibility must change before updateShape, which skips hidden parts.
    allowPaintingBut->show();
    updateShape();
}

void SelectionFrame::hideAllowPaintingBut()
{
    allowPaintingBut->hide();
    updateShape();
}

void SelectionFrame::posAllhandlesNmoveBars()
{
    const int W = width(), H = height();
    const int s = Handle[0]->width();
    const int h = nearestInt(s / 2.0);
    // Bar 0's thickness stands for all four, so the bars must be equally thick to stay centred.
    const int b = nearestInt(moveBar[0]->height() / 2.0);
    // With handles of 8 and a width of 100, this gives 50 - 4 = 46, so the middle handle spans 46
    // to 54.
    const int midX = nearestInt(W / 2.0 - h), midY = nearestInt(H / 2.0 - h);
    const QPoint handlePlaces[8] = {{0, 0},         {midX, 0},     {W - s, 0}, {W - s, midY},
                                    {W - s, H - s}, {midX, H - s}, {0, H - s}, {0, midY}};
    for (int i = 0; i < 8; ++i)
        Handle[i]->move(handlePlaces[i]);
    // Bars fill the gap between corner handles, 100 - 16 = 84 in that example; frames narrower
    // than two handles get zero, not a negative length.
    const int across = std::max(0, W - 2 * s), down = std::max(0, H - 2 * s);
    // Offsetting by the difference of the halves puts the bar on the handles' centre line: handles
    // of 8 and bars of 4 give 4 - 2 = 2, leaving 2 pixels on either side.
    moveBar[0]->setGeometry(s, h - b, across, moveBar[0]->height());
    moveBar[1]->setGeometry(W - h - b, s, moveBar[1]->width(), down);
    moveBar[2]->setGeometry(s, H - h - b, across, moveBar[2]->height());
    moveBar[3]->setGeometry(h - b, s, moveBar[3]->width(), down);
    // The button stands inside the top-left corner while the frame is at least
    // twice its width, and out of sight beyond the right edge otherwise.
    allowPaintingBut->move(2 * allowPaintingBut->width() > W ? W : s, s);
    // Comes last because the mask copies the positions just set.
    updateShape();
}

void SelectionFrame::resizeEvent(QResizeEvent*) { posAllhandlesNmoveBars(); }

void SelectionFrame::updateShape()
{
    QRegion shape;
    // Asks isHidden rather than isVisible, because children of a frame not yet shown are not
    // visible and would all drop out of the mask.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!part->isHidden())
            shape += part->geometry();
    // An empty mask would show the whole frame; a lone pixel beyond it shows nothing.
    setMask(shape.isEmpty() ? QRegion(width(), height(), 1, 1) : shape);
}

}  // namespace quilla
