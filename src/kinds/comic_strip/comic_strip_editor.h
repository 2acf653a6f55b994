// The comic strip.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class ComicStripEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its panels' pictures.
    explicit ComicStripEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::ComicStrip, {UndoKind::Picture}) {}
};

}  // namespace quilla
