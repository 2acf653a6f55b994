// Saving and opening documents. Until the document package is built these say
// so in the information window and change nothing.
#pragma once

#include <QString>

namespace quilla {

struct AppContext;

enum class SaveOutcome { Saved, Cancelled, Failed };

// Save and open through the program's own file browser (kinds 0 to 4).
void saveWithFileBrowser(AppContext& ctx);
void openWithFileBrowser(AppContext& ctx);
// The standard Save Work dialog and the package writer.
SaveOutcome saveWithDialog(AppContext& ctx);
// The standard Open Work dialog and the document reader.
void openWithDialog(AppContext& ctx);
// Opens the document at path in its own kind; false when it could not be opened.
bool openDocumentAt(AppContext& ctx, const QString& path);

}  // namespace quilla
