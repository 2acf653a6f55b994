// The paint tools palette the left panel shows in place of the felt pens:
// twelve tool buttons, forty colour swatches and the pen sizer. Releasing a
// tool button asks for its tool (toolChosen); pressing a swatch makes its
// colour the painting colour at once and recolours the pen sizer.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <array>

namespace quilla {

class Artwork;
class PenSizer;
class PictureImage;
class PressedLook;
class SelectionOutline;
struct PaintState;
struct ProgramState;


class PaintToolsPalette : public QWidget {
    Q_OBJECT
public:
    PaintToolsPalette(ProgramState& program, PaintState& paint, const Artwork& art, PressedLook& pressedLook,
                      QWidget* parent = nullptr);

    static constexpr int kWidth = 108;
    static constexpr int kTools = 12;
    static constexpr int kSwatches = 40;
    static const QColor kHighlight;
    // The tool each button stands for, in button order.
    static const std::array<qint16, kTools>& buttonTools();
    static const std::array<QColor, kSwatches>& swatchColours();
    // A swatch's place at full height.
    static QRect swatchPlace(int n);

    std::array<PictureImage*, kTools> toolButtons{};
    SelectionOutline* toolHighlight = nullptr;
    SelectionOutline* colourHighlight = nullptr;
    PenSizer* penSizer = nullptr;

    QRect swatchRect(int n) const { return swatches_[static_cast<std::size_t>(n)]; }
    // The swatch under pos, or -1.
    int swatchAt(QPoint pos) const;

    // The tool highlight round button k.
    void showToolHighlightAt(int k);
    // The pen sizer rings size.
    void setToolSize(int size);
    // Swatch n's colour becomes the painting colour, highlighted and given to the pen sizer.
    void chooseColour(int n);
    // Re-stacks the parts for screens under 601 pixels high; the colour
    // highlight goes back to swatch 2.
    void tightenUpForLowRes();

signals:
    // A press on a tool button or a swatch: the window hides its picture menu
    // and the Anywhere page leaves its typing mode.
    void pressed();
    // A tool button was released: the window makes its tool current.
    void toolChosen(qint16 tool);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PaintState& paint_;
    PressedLook& pressedLook_;
    std::array<QRect, kSwatches> swatches_{};
};

}  // namespace quilla
