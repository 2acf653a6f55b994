// Saving and opening documents. Until the document package is built these say
// so in the information window and change nothing.
#pragma once

#include <QString>

namespace quilla {

struct EditorContext;

enum class SaveOutcome { Saved, Cancelled, Failed };

// Save and open through the program's own file browser (kinds 0 to 4).
void saveWithFileBrowser(EditorContext& ctx);
void openWithFileBrowser(EditorContext& ctx);
// The standard Save Work dialog and the package writer.
SaveOutcome saveWithDialog(EditorContext& ctx);
// The standard Open Work dialog and the document reader.
void openWithDialog(EditorContext& ctx);
// Opens the document at path in its own kind; false when it could not be opened.
bool openDocumentAt(EditorContext& ctx, const QString& path);

}  // namespace quilla
