// Saving and opening documents: the document package written and read, and
// the windows that choose the file.
#pragma once

#include <QString>

namespace quilla {

struct FilesContext;

enum class SaveOutcome { Saved, Cancelled, Failed };

// Save and open through the program's own file browser (kinds 0 to 4).
void saveWithFileBrowser(FilesContext& ctx);
void openWithFileBrowser(FilesContext& ctx);
// The standard Save Work dialog and the package writer.
SaveOutcome saveWithDialog(FilesContext& ctx);
// The standard Open Work dialog and the document reader.
void openWithDialog(FilesContext& ctx);
// The file a name typed in Save Work is written to: a document's bare name
// gets ".qwp" (a name with an extension stays as it is); a picture's name
// ends in ".png", in place of a ".qwp" or after any other extension.
QString savedFileName(const QString& typed, bool png);
// Opens the document at path in its own kind, unsaved work offered for saving
// first; false when it could not be opened or the child kept the work.
bool openDocumentAt(FilesContext& ctx, const QString& path);
// Saves the document in hand as a package at path. The work counts as saved
// only once the whole file is in place; any failure leaves an older file at
// path as it was, shows the program's message and answers Failed.
SaveOutcome saveDocumentTo(FilesContext& ctx, const QString& path);

inline constexpr const char* kSaveFailedMessage = "Sorry. This file couldn't be saved.";
inline constexpr const char* kSaveHereFailedMessage = "Sorry, the file couldn't be saved here.";
inline constexpr const char* kOpenFailedMessage = "Sorry. This file couldn't be opened.";
// The own file browser's messages when the work folder cannot be used.
inline constexpr const char* kBrowserSaveFailedMessage = "Sorry. This file couldn't be saved here.";
inline constexpr const char* kBrowserOpenFailedMessage = "Sorry. This file couldn't be Opened.";

}  // namespace quilla
