// The table of rows and columns.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class TableEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit TableEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Table) {}
    // The table's cells come with an undo of their own: a walk of the store puts nothing back here.
};

}  // namespace quilla
