/*
 * Turns the page on screen into layout text in millimetres and reads single values back from such
 * text. pageLayoutOf copies the widgets and the page model into a PageLayout, still in pixels; the
 * caller may add what its kind needs, and writePageLayout then checks the limits, divides by the
 * page scale and joins the elements into one text. The remaining functions convert single values
 * or read one attribute of a line, and keep no state between calls.
 */
#include "files/page_layout_file.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "page_items/line_xml.h"
#include "page_items/page_items.h"

#include <QLocale>
#include <cmath>

namespace quilla {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// A fractional millimetre value rounded to step, in the general form of a
// single-precision number.
QString pxToSteppedMm(int px, float scale, double step, QChar decimalPoint)
{
    // For example, 7 px at scale 3 is 2.3333 mm; with step 0.5 that is 4.67 steps, rounded to 5,
    // so the text is "2.5", or "2,5" with a decimal comma.
    const float v = static_cast<float>(px / static_cast<double>(scale));
    float r = static_cast<float>(std::floor(v / step + 0.5) * step);
    if (r == 0.0f)
        r = 0.0f;  // never "-0"
    // Seven digits hide the single-precision error: 2.3 held as a float widens to 2.29999995, yet
    // is written "2.3".
    QString text = QString::number(static_cast<double>(r), 'g', 7);
    if (decimalPoint != u'.')
        text.replace(u'.', decimalPoint);
    return text;
}

QString number(int n) { return QString::number(n); }

QString tf(bool value) { return boolToTF(value); }

}  // namespace

QString pxToMm(int px, float scale)
{
    // Adding 0.5 before floor sends halves up for negative values too: at scale 4, 10 px gives 3
    // and -10 px gives -2. The scale must not be 0, which writePageLayout makes sure of before it
    // converts anything.
    return QString::number(static_cast<long long>(std::floor(px / static_cast<double>(scale) + 0.5)));
}

QString pxToHalfMm(int px, float scale, QChar decimalPoint) { return pxToSteppedMm(px, scale, 0.5, decimalPoint); }
QString pxToTenthMm(int px, float scale, QChar decimalPoint) { return pxToSteppedMm(px, scale, 0.1, decimalPoint); }
QString pxToHundredthMm(int px, float scale, QChar decimalPoint)
{
    return pxToSteppedMm(px, scale, 0.01, decimalPoint);
}

QChar localDecimalPoint()
{
    const QString point = QLocale::system().decimalPoint();
    // A regional decimal point that is not exactly one character falls back to a full stop, since
    // the callers replace one character by one.
    return point.size() == 1 ? point[0] : QChar(u'.');
}

PageLayout pageLayoutOf(const PageItemModel& page, const PageItems& window)
{
    // List order matters: an item's position here becomes the number in its name when the page is
    // written. The line and box count flag, the leaflet style and the copies keep their defaults
    // for the caller to set.
    PageLayout layout;
    layout.pageScale = page.pageScale;
    layout.widthMm = page.layoutWidthMm;
    layout.heightMm = page.layoutHeightMm;
    for (int i = 0; i < window.pictureBoxes.size(); ++i) {
        // The model's records are read only below the limit. A box beyond it gets no mask and
        // symmetry 0, and writePageLayout then refuses the page because of the count.
        const bool inTable = i < kMaxPictureBoxes;
        layout.pictures.push_back({window.pictureBoxes[i]->geometry(), inTable && page.hasMaskPicture[i],
                                   inTable ? page.symmetryTypes[i] : 0});
    }
    for (const TextItem* box : window.textBoxes) {
        const QFont f = box->font();
        layout.texts.push_back({box->geometry(), f.pointSizeF(), f.bold(), f.italic(), f.underline(), f.family(),
                                box->textAlignment(), bgrFromColour(box->textColour())});
    }
    for (const RichTextItem* box : window.richTextBoxes) {
        const QFont f = box->font();
        layout.richTexts.push_back({box->geometry(), f.pointSizeF(), f.bold(), f.italic(), f.underline()});
    }
    for (int i = 0; i < window.handles.size(); ++i)
        layout.handles.push_back({window.handles[i]->pos(), i < kMaxHandles ? page.handles[i] : HandleRecord{}});
    // The first handle's width stands for all of them. Without handles the default stays, and
    // nothing is written from it.
    if (!window.handles.isEmpty())
        layout.handleWidth = window.handles[0]->width();
    for (const PrintLine& line : window.printLines)
        layout.lines.push_back({line.line, line.thicknessTag.isEmpty() ? number(line.thickness) : line.thicknessTag});
    layout.boxes = window.printBoxes;
    layout.borderMode = page.borderMode;
    layout.borderEdgeWidth = page.borderEdgeWidth;
    layout.borderEdgeHeight = page.borderEdgeHeight;
    layout.borderTileWidth = page.borderTileWidth;
    layout.borderTileHeight = page.borderTileHeight;
    return layout;
}

