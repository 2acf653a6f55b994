// The frame drawn round the free object selected on the page of the child's
// own layout: eight square resize handles, four move bars along its edges and
// a small pen button. The frame only lays out its parts and reports the mouse
// events of its handles and bars; its host moves and sizes it.
#pragma once

#include "shell/mouse_reporting_widget.h"

#include <QColor>
#include <QVector>
#include <QWidget>

namespace quilla {

struct EditorContext;
class PictureImage;

// Sizes of the frame's parts, pixels.
inline constexpr int kHandleSize = 12;     // side of a resize handle, and the frame's margin round its object
inline constexpr int kMoveBarSize = 8;     // thickness of a move bar
inline constexpr int kMinSelectionFrameSize = 40; // smallest width and height a resize leaves the frame

// One handle or bar: a filled rectangle that passes its mouse events on.
class SelectionFramePart : public MouseReportingWidget {
    Q_OBJECT
public:
    SelectionFramePart(QWidget* parent, const QColor& fill);
    QColor fill() const { return fill_; }
    void setFill(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

class SelectionFrame : public QWidget {
    Q_OBJECT
public:
    // The pen button asks "Change picture?" through ctx when it is clicked.
    SelectionFrame(EditorContext& ctx, QWidget* parent);

    static const QColor kHandleColour;   // RGB (0, 0, 192)
    static const QColor kMoveBarColour;  // RGB (192, 192, 255)

    // Handles 0 to 7 clockwise from the top-left corner; bars top (0), right (1),
    // bottom (2), left (3).
    QVector<SelectionFramePart*> resizeHandles;
    QVector<SelectionFramePart*> moveBars;
    PictureImage* allowPaintingButton = nullptr;

    void setMoveBarColours(const QColor& colour);
    void setupHandleAndBarSizes();
    void showAllowPaintingButton();
    void hideAllowPaintingButton();
    // Lays every part out for the frame's present size; runs on each resize.
    void layOutParts();

signals:
    // index: the handle (0 to 7) or bar (0 to 3); x, y: the pointer within that part.
    void resizeHandlePressed(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void resizeHandleMoved(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
    void resizeHandleReleased(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void moveBarPressed(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void moveBarMoved(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
    void moveBarReleased(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Only the parts take the mouse and show: the rest of the frame is see-through.
    void updateShape();
    EditorContext& ctx_;
};

}  // namespace quilla
