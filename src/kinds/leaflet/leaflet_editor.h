// Booklets, cards and leaflets.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class LeafletEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its pictures, border tile, texts, rich texts and handles.
    explicit LeafletEditor(EditorContext& ctx)
        : EditorWindow(ctx, EditorType::Leaflet,
                       {UndoKind::Picture, UndoKind::BorderTile, UndoKind::Text, UndoKind::RichText, UndoKind::Handle})
    {
    }

    // The leaflet fits its box whatever the font window's answer.
    FontButtonRules fontButtonRules() const override
    {
        FontButtonRules rules;
        rules.fitsWhateverTheAnswer = true;
        return rules;
    }
};

}  // namespace quilla
