// The layout files of saved documents: the page layout check the open makes
// before anything changes, and the Anywhere, postcard, leaflet and table
// readers. Whatever they accept must hold together.
#include "fuzz_support.h"

#include "files/page_layout_file.h"
#include "kinds/anywhere/anywhere_layout_file.h"
#include "kinds/leaflet/leaflet_layout_file.h"
#include "kinds/postcard/postcard_layout_file.h"
#include "kinds/table/table_layout_file.h"
#include "page_items/layout_loader.h"

#include <cstdint>
#include <cstdlib>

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
    return 0;
}
