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
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

    // The package: the bordered banner's tile and the layout file.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    // The banner's editor set up with the stored banner and drawn.
    void open(EditorContext& ctx, const CheckedDocument& document) const override;

    // The browser shows the banner's preview, every sheet.
    bool drawsOwnPreview(DocumentKind) const override { return true; }
    QImage previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const override;

private:
    static BannerEditor* bannerEditor(EditorContext& ctx);
};

}  // namespace quilla
