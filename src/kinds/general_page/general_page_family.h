// The general page kinds: Simple, Shapes, Multi, Layouts, News, Certificate,
// Sign, Borders and Posters, all on the general editor.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class GeneralPageFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // The Simple and Shapes pages are the young children's.
    bool savesThroughOwnBrowser(DocumentKind kind) const override { return kind == kindSimple || kind == kindShapes; }
    // Every general page prints its page, except the sheet of several copies.
    bool prints(DocumentKind kind) const override { return kind != kindMulti; }
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
};

}  // namespace quilla
