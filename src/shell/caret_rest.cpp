/*
 * Sets the application-wide cursor flash time to 0 after a quiet spell and puts the earlier value
 * back at the next press. An event filter on the application sends presses to wake(), which
 * restarts the single-shot timer whose timeout calls rest().
 */
#include "shell/caret_rest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace quilla {

CaretRest::CaretRest(int restAfterMs, QObject* parent) : QObject(parent)
{
    blinkFlashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(restAfterMs);
    connect(&restTimer_, &QTimer::timeout, this, &CaretRest::rest);
    QGuiApplication::instance()->installEventFilter(this);
    restTimer_.start();
}

CaretRest::~CaretRest()
{
    if (resting_)
        QGuiApplication::styleHints()->setCursorFlashTime(blinkFlashTime_);
}

void CaretRest::rest()
{
    // A flash time of 0 or less means the caret does not blink anyway, so resting_ stays false and
    // nothing is restored later.
    if (resting_ || blinkFlashTime_ <= 0)
        return;
    resting_ = true;
    // A flash time of 0 shows the caret without blinking; the text boxes
    // follow the change at once.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretRest::wake()
{
    restTimer_.start();
    if (!resting_)
        return;
    resting_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(blinkFlashTime_);
}

bool CaretRest::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        wake();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace quilla
