// The folded kinds, booklet, card and leaflet, on the leaflet editor: the folded sheet shown
// one view at a time.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class FoldedFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // On one A4 sheet laid out for folding.
    bool prints(DocumentKind) const override { return true; }
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
    // A folded sheet is not one picture.
    bool exportsPng(DocumentKind) const override { return false; }
};

}  // namespace quilla
