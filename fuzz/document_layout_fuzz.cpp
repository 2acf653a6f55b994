// The layout files of saved documents: the page layout check the open makes
// before anything changes, and the Anywhere, postcard and leaflet
// readers. Whatever they accept must hold together.
#include "fuzz_support.h"

#include "files/page_layout_file.h"
#include "kinds/anywhere/anywhere_layout_file.h"
#include "kinds/leaflet/leaflet_layout_file.h"
#include "kinds/postcard/postcard_layout_file.h"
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
    return 0;
}
