// The two-sided postcard.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class PostcardEditor;

class PostcardFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // One of the young children's kinds.
    bool savesThroughOwnBrowser(DocumentKind) const override { return true; }
    // Both sides on one portrait sheet.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
    // Its two sides are not one picture.
    bool exportsPng(DocumentKind) const override { return false; }

    // The package: the stamp and the picture side, the six texts, and the
    // card's layout as the page writer makes it.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    // A new card from the template, filled, its texts taking their saved styles.
    void open(EditorContext& ctx, const CheckedDocument& document) const override;

private:
    static PostcardEditor* postcardEditor(EditorContext& ctx);
};

}  // namespace quilla
