/*
 * Turns mouse events into signals with the point narrowed to float; the base class is not called,
 * so the events stay accepted and do not go on to the parent widget.
 */
#include "shell/mouse_reporting_widget.h"

#include <QMouseEvent>

namespace quilla {

void MouseReportingWidget::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), static_cast<float>(event->position().x()),
                      static_cast<float>(event->position().y()));
}

// Without mouse tracking, moves arrive only while a button is held.
void MouseReportingWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), static_cast<float>(event->position().x()),
                    static_cast<float>(event->position().y()));
}

void MouseReportingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->modifiers(), static_cast<float>(event->position().x()),
                       static_cast<float>(event->position().y()));
}

}  // namespace quilla
