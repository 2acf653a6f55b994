/*
 * Turns the postcard's saved layout into text styles, one for each textbox line in file order, and
 * passes over lines with other tags.
 */
#include "kinds/postcard/postcard_layout_file.h"

#include "files/page_layout_file.h"
#include "page_items/line_xml.h"

namespace quilla {

QVector<PostcardTextStyle> readPostcardLayout(const QByteArray& file)
{
    QVector<PostcardTextStyle> styles;
    for (const QString& line : lineXmlLines(file)) {
        if (getXmlTag(line) != QStringLiteral("textbox"))
            continue;
        PostcardTextStyle s;
        // The index is read from the line, not counted, so styles must be matched to boxes by it.
        s.index = layoutItemIndex(line);
        s.size = getXmlAttrInt(line, u"size");
        s.fontName = getXmlAttr(line, u"font");
        s.bold = layoutFlag(line, u"bold");
        s.italic = layoutFlag(line, u"italic");
        s.underline = layoutFlag(line, u"underline");
        s.align = getXmlAttrInt(line, u"align");
        s.colour = storedColour(getXmlAttr(line, u"colour"));
        styles.push_back(s);
    }
    return styles;
}

}  // namespace quilla
