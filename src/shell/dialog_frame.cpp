#include "shell/dialog_frame.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "shell/shell_context.h"
#include "shell/picture_image.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace quilla {

const QColor DialogFrame::kNavy(0, 0, 128);
const QColor DialogFrame::kBody(192, 192, 192);

namespace {

// The title bar's sheen: 16 x 8, rows from (119, 119, 187) at the top to the navy of the bar.
QPixmap sheenPicture()
{
    QImage img(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        const int r = 119 - 119 * y / 7, g = 119 - 119 * y / 7, b = 187 - (187 - 128) * y / 7;
        for (int x = 0; x < 16; ++x)
            img.setPixelColor(x, y, QColor(r, g, b));
    }
    return QPixmap::fromImage(img);
}

const QColor kLineColours[3] = {QColor(0, 0, 128), QColor(0, 0, 192), QColor(0, 0, 255)};

}  // namespace

DialogFrame::DialogFrame(ShellContext& ctx, const QString& name, QSize clientSize, int captionLeft)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), faces_(ctx.art)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Quillora"));
    setFixedSize(clientSize);
    fillBackground(*this, kBody);

    topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    fillBackground(*topBar, kNavy);
    topBar->setGeometry(0, 0, clientSize.width(), 28);

    titleBarCorner = new PictureImage(topBar);
    titleBarCorner->setObjectName(QStringLiteral("topSmoother"));
    titleBarCorner->setStretch(true);
    titleBarCorner->setPicture(sheenPicture());
    titleBarCorner->setGeometry(0, 0, clientSize.width(), 8);
    titleBarCorner->setAttribute(Qt::WA_TransparentForMouseEvents);

    titleLabel = new QLabel(QStringLiteral("Quillora"), topBar);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(14.25);
    titleLabel->setFont(captionFont);
    QPalette labelPal = titleLabel->palette();
    labelPal.setColor(QPalette::WindowText, Qt::white);
    titleLabel->setPalette(labelPal);
    titleLabel->adjustSize();
    titleLabel->move(captionLeft, 2);

    topBar->installEventFilter(this);
    titleLabel->installEventFilter(this);


    animationTimer = new QTimer(this);
    animationTimer->setObjectName(QStringLiteral("Timer1"));
    animationTimer->setInterval(100);
    connect(animationTimer, &QTimer::timeout, this, &DialogFrame::animateButtons);
    animationTimer->start();

    // Opened at the centre of the screen.
    move((ctx_.program.screenWidthPx - clientSize.width()) / 2, (ctx_.program.screenHeightPx - clientSize.height()) / 2);
}

AnswerFaces::AnswerFaces(const Artwork& art)
    : yesFrames_(art.faceFrames(QStringLiteral("face_yes"), Artwork::Motion::Nod)),
      noFrames_(art.faceFrames(QStringLiteral("face_no"), Artwork::Motion::Shake))
{
}

void AnswerFaces::advance(QToolButton* yes, QToolButton* no)
{
    frame_ = (frame_ + 1) % 8;
    if (yes && frame_ < yesFrames_.size())
        yes->setIcon(QIcon(yesFrames_[frame_]));
    if (no && frame_ < noFrames_.size())
        no->setIcon(QIcon(noFrames_[frame_]));
}

QLabel* makeDialogLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, double points,
                        bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QToolButton* makeAnswerButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    button->setFont(f);
    button->setGeometry(geometry);
    button->setAutoFillBackground(true);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, DialogFrame::kBody);
    pal.setColor(QPalette::Window, DialogFrame::kBody);
    button->setPalette(pal);
    return button;
}

QToolButton* DialogFrame::addAnswerButton(const QString& name, const QString& caption, const QRect& geometry)
{
    QToolButton* button = makeAnswerButton(this, name, caption, geometry);
    if (name == QStringLiteral("ok_but"))
        okButton = button;
    else if (name == QStringLiteral("cancel_but"))
        cancelButton = button;
    return button;
}

void DialogFrame::addCloseBox(int rightMargin)
{
    closeBox = new PictureImage(topBar);
    closeBox->setObjectName(QStringLiteral("unloadFormBut"));
    closeBox->setStretch(true);
    closeBox->setPicture(ctx_.art.picture(QStringLiteral("close_box"), QSize(19, 19)));
    closeBox->setGeometry(width() - rightMargin - 19, 5, 19, 19);
    closeBox->setCursor(Qt::PointingHandCursor);
    connect(closeBox, &PictureImage::pressed, this, [this] { ctx_.pressed.pressButton(*closeBox); });
    // The release answers wherever the pointer is.
    connect(closeBox, &PictureImage::released, this, [this] {
        ctx_.pressed.releaseButton(*closeBox);
        closeBoxReleased();
    });
}

void DialogFrame::closeBoxReleased() { answer(DialogAnswer::Cancelled); }

void DialogFrame::answer(DialogAnswer answer)
{
    animationTimer->stop();
    done(static_cast<int>(answer));
}

void DialogFrame::localise() { ctx_.lang.localiseWindow(*this); }

void DialogFrame::animateButtons()
{
    faces_.advance(okButton, cancelButton);
}

void DialogFrame::layoutFrame()
{
    topBar->resize(width(), topBar->height());
    titleBarCorner->resize(width(), titleBarCorner->height());
}

void DialogFrame::showEvent(QShowEvent* event)
{
    layoutFrame();
    animationTimer->start();
    QDialog::showEvent(event);
    if (okButton && !event->spontaneous())
        okButton->setFocus(Qt::OtherFocusReason);
}

void DialogFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focused = focusWidget();
        if (focused && (focused == okButton || focused == cancelButton)) {
            static_cast<QToolButton*>(focused)->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void DialogFrame::closeEvent(QCloseEvent* event)
{
    // An answer closes the window without coming here; a hidden window has nothing to answer.
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    if (closeBox)
        closeBoxReleased();
    else if (cancelButton)
        cancelButton->click();
    else if (okButton)
        okButton->click();
}

void DialogFrame::hideEvent(QHideEvent* event)
{
    // No face moves on a window nobody sees.
    animationTimer->stop();
    QDialog::hideEvent(event);
}

void DialogFrame::paintEvent(QPaintEvent*)
{
    // Three nested outlines, open at the top where the title bar covers them:
    // ring i runs down columns i and W - 1 - i to row H - 1 - i, and along that row.
    QPainter p(this);
    const int w = width(), h = height();
    for (int i = 0; i < 3; ++i) {
        p.fillRect(i, 0, 1, h - i, kLineColours[i]);
        p.fillRect(w - 1 - i, 0, 1, h - i, kLineColours[i]);
        p.fillRect(i, h - 1 - i, w - 2 * i, 1, kLineColours[i]);
    }
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == topBar || watched == titleLabel) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            ctx_.program.dragStartX = static_cast<qint16>(nearestInt(e->position().x()));
            ctx_.program.dragStartY = static_cast<qint16>(nearestInt(e->position().y()));
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() != Qt::NoButton) {
                const QPoint by(nearestInt(e->position().x()) - ctx_.program.dragStartX,
                                nearestInt(e->position().y()) - ctx_.program.dragStartY);
                move(pos() + by);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quilla
