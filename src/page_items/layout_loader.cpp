/*
 * Turns a template, a list of one-line XML elements, into the items of the page. loadLayout works
 * in two passes: it first checks the whole text and reads every picture the template names, then
 * clears the page, makes the declared number of items and fills them line by line. The layout line
 * sets the page scale by which the other lines turn millimetres into pixels, so it has to come
 * before them. A problem met on the way is thrown as an exception, and loadLayout and
 * checkLayoutFile turn it into a LayoutResult with its message.
 */
#include "page_items/layout_loader.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/line_xml.h"
#include "page_items/page_context.h"
#include "page_items/page_fit.h"
#include "page_items/page_items.h"
#include "page_items/rtf.h"

#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <map>
#include <optional>
#include <set>

namespace quilla {

namespace {

// Only the value "t" counts as yes; anything else, such as "true", is no.
bool isTrue(const QString& line, QStringView name) { return getXmlAttr(line, name) == QStringLiteral("t"); }

int px(qint16 mm, float scale) { return wholePart(static_cast<float>(mm) * scale); }

// A millimetre value of a template in page pixels, refused when it does not
// fit the 16 bits it is kept in.
qint16 scaledInt16(double value, const char* what)
{
    // A value of 20000 at scale 2 makes 40000, above the 32767 that 16 bits hold, and is refused
    // instead of wrapping to a negative number.
    const auto scaled = toInt16(value);
    if (!scaled)
        throw LayoutError(std::string("the value of ") + what + " is out of range");
    return *scaled;
}

// An item's place and size in page pixels, from its x, y, width and height
// in millimetres: never larger than the page, and never wholly off it.
QRect itemRect(const PageContext& ctx, const QString& line)
{
    const float scale = ctx.page.pageScale;
    // At least 1, so that the limits given to the clamps below stay in order even for a tiny
    // scale.
    const int pageW = std::max(1, px(ctx.page.layoutWidthMm, scale));
    const int pageH = std::max(1, px(ctx.page.layoutHeightMm, scale));
    // Size comes before place because the lowest x and y depend on it. On a page 400 pixels wide
    // at scale 2, a width of 250 mm makes 500 and is cut to 400; an x of -300 mm makes -600 and is
    // then held at -400.
    const int w = std::clamp(px(getXmlAttrInt(line, u"width"), scale), 0, pageW);
    const int h = std::clamp(px(getXmlAttrInt(line, u"height"), scale), 0, pageH);
    const int x = std::clamp(px(getXmlAttrInt(line, u"x"), scale), -w, pageW);
    const int y = std::clamp(px(getXmlAttrInt(line, u"y"), scale), -h, pageH);
    return QRect(x, y, w, h);
}

// A font name from a layout comes back in lower case: give it the spelling of
// a font the program knows when it names one.
QString fontNamed(const PageContext& ctx, const QString& lowerName)
{
    // The program's own list goes first, so its spelling wins over the default list. A name in
    // neither list is returned as it came.
    for (const QString& known : ctx.fonts.fontList)
        if (known.compare(lowerName, Qt::CaseInsensitive) == 0)
            return known;
    for (const QString& known : defaultFontList())
        if (known.compare(lowerName, Qt::CaseInsensitive) == 0)
            return known;
    return lowerName;
}

// Text sizes a template may ask for of a box of height (pixels), points on
// the screen.
double textPoints(double points, int boxHeightPx)
{
    // The upper limit is never below 4, so the two limits cannot cross. In a box 30 pixels high a
    // wish for 48 points gives 30, and a wish for 0 gives 1.
    return std::clamp(points, 1.0, largestBoxTextPoints(boxHeightPx));
}

void setPointSize(QWidget& w, double points)
{
    // The limit comes from the widget's present height, so the box must have its final size before
    // this is called.
    QFont f = w.font();
    f.setPointSizeF(textPoints(points, w.height()));
    w.setFont(f);
}


}  // namespace

// The height in pixels serves directly as the limit in points: 30 pixels allow 30 points, 2 pixels
// still allow 4.
double largestBoxTextPoints(int boxHeightPx) { return std::clamp(static_cast<double>(boxHeightPx), 4.0, 1000.0); }

// For "farm.txt" this is "farmmap.bmp".
QString borderMapPath(const QString& templatePath) { return templatePath.left(templatePath.size() - 4) + QStringLiteral("map.bmp"); }

QImage readPictureFile(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    // A missing file and a damaged one both end here as a null image; throwing means that callers
    // never have to handle one.
    if (image.isNull())
        throw LayoutError("cannot read the picture " + path.toStdString());
    return image;
}

int itemIndexOf(const QString& line)
{
    const QString name = getXmlAttr(line, u"name");
    // The first two characters of the name are skipped and the number after them is the index:
    // "tb12" gives 12. The min keeps the cut inside names shorter than two characters.
    const auto index = toInt16(leadingNumber(QStringView(name).mid(std::min<qsizetype>(2, name.size()))));
    if (!index)
        throw LayoutError("an item's name gives no usable index");
    return *index;
}

// Hides the items and empties their contents without deleting them; loadLayout then cuts the
// arrays to the new template with trimItems. The page's own values, such as repeat types and
// border mode, are not touched here.
void clearPageItems(PageItems& items)
{
    for (TextItem* box : items.textBoxes) {
        box->hide();
        box->setPlainText(QStringLiteral("Abc"));
    }
    for (RichTextItem* box : items.richTextBoxes) {
        box->hide();
        box->setPlainText(QStringLiteral("Abc"));
    }
    for (PictureBox* box : items.pictureBoxes) {
        box->hide();
        box->clearPicture();
    }
    for (auto* frames : {&items.textFrames, &items.richTextFrames, &items.pictureFrames})
        for (BorderFrame* frame : *frames)
            frame->hide();
    for (DragHandle* handle : items.handles)
        handle->hide();
    if (items.maskOverlay)
        items.maskOverlay->hide();
    // The array of masks may hold null entries, unlike the loops above, which use each pointer
    // directly.
    for (MaskOverlay* mask : items.pictureMasks)
        if (mask)
            mask->hide();
}

// Needs the page's width and height in millimetres to be set already. The scale it stores is the
// one each item loader reads, so items loaded before a call keep the pixels of the old scale.
void fitPageToScreen(PageContext& ctx, PageItems& items)
{
    const PageFit fit = quilla::fitPageToScreen(items.pageRoom(), ctx.program.screenWidthPx,
                                                ctx.program.screenHeightPx, ctx.page.layoutWidthMm,
                                                ctx.page.layoutHeightMm, items.leftPanelWidth(), items.titleBarHeight());
    ctx.page.pageScale = fit.pageScale;
    items.setPaperRect(fit.paper);
    items.setShadowRect(fit.shadow);
}

void loadLayoutTextBox(PageContext& ctx, PageItems& window, int i, const QString& line)
{
    TextItem* box = window.textBoxAt(i);
    if (!box)
        throw LayoutError("text box index out of order");
    const float scale = ctx.page.pageScale;
    const QString font = getXmlAttr(line, u"font");
    // Without a font attribute the box keeps the family it has.
    if (!font.isEmpty()) {
        QFont f = box->font();
        f.setFamily(fontNamed(ctx, font));
        box->setFont(f);
    }
    const QRect place = itemRect(ctx, line);
    // The size has to be set before the text size, which is limited by the box's height.
    box->resize(place.size());
    // The text grows with the page: size 12 at scale 2.5 asks for 30 points, and a box 24 pixels
    // high brings that down to 24.
    setPointSize(*box, getXmlAttrInt(line, u"size") * scale);
    // The font is fetched again so that the family and point size just set are kept when the
    // styles are added.
    QFont f = box->font();
    f.setBold(isTrue(line, u"bold"));
    f.setItalic(isTrue(line, u"italic"));
    f.setUnderline(isTrue(line, u"underline"));
    box->setFont(f);
    const QString colour = getXmlAttr(line, u"colour");
    if (!colour.isEmpty())
        box->setTextColour(colourFromBgrHex(colour));
    box->move(place.topLeft());
    box->show();
    // A text longer than the box takes is cut to it before the box lays it out.
    const QString text = textWithin(decodeFromStore(getXmlAttr(line, u"text")), box->characterLimit());
    // A box without text shows the same "Abc" that clearPageItems puts in.
    box->setPlainText(text.isEmpty() ? QStringLiteral("Abc") : text);
    box->setTextAlignment(getXmlAttrInt(line, u"align"));
    // Each item is raised as it is loaded, so a later line of the template lies above an earlier
    // one where they overlap.
    box->raise();
    if (window.framesItemsAsLoaded(ObjectKind::TextBox))
        frameTextBox(window, i);
}

// Fills the box through a text cursor, because here the colour, size and styles belong to the text
// itself and not to the widget's font. The steps follow a fixed order: geometry, formats, text,
// then the accepted copy.
void loadLayoutRichTextBox(PageContext& ctx, PageItems& window, int i, const QString& line)
{
    RichTextItem* box = window.richTextBoxAt(i);
    if (!box)
        throw LayoutError("rich-text box index out of order");
    const float scale = ctx.page.pageScale;
    box->setGeometry(itemRect(ctx, line));
    const QString colour = getXmlAttr(line, u"colour");
    // checkTemplate refuses this too; the test here covers a call made without that check.
    if (colour.isEmpty())
        throw LayoutError("a rich-text box needs its colour");

    QTextCharFormat format;
    format.setFontPointSize(textPoints(getXmlAttrInt(line, u"size") * scale, box->height()));
    format.setFontWeight(isTrue(line, u"bold") ? QFont::Bold : QFont::Normal);
    format.setFontItalic(isTrue(line, u"italic"));
    format.setFontUnderline(isTrue(line, u"underline"));
    format.setForeground(colourFromBgrHex(colour));
    QTextBlockFormat paragraph;
    const int align = getXmlAttrInt(line, u"align");
    paragraph.setAlignment(alignmentFromCode(align));

    const QString text = textWithin(decodeFromStore(getXmlAttr(line, u"text")), box->characterLimit());
    box->clear();
    QTextCursor cursor(box->document());
    // Both formats are set on the emptied document before the text goes in, so the inserted text
    // takes them, and line breaks in it start paragraphs with the same alignment.
    cursor.setBlockFormat(paragraph);
    cursor.setCharFormat(format);
    cursor.insertText(text.isEmpty() ? QStringLiteral("Abc") : text);
    // The cursor goes back to the start, as inserting left it behind the last character.
    cursor.setPosition(0);
    box->setTextCursor(cursor);
    // Text typed next takes the template's format as well.
    box->setCurrentCharFormat(format);
    box->acceptedRtf = writeRtf(*box->document());  // the text it was filled with is the first accepted one
    box->show();
    box->raise();
    if (window.framesItemsAsLoaded(ObjectKind::RichTextBox))
        frameRichTextBox(window, i);
}

void loadLayoutPictureBox(PageContext& ctx, PageItems& window, int i, const QString& line)
{
    // The page's arrays are indexed with i below, so the range is tested before the first of them
    // is written.
    if (i < 0 || i >= kMaxPictureBoxes)
        throw LayoutError("picture box index beyond 80");
    PictureBox* box = window.pictureBoxAt(i);
    if (!box)
        throw LayoutError("picture box index out of order");
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    box->setGeometry(itemRect(ctx, line));
    box->importTag.clear();
    page.repeatTypes[i] = getXmlAttrInt(line, u"reptType");
    // Type 1 reads the horizontal repeat values and type 2 the vertical ones. Values of the other
    // direction keep what they held before, so they mean something only together with the type.
    // Origins and sizes are scaled to pixels; the counts are plain numbers.
    if (page.repeatTypes[i] == 1) {
        page.repeatOriginsX[i] = scaledInt16(getXmlAttrInt(line, u"repOx") * scale, "repOx");
        page.horizontalRepeatCounts[i] = getXmlAttrInt(line, u"numHreps");
        page.repeatWidths[i] = scaledInt16(getXmlAttrInt(line, u"repWidth") * scale, "repWidth");
    } else if (page.repeatTypes[i] == 2) {
        page.repeatOriginsY[i] = scaledInt16(getXmlAttrInt(line, u"repOy") * scale, "repOy");
        page.verticalRepeatCounts[i] = getXmlAttrInt(line, u"numVreps");
        page.repeatHeights[i] = scaledInt16(getXmlAttrInt(line, u"repHeight") * scale, "repHeight");
    }
    page.symmetryTypes[i] = getXmlAttrInt(line, u"symmType");
    // The number of rotations is read for symmetry type 3 alone, and the target of the copy for
    // type 5 alone; for other types both keep their former values.
    if (page.symmetryTypes[i] == 3)
        page.rotationCounts[i] = getXmlAttrInt(line, u"numRots");
    if (page.symmetryTypes[i] == 5)
        page.copyTargets[i] = getXmlAttrInt(line, u"copyTo");
    // Only noted here: loadLayout reads this flag after the call and then lays the mask.
    page.hasMaskPicture[i] = isTrue(line, u"hasMaskPic");
    box->show();
    box->raise();
    if (window.framesItemsAsLoaded(ObjectKind::PictureBox))
        framePictureBox(window, i);
}

void loadLayoutPrintLine(PageContext& ctx, PageItems& window, int i, const QString& line)
{
    // An index equal to the present size adds one line at the end; a larger one would leave a gap
    // and is refused. Under loadLayout the array already has its full size, so the lines may come
    // in any order.
    if (i < 0 || i > window.printLines.size() || i >= PageItems::kMaxPrintShapes)
        throw LayoutError("line index out of order");
    if (i == window.printLines.size())
        window.printLines.push_back({});
    const float scale = ctx.page.pageScale;
    PrintLine& l = window.printLines[i];
    l.line = QLineF(getXmlAttrInt(line, u"x1") * scale, getXmlAttrInt(line, u"y1") * scale,
                    getXmlAttrInt(line, u"x2") * scale, getXmlAttrInt(line, u"y2") * scale);
    // The thickness is not scaled with the page and is at least 1, while the tag below keeps the
    // attribute's text as read.
    l.thickness = std::max<int>(1, getXmlAttrInt(line, u"thick"));
    l.thicknessTag = getXmlAttr(line, u"thick");
}

void loadLayoutPrintBox(PageContext& ctx, PageItems& window, int i, const QString& line)
{
    if (i < 0 || i > window.printBoxes.size() || i >= PageItems::kMaxPrintShapes)
        throw LayoutError("box index out of order");
    if (i == window.printBoxes.size())
        window.printBoxes.push_back({});
    const float scale = ctx.page.pageScale;
    const double left = getXmlAttrInt(line, u"x1") * scale, top = getXmlAttrInt(line, u"y1") * scale;
    // The template gives two corners and QRectF wants a width and height: x1 of 10 and x2 of 60 at
    // scale 2 give a left edge of 20 and a width of 100.
    window.printBoxes[i] = QRectF(left, top, getXmlAttrInt(line, u"x2") * scale - left, getXmlAttrInt(line, u"y2") * scale - top);
}

// Lays the page's single overlay, which has its own place and size from the line, unlike the
// overlays that belong to picture boxes. The index only chooses the picture file; loadLayout
// passes that of the last named item before the mask line.
void loadLayoutMask(PageContext& ctx, PageItems& window, int index, const QString& line, const QString& path)
{
    const float scale = ctx.page.pageScale;
    const QRectF area(getXmlAttrInt(line, u"x") * scale, getXmlAttrInt(line, u"y") * scale,
                      getXmlAttrInt(line, u"width") * scale, getXmlAttrInt(line, u"height") * scale);
    // No larger than the page (the overlay's picture is as large as it).
    const int pageW = std::max(1, px(ctx.page.layoutWidthMm, scale)), pageH = std::max(1, px(ctx.page.layoutHeightMm, scale));
    // Held to at least one pixel, then used as the limit for the place, as in itemRect but rounded
    // to the nearest pixel.
    const int w = std::clamp(nearestInt(area.width()), 1, pageW), h = std::clamp(nearestInt(area.height()), 1, pageH);
    const QRect placed(std::clamp(nearestInt(area.left()), -w, pageW), std::clamp(nearestInt(area.top()), -h, pageH), w, h);
    // Read before the overlay is fetched, so a picture that fails to load leaves the overlay as it
    // was.
    const QImage picture = readPictureFile(maskPicturePath(path, index));
    MaskOverlay& mask = window.ensureMaskOverlay();
    mask.setGeometry(placed);
    mask.setPicture(picture.scaled(placed.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    mask.show();
    mask.raise();
}

// In this border mode the tile width and height are page pixels and may come from fractions of a
// millimetre: an edgeW of 2.5 at scale 4 is 10 pixels.
void loadBorderPattern(PageContext& ctx, const QString& line)
{
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    page.borderMode = 1;
    page.borderEdgeWidth = scaledInt16(getXmlAttrFloat(line, u"edgeW") * scale, "edgeW");
    page.borderEdgeHeight = scaledInt16(getXmlAttrFloat(line, u"edgeH") * scale, "edgeH");
    page.borderTileWidth = scaledInt16(getXmlAttrFloat(line, u"width") * scale, "width");
    page.borderTileHeight = scaledInt16(getXmlAttrFloat(line, u"height") * scale, "height");
}

void loadBorderMap(PageContext& ctx, PageItems& window, const QString& line, const QString& path)
{
    PageItemModel& page = ctx.page;
    const float scale = page.pageScale;
    page.borderMode = 2;
    page.borderEdgeWidth = scaledInt16(getXmlAttrInt(line, u"edgeW") * scale, "edgeW");
    page.borderEdgeHeight = scaledInt16(getXmlAttrInt(line, u"edgeH") * scale, "edgeH");
    // In mode 2 these two fields hold the wsf and hsf numbers unscaled, not pixels as in mode 1,
    // so code that reads them must look at the border mode first.
    page.borderTileWidth = getXmlAttrInt(line, u"wsf");
    page.borderTileHeight = getXmlAttrInt(line, u"hsf");
    window.borderShapeMap = readPictureFile(borderMapPath(path));
}

namespace {

// The counts a template's "layout" line declares, in the order of the arrays.
struct DeclaredCounts {
    int pictureBoxes = 0, textBoxes = 0, richTextBoxes = 0, handles = 0, lines = 0, boxes = 0;
};

// Reads the whole template before anything changes: the declared counts must
// lie in range and match the items the template defines, every index from 0
// to its count less one exactly once.
DeclaredCounts checkTemplate(const QStringList& lines)
{
    // Stays empty until a layout line is met, which lets the code tell a second such line and a
    // missing one apart from a page that declares no items.
    std::optional<DeclaredCounts> declared;
    std::map<QString, std::set<int>> defined;
    for (const QString& line : lines) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            if (declared)
                throw LayoutError("the template has two layout lines");
            // Refuses a negative count and one above its limit, so that loadLayout can size its
            // arrays from these numbers.
            const auto count = [&line](QStringView name, int limit, const char* what) {
                const int n = getXmlAttrInt(line, name);
                if (n < 0 || n > limit)
                    throw LayoutError(std::string("the number of ") + what + " is out of range");
                return n;
            };
            DeclaredCounts c;
            c.pictureBoxes = count(u"NumPicBoxes", kMaxPictureBoxes, "picture boxes");
            c.textBoxes = count(u"NumTextBoxes", PageItems::kMaxTextItems, "text boxes");
            c.richTextBoxes = count(u"numRTBs", PageItems::kMaxTextItems, "rich-text boxes");
            c.handles = count(u"numHandles", kMaxHandles, "handles");
            c.lines = count(u"numLines", PageItems::kMaxPrintShapes, "lines");
            c.boxes = count(u"numBoxes", PageItems::kMaxPrintShapes, "boxes");
            const int width = getXmlAttrInt(line, u"width"), height = getXmlAttrInt(line, u"height");
            if (width < kMinPageSideMm || width > kMaxPageSideMm || height < kMinPageSideMm || height > kMaxPageSideMm)
                throw LayoutError("the page size is out of range");
            declared = c;
        } else if (tag == QStringLiteral("textbox") || tag == QStringLiteral("rtb") || tag == QStringLiteral("picbox")
                   || tag == QStringLiteral("handle") || tag == QStringLiteral("line") || tag == QStringLiteral("box")) {
            // Indexes are kept apart by tag, so a text box 0 and a picture box 0 may both exist;
            // insert reports false when the index was already there for the same tag.
            if (!defined[tag].insert(itemIndexOf(line)).second)
                throw LayoutError("an item is defined twice");
            if (tag == QStringLiteral("rtb") && getXmlAttr(line, u"colour").isEmpty())
                throw LayoutError("a rich-text box needs its colour");
        }
    }
    if (!declared)
        throw LayoutError("the template has no layout line");
    const auto matches = [&defined](const char* tag, int count) {
        // A tag the template never used gets an empty set here, which matches a count of 0.
        const std::set<int>& indexes = defined[QString::fromLatin1(tag)];
        // A set of distinct numbers from 0 to count - 1 of size count is exactly them.
        return static_cast<int>(indexes.size()) == count && (count == 0 || (*indexes.begin() == 0 && *indexes.rbegin() == count - 1));
    };
    if (!matches("picbox", declared->pictureBoxes) || !matches("textbox", declared->textBoxes)
        || !matches("rtb", declared->richTextBoxes) || !matches("handle", declared->handles)
        || !matches("line", declared->lines) || !matches("box", declared->boxes))
        throw LayoutError("the page's counts do not match the items it defines");
    return *declared;
}

// Reads every picture the template at path names (the masks of its picture
// boxes and of its "mask" lines, its border map) and lets each go again: a
// picture missing or unreadable refuses the template before the page changes.
void checkNamedPictures(const QStringList& lines, const QString& path)
{
    static const QStringList named = {"textbox", "rtb", "picbox", "handle", "line", "box"};
    std::set<QString> checked;
    // Follows the same rule as loadLayout, down to the start at 0, so that the files tried here
    // are the ones opened later. A change to one of the two loops has to be made in the other.
    int remembered = 0;
    for (const QString& line : lines) {
        const QString tag = getXmlTag(line);
        if (named.contains(tag))
            remembered = itemIndexOf(line);
        QString file;
        if ((tag == QStringLiteral("picbox") && isTrue(line, u"hasMaskPic")) || tag == QStringLiteral("mask"))
            file = maskPicturePath(path, remembered);
        else if (tag == QStringLiteral("bordermap"))
            file = borderMapPath(path);
        // The set lets a file named by several lines, such as a picbox and its mask line, be read
        // once only.
        if (!file.isEmpty() && checked.insert(file).second)
            readPictureFile(file);
    }
}

}  // namespace

// Checks the text alone and touches no page: whether the pictures named by the template can be
// read is found out only by loadLayout.
LayoutResult checkLayoutFile(const QByteArray& bytes)
{
    try {
        checkTemplate(lineXmlLines(bytes));
        return {};
    } catch (const std::exception& e) {
        return LayoutResult{false, QString::fromLocal8Bit(e.what())};
    }
}

LayoutResult loadLayout(PageContext& ctx, PageItems& items, const QString& path)
{
    PageItemModel& page = ctx.page;
    // Tells a caller whether a failed load left the old page whole (false) or stopped after it had
    // been cleared (true).
    bool pageChanged = false;
    try {
        const auto bytes = readWholeFile(path);
        if (!bytes)
            throw LayoutError("cannot open the template");
        const QStringList lines = lineXmlLines(*bytes);
        const DeclaredCounts counts = checkTemplate(lines);
        // The last step that can refuse the template with the old page still in place.
        checkNamedPictures(lines, path);

        pageChanged = true;
        clearPageItems(items);
        page.borderMode = 0;
        // Kept for later use: pictureWithMask builds the names of the mask pictures from this
        // path.
        ctx.program.layoutPath = cleanPath(path);
        // The arrays hold exactly the template's items from here on; the
        // elements are made in index order, whatever order the lines take.
        items.trimItems(counts.pictureBoxes, counts.textBoxes, counts.richTextBoxes, counts.handles, counts.lines,
                        counts.boxes);
        // Called for its effect: asking for the indexes in rising order makes the items that are
        // not there yet, so a line for item 5 may come before the line for item 2.
        for (int i = 0; i < counts.pictureBoxes; ++i)
            items.pictureBoxAt(i);
        for (int i = 0; i < counts.textBoxes; ++i)
            items.textBoxAt(i);
        for (int i = 0; i < counts.richTextBoxes; ++i)
            items.richTextBoxAt(i);
        for (int i = 0; i < counts.handles; ++i)
            items.handleAt(i);
        items.printLines.resize(counts.lines);
        items.printBoxes.resize(counts.boxes);

        int remembered = 0;
        std::set<int> handlesLoaded;
        for (const QString& line : lines) {
            const QString tag = getXmlTag(line);
            static const QStringList named = {"textbox", "rtb", "picbox", "handle", "line", "box"};
            // A mask line is not in the list and so keeps the index of the item before it: after a
            // picbox of index 4 it uses the picture ending in "4.png".
            if (named.contains(tag))
                remembered = itemIndexOf(line);
            if (tag == QStringLiteral("layout")) {
                page.layoutWidthMm = getXmlAttrInt(line, u"width");
                page.layoutHeightMm = getXmlAttrInt(line, u"height");
                // From here on the new scale holds for the lines that follow.
                fitPageToScreen(ctx, items);
            } else if (tag == QStringLiteral("textbox")) {
                loadLayoutTextBox(ctx, items, remembered, line);
            } else if (tag == QStringLiteral("rtb")) {
                loadLayoutRichTextBox(ctx, items, remembered, line);
            } else if (tag == QStringLiteral("picbox")) {
                loadLayoutPictureBox(ctx, items, remembered, line);
                // The mask comes after the box because it copies the box's geometry and has to be
                // raised above it and its frame.
                if (page.hasMaskPicture[remembered])
                    loadPictureBoxMask(ctx, items, remembered, path);
            } else if (tag == QStringLiteral("mask")) {
                loadLayoutMask(ctx, items, remembered, line, path);
            } else if (tag == QStringLiteral("bordermap")) {
                loadBorderMap(ctx, items, line, path);
            } else if (tag == QStringLiteral("borderpattern")) {
                loadBorderPattern(ctx, line);
            } else if (tag == QStringLiteral("handle")) {
                loadHandle(ctx, items, remembered, line);
                handlesLoaded.insert(remembered);
            } else if (tag == QStringLiteral("line")) {
                loadLayoutPrintLine(ctx, items, remembered, line);
            } else if (tag == QStringLiteral("box")) {
                loadLayoutPrintBox(ctx, items, remembered, line);
            } else if (tag == QStringLiteral("multi")) {
                // At least two copies a side: a reps of 1 is stored as 2.
                page.sheetCopiesPerSide = static_cast<qint16>(maxInt(getXmlAttrInt(line, u"reps"), 2));
            }
        }
        // Tested after the last line, when all items of the page are filled. A failure here is
        // reported with the page already changed.
        for (int h : handlesLoaded)
            if (!handleBoxesExist(ctx, items, h))
                throw LayoutError("a handle names a box the page does not have");
        items.paper->unsetCursor();
        return {};
    } catch (const std::exception& e) {
        // The paper's cursor is reset on failure as well as on success, so a cursor set on it for
        // the time of the load does not stay.
        items.paper->unsetCursor();
        return LayoutResult{false, QString::fromLocal8Bit(e.what()), pageChanged};
    }
}

}  // namespace quilla
