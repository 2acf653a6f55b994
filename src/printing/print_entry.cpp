/*
 * Settles the printer and tells whether there is one, and meets a print request with a message and
 * the answer No.
 */
#include "printing/print_entry.h"

#include "editor/editor_context.h"
#include "shell/modal_dialogs.h"
#include "shell/settings.h"

namespace quilla {

bool fillPrinterCombo(EditorContext& ctx)
{
    // Runs first, even when the result then turns out false.
    resolvePrinter(ctx);
    return !ctx.sys.printerNames().isEmpty();
}

void showNoPrinters(EditorContext& ctx)
{
    showInfo(ctx, ctx.lang.translate(QStringLiteral("There are no printers available on this computer.")));
}

DialogAnswer showPrintDialog(EditorContext& ctx)
{
    showInfo(ctx, ctx.lang.translate(QStringLiteral("Sorry. Printing is not ready yet.")));
    return DialogAnswer::No;
}

}  // namespace quilla
