// The long display banner.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class BannerForm : public EditorForm {
    Q_OBJECT
public:
    explicit BannerForm(AppContext& ctx) : EditorForm(ctx, EditorWindow::BannerForm) {}
};

}  // namespace quilla
