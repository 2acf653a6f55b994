// Booklets, cards and leaflets.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class LeafletForm : public EditorForm {
    Q_OBJECT
public:
    explicit LeafletForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::LeafletForm) {}
};

}  // namespace quilla
