// The page of an editor window: its size and scale, the item counts, the
// settings kept per picture box, the page border and the drag handles.
#pragma once

#include <QString>
#include <array>

namespace quilla {

inline constexpr int kMaxPictureBoxes = 81;  // picture boxes 0 to 80
inline constexpr int kMaxHandles = 21;   // drag handles 0 to 20

// The kinds of object that can be a page's current one: its items, the border
// tile, and the comic strip's bubbles and the table's title and cells.
enum class ObjectKind { None, PictureBox, TextBox, RichTextBox, BorderTile, Handle, Bubble, Title, Table, Paper };

// A drag handle between stacked boxes.
struct HandleRecord {
    qint16 centreXMm = 0;      // centre, whole millimetres, as read
    qint16 centreYMm = 0;
    qint16 minYmm = 0;    // highest position of the centre (smallest y)
    qint16 maxYmm = 0;    // lowest position of the centre (largest y)
    QString boxesAbove;   // box codes such as "t00p01"
    QString boxesBelow;
    bool wasVisible = false;
};

struct PageItemModel {
    qint16 layoutWidthMm = 0;
    qint16 layoutHeightMm = 0;
    float pageScale = 1.0f;  // screen pixels per page millimetre

    bool richTextToolbarActive = true;  // false while the rich-text row is being set from a selection

    ObjectKind currentKind = ObjectKind::None;  // the current object
    qint16 currentIndex = 0;

    // Settings per picture box.
    std::array<bool, kMaxPictureBoxes> hasMaskPicture{};
    std::array<qint16, kMaxPictureBoxes> rotationCounts{};
    std::array<qint16, kMaxPictureBoxes> symmetryTypes{};
    std::array<qint16, kMaxPictureBoxes> repeatTypes{};
    std::array<qint16, kMaxPictureBoxes> copyTargets{};
    std::array<qint16, kMaxPictureBoxes> repeatWidths{};
    std::array<qint16, kMaxPictureBoxes> horizontalRepeatCounts{};
    std::array<qint16, kMaxPictureBoxes> repeatOriginsX{};
    std::array<qint16, kMaxPictureBoxes> repeatHeights{};
    std::array<qint16, kMaxPictureBoxes> verticalRepeatCounts{};
    std::array<qint16, kMaxPictureBoxes> repeatOriginsY{};

    // Page border: 0 none, 1 tiled pattern, 2 shaped border map.
    qint16 borderMode = 0;
    qint16 borderEdgeWidth = 0;
    qint16 borderEdgeHeight = 0;
    qint16 borderTileWidth = 0;
    qint16 borderTileHeight = 0;

    std::array<HandleRecord, kMaxHandles> handles{};
    qint16 handleHalfSize = 8;
    qint16 textBoxBelowBottom = 0;  // bottom of the text box below the handle being dragged

    // Copies along one side of the several-copies sheet, as the template asks.
    qint16 sheetCopiesPerSide = 2;
};

}  // namespace quilla
