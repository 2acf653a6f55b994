// The page's context plus painting and the way to the editor windows.
#pragma once

#include "page_items/page_context.h"
#include "painting/paint_engine.h"
#include "painting/paint_state.h"

namespace quilla {

class EditorDirectory;

struct EditorContext : PageContext {
    using PageContext::PageContext;

    PaintState paint;
    PaintEngine paintEngine{program, paint, random};
    // Finds and loads the editor windows of every kind; given by the top layer.
    EditorDirectory* editors = nullptr;
};

}  // namespace quilla
