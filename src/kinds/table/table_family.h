// The table of rows and columns.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class TableEditor;

class TableFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // One of the young children's kinds.
    bool savesThroughOwnBrowser(DocumentKind) const override { return true; }
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

    // The package: each cell's picture, then the layout file with the title and the cells' texts.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    // A new table rebuilt at the file's size and filled; its first cell current.
    void open(EditorContext& ctx, const CheckedDocument& document) const override;
    // Without the current cell's frame.
    QImage pagePicture(EditorContext& ctx, DocumentKind kind) const override;

    // The browser shows the whole table.
    bool drawsOwnPreview(DocumentKind) const override { return true; }
    QImage previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const override;

private:
    static TableEditor* tableEditor(EditorContext& ctx);
};

}  // namespace quilla
