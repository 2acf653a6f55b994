// The layout files of saved documents: the page layout check the open makes
// before anything changes, and the Anywhere, postcard, leaflet, table and
// circle readers. Whatever they accept must hold together.
#include "fuzz_support.h"

#include "files/page_layout_file.h"
#include "kinds/anywhere/anywhere_layout_file.h"
#include "kinds/circle/circle_layout_file.h"
#include "kinds/leaflet/leaflet_layout_file.h"
#include "kinds/postcard/postcard_layout_file.h"
#include "kinds/table/table_layout_file.h"
#include "page_items/layout_loader.h"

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
    return 0;
}
