// The long display banner: a blank page for now.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class BannerFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // The banner is longer than any picture of the screen.
    bool exportsPng(DocumentKind) const override { return false; }
    // A banner prints once.
    bool printsSeveralCopies(DocumentKind) const override { return false; }
};

}  // namespace quilla
