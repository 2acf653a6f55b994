#include "printing/print_entry.h"

#include "app/app_context.h"
#include "shell/modal_dialogs.h"

namespace quilla {

bool fillPrinterCombo(AppContext& ctx) { return !ctx.sys.printerNames().isEmpty(); }

void showNoPrinters(AppContext& ctx)
{
    showInfo(ctx, ctx.lang.translate(QStringLiteral("There are no printers available on this computer.")));
}

void showPrintDialog(AppContext& ctx)
{
    showInfo(ctx, ctx.lang.translate(QStringLiteral("Sorry. Printing is not ready yet.")));
}

}  // namespace quilla
