// The round page of rotating segments.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class circleForm : public EditorForm {
    Q_OBJECT
public:
    explicit circleForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::circleForm) {}
};

}  // namespace quilla
