// The free-placement page editor.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class anyWhereForm : public EditorForm {
    Q_OBJECT
public:
    explicit anyWhereForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::anyWhereForm) {}
};

}  // namespace quilla
