// The offer to save changed work: "Save?" with Yes, No and a close box.
#pragma once

#include "shell/dialog_frame.h"

class QLabel;

namespace quilla {

class PictureImage;

class SaveOffer : public DialogFrame {
    Q_OBJECT
public:
    explicit SaveOffer(AppContext& ctx);
    PictureImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    // The window sees every key first: Enter or Y answers "Yes", Esc or N "No".
    void keyPressEvent(QKeyEvent* event) override;
    void closeBoxReleased() override;
};

}  // namespace quilla
