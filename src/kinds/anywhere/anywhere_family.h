// The free-placement page: a painting with free texts anywhere on it.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class AnywhereFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    bool prints(DocumentKind) const override { return true; }
    // The page goes back to the brush first, so no text is being edited.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
};

}  // namespace quilla
