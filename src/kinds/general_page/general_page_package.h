// The general editor's page as a document: the page-like document it
// writes, the page filled from an opened package, and the page as a picture.
// The general page kinds and the child's own layout share it.
#pragma once

#include "files/document_check.h"
#include "files/page_document.h"

#include <QImage>

namespace quilla {

struct EditorContext;
class GeneralEditor;

// The page on window as plain data. shownItemsOnly: items thrown away are
// hidden, not gone (the child's own layout); only those on the page are
// written, numbered afresh, so none comes back. Throws std::runtime_error
// when a picture box's mask picture is missing.
PageDocument generalPageDocument(const EditorContext& ctx, const GeneralEditor& window, bool shownItemsOnly);

// Places the checked layout on the general editor (already shown for its
// kind) and fills its items and border tile. Throws std::runtime_error when
// the layout does not load.
GeneralEditor& fillGeneralPage(EditorContext& ctx, const CheckedDocument& document);

// The page as the screen shows it without the editing aids: the edit target
// and selection frames, the size readout, the handles and the caret. An open
// border editor stamps its tile first.
QImage generalPagePicture(EditorContext& ctx, GeneralEditor& window);

}  // namespace quilla
