// The folded kinds, booklet, card and leaflet, on the leaflet editor: the folded sheet shown
// one view at a time.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class LeafletEditor;

class FoldedFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // On one A4 sheet laid out for folding.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
    // A folded sheet is not one picture.
    bool exportsPng(DocumentKind) const override { return false; }

    // The package: a picture per picture box, a text per text box, an RTF
    // per rich-text box, the card's border tile, and the sheet's layout with
    // its fold as the page writer makes it.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    // A new sheet of the stored fold, its boxes and handles moved to their
    // stored places and filled, shown from the front.
    void open(EditorContext& ctx, const CheckedDocument& document) const override;

    // The browser shows the cover, as the front view shows it.
    bool drawsOwnPreview(DocumentKind) const override { return true; }
    QImage previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const override;

private:
    static LeafletEditor* leafletEditor(EditorContext& ctx);
};

}  // namespace quilla
