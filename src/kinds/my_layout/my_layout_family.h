// The child's own layout ("My layout"): the general editor with free placement.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class MyLayoutFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    bool prints(DocumentKind) const override { return true; }
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
};

}  // namespace quilla
