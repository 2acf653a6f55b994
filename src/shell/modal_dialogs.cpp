/*
 * Builds the message window and the two framed questions, and runs the message window through
 * showInfo. FramedQuestion lays out a question from a Design, and its subclasses supply little
 * more than that Design; its buttons and close box report through answer(). showInfo gets a new
 * window from the registry, fits the text into it, runs it modally and unloads it again.
 */
#include "shell/modal_dialogs.h"

#include "shell/picture_image.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace quilla {

namespace {

QLabel* makeQuestionLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("Arial"), 18);
    f.setBold(true);
    label->setFont(f);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace

InformationWindow::InformationWindow(ShellContext& ctx) : DialogFrame(ctx, QStringLiteral("infoForm"), QSize(343, 290), 8)
{
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("infoCap"));
    messageLabel->setFont(QFont(QStringLiteral("Arial"), 18));
    messageLabel->setGeometry(28, 56, 289, 129);
    messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    messageLabel->setWordWrap(true);
    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("OK"), QRect(120, 200, 101, 73));
    connect(okButton, &QToolButton::clicked, this, [this] {
        animationTimer->stop();
        done(QDialog::Accepted);
    });
    localise();
}

FramedQuestion::FramedQuestion(ShellContext& ctx, const Design& design)
    : DialogFrame(ctx, QString::fromLatin1(design.name), QSize(260, 236))
{
    questionPicture = addArtPicture(ctx.art, this, QStringLiteral("Image1"), QString::fromLatin1(design.picture),
                                    design.pictureRect);
    questionLabel = makeQuestionLabel(this, QString::fromLatin1(design.question), design.questionRect);
    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(20, 140, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(144, 140, 97, 73));
    // Design leaves the margin at -1 when it is not given, as in ExitQuestion, which therefore has
    // no close box; ChangePictureQuestion passes 5.
    if (design.closeBoxMargin >= 0)
        addCloseBox(design.closeBoxMargin);
    connect(okButton, &QToolButton::clicked, this, [this] { answer(DialogAnswer::Yes); });
    connect(cancelButton, &QToolButton::clicked, this, [this] { answer(DialogAnswer::No); });
    localise();
}

void FramedQuestion::closeBoxReleased() { answer(DialogAnswer::Cancelled); }

ChangePictureQuestion::ChangePictureQuestion(ShellContext& ctx)
    : FramedQuestion(ctx, {"YesNoForm", "change_picture", QRect(16, 48, 58, 50), "Change picture?", QRect(92, 44, 153, 69), 5})
{
}

// The keys press the real buttons, so they end the dialog through the same handlers as a mouse
// click. Escape therefore answers No, while the close box answers Cancelled.
void ChangePictureQuestion::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        cancelButton->click();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        okButton->click();
    else
        FramedQuestion::keyPressEvent(event);
}

ExitQuestion::ExitQuestion(ShellContext& ctx)
    : FramedQuestion(ctx, {"exitForm", "exit_picture", QRect(20, 44, 56, 57), "Exit?", QRect(84, 60, 105, 29)})
{
}

void InformationWindow::setMessage(const QString& text)
{
    constexpr double kLargest = 18, kSmallest = 8;
    QFont font = messageLabel->font();
    const QRect place(0, 0, messageLabel->width(), messageLabel->height());
    // Tries 18, 17 and so on down to 8 points and stops at the first size that fits. If the text
    // needs 150 pixels of height at 18 and 125 at 17, 17 is taken, as the label is 129 high. When
    // none fits, the font is left at 8.
    for (double size = kLargest; size >= kSmallest; size -= 1) {
        font.setPointSizeF(size);
        // Lines break between words, as the label breaks them; a word longer
        // than a line makes the text wider than its place.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, place.width(), 100000),
                                                             Qt::AlignHCenter | Qt::TextWordWrap, text);
        if (needed.height() <= place.height() && needed.width() <= place.width())
            break;
    }
    messageLabel->setFont(font);
    messageLabel->setText(text);
}

void showInfo(ShellContext& ctx, const QString& text)
{
    // Discards a message window left in the registry, as get() would otherwise return that one
    // instead of making a new one.
    ctx.forms.unload<InformationWindow>();
    InformationWindow& form = ctx.forms.get<InformationWindow>([&ctx] { return new InformationWindow(ctx); });
    form.setMessage(text);
    ctx.dialogs.runModal(form);
    ctx.forms.unload<InformationWindow>();
}

}  // namespace quilla
