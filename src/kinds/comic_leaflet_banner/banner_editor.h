// The long display banner.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class BannerEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit BannerEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Banner) {}
};

}  // namespace quilla
