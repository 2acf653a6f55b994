/*
 * Turns a comic strip into the lines of a layout file and back. The writer tests the whole strip
 * before it builds any text, then puts out the page, the panels in millimetres and the bubbles in
 * pixels. The reader lets the template loader's check run first, then goes through the lines for
 * the page, the panels and the bubbles in turn, as each step needs the results of the one before.
 * A bubble's size is not written but worked out from its size handle and held to a largest size.
 * Panels can also be built straight onto an editor page, without a ComicDocument.
 */
#include "kinds/comic_strip/comic_layout_file.h"

#include "common/numbers.h"
#include "common/text_files.h"
#include "files/page_layout_file.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_context.h"
#include "page_items/page_item_model.h"
#include "page_items/page_items.h"

#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

// pi as the bubbles' geometry has always taken it.
constexpr double kPi = 3.141592654;

// Takes Caption as the highest type; the number in a file and the type of a bubble to be written
// pass the same test.
bool isBubbleType(int type) { return type >= 0 && type <= static_cast<int>(BubbleType::Caption); }

bool isPageSide(int mm) { return mm >= kMinPageSideMm && mm <= kMaxPageSideMm; }

// A whole-number attribute of a bubble line; refuses the file for one that
// cannot be read.
int bubbleNumber(const QString& line, QStringView name)
{
    try {
        return getXmlAttrInt(line, name);
    } catch (const LineXmlError&) {
        throw LayoutFileError(QStringLiteral("a bubble's %1 cannot be read").arg(name).toStdString());
    }
}

// The panels as the template loader places them: millimetres times the page
// scale, truncated, never larger than the page and never wholly off it.
struct PanelPlacer {
    // Stays declared ahead of the page's sides: members are initialised in this order, and px()
    // reads scale while pageWidth and pageHeight are being set.
    float scale;
    int pageWidth, pageHeight;

    PanelPlacer(float scale, int widthMm, int heightMm)
        : scale(scale), pageWidth(std::max(1, px(widthMm))), pageHeight(std::max(1, px(heightMm)))
    {
    }
    // At 2.5 pixels per millimetre, 33 mm are 82.5 pixels and become 82.
    int px(int mm) const { return wholePart(static_cast<float>(mm) * scale); }
    QRect place(const QString& line) const
    {
        // The size is settled before the place, since -w and -h are the lower limits of x and y: a
        // panel 82 wide starts no further left than -82.
        const int w = std::clamp(px(getXmlAttrInt(line, u"width")), 0, pageWidth);
        const int h = std::clamp(px(getXmlAttrInt(line, u"height")), 0, pageHeight);
        const int x = std::clamp(px(getXmlAttrInt(line, u"x")), -w, pageWidth);
        const int y = std::clamp(px(getXmlAttrInt(line, u"y")), -h, pageHeight);
        return QRect(x, y, w, h);
    }
};

// One side of a bubble from its size handle's offset: one beyond the
// largest the editor makes takes the largest; one below the smallest
// refuses the file.
int bubbleSide(double side, int largest)
{
    // Compared before it is rounded, so a side far too large for an int takes the largest without
    // going through nearestInt. A caption's handle 3 pixels from the centre gives 12 and passes;
    // one 2 pixels away gives 8 and is refused, as is one slightly left of or above the centre,
    // whose side is negative.
    const int whole = side > largest ? largest : nearestInt(side);
    if (whole < kMinBubbleSide)
        throw LayoutFileError(QStringLiteral("a bubble is %1 pixels across; a bubble is at least %2")
                                  .arg(whole)
                                  .arg(kMinBubbleSide)
                                  .toStdString());
    return whole;
}

