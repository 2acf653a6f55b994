/*
 * Builds the frame from bars, handles and a pen button as child widgets and passes their mouse
 * events on as signals that carry the part's index. The constructor makes the parts once;
 * layOutParts then places them from the frame's width and height, at the end of construction and
 * on each resize. updateShape cuts the frame's mask to the parts that are not hidden, so a change
 * of place or visibility has to end with it.
 */
#include "kinds/my_layout/selection_frame.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "kinds/my_layout/my_layout_page.h"
#include "shell/picture_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilla {

namespace {

constexpr int kPenButtonSize = 32;

}  // namespace

SelectionFramePart::SelectionFramePart(QWidget* parent, const QColor& fill) : MouseReportingWidget(parent), fill_(fill)
{
    // Qt leaves the background unpainted, so paintEvent has to cover the whole rectangle itself.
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

const QColor SelectionFrame::kHandleColour(0, 0, 192);
const QColor SelectionFrame::kMoveBarColour(192, 192, 255);

SelectionFrame::SelectionFrame(EditorContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("AdvSelecta"));
    // Opposite handles share a cursor: i and i + 4 lie on one diagonal or axis, so 0 (top left)
    // and 4 (bottom right) both get SizeFDiagCursor.
    static const Qt::CursorShape handleCursors[8] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 4; ++i) {
        auto* bar = new SelectionFramePart(this, kMoveBarColour);
        bar->setObjectName(QStringLiteral("moveBar%1").arg(i));
        bar->setCursor(Qt::SizeAllCursor);
        // Only the thickness counts here: even bars lie flat and odd ones stand, and layOutParts
        // replaces the 16 with the length that fits the frame.
        bar->resize(i % 2 == 0 ? 16 : kMoveBarSize, i % 2 == 0 ? kMoveBarSize : 16);
        connect(bar, &SelectionFramePart::mousePressed, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit moveBarPressed(i, b, s, x, y); });
        connect(bar, &SelectionFramePart::mouseMoved, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit moveBarMoved(i, b, s, x, y); });
        connect(bar, &SelectionFramePart::mouseReleased, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit moveBarReleased(i, b, s, x, y); });
        moveBars.push_back(bar);
    }
    // Handles above the bars, where a corner meets a bar's end.
    for (int i = 0; i < 8; ++i) {
        auto* handle = new SelectionFramePart(this, kHandleColour);
        handle->setObjectName(QStringLiteral("Handle%1").arg(i));
        handle->setCursor(handleCursors[i]);
        handle->resize(kHandleSize, kHandleSize);
        connect(handle, &SelectionFramePart::mousePressed, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit resizeHandlePressed(i, b, s, x, y); });
        connect(handle, &SelectionFramePart::mouseMoved, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit resizeHandleMoved(i, b, s, x, y); });
        connect(handle, &SelectionFramePart::mouseReleased, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers s, float x, float y) { emit resizeHandleReleased(i, b, s, x, y); });
        resizeHandles.push_back(handle);
    }
    allowPaintingButton = new PictureImage(this);
    allowPaintingButton->setObjectName(QStringLiteral("allowPaintingBut"));
    allowPaintingButton->setStretch(true);
    allowPaintingButton->setArtwork(ctx.art, QStringLiteral("allow_painting"), QSize(kPenButtonSize, kPenButtonSize));
    allowPaintingButton->resize(kPenButtonSize, kPenButtonSize);
    allowPaintingButton->setCursor(Qt::PointingHandCursor);
    allowPaintingButton->setToolTip(QStringLiteral("Paint on this picture"));
    connect(allowPaintingButton, &PictureImage::pressed, this, [this] { ctx_.pressed.pressButton(*allowPaintingButton); });
    connect(allowPaintingButton, &PictureImage::released, this, [this] { ctx_.pressed.releaseButton(*allowPaintingButton); });
    connect(allowPaintingButton, &PictureImage::clicked, this, [this] { allowPaintingOnImage(ctx_); });
    // Needs every part to exist, since it takes its measures from handle 0, the bars and the
    // button.
    layOutParts();
}

void SelectionFrame::setMoveBarColours(const QColor& colour)
{
    for (int i : {0, 2, 1, 3})
        moveBars[i]->setFill(colour);
}

// Resets the thickness and leaves the bars' lengths alone. Nothing is moved here, so the parts
// keep their places until layOutParts next runs.
void SelectionFrame::setupHandleAndBarSizes()
{
    for (SelectionFramePart* handle : resizeHandles)
        handle->resize(kHandleSize, kHandleSize);
    moveBars[0]->resize(moveBars[0]->width(), kMoveBarSize);
    moveBars[2]->resize(moveBars[2]->width(), kMoveBarSize);
    moveBars[1]->resize(kMoveBarSize, moveBars[1]->height());
    moveBars[3]->resize(kMoveBarSize, moveBars[3]->height());
}

void SelectionFrame::showAllowPaintingButton()
{
    allowPaintingButton->show();
    // The mask was cut without the button, so it has to be cut again before the button can show or
    // be clicked.
    updateShape();
}

void SelectionFrame::hideAllowPaintingButton()
{
    allowPaintingButton->hide();
    updateShape();
}

// Centres the bars on the middle line of the handles. With W = 100, H = 60 and 12-pixel handles, s
// is 12, h 6 and b 4: the right handles start at x 88, the middle ones at x 44 or y 24, and the
// top bar is 76 long from (12, 2), so that its middle, y 6, is also the middle of the top handles.
void SelectionFrame::layOutParts()
{
    const int W = width(), H = height();
    const int s = resizeHandles[0]->width();
    const int h = nearestInt(s / 2.0);
    const int b = nearestInt(moveBars[0]->height() / 2.0);
    const int midX = nearestInt(W / 2.0 - h), midY = nearestInt(H / 2.0 - h);
    const QPoint handlePlaces[8] = {{0, 0},         {midX, 0},     {W - s, 0}, {W - s, midY},
                                    {W - s, H - s}, {midX, H - s}, {0, H - s}, {0, midY}};
    for (int i = 0; i < 8; ++i)
        resizeHandles[i]->move(handlePlaces[i]);
    // A frame smaller than two handles gives bars of length 0 rather than a negative size.
    const int across = std::max(0, W - 2 * s), down = std::max(0, H - 2 * s);
    moveBars[0]->setGeometry(s, h - b, across, moveBars[0]->height());
    moveBars[1]->setGeometry(W - h - b, s, moveBars[1]->width(), down);
    moveBars[2]->setGeometry(s, H - h - b, across, moveBars[2]->height());
    moveBars[3]->setGeometry(h - b, s, moveBars[3]->width(), down);
    // The button stands inside the top-left corner while the frame is at least
    // twice its width, and out of sight beyond the right edge otherwise.
    allowPaintingButton->move(2 * allowPaintingButton->width() > W ? W : s, s);
    updateShape();
}

void SelectionFrame::resizeEvent(QResizeEvent*) { layOutParts(); }

void SelectionFrame::updateShape()
{
    QRegion shape;
    // isHidden asks about the part alone. isVisible would be false for each part until the frame
    // itself is shown, and the mask would come out empty.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!part->isHidden())
            shape += part->geometry();
    // An empty mask would show the whole frame; a lone pixel beyond it shows nothing.
    setMask(shape.isEmpty() ? QRegion(width(), height(), 1, 1) : shape);
}

}  // namespace quilla
