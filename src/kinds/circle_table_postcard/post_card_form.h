// The two-sided postcard.
#pragma once

#include "shell/editor_form.h"

namespace quilla {

class postCardForm : public EditorForm {
    Q_OBJECT
public:
    explicit postCardForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::postCardForm) {}
};

}  // namespace quilla
