// The long display banner.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class BannerEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit BannerEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Banner) {}

    // The border tile editor placed beside the banner. It comes with the
    // tiled borders; the set-up calls it already.
    void placeBorderEditor() {}
};

}  // namespace quilla
