// The shell's small dialogs: the message window, "Change picture?" and "Exit?".
#pragma once

#include "shell/dialog_frame.h"

class QLabel;

namespace quilla {

class PictureImage;

// The program's message window: a message and an OK button.
class InformationWindow : public DialogFrame {
    Q_OBJECT
public:
    explicit InformationWindow(ShellContext& ctx);
    // Shows text in the message's place: in its own size where it fits, else
    // in the largest smaller size that shows all of it, so a long reason
    // after a message is never cut off.
    void setMessage(const QString& text);
    QLabel* messageLabel = nullptr;
};

// A framed question on a 260 x 236 window: a picture, the question, Yes and
// No, and where the dialog has one a close box answering Cancelled.
class FramedQuestion : public DialogFrame {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* picture;  // artwork name
        QRect pictureRect;
        const char* question;
        QRect questionRect;
        int closeBoxMargin = -1;  // pixels from the title bar's end; -1 for none
    };
    FramedQuestion(ShellContext& ctx, const Design& design);
    PictureImage* questionPicture = nullptr;
    QLabel* questionLabel = nullptr;

protected:
    void closeBoxReleased() override;
};

// "Change picture?" with Yes, No and a close box: "Yes", "No" or "cancelled".
class ChangePictureQuestion : public FramedQuestion {
    Q_OBJECT
public:
    explicit ChangePictureQuestion(ShellContext& ctx);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "Exit?" with Yes and No.
class ExitQuestion : public FramedQuestion {
    Q_OBJECT
public:
    explicit ExitQuestion(ShellContext& ctx);
};

// Shows the (already translated) message modally.
void showInfo(ShellContext& ctx, const QString& text);

// Shows a fresh instance of the dialog T modally and unloads it afterwards.
template <class T>
DialogAnswer showDialogOnce(ShellContext& ctx);

}  // namespace quilla

#include "shell/shell_context.h"

namespace quilla {

template <class T>
DialogAnswer showDialogOnce(ShellContext& ctx)
{
    ctx.forms.unload<T>();
    T& dialog = ctx.forms.get<T>([&ctx] { return new T(ctx); });
    const DialogAnswer answer = ctx.dialogs.runModal(dialog);
    ctx.forms.unload<T>();
    return answer;
}

}  // namespace quilla
