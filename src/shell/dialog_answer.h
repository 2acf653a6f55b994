// What a modal dialog answered.
#pragma once

namespace quilla {

// Yes and No are the two answer buttons; Cancelled is the close box, Escape
// or a dialog closed without an answer; Error is a dialog that could not do
// what was asked (a failed save behind the offer to save).
enum class DialogAnswer { None, Yes, No, Cancelled, Error };

}  // namespace quilla
