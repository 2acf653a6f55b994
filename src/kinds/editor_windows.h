// The editor windows by their type: one line per window, beside the kind
// table that names each kind's window.
#pragma once

#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/banner/banner_editor.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/postcard/postcard_editor.h"
#include "kinds/table/table_editor.h"

namespace quilla {

inline constexpr EditorType kAllEditorTypes[] = {
    EditorType::General, EditorType::Anywhere, EditorType::Banner,   EditorType::ComicStrip,
    EditorType::Circle,  EditorType::Leaflet,  EditorType::Postcard, EditorType::Table};

// Calls f with a null pointer of the window's type, so callers can name the type.
template <class F>
decltype(auto) withEditorType(EditorType which, F&& f)
{
    switch (which) {
    case EditorType::General: return f(static_cast<GeneralEditor*>(nullptr));
    case EditorType::Circle: return f(static_cast<CircleEditor*>(nullptr));
    case EditorType::Table: return f(static_cast<TableEditor*>(nullptr));
    case EditorType::Postcard: return f(static_cast<PostcardEditor*>(nullptr));
    case EditorType::Leaflet: return f(static_cast<LeafletEditor*>(nullptr));
    case EditorType::ComicStrip: return f(static_cast<ComicStripEditor*>(nullptr));
    case EditorType::Anywhere: return f(static_cast<AnywhereEditor*>(nullptr));
    case EditorType::Banner: return f(static_cast<BannerEditor*>(nullptr));
    }
    return f(static_cast<GeneralEditor*>(nullptr));
}

}  // namespace quilla
