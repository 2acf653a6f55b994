// The comic strip.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class ComicStripEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its panels' pictures.
    explicit ComicStripEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::ComicStrip, {}, {UndoKind::Picture}) {}

    // Its panels are framed as they load.
    bool framesItemsAsLoaded(ObjectKind kind) const override { return kind == ObjectKind::PictureBox; }

    // The strip edits its bubbles through its hidden scratch box, which keeps no undo steps.
    FontButtonRules fontButtonRules() const override
    {
        FontButtonRules rules;
        rules.target = FontButtonTarget::ScratchBox;
        rules.recordsUndo = false;
        return rules;
    }
};

}  // namespace quilla
