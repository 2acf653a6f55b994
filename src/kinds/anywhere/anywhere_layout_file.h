// The layout file of the Anywhere page: the page's size, which gives
// its orientation, and one line per text box on the page with its place (to
// the tenth of a millimetre), text, font, size and colour. The page's
// painting is a member of its own.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>

namespace quilla {

struct AnywhereLayout {
    int widthMm = 210, heightMm = 297;
    float pageScale = 1.0f;
    struct Text {
        int slot = 0;   // the box's number on the page; the reader numbers boxes afresh
        QPoint place;   // top left on the painting, pixels
        QString text;
        QString fontName;
        double pointSize = 0;
        quint32 colour = 0;  // red in the low byte
    };
    QVector<Text> texts;
};

QByteArray writeAnywhereLayout(const AnywhereLayout& layout, QChar decimalPoint);

// A Anywhere layout file as read back: places and sizes in whole
// millimetres (a stored tenth is rounded away), font names in lower case.
struct StoredAnywherePage {
    int widthMm = 0, heightMm = 0;
    bool portrait() const { return widthMm <= heightMm; }
    struct Text {
        int xMm = 0, yMm = 0;
        QString text;
        QString fontName;
        int size = 0;  // relative to the page scale
        quint32 colour = 0;
    };
    QVector<Text> texts;
};

// The page can hold this many text boxes; further lines are not read.
inline constexpr int kMaxStoredFreeTexts = 79;

// Throws LayoutFileError (or the line reader's error) for a file without its
// "layout" line or with a text whose colour cannot be read.
StoredAnywherePage readAnywhereLayout(const QByteArray& file);

}  // namespace quilla
