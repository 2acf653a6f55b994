// Reaching the eight editor windows by name.
#pragma once

#include "shell/document_kind.h"

namespace quilla {

struct AppContext;
class EditorForm;

inline constexpr EditorWindow kAllEditorWindows[] = {
    EditorWindow::Form1,      EditorWindow::anyWhereForm, EditorWindow::BannerForm,   EditorWindow::cartoonForm,
    EditorWindow::circleForm, EditorWindow::LeafletForm,  EditorWindow::postCardForm, EditorWindow::tableForm};

// The window when it is loaded, else nullptr.
EditorForm* findEditor(AppContext& ctx, EditorWindow which);
// The window, loaded (and translated and laid out) on first use.
EditorForm& loadEditor(AppContext& ctx, EditorWindow which);
// Loads the window if needed and shows it, not modally.
EditorForm& showEditor(AppContext& ctx, EditorWindow which);
void unloadEditor(AppContext& ctx, EditorWindow which);
// The loaded editor window of the current document kind, else nullptr.
EditorForm* currentEditor(AppContext& ctx);

}  // namespace quilla
