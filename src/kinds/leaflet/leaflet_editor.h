// Booklets, cards and leaflets.
#pragma once

#include "editor/editor_window.h"
#include "kinds/leaflet/leaflet_state.h"

namespace quilla {

class LeafletEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its pictures, border tile, texts, rich texts and handles.
    explicit LeafletEditor(EditorContext& ctx)
        : EditorWindow(ctx, EditorType::Leaflet, parts(),
                       {UndoKind::Picture, UndoKind::BorderTile, UndoKind::Text, UndoKind::RichText, UndoKind::Handle})
    {
    }

    // The fold of the sheet in hand.
    LeafletState state;

    // The leaflet fits its box whatever the font window's answer.
    FontButtonRules fontButtonRules() const override
    {
        FontButtonRules rules;
        rules.fitsWhateverTheAnswer = true;
        return rules;
    }

private:
    // A border editor left of the screen's middle, whose frame makes the tile current.
    static EditorParts parts()
    {
        EditorParts parts;
        parts.borderEditor = true;
        parts.border.place = BorderEditorRules::Place::LeftOfMiddle;
        parts.border.pressMakesTileCurrent = true;
        return parts;
    }
};

}  // namespace quilla
