// A widget that reports the mouse presses, moves and releases it receives as
// signals carrying the buttons, the modifier keys and the point in its own
// coordinates: a press or release gives the button that changed, a move the
// buttons held.
#pragma once

#include <QWidget>

namespace quilla {

class MouseReportingWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void mousePressed(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
    void mouseReleased(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quilla
