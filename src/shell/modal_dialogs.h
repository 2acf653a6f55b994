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
    explicit InformationWindow(AppContext& ctx);
    QLabel* messageLabel = nullptr;
};

// A framed question on a 260 x 236 window: a picture, the question, Yes and
// No answering "Yes" and "No", and where the dialog has one a close box
// answering "cancelled".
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
    FramedQuestion(AppContext& ctx, const Design& design);
    PictureImage* questionPicture = nullptr;
    QLabel* questionLabel = nullptr;

protected:
    void closeBoxReleased() override;
};

// "Change picture?" with Yes, No and a close box: "Yes", "No" or "cancelled".
class ChangePictureQuestion : public FramedQuestion {
    Q_OBJECT
public:
    explicit ChangePictureQuestion(AppContext& ctx);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "Exit?" with Yes and No.
class ExitQuestion : public FramedQuestion {
    Q_OBJECT
public:
    explicit ExitQuestion(AppContext& ctx);
};

// Shows the (already translated) message modally; dialogResult is left alone.
void showInfo(AppContext& ctx, const QString& text);

// Shows a fresh instance of the dialog T modally and unloads it afterwards.
// The dialog answers through answerSlot.
template <class T>
void showDialogOnce(AppContext& ctx, QString& answerSlot);

}  // namespace quilla

#include "app/app_context.h"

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
