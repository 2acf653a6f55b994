#include "page_items/text_fitting.h"

#include "page_items/page_widgets.h"
#include "shell/draw_helpers.h"

namespace quilla {

void adjustTextBoxFontSize(TextItem& box)
{
    for (int guard = 0; guard < 200 && fitTextToBox(box); ++guard) {
        QFont f = box.font();
        if (f.pointSizeF() <= 4)
            return;
        f.setPointSizeF(std::max(4.0, f.pointSizeF() - 1));
        box.setFont(f);
    }
}

void fitRichTextToBox(AppContext& ctx, EditorForm& window, RichTextItem& box)
{
    // Rich text keeps its sizes until the text engine shrinks over-full boxes.
    Q_UNUSED(ctx);
    Q_UNUSED(window);
    Q_UNUSED(box);
}

}  // namespace quilla
