/*
 * Passes the key presses aimed at one window's widgets to that window's handler, whose answer
 * decides whether the key goes further.
 */
#include "shell/key_preview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quilla {

WindowKeyPreview::WindowKeyPreview(QWidget& window, Handler handler)
    : QObject(&window), window_(window), handler_(std::move(handler))
{
}

void WindowKeyPreview::install(QWidget& window, Handler handler)
{
    // The window owns the filter as its parent, so no one else has to delete it.
    QCoreApplication::instance()->installEventFilter(new WindowKeyPreview(window, std::move(handler)));
}

bool WindowKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != &window_)
        return false;
    return handler_(*static_cast<QKeyEvent*>(event));
}

}  // namespace quilla
