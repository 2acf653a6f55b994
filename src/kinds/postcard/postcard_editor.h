// The two-sided postcard.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class PostcardEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit PostcardEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Postcard) {}
    // Its pictures and texts.
    bool putsBack(UndoKind kind) const override
    {
        return kind == UndoKind::Picture || kind == UndoKind::Text;
    }
};

}  // namespace quilla
