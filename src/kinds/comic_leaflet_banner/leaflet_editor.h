// Booklets, cards and leaflets.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class LeafletEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit LeafletEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Leaflet) {}
};

}  // namespace quilla
