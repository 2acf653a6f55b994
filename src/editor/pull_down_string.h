// The pull-down string: a cord hanging near the right edge of an editor
// window with a handle at its lower end. Pulling the cord or the handle
// slides the whole window down the screen, so that the buttons along its top
// come within reach of a child standing at a whiteboard.
#pragma once

#include "shell/mouse_reporting_widget.h"

#include <QObject>
#include <QPixmap>

namespace quilla {

class Artwork;

// A strip that shows a picture over a plain colour and reports the mouse.
class PictureStrip : public MouseReportingWidget {
    Q_OBJECT
public:
    PictureStrip(const QPixmap& picture, QPoint at, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPoint at_;
};

class PullDownString : public QObject {
    Q_OBJECT
public:
    // Cord and handle become hidden children of window, the widget moved.
    PullDownString(const Artwork& art, QWidget& window);

    PictureStrip* cord = nullptr;    // light grey, 14 pixels wide
    PictureStrip* handle = nullptr;  // hangs from the cord's lower end

    static constexpr int kCordWidth = 14;
    static constexpr int kCordPictureLength = 800;
    static constexpr int kHandleWidth = 38;
    static constexpr int kHandleHeight = 89;
    // A window pulled less than this far down springs back to the top of
    // the screen (480 twips).
    static constexpr int kSnapBack = 32;

    // Hangs the cord from (left, top) down to two thirds of the screen's
    // height (0.66 of it) with the handle below, centred under it, and shows both.
    void hang(int left, int top, int screenHeightPx);
    void hide();
    bool isShowing() const;

    // Where the window's top goes when a pull moves it by dy from top: back to
    // 0 below kSnapBack, never further than three quarters of the screen.
    static int pulledTop(int top, int dy, int screenHeightPx);

private:
    void pressed(float y);
    void moved(Qt::MouseButtons buttons, float y);

    QWidget& window_;
    int screenHeight_ = 0;
    float grabY_ = 0;  // where the cord or handle was pressed, in its own pixels
};

}  // namespace quilla
