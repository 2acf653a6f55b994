// The picture menu every editor window has: a small white panel of picture
// commands (Cut, Copy, Paste, Import) that opens where the child presses the
// right button on a picture, and on the bare page of the child's own layout.
// It is a child widget of the window, not a desktop menu.
#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace quilla {

class PictureImage;
class PressedLook;
class Artwork;

class PictureMenu : public QWidget {
    Q_OBJECT
public:
    // The items, numbered as the window's handlers know them.
    enum Item { Copy = 0, Paste = 1, Import = 2, Cut = 3 };
    static constexpr int kItems = 4;
    static constexpr QSize kSize{160, 151};

    PictureMenu(const Artwork& art, PressedLook& pressedLook, QWidget* window);

    std::array<QLabel*, kItems> labels{};       // by item
    std::array<PictureImage*, kItems> icons{};  // by item
    QWidget* highlight = nullptr;               // the frame round the item under the mouse

    void setItemEnabled(Item item, bool enabled);
    bool itemEnabled(Item item) const;
    // Opens the menu with its corner at point (window pixels); it opens to the
    // left of or above the point where it would pass the screen's right or
    // bottom edge.
    void openAt(QPoint point, QSize screen);

signals:
    // An enabled item was pressed and released.
    void chosen(int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A grey edge keeps the white panel apart from a white picture under it.
    void paintEvent(QPaintEvent* event) override;

private:
    int itemOf(QObject* control) const;
    void highlightItem(int item);
    PressedLook& pressedLook_;
};

}  // namespace quilla
