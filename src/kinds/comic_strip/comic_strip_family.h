// The comic strip of picture panels: a blank page for now.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class ComicStripFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
};

}  // namespace quilla
