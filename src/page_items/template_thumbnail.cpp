/*
 * Turns a layout template into a small square picture and keeps such pictures on disk beside the
 * templates. readTemplate reads the file line by line into a Template: page size, items in
 * stacking order and one border. drawTemplate then scales the page to fit the square and paints
 * the sheet, the border and the items over it. Problems found while reading travel as
 * TemplateError up to renderTemplateThumbnail, which turns them into an error text.
 * writeTemplateThumbnails runs this for a whole folder tree and writes a file only when its bytes
 * would change.
 */
#include "page_items/template_thumbnail.h"

#include "shell/draw_helpers.h"

#include "page_items/layout_loader.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "page_items/line_xml.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quilla {

namespace {

// ---- limits on untrusted input ---------------------------------------------

constexpr qint64 kMaxTemplateBytes = 1024 * 1024;
// readPicture applies this to the declared size before decoding and to the real size after it. At
// 4 bytes a pixel it holds one picture to 64 MiB.
constexpr int kMaxPictureSide = 4096;
// Inclusive: index 80 passes, 81 fails. Only "picbox" lines are checked against it.
constexpr int kMaxPictureBoxIndex = 80;
// The limit holds for each direction, so a ring costs at most 2 x 1000 + 2 x 1000 = 4000 fills.
constexpr int kMaxBorderTiles = 1000;
// Decimal border values beyond this many millimetres are ignored.
constexpr double kMaxBorderMm = 100000.0;

// ---- look ------------------------------------------------------------------

constexpr int kMargin = 3;
const QColor kBackground(192, 192, 192);
const QColor kSheetOutline(96, 96, 96);
const QColor kSheet(255, 255, 255);
const QColor kSky(190, 225, 250);
const QColor kSkyEdge(130, 175, 215);
const QColor kHill(100, 180, 80);
const QColor kSun(255, 210, 40);
const QColor kTextEdge(215, 215, 215);
const QColor kTextInk(150, 150, 150);
const QColor kRichEdge(200, 210, 235);
const QColor kRichInk(105, 125, 185);
const QColor kPrintLine(150, 150, 150);
const QColor kBandA(235, 110, 95);
const QColor kBandB(250, 200, 70);
// The alpha byte is FF because drawMask forces it to FF on each mask pixel before comparing.
constexpr QRgb kSeeThrough = 0xFF0101FFu;  // RGB(1, 1, 255)

// ---- what a template holds -------------------------------------------------

enum class ItemKind { Picture, Text, RichText, PrintLine, PrintBox, MaskOverlay, Art };

// One struct serves every kind, and kind decides which fields mean something: PrintLine and
// PrintBox use the two corner points, the others use x, y, w and h. Fields a kind does not use
// keep their defaults, and drawTemplate relies on that when it tests mask for null.
struct Item {
    ItemKind kind = ItemKind::Picture;
    int x = 0, y = 0, w = 0, h = 0;      // millimetres: boxes and the mask overlay
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // millimetres: print-only lines and boxes
    int align = 0;                        // text: 0 left, 1 right, 2 centred
    QImage mask;                          // a picture box's mask, or the overlay's picture
    QString art;                          // artwork: its SVG file
};

// The kind also sets the unit of the tile size: millimetres for Pattern, map pixels for Map.
enum class BorderKind { None, Pattern, Map };

struct Border {
    BorderKind kind = BorderKind::None;
    double edgeW = 0, edgeH = 0, tileW = 0, tileH = 0;  // pattern: mm; map: mm and map pixels
    QImage map;
};

// readTemplate returns one only after the layout line has been seen and the page size checked, so
// the drawing code can divide by both sides.
struct Template {
    int widthMm = 0, heightMm = 0;
    bool hasLayout = false;
    std::vector<Item> items;  // in file order, later ones on top
    Border border;            // the last border element wins
};

// Thrown while reading a template; the text says why it cannot be drawn.
struct TemplateError {
    QString reason;
};

// Inside the line loop of readTemplate the reason is caught once and gets the line number in
// front; thrown from anywhere else it reaches renderTemplateThumbnail as it is.
[[noreturn]] void fail(const QString& reason)
{
    throw TemplateError{reason};
}

int attrInt(const QString& line, const char* name)
{
    return getXmlAttrInt(line, QString::fromLatin1(name));
}

// An item's place and size in millimetres, from its line.
void placeItem(Item& item, const QString& line)
{
    item.x = attrInt(line, "x");
    item.y = attrInt(line, "y");
    item.w = attrInt(line, "width");
    item.h = attrInt(line, "height");
}

// A decimal border value, or 0 for one that is not a sensible length.
double attrLength(const QString& line, const char* name)
{
    const double v = getXmlAttrFloat(line, QString::fromLatin1(name));
    // NaN and infinity become 0 as well. The test is on the absolute value, so a negative length
    // such as -5 passes unchanged.
    return std::isfinite(v) && std::abs(v) <= kMaxBorderMm ? v : 0.0;
}

// The number after the first two characters of "name" ("pb3" -> 3).
int itemIndex(const QString& line)
{
    return nearestInt(leadingNumber(getXmlAttr(line, u"name").mid(2)));
}

// Loads a mask or border map. "what" names its role in the error text, and only the file name is
// shown, not the folder.
QImage readPicture(const QString& path, const QString& what)
{
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        fail(QStringLiteral("%1 %2 is missing").arg(what, name));
    QImageReader reader(path);
    // The size comes from the file's header, so an oversized picture is refused before its pixels
    // are decoded. Some formats cannot tell it in advance and give an invalid size; the check
    // after read() covers those.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide))
        fail(QStringLiteral("%1 %2 is larger than %3 pixels a side").arg(what, name).arg(kMaxPictureSide));
    QImage image = reader.read();
    if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        fail(QStringLiteral("%1 %2 cannot be read").arg(what, name));
    // drawMask and drawBorderMap read scan lines as 32-bit QRgb values, so whatever depth the file
    // has must be converted here.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The template path without its last four characters ("x.xml" -> "x").
QString stemOf(const QString& path)
{
    // A path shorter than four characters gives an empty stem. Without the max, a negative count
    // would make left() return the whole path.
    return path.left(std::max<qsizetype>(0, path.size() - 4));
}

// The program's artwork folder seen from a template: the "ui" folder beside
// the layouts folder that holds the template's own folder.
QString artFolderOf(const QString& templatePath)
{
    // For /p/layouts/cards/x.xml the folder is /p/layouts/cards, and two steps up plus "ui" gives
    // /p/ui.
    return cleanPath(QFileInfo(templatePath).absolutePath() + QStringLiteral("/../../ui"));
}

// Reads the template in one pass, adding an item for each line that draws something. The first bad
// line ends the reading, since fail throws out of the loop; conditions on the whole template are
// tested after it.
Template readTemplate(const QString& templatePath)
{
    const QString path = cleanPath(templatePath);
    const QFileInfo info(path);
    if (!info.isFile())
        fail(QStringLiteral("the template cannot be found"));
    // Tested before the file is read, so the limit also bounds the memory used. A file of exactly
    // the limit passes.
    if (info.size() > kMaxTemplateBytes)
        fail(QStringLiteral("the template is larger than %1 bytes").arg(kMaxTemplateBytes));
    const auto bytes = readWholeFile(path);
    if (!bytes)
        fail(QStringLiteral("the template cannot be read"));

    const QString stem = stemOf(path);
    Template t;
    // Index of the latest line that carries one, kept across lines because a "mask" line takes its
    // picture's number from the line before it. In x.xml, a mask after an item named "pb3" loads
    // x3.png; with no such item before it, x0.png.
    int lastIndex = 0;
    const QStringList lines = lineXmlLines(*bytes);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        try {
            const QString tag = getXmlTag(line);
            // "handle" draws nothing but still moves the index on, so dropping it from this list
            // would give a following mask another picture.
            if (tag == u"textbox" || tag == u"rtb" || tag == u"picbox" || tag == u"handle" || tag == u"line" ||
                tag == u"box")
                lastIndex = itemIndex(line);

            if (tag == u"layout") {
                t.hasLayout = true;
                t.widthMm = attrInt(line, "width");
                t.heightMm = attrInt(line, "height");
            } else if (tag == u"picbox" || tag == u"textbox" || tag == u"rtb") {
                Item item;
                placeItem(item, line);
                if (tag == u"picbox") {
                    item.kind = ItemKind::Picture;
                    // The index becomes part of the mask's file name, but it is checked even when
                    // the box has no mask.
                    if (lastIndex < 0 || lastIndex > kMaxPictureBoxIndex)
                        fail(QStringLiteral("picture box index %1 is outside 0 to %2")
                                 .arg(lastIndex)
                                 .arg(kMaxPictureBoxIndex));
                    if (getXmlAttr(line, u"hasMaskPic") == u"t")
                        item.mask = readPicture(stem + QString::number(lastIndex) + QStringLiteral(".png"),
                                                QStringLiteral("the mask picture"));
                } else {
                    item.kind = tag == u"textbox" ? ItemKind::Text : ItemKind::RichText;
                    item.align = attrInt(line, "align");
                    // The colour is only required to be there; its value is not kept, as the
                    // thumbnail draws rich text in a fixed ink.
                    if (item.kind == ItemKind::RichText && getXmlAttr(line, u"colour").isEmpty())
                        fail(QStringLiteral("a rich-text box has no colour"));
                }
                t.items.push_back(std::move(item));
            } else if (tag == u"line" || tag == u"box") {
                Item item;
                item.kind = tag == u"line" ? ItemKind::PrintLine : ItemKind::PrintBox;
                item.x1 = attrInt(line, "x1");
                item.y1 = attrInt(line, "y1");
                item.x2 = attrInt(line, "x2");
                item.y2 = attrInt(line, "y2");
                t.items.push_back(std::move(item));
            } else if (tag == u"mask") {
                Item item;
                item.kind = ItemKind::MaskOverlay;
                placeItem(item, line);
                // Unlike the mask of a picture box, this one is always loaded, so a missing file
                // fails the template.
                item.mask = readPicture(stem + QString::number(lastIndex) + QStringLiteral(".png"),
                                        QStringLiteral("the mask picture"));
                t.items.push_back(std::move(item));
            } else if (tag == u"art") {
                // A picture of the program's artwork over the page, for a
                // choice whose page is not made of boxes (a banner).
                Item item;
                item.kind = ItemKind::Art;
                placeItem(item, line);
                const QString name = getXmlAttr(line, u"name");
                // Only lower-case letters, digits and underscores pass, so a name with a slash or
                // a dot cannot lead out of the artwork folder. Being static, the pattern is built
                // once.
                static const QRegularExpression plainName(QStringLiteral("^[a-z0-9_]+$"));
                item.art = artFolderOf(path) + u'/' + name + QStringLiteral(".svg");
                if (!plainName.match(name).hasMatch() || !QFileInfo(item.art).isFile())
                    fail(QStringLiteral("the artwork \"%1\" is missing").arg(name));
                t.items.push_back(std::move(item));
            } else if (tag == u"borderpattern") {
                t.border = Border{BorderKind::Pattern, attrLength(line, "edgeW"), attrLength(line, "edgeH"),
                                  attrLength(line, "width"), attrLength(line, "height"), QImage()};
            } else if (tag == u"bordermap") {
                // The map's attributes are read as whole numbers, and the tile size stays in map
                // pixels until drawBorderMap scales it.
                const double edgeW = attrInt(line, "edgeW");
                const double edgeH = attrInt(line, "edgeH");
                const double tileW = attrInt(line, "wsf");
                const double tileH = attrInt(line, "hsf");
                // For x.xml this is xmap.bmp in the same folder, the file writeTemplateThumbnails
                // takes care not to overwrite.
                QImage map = readPicture(stem + QStringLiteral("map.bmp"), QStringLiteral("the border map"));
                t.border = Border{BorderKind::Map, edgeW, edgeH, tileW, tileH, std::move(map)};
            }
            // "pens", "handle", "multi", closing lines and anything else draw nothing.
        } catch (const LineXmlError& e) {
            // An exception thrown in this handler is not caught by the TemplateError handler below
            // it, so the line number is added only once.
            fail(QStringLiteral("line %1: %2").arg(n + 1).arg(QString::fromStdString(e.what())));
        } catch (const TemplateError& e) {
            fail(QStringLiteral("line %1: %2").arg(n + 1).arg(e.reason));
        }
    }
    if (!t.hasLayout)
        fail(QStringLiteral("the template has no layout line"));
    // placeSheet divides by both sides, so this has to come before any drawing. With several
    // layout lines the last one's size counts, and only that size is tested.
    if (t.widthMm < kMinPageSideMm || t.widthMm > kMaxPageSideMm || t.heightMm < kMinPageSideMm || t.heightMm > kMaxPageSideMm)
        fail(QStringLiteral("the page size %1 x %2 mm is out of range").arg(t.widthMm).arg(t.heightMm));
    return t;
}

// ---- drawing ---------------------------------------------------------------

// Millimetres of the page to pixels of the thumbnail.
struct Sheet {
    QRect rect;  // the white page, inside its outline
    // Pixels per millimetre. The two can differ slightly because each side of the page is rounded
    // to whole pixels on its own.
    double sx = 1, sy = 1;

