// A picture shown at a fixed place that acts as a button: the program's
// picture buttons, tiles and faces.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace quilla {

class Artwork;

class PictureImage : public QWidget {
    Q_OBJECT
public:
    explicit PictureImage(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // Shows the artwork name at size (not empty), which art's program-wide
    // cache reads or draws only when the control is first painted or its
    // picture asked for: a control that waits hidden costs no picture. The
    // control takes size now, as setPicture of that picture would.
    void setArtwork(const Artwork& art, const QString& name, QSize size);
    const QPixmap& picture() const;
    // Stretch the picture to the control's size (otherwise drawn at its own size).
    void setStretch(bool stretch);

signals:
    void pressed(QMouseEvent* event);
    void released(QMouseEvent* event);
    void moved(QMouseEvent* event);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    mutable QPixmap picture_;
    // The artwork still to fetch into picture_, if any.
    mutable const Artwork* art_ = nullptr;
    QString artName_;
    QSize artSize_;
    bool stretch_ = false;
    bool down_ = false;
};

// A stretched picture control named name on parent, showing the artwork
// artName drawn at the size of geometry, and placed there.
PictureImage* addArtPicture(const Artwork& art, QWidget* parent, const QString& name, const QString& artName,
                            const QRect& geometry);

}  // namespace quilla
