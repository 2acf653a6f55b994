// The two-sided postcard: a blank page for now.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class PostcardFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // One of the young children's kinds.
    bool savesThroughOwnBrowser(DocumentKind) const override { return true; }
    // Its two sides are not one picture.
    bool exportsPng(DocumentKind) const override { return false; }
};

}  // namespace quilla