    double px(double mm) const { return rect.left() + mm * sx; }
    double py(double mm) const { return rect.top() + mm * sy; }
    // The pixels covered by a millimetre rectangle: edges rounded, at least one pixel.
    QRect box(int x, int y, int w, int h) const
    {
        const int l = nearestInt(px(x)), t = nearestInt(py(y));
        const int r = nearestInt(px(double(x) + w)), b = nearestInt(py(double(y) + h));
        return QRect(l, t, std::max(1, r - l), std::max(1, b - t));
    }
};

// Centres the largest sheet that fits. For 210 x 297 mm the room is 72 - 6 - 2 = 64, the scale 64
// / 297 = 0.2155, and the sheet 45 x 64 pixels at (13, 4).
Sheet placeSheet(int widthMm, int heightMm)
{
    const int room = kThumbnailSize - 2 * kMargin - 2;  // less the outline
    const double scale = std::min(double(room) / widthMm, double(room) / heightMm);
    // The lower bound keeps a very long, narrow page at least one pixel wide.
    const int w = std::clamp(nearestInt(widthMm * scale), 1, room);
    const int h = std::clamp(nearestInt(heightMm * scale), 1, room);
    Sheet sheet;
    sheet.rect = QRect((kThumbnailSize - (w + 2)) / 2 + 1, (kThumbnailSize - (h + 2)) / 2 + 1, w, h);
    // Taken from the rounded sides, not from scale, so that the page's far edges in millimetres
    // land exactly on the edges of rect.
    sheet.sx = double(w) / widthMm;
    sheet.sy = double(h) / heightMm;
    return sheet;
}

// A sky with a hill and a sun: a picture goes here.
void drawPictureBox(QPainter& p, const QRect& r)
{
    p.fillRect(r, kSky);
    // Below 6 pixels a side the hill and sun would be a smudge, so the plain sky stands for the
    // picture.
    if (r.width() < 6 || r.height() < 6)
        return;
    p.save();
    // The hill's centre lies below the box and its left end outside it, so it must be clipped.
    // Intersecting keeps the page clip set by drawTemplate, which a plain setClipRect would
    // replace.
    p.setClipRect(r, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double w = r.width(), h = r.height();
    p.setBrush(kHill);
    p.drawEllipse(QPointF(r.left() + 0.3 * w, r.top() + 1.05 * h), 0.65 * w, 0.4 * h);
    p.setBrush(kSun);
    const double sun = std::max(1.5, 0.13 * std::min(w, h));
    p.drawEllipse(QPointF(r.left() + 0.72 * w, r.top() + 0.3 * h), sun, sun);
    p.restore();
    p.setPen(kSkyEdge);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk by one to stay inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Two or three short lines of "writing", placed by the box's alignment.
void drawTextBox(QPainter& p, const QRect& r, int align, const QColor& edge, const QColor& ink)
{
    if (r.width() >= 4 && r.height() >= 4) {
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    const QRect in = r.width() >= 6 && r.height() >= 5 ? r.adjusted(2, 2, -2, -2) : r;
    const int step = in.height() >= 14 ? 4 : 3;
    // Adding 2 counts a last line that has no gap below it. A 20 x 12 box leaves 16 x 8 inside:
    // step 3, (8 + 2) / 3 = 3 lines at rows 0, 3 and 6, of 14, 11 and 8 pixels.
    const int count = std::clamp((in.height() + 2) / step, 1, 3);
    static constexpr double kLengths[3] = {0.9, 0.7, 0.5};
    for (int k = 0; k < count; ++k) {
        const int len = std::max(1, nearestInt(in.width() * kLengths[k]));
        int left = in.left();
        // QRect::right() is the last pixel inside, hence the + 1. Codes other than 1 and 2 leave
        // the line at the left.
        if (align == 1)
            left = in.right() + 1 - len;
        else if (align == 2)
            left = in.left() + (in.width() - len) / 2;
        p.fillRect(QRect(left, in.top() + k * step, len, 1), ink);
    }
}

// The mask stretched over r (nearest pixel, so its colours stay exact): its
// see-through colour lets what is below show, every other pixel covers it.
// Only the part of r inside the page is worked out.
void drawMask(QPainter& p, const QRect& r, const QRect& page, const QImage& mask)
{
    const QRect visible = r & page;
    if (visible.isEmpty() || mask.isNull())
        return;
    QImage overlay(visible.size(), QImage::Format_ARGB32);
    for (int y = 0; y < visible.height(); ++y) {
        // The offset is measured from r, not from the visible part, so a box cut by the page edge
        // still samples the right mask rows. It stays below r.height(), which keeps my inside the
        // mask, and the 64-bit product cannot overflow for a far larger box. A mask 8 rows high
        // over 4 pixels samples rows 0, 2, 4 and 6.
        const qint64 my = qint64(visible.top() - r.top() + y) * mask.height() / r.height();
        const auto* src = reinterpret_cast<const QRgb*>(mask.constScanLine(int(my)));
        auto* row = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < visible.width(); ++x) {
            const qint64 mx = qint64(visible.left() - r.left() + x) * mask.width() / r.width();
            // The top byte of an RGB32 pixel carries no meaning, so it is set before the
            // comparison; it also makes the covering pixels opaque in the ARGB overlay.
            const QRgb c = src[mx] | 0xFF000000u;
            row[x] = c == kSeeThrough ? 0u : c;
        }
    }
    p.drawImage(visible.topLeft(), overlay);
}

// Neighbours along a row or a column differ by one in i + j, so they get different colours.
QColor bandColour(int i, int j)
{
    return (i + j) % 2 == 0 ? kBandA : kBandB;
}

// A ring of alternating tiles inside the page's margins, as the page border is stamped.
void drawBorderPattern(QPainter& p, const Sheet& s, const Border& b)
{
    const double edgeW = b.edgeW * s.sx, edgeH = b.edgeH * s.sy;
    // At least one pixel, which also keeps the divisions below from dividing by zero.
    const double tileW = std::max(1.0, b.tileW * s.sx), tileH = std::max(1.0, b.tileH * s.sy);
    // The nearest whole number of tiles is used and the tiles are not stretched: 45 pixels less
    // two edges of 2 leave 41, and 41 / 5 = 8.2 gives 8 tiles over 40 pixels.
    const double across = std::floor((s.rect.width() - 2 * edgeW) / tileW + 0.5);
    const double down = std::floor((s.rect.height() - 2 * edgeH) / tileH + 0.5);
    // Compared as doubles, because converting a value outside the range of int would be undefined.
    if (across < 1 || down < 1 || across > kMaxBorderTiles || down > kMaxBorderTiles)
        return;
    const int nx = int(across), ny = int(down);
    const double left = s.rect.left() + edgeW, top = s.rect.top() + edgeH;
    auto tile = [&](int i, int j) { p.fillRect(QRectF(left + i * tileW, top + j * tileH, tileW, tileH), bandColour(i, j)); };
    // Corner tiles are painted by both loops, in the same colour since it depends only on i and j.
    for (int i = 0; i < nx; ++i) {
        tile(i, 0);
        tile(i, ny - 1);
    }
    for (int j = 0; j < ny; ++j) {
        tile(0, j);
        tile(nx - 1, j);
    }
}

// A tile at every black pixel of the map, the map's height fitted between
// the top and bottom margins.
void drawBorderMap(QPainter& p, const Sheet& s, const Border& b)
{
    const QImage& map = b.map;
    const double edgeW = b.edgeW * s.sx, edgeH = b.edgeH * s.sy;
    // Thumbnail pixels per map pixel: 60 pixels between the margins and a map 30 rows high give 2.
    // The width is not fitted, so columns past the page are cut off by the page clip.
    const double mapScale = (s.rect.height() - 2 * edgeH) / map.height();
    // Margins that use up the whole height leave nothing to scale into.
    if (!(mapScale > 0))
        return;
    const double tileW = std::max(1.0, b.tileW * mapScale), tileH = std::max(1.0, b.tileH * mapScale);
    // Half a tile in whole map pixels, so a tile sits around its black pixel: a tile 5 wide starts
    // 2 to the left.
    const double offX = std::floor(b.tileW / 2), offY = std::floor(b.tileH / 2);
    for (int j = 0; j < map.height(); ++j) {
        const auto* row = reinterpret_cast<const QRgb*>(map.constScanLine(j));
        for (int i = 0; i < map.width(); ++i) {
            // Only pure black counts; the unused top byte is masked off first.
            if ((row[i] & 0xFFFFFFu) != 0)
                continue;
            const double x = s.rect.left() + (i - offX) * mapScale + edgeW;
            const double y = s.rect.top() + (j - offY) * mapScale + edgeH;
            p.fillRect(QRectF(x, y, tileW, tileH), bandColour(i, j));
        }
    }
}

// Paints from back to front: outline, sheet, border, then the items in file order, so items cover
// the border and later items cover earlier ones.
QImage drawTemplate(const Template& t)
{
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
    image.fill(kBackground);
    const Sheet s = placeSheet(t.widthMm, t.heightMm);

    QPainter p(&image);
    // Grown by one pixel on each side and painted before the clip is set, which would otherwise
    // cut it away.
    p.fillRect(s.rect.adjusted(-1, -1, 1, 1), kSheetOutline);
    p.fillRect(s.rect, kSheet);
    p.setClipRect(s.rect);

    if (t.border.kind == BorderKind::Pattern)
        drawBorderPattern(p, s, t.border);
    else if (t.border.kind == BorderKind::Map)
        drawBorderMap(p, s, t.border);

    for (const Item& item : t.items) {
        switch (item.kind) {
        case ItemKind::Picture:
        case ItemKind::Text:
        case ItemKind::RichText:
        case ItemKind::MaskOverlay: {
            // Checked here because Sheet::box widens an empty size to one pixel and would leave a
            // speck.
            if (item.w <= 0 || item.h <= 0)
                break;
            const QRect r = s.box(item.x, item.y, item.w, item.h);
            if (item.kind == ItemKind::Picture)
                drawPictureBox(p, r);
            else if (item.kind == ItemKind::Text)
                drawTextBox(p, r, item.align, kTextEdge, kTextInk);
            else if (item.kind == ItemKind::RichText)
                drawTextBox(p, r, item.align, kRichEdge, kRichInk);
            // Comes after the box's own drawing, so the mask covers it except where it is
            // see-through. An overlay has no drawing of its own and text items have a null mask.
            if (!item.mask.isNull())
                drawMask(p, r, s.rect, item.mask);
            break;
        }
        case ItemKind::Art: {
            if (item.w <= 0 || item.h <= 0)
                break;
            const QRect r = s.box(item.x, item.y, item.w, item.h);
            QSvgRenderer art(item.art);
            // The artwork is stretched to the rectangle; a file that does not load as SVG leaves
            // the page as it is.
            if (art.isValid())
                art.render(&p, QRectF(r));
            break;
        }
        case ItemKind::PrintLine:
            p.setPen(QPen(kPrintLine, 1));
            p.drawLine(QPointF(s.px(item.x1), s.py(item.y1)), QPointF(s.px(item.x2), s.py(item.y2)));
            break;
        case ItemKind::PrintBox: {
            // The corners may be given in either order, so the smaller coordinates become the top
            // left.
            const int x = std::min(item.x1, item.x2), y = std::min(item.y1, item.y2);
            const QRect r = s.box(x, y, std::abs(item.x2 - item.x1), std::abs(item.y2 - item.y1));
            p.setPen(kPrintLine);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        }
        }
    }
    // The painter must let go of the image before the image is handed to the caller.
    p.end();
    return image;
}


}  // namespace

// TemplateThumbnail::ok() goes by the empty error text, so each reason given to fail must hold
// some text.
TemplateThumbnail renderTemplateThumbnail(const QString& templatePath)
{
    try {
        return TemplateThumbnail{drawTemplate(readTemplate(templatePath)), QString()};
    } catch (const TemplateError& e) {
        return TemplateThumbnail{QImage(), e.reason};
    }
}

QString thumbnailPathFor(const QString& templatePath)
{
    const QFileInfo info(templatePath);
    return info.path() + u'/' + fileTitle(info.fileName()) + QStringLiteral(".bmp");
}

// Each template found ends in exactly one place: written, unchanged or failures. One failure does
// not stop the rest.
ThumbnailRun writeTemplateThumbnails(const QString& rootFolder)
{
    ThumbnailRun run;
    if (!QFileInfo(rootFolder).isDir()) {
        run.failures.append({rootFolder, QStringLiteral("the folder cannot be found")});
        return run;
    }
    // The whole list is gathered before anything is written, so new files cannot disturb the
    // search, and sorted because QDirIterator promises no order.
    QStringList templates;
    QDirIterator it(rootFolder, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        templates << it.next();
    templates.sort();

    for (const QString& path : std::as_const(templates)) {
        const QString target = thumbnailPathFor(path);
        const QFileInfo targetInfo(target);
        const QString title = targetInfo.completeBaseName();
        // For cardmap.xml the thumbnail would be cardmap.bmp, the name under which card.xml looks
        // for its border map. It is refused whenever card.xml exists, whether or not that template
        // uses a map.
        if (title.endsWith(QStringLiteral("map"), Qt::CaseInsensitive)) {
            const QString owner = targetInfo.path() + u'/' + title.left(title.size() - 3) + QStringLiteral(".xml");
            if (QFileInfo(owner).isFile()) {
                run.failures.append({path, QStringLiteral("its thumbnail %1 would replace the border map of %2")
                                               .arg(targetInfo.fileName(), QFileInfo(owner).fileName())});
                continue;
            }
        }
        const TemplateThumbnail thumb = renderTemplateThumbnail(path);
        if (!thumb.ok()) {
            run.failures.append({path, thumb.error});
            continue;
        }
        const QByteArray bytes = bitmapFileBytes(thumb.image);
        if (bytes.isEmpty()) {
            run.failures.append({path, QStringLiteral("the thumbnail cannot be encoded")});
            continue;
        }
        // Skipping the write leaves the existing file untouched when it already has these bytes.
        if (targetInfo.isFile() && readWholeFile(target) == bytes) {
            ++run.unchanged;
            continue;
        }
        QString error;
        if (!writeWholeFile(target, bytes, &error)) {
            run.failures.append({path, QStringLiteral("%1 cannot be written: %2").arg(targetInfo.fileName(), error)});
            continue;
        }
        ++run.written;
    }
    return run;
}

}  // namespace quilla
