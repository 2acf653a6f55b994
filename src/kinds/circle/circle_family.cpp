#include "kinds/circle/circle_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/circle/circle_print.h"

namespace quilla {

CircleEditor* CircleFamily::circleEditor(EditorContext& ctx)
{
    return static_cast<CircleEditor*>(ctx.editors->find(EditorType::Circle));
}

void CircleFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    auto& circle = static_cast<CircleEditor&>(ctx.editors->show(EditorType::Circle));
    circle.newCircle(CircleEditor::lastSegmentCount());
    circle.askSegmentCount();
}

bool CircleFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    CircleEditor* circle = circleEditor(ctx);
    return circle && printCircle(ctx, circle->document(), surface);
}

QImage CircleFamily::pagePicture(EditorContext& ctx, DocumentKind) const
{
    CircleEditor* circle = circleEditor(ctx);
    return circle ? circle->pagePicture() : QImage();
}

}  // namespace quilla