QByteArray writePageLayout(const PageLayout& layout, QChar decimalPoint)
{
    // The limits are checked before any text is built, so a refused page gives no partial result.
    if (layout.pictures.size() > kMaxPictureBoxes)
        throw LayoutFileError("a page holds at most 81 picture boxes");
    if (layout.handles.size() > kMaxHandles)
        throw LayoutFileError("a page holds at most 21 handles");
    const float scale = layout.pageScale;
    // Written as a negation so that a scale that is not a number is refused along with 0 and
    // negative ones.
    if (!(scale > 0))
        throw LayoutFileError("the page has no scale");
    // Rounds twice, first to a whole pixel and then to a whole millimetre: 10.6 at scale 4 becomes
    // 11, then 2.75, then "3".
    const auto mm = [scale](double px) { return pxToMm(nearestInt(px), scale); };
    const auto half = [scale, decimalPoint](int px) { return pxToHalfMm(px, scale, decimalPoint); };

    QString out;
    // The header, the items and the closing line are each followed by an empty line.
    const auto element = [&out](const QString& line, bool spaced) {
        out += line + kLineEnd;
        if (spaced)
            out += kLineEnd;
    };
    QString header = QStringLiteral("<layout name='usermade' width='") + number(layout.widthMm) + QStringLiteral("' height='")
                     + number(layout.heightMm) + QStringLiteral("' numtextboxes='") + number(layout.texts.size())
                     + QStringLiteral("' numrtbs='") + number(layout.richTexts.size()) + QStringLiteral("' numpicboxes='")
                     + number(layout.pictures.size()) + QStringLiteral("' numhandles='") + number(layout.handles.size());
    // The flag governs the two counts only; the line and box elements further down are written
    // either way.
    if (layout.countsLinesAndBoxes)
        header += QStringLiteral("' numLines='") + number(layout.lines.size()) + QStringLiteral("' numBoxes='")
                  + number(layout.boxes.size());
    element(header + QStringLiteral("'>"), true);

    if (layout.leafletStyle)
        element(QStringLiteral("<leaflet style='") + *layout.leafletStyle + QStringLiteral("' />"), false);

    // An item line begins with its name and place; texts go on with their style.
    const auto opening = [&mm](const char* tag, const char* prefix, int n, const QRect& r) {
        // The element is left open for the caller to finish. Box 2 at (40, 20), 200 by 100 px,
        // gives at scale 4 name='pb2' x='10' y='5' width='50' height='25'. The prefix must be two
        // characters long, as layoutItemIndex skips exactly two.
        return QLatin1Char('<') + QLatin1String(tag) + QStringLiteral(" name='") + QLatin1String(prefix) + number(n)
               + QStringLiteral("' x='") + mm(r.x()) + QStringLiteral("' y='") + mm(r.y()) + QStringLiteral("' width='")
               + mm(r.width()) + QStringLiteral("' height='") + mm(r.height()) + QStringLiteral("'");
    };
    // The point size is divided by the page scale like a length: 24 points at scale 4 is stored as
    // 6.
    const auto style = [&mm](double pointSize, bool bold, bool italic, bool underline) {
        return QStringLiteral(" size='") + mm(pointSize) + QStringLiteral("' bold='") + tf(bold)
               + QStringLiteral("' italic='") + tf(italic) + QStringLiteral("' underline='") + tf(underline)
               + QStringLiteral("'");
    };
    for (int n = 0; n < layout.pictures.size(); ++n) {
        const PageLayout::Picture& p = layout.pictures[n];
        QString line = opening("picbox", "pb", n, p.rect);
        if (p.hasMask)
            line += QStringLiteral(" hasmaskpic='t' ");
        line += QStringLiteral(" symmType='") + number(p.symmetryType) + QStringLiteral("' reptType='0' copyTo='0' />");
        element(line, true);
    }
    for (int n = 0; n < layout.texts.size(); ++n) {
        const PageLayout::Text& t = layout.texts[n];
        element(opening("textbox", "tb", n, t.rect) + style(t.pointSize, t.bold, t.italic, t.underline)
                    + QStringLiteral(" font='") + t.fontName + QStringLiteral("' ") + QStringLiteral(" align='")
                    + number(t.align) + QStringLiteral("' colour='") + storedColourText(t.colour) + QStringLiteral("'/>"),
                true);
    }
    for (int n = 0; n < layout.richTexts.size(); ++n) {
        const PageLayout::RichText& r = layout.richTexts[n];
        element(opening("rtb", "rt", n, r.rect) + style(r.pointSize, r.bold, r.italic, r.underline)
                    + QStringLiteral(" align='0' colour='0'/>"),
                true);
    }
    // Handles are stored by their centre, not their corner. With width 16, half is 8, so a top
    // left of (92, 192) at scale 4 is written as 25 and 50. The same half serves both directions.
    const int h = nearestInt(layout.handleWidth / 2.0);
    for (int n = 0; n < layout.handles.size(); ++n) {
        const PageLayout::Handle& handle = layout.handles[n];
        // The record's limits go out as they are, without division by the scale.
        element(QStringLiteral("<handle name='hn") + number(n) + QStringLiteral("' ixmm='") + mm(handle.topLeft.x() + h)
                    + QStringLiteral("' iymm='") + mm(handle.topLeft.y() + h) + QStringLiteral("'")
                    + QStringLiteral(" maxymm='") + number(handle.record.maxYmm) + QStringLiteral("' minymm='")
                    + number(handle.record.minYmm) + QStringLiteral("'") + QStringLiteral(" boxesabove='")
                    + handle.record.boxesAbove + QStringLiteral("' boxesbelow='") + handle.record.boxesBelow
                    + QStringLiteral("' />"),
                false);
    }
    for (int n = 0; n < layout.lines.size(); ++n) {
        const PageLayout::Line& l = layout.lines[n];
        element(QStringLiteral("<line name='ln") + number(n) + QStringLiteral("' x1='") + mm(l.line.x1())
                    + QStringLiteral("' y1='") + mm(l.line.y1()) + QStringLiteral("' x2='") + mm(l.line.x2())
                    + QStringLiteral("' y2='") + mm(l.line.y2()) + QStringLiteral("' thick='") + l.thickness
                    + QStringLiteral("' />"),
                false);
    }
    for (int n = 0; n < layout.boxes.size(); ++n) {
        const QRectF& b = layout.boxes[n];
        // The far corner is the rounded corner plus the rounded size. At scale 2, left 10.4 and
        // width 20.4 become 10 and 30 px, so x2 is 15; rounding the sum 30.8 would give 16.
        const int left = nearestInt(b.left()), top = nearestInt(b.top());
        element(QStringLiteral("<box name='bx") + number(n) + QStringLiteral("' x1='") + mm(left) + QStringLiteral("' y1='")
                    + mm(top) + QStringLiteral("' x2='") + mm(left + nearestInt(b.width())) + QStringLiteral("' y2='")
                    + mm(top + nearestInt(b.height())) + QStringLiteral("' />"),
                false);
    }
    // In mode 1 all four values are lengths in half millimetre steps. In mode 2 only the edges
    // are, and the tile fields go out as plain whole numbers. Other modes write no border element.
    if (layout.borderMode == 1)
        element(QStringLiteral("<borderpattern edgew='") + half(layout.borderEdgeWidth) + QStringLiteral("' edgeh='")
                    + half(layout.borderEdgeHeight) + QStringLiteral("' width='") + half(layout.borderTileWidth)
                    + QStringLiteral("' height='") + half(layout.borderTileHeight) + QStringLiteral("' />"),
                false);
    else if (layout.borderMode == 2)
        element(QStringLiteral("<bordermap edgew='") + half(layout.borderEdgeWidth) + QStringLiteral("' edgeh='")
                    + half(layout.borderEdgeHeight) + QStringLiteral("' wsf='") + number(layout.borderTileWidth)
                    + QStringLiteral("' hsf='") + number(layout.borderTileHeight) + QStringLiteral("' />"),
                false);
    // Tests whether a number was set, not its value, so a set 0 is written too.
    if (layout.copiesPerSide)
        element(QStringLiteral("<multi reps='") + number(*layout.copiesPerSide) + QStringLiteral("' />"), false);
    element(QStringLiteral("</layout>"), true);
    return encodeCp1252OrUtf8Bom(out);
}