ComicBubble readBubble(const QString& line, int panels, QSize largest)
{
    ComicBubble bubble;
    bubble.panel = bubbleNumber(line, u"parentindex");
    if (bubble.panel < 0 || bubble.panel >= panels)
        throw LayoutFileError(QStringLiteral("a bubble is in panel %1 of a strip of %2")
                                  .arg(bubble.panel)
                                  .arg(panels)
                                  .toStdString());
    const int type = bubbleNumber(line, u"type");
    if (!isBubbleType(type))
        throw LayoutFileError(QStringLiteral("a bubble is of type %1; the types are 0 to 2").arg(type).toStdString());
    bubble.type = static_cast<BubbleType>(type);
    bubble.centre = QPoint(bubbleNumber(line, u"cx"), bubbleNumber(line, u"cy"));
    bubble.tail = QPoint(bubbleNumber(line, u"handcx"), bubbleNumber(line, u"handcy"));
    bubble.sizeHandle = QPoint(bubbleNumber(line, u"szhandcx"), bubbleNumber(line, u"szhandcy"));
    bubble.text = layoutTextAttr(line, u"text");
    bubble.fontName = getXmlAttr(line, u"font");
    bubble.pointSize = std::clamp<int>(bubbleNumber(line, u"size"), kMinBubblePointSize, kMaxBubblePointSize);
    // A colour that storedColour refuses costs the bubble only its colour, not the whole file.
    try {
        bubble.colour = storedColour(getXmlAttr(line, u"colour"));
    } catch (const LayoutFileError&) {
        bubble.colour = 0;
    }

    // The size handle sits on the ellipse (half-axes a quarter of the
    // bubble's width and height) at 45 degrees, or at a quarter of a
    // caption's box, below and to the right of the centre.
    const double dx = bubble.sizeHandle.x() - bubble.centre.x();
    const double dy = bubble.sizeHandle.y() - bubble.centre.y();
    // A caption's handle 50 right of and 40 below the centre gives 200 x 160. On a speech bubble,
    // 71 to the right gives 284 / cos(pi/4), about 401.6, which rounds to 402.
    double width = 4 * dx, height = 4 * dy;
    if (bubble.type != BubbleType::Caption) {
        width /= std::cos(kPi / 4);
        height /= std::sin(kPi / 4);
    }
    bubble.size = QSize(bubbleSide(width, largest.width()), bubbleSide(height, largest.height()));
    // One cut down to the largest has its size handle where the editor puts
    // it on a bubble of that size, and the size that handle gives (so it
    // reads back as it is written).
    if (bubble.size != QSize(nearestInt(width), nearestInt(height))) {
        // Laid evenly about the bubble's centre: with the centre at x 300 and a width of 400, the
        // left edge is at 100.
        const QRect cut(QPoint(nearestInt(bubble.centre.x() - bubble.size.width() / 2.0),
                               nearestInt(bubble.centre.y() - bubble.size.height() / 2.0)),
                        bubble.size);
        bubble.sizeHandle = sizeHandleCentre(bubble.type, cut);
        // The rounding of the handle's place may give a pixel or two more:
        // the handle comes in until it gives no more than the largest.
        const auto made = [&bubble] { return bubbleFromSizeHandle(bubble.type, bubble.centre, bubble.sizeHandle).size(); };
        // At 71 pixels from the centre a speech bubble would be about 402 wide, so for a largest
        // width of 400 the handle steps to 70, which gives about 396. The test against the centre
        // ends the loop even where no offset is small enough.
        while (made().width() > largest.width() && bubble.sizeHandle.x() > bubble.centre.x())
            bubble.sizeHandle.rx() -= 1;
        while (made().height() > largest.height() && bubble.sizeHandle.y() > bubble.centre.y())
            bubble.sizeHandle.ry() -= 1;
        // Taken once both loops are done, because the file keeps only the handle and the size has
        // to agree with it.
        bubble.size = made();
    }
    return bubble;
}

}  // namespace

QSize comicNewBubbleSize(int screenWidthPx) { return screenWidthPx < 801 ? QSize(240, 180) : QSize(400, 300); }

