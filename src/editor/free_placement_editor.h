// The free-placement page editor.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class FreePlacementEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit FreePlacementEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::FreePlacement) {}
};

}  // namespace quilla
