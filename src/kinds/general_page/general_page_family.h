// The general page kinds: Simple, Shapes, Multi, Layouts, News, Certificate,
// Sign, Borders and Posters, all on the general editor.
#pragma once

#include "kinds/document_kind_family.h"

namespace quilla {

class GeneralEditor;

class GeneralPageFamily : public DocumentKindFamily {
public:
    void setUp(EditorContext& ctx, DocumentKind kind) const override;
    // The Simple and Shapes pages are the young children's.
    bool savesThroughOwnBrowser(DocumentKind kind) const override { return kind == kindSimple || kind == kindShapes; }
    // Every general page prints its page; the sheet of several copies its
    // grid of copies on a landscape sheet.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;

    // The package: the page-like document of the general editor, the sheet
    // of several copies with its copies a side.
    QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const override;
    void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                      const QByteArray& layout, CheckedDocument& document) const override;
    void open(EditorContext& ctx, const CheckedDocument& document) const override;
    // The page as the screen shows it; for the sheet of several copies the
    // whole sheet of copies, drawn off the screen.
    QImage pagePicture(EditorContext& ctx, DocumentKind kind) const override;

protected:
    static GeneralEditor* generalEditor(EditorContext& ctx);
};

}  // namespace quilla
