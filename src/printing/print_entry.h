// What the editors' Print button uses of printing. Until the print routines
// are built the print dialog says so and nothing is printed.
#pragma once

#include "shell/dialog_answer.h"

namespace quilla {

struct EditorContext;

// True when the computer has a printer (the print dialog's list is filled).
bool fillPrinterCombo(EditorContext& ctx);
// "There are no printers available on this computer."
void showNoPrinters(EditorContext& ctx);
// The print dialog: Yes prints, anything else does not.
DialogAnswer showPrintDialog(EditorContext& ctx);

}  // namespace quilla
