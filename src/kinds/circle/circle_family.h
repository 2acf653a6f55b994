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
    bool prints(DocumentKind) const override { return true; }
    // The live text baked and its picture trimmed first, as a turn does.
    bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const override;
    // Without the rotate buttons.
    QImage pagePicture(EditorContext& ctx, DocumentKind kind) const override;

private:
    static CircleEditor* circleEditor(EditorContext& ctx);
};

}  // namespace quilla
