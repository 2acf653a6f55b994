// The comic strip.
#pragma once

#include "shell/editor_form.h"

namespace quilla {

class cartoonForm : public EditorForm {
    Q_OBJECT
public:
    explicit cartoonForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::cartoonForm) {}
};

}  // namespace quilla
