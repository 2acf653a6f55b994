// The round page of rotating segments: a blank page for now.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class CircleFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // One of the young children's kinds.
    bool savesThroughOwnBrowser(DocumentKind) const override { return true; }
};

}  // namespace quilla
