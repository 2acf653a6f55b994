// The frame of the page border's editor: a big magnifying glass whose lens
// holds the enlarged tile the child paints (the tile is a picture box of its
// own, laid over the lens). Only the glass's rim and handle take the mouse,
// and report it in the frame's own coordinates; dragging them moves the editor.
#pragma once

#include "shell/mouse_reporting_widget.h"

#include <QPixmap>

namespace quilla {

class Artwork;

class BorderMagnifier : public MouseReportingWidget {
    Q_OBJECT
public:
    BorderMagnifier(const Artwork& art, QWidget* parent = nullptr);

    static constexpr int kSize = 325;
    // The enlarged tile: its size, and its place inside the frame.
    static constexpr int kTileSize = 160;
    static constexpr int kTileInset = 48;

    // The frame's picture, read and its see-through parts cut out of the
    // mouse's reach when the frame first shows (or here, when asked first).
    const QPixmap& picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const Artwork& art_;
    QPixmap picture_;
};

}  // namespace quilla
