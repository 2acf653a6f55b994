// The table of rows and columns.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class TableFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // One of the young children's kinds.
    bool savesThroughOwnBrowser(DocumentKind) const override { return true; }
};

}  // namespace quilla
