#include "kinds/circle/circle_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/kind_set_up.h"
#include "kinds/paper_fitting.h"

namespace quilla {

void CircleFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    auto& circle = static_cast<CircleEditor&>(ctx.editors->show(EditorType::Circle));
    fitPaperToWindow(ctx, circle, 297, 210);
    circle.askSegmentCount();
    sayKindIsNotReady(ctx);
}

}  // namespace quilla
