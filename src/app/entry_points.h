// The commands every editor's title bar calls; they decide by the document kind.
#pragma once

#include <QString>

#include <functional>

namespace quilla {

struct AppContext;
class EditorWindow;

void saveDocument(AppContext& ctx);
void openDocument(AppContext& ctx);
// Opens the document file at path in its own kind. The file is read and
// checked whole first: one that cannot be opened leaves the document in
// hand as it was and shows the program's message. Then unsaved work is
// offered for saving (offerSave): closing the offer, or a save that did not
// happen, keeps the work and opens nothing. False when nothing was opened.
bool openDocumentFile(AppContext& ctx, const QString& path);
void printDocument(AppContext& ctx);
void printByKind(AppContext& ctx);
// Shows the start screen modally and returns when it has closed. whenShown,
// when given, runs once, the moment the screen shows (or, should it never
// show, when it closes: before the document chosen there is set up, which
// happens before this returns).
void showStartScreen(AppContext& ctx, const std::function<void()>& whenShown = {});
// Ctrl+Shift+O in every editor.
void showOptionsDialog(AppContext& ctx);

}  // namespace quilla
