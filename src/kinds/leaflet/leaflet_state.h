// The fold of the folded kinds' sheet, kept by their editor.
#pragma once

#include <QString>

namespace quilla {

struct LeafletState {
    // "4p" a booklet of four pages, "4c" a card, "6s" or "6b" a leaflet of
    // six pages folded as the child chose.
    QString leafletStyle;
};

}  // namespace quilla
