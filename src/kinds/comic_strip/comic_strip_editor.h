// The comic strip.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class ComicStripEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit ComicStripEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::ComicStrip) {}
    // Its panels' pictures.
    bool putsBack(UndoKind kind) const override
    {
        return kind == UndoKind::Picture;
    }
};

}  // namespace quilla
