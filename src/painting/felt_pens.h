// The column of 24 felt-tip pens each editor window paints with. Pressing a
// pen or its lid makes it the current pen: its lid comes off, the lid of the
// pen that was current goes back on, and changedColour() is signalled; the
// window then takes currentColour() as the painting colour.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <vector>

namespace quilla {

class FeltPens : public QWidget {
    Q_OBJECT
public:
    explicit FeltPens(QWidget* parent = nullptr);

    static constexpr int kPens = 24;
    static constexpr int kWidth = 72;
    static constexpr int kBigPen = 32;
    static constexpr int kSmallPen = 16;

    // The four colour palettes; every editor uses palette 0.
    static const std::vector<QColor>& palette(int index);

    int currentPen() const { return currentPen_; }
    QColor currentColour() const { return penColour(currentPen_); }
    QColor penColour(int pen) const;
    bool lidShown(int pen) const { return lids_[static_cast<std::size_t>(pen)]; }
    // The press that chose the last pen was made with the right button.
    bool chosenWithRightButton() const { return rightButton_; }

    // 16 draws small pens (16 high), anything else big ones (32 high).
    void setPenSize(int size);
    int penHeight() const { return penSize_ == kSmallPen ? kSmallPen : kBigPen; }
    void setColourPalette(int index);

    // Makes pen current: the lid of the pen that was current goes back on and
    // this pen's comes off. Signals nothing.
    void choosePen(int pen);
    // Every lid on, so that no pen looks chosen; the current pen stays current.
    void closeCurrentLid();
    void openCurrentLid();

    // The pen a press at pos lands on, or -1 (the uncovered nib and the end of
    // the current pen, or below the last pen).
    int penAt(QPoint pos) const;

signals:
    void changedColour();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawPen(class QPainter& p, int pen) const;

    int currentPen_ = 0;
    int penSize_ = kBigPen;
    int palette_ = 0;
    bool rightButton_ = false;
    std::array<bool, kPens> lids_{};
};

// The felt pens' column: the screen less the title bar (44) and the switch
// buttons (64), in whole pens of 32, at most 24 pens; one pen fewer on a
// screen of 600 pixels or less.
int feltPensHeight(int screenHeightPx);

}  // namespace quilla
