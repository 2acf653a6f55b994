// The frame of the page border's editor: a big magnifying glass whose lens
// holds the enlarged tile the child paints (the tile is a picture box of its
// own, laid over the lens). Only the glass's rim and handle take the mouse;
// dragging them moves the editor.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace quilla {

class Artwork;

class BorderMagnifier : public QWidget {
    Q_OBJECT
public:
    BorderMagnifier(const Artwork& art, QWidget* parent = nullptr);

    static constexpr int kSize = 325;
    // The enlarged tile: its size, and its place inside the frame.
    static constexpr int kTileSize = 160;
    static constexpr int kTileInset = 48;

signals:
    // Mouse actions on the frame, in its own coordinates.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace quilla
