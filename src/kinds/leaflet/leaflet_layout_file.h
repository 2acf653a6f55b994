// What the folded kinds take back from their saved layout file: the fold,
// which builds the sheet, then the item lines to be placed on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace quilla {

// What the leaflet reader takes back: the style, which builds the leaflet,
// then the item lines to be placed on it, in file order.
struct LeafletLayout {
    QString style;  // "6s", "6b", "4p" or "4c"
    struct Item {
        QString tag;  // "textbox", "rtb", "picbox" or "handle"
        int index = 0;
        QString line;
    };
    QVector<Item> items;
};
// A file without a leaflet line before its items, or with an unknown
// style, is refused with LayoutFileError.
LeafletLayout readLeafletLayout(const QByteArray& file);

}  // namespace quilla
