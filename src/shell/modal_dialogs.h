// The shell's small dialogs: the message window, "Change picture?" and "Exit?".
#pragma once

#include "shell/dialog_frame.h"

class QLabel;

namespace quilla {

class PictureImage;

// The program's message window: a message and an OK button.
class infoForm : public DialogFrame {
    Q_OBJECT
public:
    explicit infoForm(AppContext& ctx);
    QLabel* infoCap = nullptr;
};

// "Change picture?" with Yes, No and a close box: "Yes", "No" or "cancelled".
class YesNoForm : public DialogFrame {
    Q_OBJECT
public:
    explicit YesNoForm(AppContext& ctx);
    PictureImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeBoxReleased() override;
};

// "Exit?" with Yes and No.
class exitForm : public DialogFrame {
    Q_OBJECT
public:
    explicit exitForm(AppContext& ctx);
    PictureImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;
};

// Shows the (already translated) message modally; dialogResult is left alone.
void showInfo(AppContext& ctx, const QString& text);

// Shows a fresh instance of the dialog T modally and unloads it afterwards.
// The dialog answers through answerSlot.
template <class T>
void showDialogOnce(AppContext& ctx, QString& answerSlot);

}  // namespace quilla

#include "shell/app_context.h"

namespace quilla {

template <class T>
void showDialogOnce(AppContext& ctx, QString& answerSlot)
{
    ctx.forms.unload<T>();
    T& dialog = ctx.forms.get<T>([&ctx] { return new T(ctx); });
    ctx.dialogs.runModal(dialog, answerSlot);
    ctx.forms.unload<T>();
}

}  // namespace quilla
