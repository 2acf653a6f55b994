// The table of rows and columns.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class TableEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit TableEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Table, parts()) {}
    // The table's cells come with an undo of their own: a walk of the store puts nothing back here.

private:
    // The table's own controls stand along the right edge, so its cord hangs further in.
    static EditorParts parts()
    {
        EditorParts parts;
        parts.pullStringInset = 63;
        return parts;
    }
};

}  // namespace quilla
