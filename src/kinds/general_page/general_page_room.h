// The room each general page kind leaves beside and above its page.
#pragma once

#include "page_items/page_fit.h"
#include "shell/document_kind.h"

namespace quilla {

// The Simple page has no options menu beside it (88 pixels more across), the
// sheet of several copies has its copies panel (242 less); the News page and
// the kinds from Borders on can carry the rich-text row above the page.
PageRoom generalPageRoom(DocumentKind kind);

}  // namespace quilla
