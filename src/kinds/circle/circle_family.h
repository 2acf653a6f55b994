// The round page of rotating segments.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class CircleEditor;

class CircleFamily : public DocumentKindFamily {
public:
    // A circle built with the last circle's count, then again with the count the child chooses.
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // One of the young children's kinds.
    bool savesThroughOwnBrowser(DocumentKind) const override { return true; }
    // The live text baked and its picture trimmed first, as a turn does.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
    // The package: each segment's picture and text, then the layout file with
    // the count and the texts' fonts; the live text is baked and its picture
    // trimmed first.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    // A new circle built at the file's count and filled; segment 0 at the top.
    void open(EditorContext& ctx, const CheckedDocument& document) const override;
    // Without the rotate buttons.
    QImage pagePicture(EditorContext& ctx, DocumentKind kind) const override;

    // The browser shows the whole circle.
    bool drawsOwnPreview(DocumentKind) const override { return true; }
    QImage previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const override;

private:
    static CircleEditor* circleEditor(EditorContext& ctx);
};

}  // namespace quilla