int layoutItemIndex(const QString& line)
{
    const QString name = getXmlAttr(line, u"name");
    bool ok = false;
    // "pb12" gives 12. A bare "pb" fails to convert, and "pb-1" converts but is refused as
    // negative. No upper limit is applied here.
    const int index = name.mid(2).toInt(&ok);
    if (!ok || index < 0)
        throw LayoutFileError("an item's name has no number");
    return index;
}

bool layoutFlag(const QString& line, QStringView name) { return getXmlAttr(line, name) == QStringLiteral("t"); }

// Red 255, green 128 and blue 0 make 0x0080FF, stored as "80FF".
QString storedColourText(quint32 bgr) { return QString::number(bgr, 16).toUpper(); }

QString storedLayoutText(const QString& text)
{
    // Every line break as the lone CR the store encoding turns into "{ENTER}".
    QString out = text;
    // The pairs must go first: replacing the lone LF first would turn each CR LF into two CRs, and
    // so into two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    out.replace(u'\n', u'\r');
    return encodeForStore(out);
}

QString layoutTextAttr(const QString& line, QStringView name)
{
    // Decoding comes first, because the stored form holds no real line breaks to replace.
    return decodeFromStore(getXmlAttr(line, name)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString storedPointSize(double size, QChar decimalPoint)
{
    // Also catches infinite sizes and those that are not a number. Unlike the sizes in
    // writePageLayout, this one is not divided by the page scale.
    if (!std::isfinite(size) || !(size > 0))
        return QStringLiteral("0");
    QString text = formatDecimal(static_cast<float>(size));
    if (decimalPoint != u'.')
        text.replace(u'.', decimalPoint);
    return text;
}

quint32 storedColour(const QString& hex)
{
    bool ok = false;
    // Lower-case digits and leading zeros are accepted as well. Empty text fails to convert, and
    // anything above six digits' worth, such as "1000000", is refused.
    const uint value = hex.toUInt(&ok, 16);
    if (!ok || value > 0xFFFFFFu)
        throw LayoutFileError("a colour is not a hexadecimal colour");
    return value;
}

}  // namespace quilla
