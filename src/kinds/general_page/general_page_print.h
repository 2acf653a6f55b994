// The general page kinds on paper: the page drawn as every laid-out page is
// drawn, with the border each kind prints.
#pragma once

#include "printing/page_print.h"
#include "shell/document_kind.h"

namespace quilla {

struct EditorContext;
class GeneralEditor;
class PrintJob;
class PrintSurface;

// The border that goes on paper: the shaped border's map on the Shapes page
// (map mode), the ring of tiles on the Borders page and on the Layouts and
// Certificate pages with a tiled pattern; none on the others.
PaperBorder generalPageBorder(DocumentKind kind, int borderMode);

// Draws one copy of the page of window on sheet, at the job's scales. Throws
// std::runtime_error when part of the page cannot be drawn (a mask picture
// that cannot be read).
void drawGeneralPageCopy(EditorContext& ctx, GeneralEditor& window, PrintSurface& sheet, const PrintJob& job);

// Prints ctx.print.numCopies copies of the general page on surface, in the
// print job's frame; false when the job failed (the child has seen the
// printer message).
bool printGeneralPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface);

}  // namespace quilla
