// The display banner as plain data: what the editor shows, the package
// stores and the print draws. A banner is a word or two in very large
// letters over several A4 sheets, in one of two modes:
//   - bordered: one line of letters in one colour along landscape sheets,
//     framed by square tiles made from the tile the child paints;
//   - lettering: one huge letter a portrait sheet, its body in the fill
//     colour and an outline of the chosen thickness round it.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace quilla {

struct BannerDocument {
    static constexpr int kBordered = 1;
    static constexpr int kLettering = 2;
    int mode = kBordered;

    QString text = QStringLiteral("Abc");  // the placeholder until the child types
    QString fontName = QStringLiteral("Arial");
    // The lettering's outline, whole millimetres.
    static constexpr int kThinnest = 1;
    static constexpr int kThickest = 4;
    int thickness = 2;
    QColor letterColour = Qt::black;   // the bordered banner's letters
    QColor fillColour = Qt::white;     // the lettering's bodies
    QColor outlineColour = Qt::black;  // and outlines
    // The bordered banner's tile as the child painted it.
    static constexpr int kTileSide = 160;
    QImage tile;

    // The text box holds at most this many characters.
    static constexpr int kMaxTextLength = 50;
};

// The bordered banner's sheet, millimetres: landscape A4 with tiles of 38
// in a frame 10 in from the sheet's edges; the left column on the first
// sheet, the rows along the letters, the right column after the last.
namespace banner_mm {
inline constexpr double kSheetWidth = 297;
inline constexpr double kSheetHeight = 210;
inline constexpr double kTile = 38;
inline constexpr double kMargin = 10;          // the left column's x, the top row's y, where every later sheet resumes
inline constexpr double kBottomRow = 162;      // the bottom row's y
inline constexpr double kFirstRowTile = 48;    // the rows' first tile on the first sheet
inline constexpr double kFirstLetter = 67;     // the first letter on the first sheet
inline constexpr double kRightLimit = 287;     // no letter ends beyond it
inline constexpr double kColumnTiles[5] = {10, 48, 86, 124, 162};
}  // namespace banner_mm

}  // namespace quilla
