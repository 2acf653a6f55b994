// The pen sizer: six filled circles of growing size in a white strip, the
// chosen one ringed. A press in the strip chooses the circle under the
// pointer and makes its size the program's pen size. The tools palette holds
// one at its foot, recolours it with the painting colour and rings the size
// each tool brings with it.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <array>

namespace quilla {

struct ProgramState;

class PenSizer : public QWidget {
    Q_OBJECT
public:
    PenSizer(ProgramState& program, QWidget* parent = nullptr);

    static constexpr QSize kSize{100, 38};
    static constexpr std::array<int, 6> kPenSizes{4, 8, 12, 16, 24, 32};
    // Where each size's circle lies in the strip (the last reaches past its right edge).
    static const std::array<QRect, 6>& circles();

    // The size ringed; 16 until one is chosen.
    int toolSize() const { return chosen_; }
    // Rings size and makes it the pen size; a size without a circle changes nothing.
    void setToolSize(int size);
    // The circles take colour.
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    // The ring: 2 pixels outside the chosen circle, or its first place before any choice.
    QRect ringRect() const;

    // The circle whose columns hold x (both ends count), or -1 between circles.
    static int circleAt(int x);

signals:
    // A press in the strip, whether or not it chose a size: the window hides
    // its picture menu, and the Anywhere page leaves its typing mode.
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgramState& program_;
    QColor colour_{255, 0, 0};
    int chosen_ = 16;
    int ringed_ = -1;  // the circle ringed, -1 before the first choice
};

}  // namespace quilla
