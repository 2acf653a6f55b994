// The small menu that floats on the Anywhere page beside a selected
// text box: a palette of nineteen colour squares and five buttons with a
// letter A in each of the fonts a box can take. A press on a colour or the
// release of a font button is the choice; the page closes the menu then.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>
#include <array>

class QLabel;

namespace quilla {

class PictureImage;
class PressedLook;

class FloatingTextMenu : public QWidget {
    Q_OBJECT
public:
    FloatingTextMenu(PressedLook& pressedLook, QWidget* parent = nullptr);

    static constexpr QSize kSize{147, 148};
    static constexpr QPoint kPalettePlace{4, 4};
    static constexpr QSize kPaletteSize{137, 107};
    static constexpr int kSquare = 23;       // side of a colour square
    static constexpr int kSquareStep = 28;   // a square and the gap after it
    static constexpr int kFontButtonSize = 25;
    static constexpr int kFontButtonTop = 116;

    // The colours row by row, left to right: five rows of five but the last of four.
    static const std::array<QColor, 19>& paletteColours();
    // The palette as it is shown: white with the squares on it.
    static QImage palettePicture();

    struct FontChoice {
        QString name;
        bool underline;
    };
    static const std::array<FontChoice, 5>& fontChoices();

    PictureImage* palette = nullptr;
    QVector<QLabel*> fontButtons;

signals:
    // A press on the palette: the colour of the pixel pressed (white between squares).
    void colourChosen(const QColor& colour);
    // A font button was released.
    void fontChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PressedLook& pressedLook_;
    QImage paletteImage_;
};

// Where the menu opens: right of the font button and level with its top, but
// never further right or lower than the painting box's size less the menu's.
// The place is taken as the menu's place on the page.
QPoint floatingMenuPlace(const QRect& fontButton, QSize paintingBox, QSize menu);

}  // namespace quilla
