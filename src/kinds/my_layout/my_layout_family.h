// The child's own layout ("My layout"): an empty A4 page on the general
// editor where the child places picture and rich-text boxes. It saves, opens
// and pictures its page as the general page kinds do, but writes only the
// items still on the page.
#pragma once

#include "kinds/general_page/general_page_family.h"

namespace quilla {

class MyLayoutFamily : public GeneralPageFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    bool savesThroughOwnBrowser(DocumentKind) const override { return false; }
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void open(EditorContext& ctx, const CheckedDocument& document) const override;
};

}  // namespace quilla
