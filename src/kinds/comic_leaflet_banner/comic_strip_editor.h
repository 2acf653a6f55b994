// The comic strip.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class cartoonForm : public EditorForm {
    Q_OBJECT
public:
    explicit cartoonForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::cartoonForm) {}
};

}  // namespace quilla
