// Booklets, cards and leaflets.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class LeafletEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit LeafletEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Leaflet) {}
    // Its pictures, border tile, texts, rich texts and handles.
    bool putsBack(UndoKind kind) const override
    {
        return kind == UndoKind::Picture || kind == UndoKind::BorderTile || kind == UndoKind::Text
               || kind == UndoKind::RichText || kind == UndoKind::Handle;
    }
};

}  // namespace quilla
