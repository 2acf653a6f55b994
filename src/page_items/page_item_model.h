// The page of an editor window: its size and scale, the item counts, the
// settings kept per picture box, the page border and the drag handles.
#pragma once

#include <QString>
#include <array>

namespace quilla {

inline constexpr int kMaxPicBoxes = 81;  // picture boxes 0 to 80
inline constexpr int kMaxHandles = 21;   // drag handles 0 to 20

// A drag handle between stacked boxes.
struct HandleRec {
    qint16 iXmm = 0;      // centre, whole millimetres, as read
    qint16 iYmm = 0;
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

    qint16 numPicBoxes = 0;
    qint16 numTextBoxes = 0;
    qint16 numRTBs = 0;
    qint16 numLines = 0;
    qint16 numBoxes = 0;
    qint16 numHandles = 0;

    bool rtbToolbarActive = true;  // false while the rich-text row is being set from a selection

    QString selKind;  // the current object: "p", "t", "r", "b", "h", "bub", "title", "table", "paper" or ""
    qint16 currentItem = 0;

    // Settings per picture box.
    std::array<bool, kMaxPicBoxes> hasMaskPic{};
    std::array<qint16, kMaxPicBoxes> numRots{};
    std::array<qint16, kMaxPicBoxes> symmType{};
    std::array<qint16, kMaxPicBoxes> reptType{};
    std::array<qint16, kMaxPicBoxes> copyTo{};
    std::array<qint16, kMaxPicBoxes> repWidth{};
    std::array<qint16, kMaxPicBoxes> numHreps{};
    std::array<qint16, kMaxPicBoxes> repOx{};
    std::array<qint16, kMaxPicBoxes> repHeight{};
    std::array<qint16, kMaxPicBoxes> numVreps{};
    std::array<qint16, kMaxPicBoxes> repOy{};

    // Page border: 0 none, 1 tiled pattern, 2 shaped border map.
    qint16 borderMode = 0;
    qint16 borderEdgeW = 0;
    qint16 borderEdgeH = 0;
    qint16 borderTileW = 0;
    qint16 borderTileH = 0;

    std::array<HandleRec, kMaxHandles> handles{};
    qint16 handleHalfSize = 8;
    qint16 tbBelowBottom = 0;  // bottom of the text box below the handle being dragged

    // Copies along one side of the several-copies sheet, as the template asks.
    qint16 multiReps = 2;
};

}  // namespace quilla
