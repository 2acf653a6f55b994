// The commands every editor's title bar calls; they decide by the document kind.
#pragma once

namespace quilla {

struct AppContext;
class EditorWindow;

void saveDocument(AppContext& ctx);
void openDocument(AppContext& ctx);
void printDocument(AppContext& ctx);
void printByKind(AppContext& ctx);
// Shows the start screen modally and returns when it has closed.
void showStartScreen(AppContext& ctx);
// Ctrl+Shift+O in every editor.
void showOptionsDialog(AppContext& ctx);

}  // namespace quilla
