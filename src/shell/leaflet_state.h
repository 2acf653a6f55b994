// Shape of the leaflet document and its page-turn animation.
#pragma once

#include <QString>

namespace quilla {

struct LeafletState {
    qint16 pageTurnStep = 15;  // degrees per animation tick
    QString leafletStyle;
};

}  // namespace quilla
