#include "kinds/general_page/general_page_print.h"

#include "editor/editor_context.h"
#include "kinds/general_page/general_editor.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

namespace quilla {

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
    const PaperBorder border = generalPageBorder(static_cast<DocumentKind>(ctx.program.documentKind), ctx.page.borderMode);
    drawPageCopy(ctx, window, border, sheet, job);
}

bool printGeneralPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface)
{
    return printPageCopies(ctx, window.paper->size(), surface, [&](PrintSurface& sheet, const PrintJob& job) {
        drawGeneralPageCopy(ctx, window, sheet, job);
    });
}

}  // namespace quilla