QByteArray writeComicLayout(const ComicDocument& comic, QChar decimalPoint)
{
    // Tested after narrowing, since the float is what pxToMm gets: a positive double too small for
    // a float turns into 0 here and is refused.
    const float scale = static_cast<float>(comic.pageScale);
    if (!std::isfinite(scale) || !(scale > 0))
        throw LayoutFileError("the comic strip has no page scale");
    if (!isPageSide(comic.widthMm) || !isPageSide(comic.heightMm))
        throw LayoutFileError("the comic strip's page is not of a size a page may have");
    const int panels = static_cast<int>(comic.panels.size());
    if (panels > kMaxPictureBoxes)
        throw LayoutFileError("the comic strip has more panels than a page may have");
    if (comic.bubbles.size() > kMaxComicBubbles)
        throw LayoutFileError("the comic strip has more bubbles than a strip may have");
    // With 4 panels the indexes 0 to 3 pass, and a strip without panels can hold no bubble.
    // readBubble sets the same limits, so a bubble outside them would make the saved file
    // unreadable.
    for (const ComicBubble& bubble : comic.bubbles) {
        if (bubble.panel < 0 || bubble.panel >= panels)
            throw LayoutFileError("a bubble is in a panel the comic strip lacks");
        if (!isBubbleType(static_cast<int>(bubble.type)))
            throw LayoutFileError("a bubble is of no type a bubble may have");
    }

    const QString lineEnd = QStringLiteral("\r\n");
    const QString n = QStringLiteral("' ");  // closes a value before the next attribute
    const auto number = [](int v) { return QString::number(v); };
    QString out = QStringLiteral("<layout name='usermade' width='") + number(comic.widthMm)
                  + QStringLiteral("' height='") + number(comic.heightMm) + QStringLiteral("' numpicboxes='")
                  + number(panels) + QStringLiteral("'>") + lineEnd + lineEnd;
    // The panel lines follow one another without empty lines.
    for (int i = 0; i < panels; ++i) {
        // Makes up for PanelPlacer's truncation: at 2.5 pixels per millimetre a panel 82 pixels
        // wide is 32.8 mm and is written as 33, the number it was read from.
        const QRect& r = comic.panels[i];
        out += QStringLiteral("<picbox name='pb") + number(i) + n + QStringLiteral("x='") + pxToMm(r.x(), scale) + n
               + QStringLiteral("y='") + pxToMm(r.y(), scale) + n + QStringLiteral("width='")
               + pxToMm(r.width(), scale) + n + QStringLiteral("height='") + pxToMm(r.height(), scale)
               + QStringLiteral("' />") + lineEnd;
    }
    // Two blanks stand before "handcx".
    for (const ComicBubble& b : comic.bubbles) {
        // Centres and handles go out in pixels, without the page scale. The slot serves only as a
        // name: bubbles in slots 2 and 5 come back as 1 and 2. The colour is masked to the 24 bits
        // the reader accepts.
        out += QStringLiteral("<bubble name='bu") + number(b.slot) + n + QStringLiteral("cx='") + number(b.centre.x())
               + n + QStringLiteral("cy='") + number(b.centre.y()) + n + QStringLiteral("type='")
               + number(static_cast<int>(b.type)) + n + QStringLiteral("text='") + storedLayoutText(b.text) + n
               + QStringLiteral("parentindex='") + number(b.panel) + n + QStringLiteral(" handcx='")
               + number(b.tail.x()) + n + QStringLiteral("handcy='") + number(b.tail.y()) + n
               + QStringLiteral("szhandcx='") + number(b.sizeHandle.x()) + n + QStringLiteral("szhandcy='")
               + number(b.sizeHandle.y()) + n + QStringLiteral("font='") + b.fontName + n + QStringLiteral("size='")
               + storedPointSize(b.pointSize, decimalPoint) + n + QStringLiteral("colour='")
               + storedColourText(b.colour & 0xFFFFFFu) + QStringLiteral("' />") + lineEnd + lineEnd;
    }
    out += QStringLiteral("</layout>") + lineEnd + lineEnd;
    return encodeCp1252OrUtf8Bom(out);
}

