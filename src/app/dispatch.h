// Starting a new document: the old one is cleared and its editor unloaded,
// then the new kind's set-up builds its window and page.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

struct AppContext;

// Starts a new document of kind (0 to 18). Any other code shows "Not ready"
// and the start screen, and leaves the document on screen alone.
void startNewDocument(AppContext& ctx, int kind);
// Clears the document state and unloads the current editor window.
void resetDocumentState(AppContext& ctx);
void unloadDocumentEditor(AppContext& ctx);
// True when one of the eight editor windows is shown.
bool anyEditorVisible(AppContext& ctx);

}  // namespace quilla
