/*
 * Walks the saved lines once, keeping the style and each item line unparsed apart from its tag and
 * index. Lines with any other tag are skipped without an error, and placing the items is left to
 * the caller.
 */
#include "kinds/leaflet/leaflet_layout_file.h"

#include "files/page_layout_file.h"
#include "page_items/line_xml.h"

#include <QStringList>

namespace quilla {

LeafletLayout readLeafletLayout(const QByteArray& file)
{
    static const QStringList styles = {QStringLiteral("6s"), QStringLiteral("6b"), QStringLiteral("4p"),
                                       QStringLiteral("4c")};
    static const QStringList items = {QStringLiteral("textbox"), QStringLiteral("rtb"), QStringLiteral("picbox"),
                                      QStringLiteral("handle")};
    LeafletLayout layout;
    for (const QString& line : lineXmlLines(file)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("leaflet")) {
            layout.style = getXmlAttr(line, u"style");
            if (!styles.contains(layout.style))
                throw LayoutFileError("the leaflet style is unknown");
        } else if (items.contains(tag)) {
            // An empty style can only mean that no leaflet line has come yet, since the list check
            // above throws on an empty or unknown one.
            if (layout.style.isEmpty())
                throw LayoutFileError("an item comes before the leaflet style");
            layout.items.push_back({tag, layoutItemIndex(line), line});
        }
    }
    if (layout.style.isEmpty())
        throw LayoutFileError("the file has no leaflet style");
    return layout;
}

}  // namespace quilla
