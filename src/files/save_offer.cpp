#include "files/save_offer.h"

#include "shell/app_context.h"
#include "shell/picture_image.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace quilla {

SaveOffer::SaveOffer(AppContext& ctx) : DialogFrame(ctx, QStringLiteral("SaveOffer"), QSize(260, 236))
{
    Image1 = new PictureImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setPicture(ctx.art.picture(QStringLiteral("save_picture"), QSize(57, 57)));
    Image1->setGeometry(20, 44, 57, 57);

    Label2 = new QLabel(QStringLiteral("Save?"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f(QStringLiteral("Arial"), 18);
    f.setBold(true);
    Label2->setFont(f);
    Label2->setGeometry(84, 60, 153, 29);

    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(20, 140, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(144, 140, 97, 73));
    addCloseBox(4);
    connect(ok_but, &QToolButton::clicked, this, [this] { answer(ctx_.program.dialogResult, QStringLiteral("Yes")); });
    connect(cancel_but, &QToolButton::clicked, this, [this] { answer(ctx_.program.dialogResult, QStringLiteral("No")); });
    localise();
}

void SaveOffer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Y:
        ok_but->click();
        break;
    case Qt::Key_Escape:
    case Qt::Key_N:
        cancel_but->click();
        break;
    default:
        break;
    }
}

void SaveOffer::closeBoxReleased() { answer(ctx_.program.dialogResult, QStringLiteral("cancelled")); }

}  // namespace quilla
