// What a modal dialog answered.
#pragma once

namespace quilla {

// Yes and No are the two answer buttons (OK and Cancel where a window has
// those); Cancelled is the close box, or a dialog closed without an answer;
// Error is a dialog that could not do what was asked (a failed save behind the
// offer to save). The values are the dialogs' result codes, so a dialog closed
// by QDialog::reject() answers Cancelled.
enum class DialogAnswer { Cancelled = 0, Yes = 1, No = 2, Error = 3 };

}  // namespace quilla
