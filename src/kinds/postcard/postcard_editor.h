// The two-sided postcard.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class PostcardEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its pictures and texts.
    explicit PostcardEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Postcard, {}, {UndoKind::Picture, UndoKind::Text}) {}

    // "All" gives the font to every line of the card.
    FontButtonRules fontButtonRules() const override
    {
        FontButtonRules rules;
        rules.offersAllBoxes = true;
        return rules;
    }
};

}  // namespace quilla
