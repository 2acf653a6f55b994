// The general page editor: the ten page-like kinds of document.
#pragma once

#include "shell/editor_form.h"

namespace quilla {

class Form1 : public EditorForm {
    Q_OBJECT
public:
    explicit Form1(AppContext& ctx) : EditorForm(ctx, EditorWindow::Form1) {}
};

}  // namespace quilla
