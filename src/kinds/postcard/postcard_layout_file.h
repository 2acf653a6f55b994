// What the postcard takes back from its saved layout file: the text styles
// of its text boxes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace quilla {

// What the postcard reader takes back: the text styles of its text boxes,
// the sizes as stored (relative to the page scale).
struct PostcardTextStyle {
    int index = 0;
    int size = 0;
    QString fontName;  // lower case; "" when the line has none
    bool bold = false, italic = false, underline = false;
    int align = 0;
    quint32 colour = 0;
};
// Throws LayoutFileError (or the line reader's errors) on a line it cannot read.
QVector<PostcardTextStyle> readPostcardLayout(const QByteArray& file);

}  // namespace quilla
