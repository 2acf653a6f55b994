// What the editors' Print button uses of printing. Until the print routines
// are built the print dialog says so and nothing is printed.
#pragma once

namespace quilla {

struct AppContext;

// True when the computer has a printer (the print dialog's list is filled).
bool fillPrinterCombo(AppContext& ctx);
// "There are no printers available on this computer."
void showNoPrinters(AppContext& ctx);
// The print dialog; answers "Yes" (print) or "No" in dialogResult.
void showPrintDialog(AppContext& ctx);

}  // namespace quilla
