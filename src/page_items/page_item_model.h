// The page of an editor window: its size and scale, the item counts and the
// settings kept per picture box.
#pragma once

#include <QString>
#include <array>

namespace quilla {

inline constexpr int kMaxPicBoxes = 81;  // picture boxes 0 to 80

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

    QString selKind;  // the current object: "p", "t", "r", "b", "h", "bub", "title", "table", "paper" or ""
    qint16 currentItem = 0;

    std::array<qint16, kMaxPicBoxes> symmType{};
    std::array<bool, kMaxPicBoxes> hasMaskPic{};
};

}  // namespace quilla