// Needs no page scale, so a caller can get the page's size here, work out the scale from it and
// then call readComicLayout. The first layout line decides; lines after it are not looked at.
QSize comicLayoutPageMm(const QByteArray& file)
{
    for (const QString& line : lineXmlLines(file)) {
        if (getXmlTag(line) != QStringLiteral("layout"))
            continue;
        int width = 0, height = 0;
        try {
            width = getXmlAttrInt(line, u"width");
            height = getXmlAttrInt(line, u"height");
        } catch (const LineXmlError&) {
            throw LayoutFileError("the comic strip's page size cannot be read");
        }
        if (!isPageSide(width) || !isPageSide(height))
            throw LayoutFileError(QStringLiteral("the comic strip's page is %1 x %2 millimetres; a page is %3 to %4 a side")
                                      .arg(width)
                                      .arg(height)
                                      .arg(kMinPageSideMm)
                                      .arg(kMaxPageSideMm)
                                      .toStdString());
        return QSize(width, height);
    }
    throw LayoutFileError("the file has no layout line");
}

ComicDocument readComicLayout(const QByteArray& file, double pageScale, QSize newBubbleSize)
{
    const float scale = static_cast<float>(pageScale);
    if (!std::isfinite(scale) || !(scale > 0))
        throw LayoutFileError("the comic strip's page has no scale");
    // The editor builds the page from this file as from a template: what
    // its loader refuses is refused here.
    const LayoutResult checked = checkLayoutFile(file);
    // Has to come before the passes below, which take numpicboxes as a size and a picbox line's
    // index as they come.
    if (!checked)
        throw LayoutFileError(checked.problem.toStdString());
    const QStringList lines = lineXmlLines(file);

    ComicDocument comic;
    // Kept as given; the writer narrows it to the same float, so panels go back to millimetres at
    // the scale that placed them.
    comic.pageScale = pageScale;
    bool laidOut = false;
    for (const QString& line : lines) {
        if (getXmlTag(line) != QStringLiteral("layout"))
            continue;
        comic.widthMm = getXmlAttrInt(line, u"width");
        comic.heightMm = getXmlAttrInt(line, u"height");
        comic.panels.resize(getXmlAttrInt(line, u"numpicboxes"));
    }
    const int panels = static_cast<int>(comic.panels.size());
    comic.pictures.resize(panels);
    const PanelPlacer placer(scale, comic.widthMm, comic.heightMm);
    for (const QString& line : lines)
        if (getXmlTag(line) == QStringLiteral("picbox"))
            comic.panels[itemIndexOf(line)] = placer.place(line);
    // Waits until the panel lines have been placed: a bubble line may stand above a panel line and
    // is still measured against all the panels.
    const QSize largest = largestBubble(comic.panels, newBubbleSize);
    for (const QString& line : lines) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            laidOut = true;
        } else if (tag == QStringLiteral("bubble")) {
            // The page is already known from the first pass; this flag follows the order of the
            // lines alone.
            if (!laidOut)
                throw LayoutFileError("a bubble comes before the comic strip's layout line");
            // Tested before the bubble is read: the 30th is added, the 31st refuses the file.
            if (comic.bubbles.size() == kMaxComicBubbles)
                throw LayoutFileError(QStringLiteral("the comic strip has more than %1 bubbles").arg(kMaxComicBubbles).toStdString());
            ComicBubble bubble = readBubble(line, panels, largest);
            bubble.slot = static_cast<int>(comic.bubbles.size()) + 1;
            comic.bubbles.push_back(bubble);
        }
    }
    return comic;
}

void loadComicPanels(PageContext& ctx, PageItems& page, const QByteArray& file)
{
    if (const LayoutResult checked = checkLayoutFile(file); !checked)
        throw LayoutError(checked.problem.toStdString());
    const QStringList lines = lineXmlLines(file);
    int panels = 0;
    for (const QString& line : lines)
        if (getXmlTag(line) == QStringLiteral("layout"))
            panels = getXmlAttrInt(line, u"numpicboxes");
    // Asking for the boxes from 0 upwards before any picbox line is used fixes the order in which
    // they are made, even where the line of panel 3 stands above that of panel 0.
    for (int i = 0; i < panels; ++i)
        if (!page.pictureBoxAt(i))
            throw LayoutError("the strip has more panels than a page may have");
    for (const QString& line : lines)
        if (getXmlTag(line) == QStringLiteral("picbox"))
            loadLayoutPictureBox(ctx, page, itemIndexOf(line), line);
}

}  // namespace quilla
