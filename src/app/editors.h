// Reaching the eight editor windows by name.
#pragma once

#include "kinds/editor_windows.h"
#include "shell/document_kind.h"

namespace quilla {

struct AppContext;
class EditorWindow;

// The window when it is loaded, else nullptr.
EditorWindow* findEditor(AppContext& ctx, EditorType which);
// The window, loaded (and translated and laid out) on first use.
EditorWindow& loadEditor(AppContext& ctx, EditorType which);
// Loads the window if needed and shows it, not modally.
EditorWindow& showEditor(AppContext& ctx, EditorType which);
void unloadEditor(AppContext& ctx, EditorType which);
// The loaded editor window of the current document kind, else nullptr.
EditorWindow* currentEditor(AppContext& ctx);

}  // namespace quilla
