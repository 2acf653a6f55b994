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

PictureImage* makeQuestionPicture(AppContext& ctx, QWidget* parent, const QString& art, const QRect& geometry)
{
    auto* image = new PictureImage(parent);
    image->setObjectName(QStringLiteral("Image1"));
    image->setStretch(true);
    image->setPicture(ctx.art.picture(art, geometry.size()));
    image->setGeometry(geometry);
    return image;
}

}  // namespace

infoForm::infoForm(AppContext& ctx) : DialogFrame(ctx, QStringLiteral("infoForm"), QSize(343, 290), 8)
{
    infoCap = new QLabel(this);
    infoCap->setObjectName(QStringLiteral("infoCap"));
    infoCap->setFont(QFont(QStringLiteral("Arial"), 18));
    infoCap->setGeometry(28, 56, 289, 129);
    infoCap->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    infoCap->setWordWrap(true);
    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("OK"), QRect(120, 200, 101, 73));
    connect(ok_but, &QToolButton::clicked, this, [this] {
        Timer1->stop();
        done(QDialog::Accepted);
    });
    localise();
}

QuestionForm::QuestionForm(AppContext& ctx, const Design& design)
    : DialogFrame(ctx, QString::fromLatin1(design.name), QSize(260, 236))
{
    Image1 = makeQuestionPicture(ctx, this, QString::fromLatin1(design.picture), design.pictureRect);
    Label2 = makeQuestionLabel(this, QString::fromLatin1(design.question), design.questionRect);
    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(20, 140, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(144, 140, 97, 73));
    if (design.closeBoxMargin >= 0)
        addCloseBox(design.closeBoxMargin);
    connect(ok_but, &QToolButton::clicked, this, [this] { answer(ctx_.program.dialogResult, QStringLiteral("Yes")); });
    connect(cancel_but, &QToolButton::clicked, this, [this] { answer(ctx_.program.dialogResult, QStringLiteral("No")); });
    localise();
}

void QuestionForm::closeBoxReleased() { answer(ctx_.program.dialogResult, QStringLiteral("cancelled")); }

YesNoForm::YesNoForm(AppContext& ctx)
    : QuestionForm(ctx, {"YesNoForm", "change_picture", QRect(16, 48, 58, 50), "Change picture?", QRect(92, 44, 153, 69), 5})
{
}

void YesNoForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        cancel_but->click();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ok_but->click();
    else
        QuestionForm::keyPressEvent(event);
}

exitForm::exitForm(AppContext& ctx)
    : QuestionForm(ctx, {"exitForm", "exit_picture", QRect(20, 44, 56, 57), "Exit?", QRect(84, 60, 105, 29)})
{
}

void showInfo(AppContext& ctx, const QString& text)
{
    ctx.forms.unload<infoForm>();
    infoForm& form = ctx.forms.get<infoForm>([&ctx] { return new infoForm(ctx); });
    form.infoCap->setText(text);
    QString noAnswer;
    ctx.dialogs.runModal(form, noAnswer);
    ctx.forms.unload<infoForm>();
}

}  // namespace quilla
