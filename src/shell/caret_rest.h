// The text caret blinks while the child works and rests, shown steadily,
// once nothing has happened for a while: a page left alone on the screen
// wakes no timer twice a second to blink a caret nobody is watching. Any
// key or mouse press sets it blinking again.
#pragma once

#include <QObject>
#include <QTimer>

namespace quilla {

class CaretRest : public QObject {
public:
    // restAfterMs: how long without a key or mouse press before the caret rests.
    explicit CaretRest(int restAfterMs = 10000, QObject* parent = nullptr);
    ~CaretRest() override;

    bool resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();
    void wake();

    QTimer restTimer_;
    int blinkFlashTime_ = 0;  // the desktop's flash time, given back on waking
    bool resting_ = false;
};

}  // namespace quilla
