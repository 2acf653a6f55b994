// The offer to save changed work: "Save?" with Yes, No and a close box.
#pragma once

#include "shell/modal_dialogs.h"

class QLabel;

namespace quilla {

class PictureImage;

class SaveOffer : public FramedQuestion {
    Q_OBJECT
public:
    explicit SaveOffer(ShellContext& ctx);

protected:
    // The window sees every key first: Enter or Y answers "Yes", Esc or N "No".
    void keyPressEvent(QKeyEvent* event) override;
};

// "Replace the other work?" with Yes and No, before the own file browser
// saves over a document other than the one in hand.
class ReplaceQuestion : public FramedQuestion {
    Q_OBJECT
public:
    explicit ReplaceQuestion(ShellContext& ctx);
};

}  // namespace quilla
