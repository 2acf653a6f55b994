// The viewer's own small widgets: its pictures (drawn from the SVG artwork
// built into the program), a picture that reports presses like a button,
// and the window-dragging title strip.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace quilla::videos {

// The picture "name" of the viewer's artwork at size; a transparent picture
// when the artwork has no such picture.
QPixmap viewerPicture(const QString& name, QSize size);

// A picture that reports the pointer's press and release (the pressed look
// and the action are its window's business).
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString& picture, QSize size, QWidget* parent);

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Reports presses, moves with a button held, and releases, at the pointer's
// place in the widget.
class PointerArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void pressedAt(QPoint position);
    void draggedTo(QPoint position);
    void releasedAt(QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The dark blue title strip with its gloss. When asked, dragging it (or a
// label on it that lets the pointer through) moves its window.
class TitleStrip : public QWidget {
public:
    enum class Dragging { MovesWindow, Nothing };
    TitleStrip(Dragging dragging, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Dragging dragging_;
    QPoint pressPosition_;
};

}  // namespace quilla::videos
