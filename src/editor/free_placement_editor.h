// The free-placement page editor.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class FreePlacementEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit FreePlacementEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::FreePlacement) {}

    // The page's first undo step: its picture as it was set up. The step
    // comes with the page's painting surface; the set-up calls it already.
    void recordFirstUndoStep() {}
};

}  // namespace quilla
