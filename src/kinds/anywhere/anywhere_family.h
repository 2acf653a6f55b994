// The Anywhere page: a painting with free texts anywhere on it.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class AnywhereFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // The page goes back to the brush first, so no text is being edited.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

    // The package: the painting and the layout file with the free texts.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    void open(EditorContext& ctx, const CheckedDocument& document) const override;
    // Without the selection outline, the resize handle and the text menus.
    QImage pagePicture(EditorContext& ctx, DocumentKind kind) const override;
};

}  // namespace quilla
