// The table of rows and columns.
#pragma once

#include "shell/editor_form.h"

namespace quilla {

class tableForm : public EditorForm {
    Q_OBJECT
public:
    explicit tableForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::tableForm) {}
};

}  // namespace quilla
