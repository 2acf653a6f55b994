// The layout files of saved documents: the page layout check the open makes
// before anything changes, and the Anywhere, postcard, leaflet, table,
// circle, comic-strip and banner readers. Whatever they accept must hold together.
#include "fuzz_support.h"

#include "files/page_layout_file.h"
#include "kinds/anywhere/anywhere_layout_file.h"
#include "kinds/banner/banner_layout_file.h"
#include "kinds/circle/circle_layout_file.h"
#include "kinds/comic_strip/comic_geometry.h"
#include "kinds/comic_strip/comic_layout_file.h"
#include "kinds/leaflet/leaflet_layout_file.h"
#include "kinds/postcard/postcard_layout_file.h"
#include "kinds/table/table_layout_file.h"
#include "page_items/layout_loader.h"
#include "page_items/page_item_model.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace quilla;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkLayoutFile(bytes);
    try {
        const StoredAnywherePage page = readAnywhereLayout(bytes);
        if (page.texts.size() > kMaxStoredFreeTexts)
            std::abort();
    } catch (const std::exception&) {
    }
    try {
        for (const PostcardTextStyle& style : readPostcardLayout(bytes))
            if (style.index < 0 || style.colour > 0xFFFFFFu)
                std::abort();
    } catch (const std::exception&) {
    }
    try {
        const LeafletLayout leaflet = readLeafletLayout(bytes);
        if (leaflet.style.isEmpty())
            std::abort();
        for (const LeafletLayout::Item& item : leaflet.items)
            if (item.index < 0)
                std::abort();
    } catch (const std::exception&) {
    }
    try {
        // A table read is 2 to 12 each way, with a cell for every place in
        // its grid and styles the table can show.
        const TableDocument table = readTableLayout(bytes);
        if (table.rows < kMinTableSide || table.rows > kMaxTableSide || table.columns < kMinTableSide
            || table.columns > kMaxTableSide || table.cells.size() != table.rows * table.columns)
            std::abort();
        for (const TableDocument::Cell& cell : table.cells)
            if (!cell.picture.isNull() || cell.style.colour > 0xFFFFFFu || cell.style.pointSize < 1
                || cell.style.pointSize > kMaxTablePointSize)
                std::abort();
        if (table.titleStyle.colour > 0xFFFFFFu || table.titleStyle.pointSize < 1
            || table.titleStyle.pointSize > kMaxTablePointSize)
            std::abort();
        // What was read writes again and reads back as it was (a line
        // break stored as CR LF comes back as LF).
        const auto breaks = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        const TableDocument back = readTableLayout(writeTableLayout(table, u'.'));
        if (back.rows != table.rows || back.columns != table.columns || breaks(back.title) != breaks(table.title))
            std::abort();
    } catch (const std::exception&) {
    }
    // A circle read is 2 to 12 segments, a part for each, with styles the
    // circle can show. The default style's size is a whole number of
    // millimetres at the scale, so every size below the largest writes and
    // reads back as it was.
    constexpr double scale = 3.0;
    const CircleTextStyle plain{QStringLiteral("arial"), 21, 0};
    std::optional<CircleDocument> circle;
    try {
        circle = readCircleLayout(bytes, scale, plain);
    } catch (const std::exception&) {
    }
    if (circle) {
        if (circle->segments < kMinSegments || circle->segments > kMaxSegments
            || circle->parts.size() != circle->segments)
            std::abort();
        bool oddName = false;
        for (const CircleDocument::Segment& part : circle->parts) {
            if (!part.picture.isNull() || !part.text.isEmpty() || part.style.colour > 0xFFFFFFu
                || !(part.style.pointSize >= 1) || part.style.pointSize > kMaxCirclePointSize)
                std::abort();
            // A name ending so that it reads as the colour attribute's start
            // is written as it is, and its line is refused when read again.
            oddName = oddName || part.style.fontName.contains(QStringLiteral("colour="));
        }
        // What was read writes again on a page of the same scale and reads
        // back as it was.
        circle->paper = QSize(891, 630);
        try {
            const CircleDocument back = readCircleLayout(writeCircleLayout(*circle), scale, plain);
            if (back.segments != circle->segments)
                std::abort();
            for (int i = 0; i < circle->segments; ++i) {
                const CircleTextStyle& was = circle->parts[i].style;
                const CircleTextStyle& is = back.parts[i].style;
                if (is.fontName != was.fontName || is.colour != was.colour
                    || (was.pointSize < kMaxCirclePointSize && is.pointSize != was.pointSize))
                    std::abort();
            }
        } catch (const std::exception&) {
            if (!oddName)
                std::abort();
        }
    }
    // A comic strip read has a page a template may have, a null picture for
    // each of its panels, and bubbles in its panels, of its three types,
    // sized as a bubble may be, numbered in file order. At 3 pixels per
    // millimetre every panel falls on whole millimetres, so what was read
    // writes again and reads back as it was, unless a text or font name ends
    // so that it reads as the start of a later attribute (" size=").
    const QSize newBubble(400, 300);
    std::optional<ComicDocument> comic;
    try {
        comic = readComicLayout(bytes, scale, newBubble);
    } catch (const std::exception&) {
    }
    if (comic) {
        if (comic->widthMm < kMinPageSideMm || comic->widthMm > kMaxPageSideMm || comic->heightMm < kMinPageSideMm
            || comic->heightMm > kMaxPageSideMm || comic->panels.size() > kMaxPictureBoxes
            || comic->pictures.size() != comic->panels.size() || comic->bubbles.size() > kMaxComicBubbles)
            std::abort();
        for (const QImage& picture : comic->pictures)
            if (!picture.isNull())
                std::abort();
        bool oddText = false;
        // No larger than the editor makes on these panels.
        const QSize largest = largestBubble(comic->panels, newBubble);
        for (int i = 0; i < comic->bubbles.size(); ++i) {
            const ComicBubble& b = comic->bubbles[i];
            oddText = oddText || b.text.endsWith(u'=') || b.fontName.endsWith(u'=');
            const auto sideOk = [](int side, int most) { return side >= kMinBubbleSide && side <= most; };
            if (b.slot != i + 1 || b.panel < 0 || b.panel >= comic->panels.size() || static_cast<int>(b.type) < 0
                || static_cast<int>(b.type) > 2 || !sideOk(b.size.width(), largest.width())
                || !sideOk(b.size.height(), largest.height()) || b.pointSize < kMinBubblePointSize
                || b.pointSize > kMaxBubblePointSize || b.colour > 0xFFFFFFu || b.text.contains(u'\r'))
                std::abort();
        }
        try {
            const ComicDocument back = readComicLayout(writeComicLayout(*comic, u'.'), scale, newBubble);
            if (back.widthMm != comic->widthMm || back.heightMm != comic->heightMm || back.panels != comic->panels
                || back.bubbles.size() != comic->bubbles.size())
                std::abort();
            for (int i = 0; i < back.bubbles.size(); ++i) {
                const ComicBubble& was = comic->bubbles[i];
                const ComicBubble& is = back.bubbles[i];
                if (!oddText
                    && (is.type != was.type || is.panel != was.panel || is.centre != was.centre || is.tail != was.tail
                        || is.sizeHandle != was.sizeHandle || is.size != was.size || is.text != was.text
                        || is.fontName != was.fontName || is.pointSize != was.pointSize || is.colour != was.colour))
                    std::abort();
            }
        } catch (const std::exception&) {
            if (!oddText)
                std::abort();
        }
    }
    // A banner read is bordered or lettering, its letters 1 to 4 thick, its
    // text within 50 characters and its tile left to the package; what was
    // read writes again and reads back as it was.
    std::optional<BannerDocument> banner;
    try {
        banner = readBannerLayout(bytes);
    } catch (const std::exception&) {
    }
    if (banner) {
        if ((banner->mode != BannerDocument::kBordered && banner->mode != BannerDocument::kLettering)
            || banner->thickness < BannerDocument::kThinnest || banner->thickness > BannerDocument::kThickest
            || banner->text.size() > BannerDocument::kMaxTextLength || banner->text.contains(u'\r')
            || !banner->tile.isNull() || banner->fontName != banner->fontName.toLower())
            std::abort();
        const BannerDocument back = readBannerLayout(writeBannerLayout(*banner));
        if (back.mode != banner->mode || back.thickness != banner->thickness || back.fontName != banner->fontName
            || back.text != banner->text || back.letterColour != banner->letterColour
            || back.fillColour != banner->fillColour || back.outlineColour != banner->outlineColour)
            std::abort();
    }
    return 0;
}
