// The two-sided postcard.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class postCardForm : public EditorForm {
    Q_OBJECT
public:
    explicit postCardForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::postCardForm) {}
};

}  // namespace quilla
