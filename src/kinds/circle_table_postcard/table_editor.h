// The table of rows and columns.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class tableForm : public EditorForm {
    Q_OBJECT
public:
    explicit tableForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::tableForm) {}
};

}  // namespace quilla
