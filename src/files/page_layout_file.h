// The layout file ("layout.xml") of a saved page: every item of the page with
// its place and size in millimetres, in the line syntax of the layout
// templates, so the page loader reads a saved page like a template. The
// general page kinds, the postcard and the leaflets write it; the postcard
// and leaflet readers take back what they need of it.
#pragma once

#include "page_items/page_item_model.h"

#include <QByteArray>
#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

namespace quilla {

struct PageItemModel;
class PageItems;

// A layout file that cannot be used: a count or index beyond its limits, a
// value that cannot be read, a missing leaflet style.
class LayoutFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pixel values to millimetres at scale pixels per millimetre, as text: whole
// millimetres (halves up), or steps of 0.5, 0.1 and 0.01 written with at most
// seven significant digits, no trailing zeros and the given decimal point.
QString pxToMm(int px, float scale);
QString pxToHalfMm(int px, float scale, QChar decimalPoint);
QString pxToTenthMm(int px, float scale, QChar decimalPoint);
QString pxToHundredthMm(int px, float scale, QChar decimalPoint);
// The decimal point of the user's regional settings.
QChar localDecimalPoint();

// A colour as the layout files store it: upper-case hexadecimal without
// leading zeros, red in the low byte. Reading throws LayoutFileError for
// anything else.
QString storedColourText(quint32 bgr);
quint32 storedColour(const QString& hex);

// A typed text as the kinds' layout files store it in an attribute: every
// line break (CR LF, a lone CR or a lone LF) as "{ENTER}" and an apostrophe
// as a double quote mark.
QString storedLayoutText(const QString& text);
// The text attribute name of a layout line with its line breaks as LF (as a
// text box gives its plain text) and a double quote mark as an apostrophe.
QString layoutTextAttr(const QString& line, QStringView name);
// A font size as the font gives it: the shortest decimal of its
// single-precision value, no trailing zeros, with decimalPoint; "0" for a
// size that is not above 0.
QString storedPointSize(double size, QChar decimalPoint);

// A page as its layout file holds it: plain data, in screen pixels.
struct PageLayout {
    float pageScale = 1.0f;
    int widthMm = 0, heightMm = 0;
    // What the document's kind adds to the file: the header's line and box
    // counts (written by all but the child's own layout), the fold of the
    // folded kinds ("4p", "4c", "6s" or "6b") and the copies a side of the
    // several-copies sheet.
    bool countsLinesAndBoxes = true;
    std::optional<QString> leafletStyle;
    std::optional<int> copiesPerSide;

    struct Picture {
        QRect rect;
        bool hasMask = false;
        int symmetryType = 0;
    };
    struct Text {
        QRect rect;
        double pointSize = 0;
        bool bold = false, italic = false, underline = false;
        QString fontName;
        int align = 0;
        quint32 colour = 0;  // red in the low byte
    };
    struct RichText {
        QRect rect;
        double pointSize = 0;
        bool bold = false, italic = false, underline = false;
    };
    struct Handle {
        QPoint topLeft;
        HandleRecord record;
    };
    struct Line {
        QLineF line;
        QString thickness;  // as the template gave it
    };
    QVector<Picture> pictures;
    QVector<Text> texts;
    QVector<RichText> richTexts;
    QVector<Handle> handles;
    int handleWidth = 16;
    QVector<Line> lines;
    QVector<QRectF> boxes;

    int borderMode = 0;  // 0 none, 1 tiled pattern, 2 shaped border map
    int borderEdgeWidth = 0, borderEdgeHeight = 0;
    int borderTileWidth = 0, borderTileHeight = 0;  // the map's scale values in mode 2
};

// The layout of the page in hand on window, whose items' records page holds;
// what the kind adds is the caller's.
PageLayout pageLayoutOf(const PageItemModel& page, const PageItems& window);

// The layout file's bytes. Throws LayoutFileError for more picture boxes or
// handles than a page may have.
QByteArray writePageLayout(const PageLayout& layout, QChar decimalPoint);

// The index an item line's name gives: its number from the third character
// on. Throws LayoutFileError when it has none.
int layoutItemIndex(const QString& line);
// Whether the attribute name of an item line is "t".
bool layoutFlag(const QString& line, QStringView name);

}  // namespace quilla
