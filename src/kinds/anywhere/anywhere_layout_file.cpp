/*
 * Writes the page as text with one element to a line, and reads such lines back. Writing turns
 * pixels into millimetres with the page scale, while reading leaves the values in stored units, so
 * its result needs no scale. Both report an unusable page by throwing LayoutFileError.
 */
#include "kinds/anywhere/anywhere_layout_file.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "files/page_layout_file.h"
#include "page_items/line_xml.h"

namespace quilla {

QByteArray writeAnywhereLayout(const AnywhereLayout& layout, QChar decimalPoint)
{
    const float scale = layout.pageScale;
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (!(scale > 0))
        throw LayoutFileError("the page has no scale");
    const QString end = QStringLiteral("\r\n\r\n");
    QString out = QStringLiteral("<layout name='usermade' width='") + QString::number(layout.widthMm)
                  + QStringLiteral("' height='") + QString::number(layout.heightMm) + QStringLiteral("' > ") + end;
    for (const AnywhereLayout::Text& t : layout.texts) {
        // The size is rounded to a whole number before it is converted, so 12.6 is stored as 13
        // would be. The text is encoded here and must be decoded when read.
        out += QStringLiteral("<textbox name='tb") + QString::number(t.slot) + QStringLiteral("' xmm='")
               + pxToTenthMm(t.place.x(), scale, decimalPoint) + QStringLiteral("' ymm='")
               + pxToTenthMm(t.place.y(), scale, decimalPoint) + QStringLiteral("' text='") + encodeForStore(t.text)
               + QStringLiteral("' font='") + t.fontName + QStringLiteral("' size='")
               + pxToHundredthMm(nearestInt(t.pointSize), scale, decimalPoint) + QStringLiteral("' colour='")
               + storedColourText(t.colour) + QStringLiteral("' />") + end;
    }
    out += QStringLiteral("</layout>") + end;
    return encodeCp1252OrUtf8Bom(out);
}

StoredAnywherePage readAnywhereLayout(const QByteArray& file)
{
    StoredAnywherePage page;
    // Records that a layout line was met, since a width and height of 0 could also come from the
    // line itself.
    bool sized = false;
    // Lines may come in any order, and a second layout line replaces the first one's size. Once 79
    // texts are held, 79 < 79 fails and further textbox lines are passed over without an error, as
    // are unknown tags.
    for (const QString& line : lineXmlLines(file)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            page.widthMm = getXmlAttrInt(line, u"width");
            page.heightMm = getXmlAttrInt(line, u"height");
            sized = true;
        } else if (tag == QStringLiteral("textbox") && page.texts.size() < kMaxStoredFreeTexts) {
            StoredAnywherePage::Text t;
            t.xMm = getXmlAttrInt(line, u"xmm");
            t.yMm = getXmlAttrInt(line, u"ymm");
            t.text = decodeFromStore(getXmlAttr(line, u"text"));
            t.fontName = getXmlAttr(line, u"font");
            t.size = getXmlAttrInt(line, u"size");
            t.colour = storedColour(getXmlAttr(line, u"colour"));
            page.texts.push_back(t);
        }
    }
    if (!sized)
        throw LayoutFileError("the file has no layout line");
    return page;
}

}  // namespace quilla
