/*
 * Writes a circle's segment count and text styles as lines of XML and reads them back. Writing
 * checks the whole circle before it makes any text. Reading goes line by line: the layout line
 * creates the parts with the default style, and each textbox line then replaces the style of the
 * part it names, so the layout line has to come first. Both directions use the page scale, which
 * makes stored sizes independent of the screen.
 */
#include "kinds/circle/circle_layout_file.h"

#include "common/numbers.h"
#include "common/text_files.h"
#include "files/page_layout_file.h"
#include "page_items/line_xml.h"

#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

// Shared by writer and reader, so a count that one accepts the other accepts too.
bool isSegmentCount(int n) { return n >= kMinSegments && n <= kMaxSegments; }

// The segment count of a layout line; refuses the file for one the circle
// cannot have.
int segmentCountOf(const QString& line)
{
    int segments = 0;
    try {
        segments = getXmlAttrInt(line, u"numsegments");
    } catch (const LineXmlError&) {
        throw LayoutFileError("the circle's segment count cannot be read");
    }
    if (!isSegmentCount(segments))
        throw LayoutFileError(
            QStringLiteral("the circle has %1 segments; a circle has 2 to 12").arg(segments).toStdString());
    return segments;
}

// A size as the file keeps it: whole points (halves to even, within 0 and
// the largest size read back) relative to the page.
QString storedSize(double pointSize, float scale)
{
    // A size that is not finite is stored as 0, which the reader takes as no size and answers with
    // the default.
    const double points = std::isfinite(pointSize) ? std::clamp(pointSize, 0.0, kMaxCirclePointSize) : 0.0;
    // Two roundings mean a size may come back changed: at scale 4, 50 points become 12.5, are
    // stored as 13 and read back as 52.
    return pxToMm(nearestInt(points), scale);
}

CircleTextStyle readStyle(const QString& line, double pageScale, const CircleTextStyle& defaultStyle)
{
    CircleTextStyle style = defaultStyle;
    const QString font = getXmlAttr(line, u"font");
    if (!font.isEmpty())
        style.fontName = font;
    int size = 0;
    try {
        size = getXmlAttrInt(line, u"size");
    } catch (const LineXmlError&) {
        throw LayoutFileError("a segment's text size cannot be read");
    }
    // The limits apply after scaling: a stored 200 at scale 4 would be 800 points and is held to
    // 400, while 1 at scale 0.5 is raised to 1 point.
    if (size >= 1)
        style.pointSize = std::clamp(size * pageScale, 1.0, kMaxCirclePointSize);
    style.colour = storedColour(getXmlAttr(line, u"colour"));
    return style;
}

}  // namespace

float circlePageScale(QSize paper) { return static_cast<float>(paper.width() / 297.0); }

QByteArray writeCircleLayout(const CircleDocument& circle)
{
    if (!isSegmentCount(circle.segments))
        throw LayoutFileError("a circle has 2 to 12 segments");
    // The loop below indexes parts by segment number, so the two counts must agree.
    if (circle.parts.size() != circle.segments)
        throw LayoutFileError("the circle's segments and its parts differ");
    const float scale = circlePageScale(circle.paper);
    // Sizes are divided by this scale. A page of no width gives 0 and is refused here, and the
    // negated test would refuse NaN as well.
    if (!(scale > 0))
        throw LayoutFileError("the circle has no page");
    // Each line is followed by an empty line, the last one too.
    const QString end = QStringLiteral("\r\n\r\n");
    QString out = QStringLiteral("<layout name='usermade' numsegments='") + QString::number(circle.segments)
                  + QStringLiteral("'>") + end;
    for (int i = 0; i < circle.segments; ++i) {
        // Only the low 24 bits of the colour are written, because the reader refuses anything
        // wider.
        const CircleTextStyle& style = circle.parts[i].style;
        out += QStringLiteral("<textbox name='tb") + QString::number(i) + QStringLiteral("' size='")
               + storedSize(style.pointSize, scale) + QStringLiteral("' font='") + style.fontName
               + QStringLiteral("'  colour='") + storedColourText(style.colour & 0xFFFFFFu) + QStringLiteral("'/>")
               + end;
    }
    out += QStringLiteral("</layout>") + end;
    return encodeCp1252OrUtf8Bom(out);
}

CircleDocument readCircleLayout(const QByteArray& file, double pageScale, const CircleTextStyle& defaultStyle)
{
    if (!std::isfinite(pageScale) || !(pageScale > 0))
        throw LayoutFileError("the circle's page has no scale");
    CircleDocument circle;
    bool laidOut = false;
    for (const QString& line : lineXmlLines(file)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            const int segments = segmentCountOf(line);
            circle = CircleDocument();
            circle.segments = segments;
            // All parts exist from here on, so a textbox line can index its part directly, and a
            // segment without a line keeps the default style.
            circle.parts.fill(CircleDocument::Segment{QImage(), QString(), defaultStyle}, segments);
            laidOut = true;
        } else if (tag == QStringLiteral("textbox")) {
            if (!laidOut)
                throw LayoutFileError("a segment comes before the circle's layout line");
            const int i = layoutItemIndex(line);
            // Segments count from 0: in a circle of 4 the last index is 3, and 4 is refused.
            if (i >= circle.segments)
                throw LayoutFileError(QStringLiteral("the file names segment %1 of a circle of %2")
                                          .arg(i)
                                          .arg(circle.segments)
                                          .toStdString());
            // Each line starts from defaultStyle, so a second line for the same segment replaces
            // the first entirely rather than adding to it.
            circle.parts[i].style = readStyle(line, pageScale, defaultStyle);
        }
    }
    if (!laidOut)
        throw LayoutFileError("the file has no layout line");
    return circle;
}

}  // namespace quilla
