/*
 * Derives the window's rectangles and widths from the screen's size and twips per pixel: first the
 * movie's size, then the control bar, slider and knob range that depend on it.
 */
#include "videos/player_layout.h"

#include <algorithm>

namespace quilla::videos {

PlayerLayout playerLayout(QSize screen, int twipsPerPixel)
{
    using D = PlayerDesign;
    PlayerLayout l;
    QSize size(800, 600);
    // At 15 twips, 800 pixels make exactly 12000 and still get the small size; the wide type keeps
    // the product from overflowing.
    if (static_cast<long long>(screen.width()) * twipsPerPixel <= 12000) {
        size = QSize(600, 450);
        l.zoomPercent = 200;
    }
    // Whole pixels: the halves of an odd difference go to the left and top.
    l.player = QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
    l.controlBar = QRect(l.player.left(), l.player.top() + size.height(), size.width(), D::kControlBarHeight);
    l.volumeLeft = size.width() - 40;
    // With an 800 pixel bar this is 800 - 64 - 16 - 40 = 680, leaving a knob range of 664.
    l.sliderWidth = std::max(0, l.controlBar.width() - D::kSliderLeft - 16 - 40);
    l.trackLeft = D::kKnob.width() / 2;
    l.trackWidth = std::max(0, l.sliderWidth - D::kKnob.width());
    l.knobRange = std::max(0, l.sliderWidth - D::kKnob.width());
    l.toolBarWidth = screen.width();
    l.exitLeft = l.toolBarWidth - D::kExitButtonSize - 2;
    return l;
}

}  // namespace quilla::videos
