// Shows a window every key pressed on it or on any of its controls before the
// control itself, so a focused text box cannot swallow the window's keys.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace quilla {

class WindowKeyPreview : public QObject {
public:
    // handler answers true for a key it has used up. The preview lives as
    // long as window and watches the whole program's keys from install().
    using Handler = std::function<bool(const QKeyEvent&)>;
    WindowKeyPreview(QWidget& window, Handler handler);
    static void install(QWidget& window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    Handler handler_;
};

}  // namespace quilla
