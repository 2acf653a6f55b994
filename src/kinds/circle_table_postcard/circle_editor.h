// The round page of rotating segments.
#pragma once

#include "editor/editor_window.h"

namespace quilla {

class CircleEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit CircleEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Circle) {}
};

}  // namespace quilla
