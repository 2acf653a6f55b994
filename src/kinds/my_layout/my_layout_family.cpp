/*
 * Connects the child's own layout to the editor's common actions of setting up, printing, saving
 * and opening. Each action works on the general editor's window. Printing reports false without
 * that window, while saving throws, so the failure cannot pass for an empty document.
 */
#include "kinds/my_layout/my_layout_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/rich_text_toolbar.h"
#include "files/page_layout_file.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/general_page_package.h"
#include "kinds/my_layout/my_layout_page.h"
#include "kinds/my_layout/my_layout_print.h"

#include <stdexcept>

namespace quilla {

void MyLayoutFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    setUpMyLayoutPage(ctx);
    setUpRichTextToolbar(ctx, ctx.editors->show(EditorType::General));
}

bool MyLayoutFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    GeneralEditor* window = generalEditor(ctx);
    return window && printMyLayoutPage(ctx, *window, surface);
}

QList<PackageMember> MyLayoutFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    GeneralEditor* window = generalEditor(ctx);
    if (!window)
        throw std::runtime_error("there is no page to save");
    // Boxes thrown away are hidden, not gone: only those on the page are written.
    PageDocument document = generalPageDocument(ctx, *window, true);
    document.layout.countsLinesAndBoxes = false;
    return pageDocumentMembers(document, localDecimalPoint());
}

void MyLayoutFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // The page is set up first, because that clears the old items and sets the paper; filling it
    // before would lose what was opened.
    setUp(ctx, static_cast<DocumentKind>(document.kind));
    fillGeneralPage(ctx, document);
}

}  // namespace quilla
