// The long display banner: a word in big letters over several A4 sheets.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class BannerEditor;

class BannerFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // The banner is longer than any picture of the screen.
    bool exportsPng(DocumentKind) const override { return false; }
    // A banner prints once, sheet by sheet.
    bool printsSeveralCopies(DocumentKind) const override { return false; }
    bool prints(DocumentKind) const override { return true; }
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

private:
    static BannerEditor* bannerEditor(EditorContext& ctx);
};

}  // namespace quilla
