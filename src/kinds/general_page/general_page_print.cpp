/*
 * Decides which border and copy marks a general page gets on paper, and leaves the drawing and the
 * job to the shared page printing.
 */
#include "kinds/general_page/general_page_print.h"

#include "editor/editor_context.h"
#include "kinds/general_page/general_editor.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

namespace quilla {

// The Borders page gets its ring in every mode. Layouts in mode 1 gets the ring but in mode 2
// nothing, and Shapes gets its map in mode 2 only.
PaperBorder generalPageBorder(DocumentKind kind, int borderMode)
{
    if (kind == kindShapes && borderMode == 2)
        return PaperBorder::Map;
    if (kind == kindBorders || ((kind == kindLayouts || kind == kindCertificate) && borderMode == 1))
        return PaperBorder::Ring;
    return PaperBorder::None;
}

void drawGeneralPageCopy(EditorContext& ctx, GeneralEditor& window, PrintSurface& sheet, const PrintJob& job)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    PageOnPaper how;
    how.border = generalPageBorder(kind, ctx.page.borderMode);
    // The sheet of several copies numbers them where its texts say "^".
    how.copyMark = kind == kindMulti ? CopyMark::Numbered : CopyMark::Kept;
    drawPageCopy(ctx, window, how, sheet, job);
}

bool printGeneralPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface)
{
    // The callback captures by reference, so it may run only while this call lasts.
    return printPageCopies(ctx, window.paper->size(), surface, [&](PrintSurface& sheet, const PrintJob& job) {
        drawGeneralPageCopy(ctx, window, sheet, job);
    });
}

}  // namespace quilla
