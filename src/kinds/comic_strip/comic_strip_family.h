// The comic strip of picture panels and bubbles.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class ComicStripEditor;

class ComicStripFamily : public DocumentKindFamily {
public:
    // The strip built from the layout chosen on the start screen.
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // The page as the child sees it, without the handles and the selection frame.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

    // The package: each panel's picture, then the layout file with the page,
    // the panels and the bubbles.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    // The strip built from the package's layout like a template, its
    // bubbles put back in the file's order, then its panels' pictures.
    void open(EditorContext& ctx, const CheckedDocument& document) const override;
    // Without the bubbles' handles.
    QImage pagePicture(EditorContext& ctx, DocumentKind kind) const override;

private:
    static ComicStripEditor* comicEditor(EditorContext& ctx);
};

}  // namespace quilla
