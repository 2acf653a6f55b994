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

// A framed question on a 260 x 236 window: a picture, the question, Yes and
// No answering "Yes" and "No", and where the dialog has one a close box
// answering "cancelled".
class QuestionForm : public DialogFrame {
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
    QuestionForm(AppContext& ctx, const Design& design);
    PictureImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void closeBoxReleased() override;
};

// "Change picture?" with Yes, No and a close box: "Yes", "No" or "cancelled".
class YesNoForm : public QuestionForm {
    Q_OBJECT
public:
    explicit YesNoForm(AppContext& ctx);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "Exit?" with Yes and No.
class exitForm : public QuestionForm {
    Q_OBJECT
public:
    explicit exitForm(AppContext& ctx);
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
