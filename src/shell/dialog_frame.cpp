/*
 * Builds, paints and closes borderless modal windows, and draws the moving faces on their answer
 * buttons. A timer calls animateButtons(), which moves one shared frame counter on; the button
 * icons read that counter by reference when they are painted. Each button keeps a picture of
 * itself without the face, so a tick costs one small repaint. Closing by the close box goes
 * through answer(), which ends the dialog with a result code, and a close request from the desktop
 * is turned into a press of one of the controls. Dragging is handled by an event filter on the
 * title bar and its label.
 */
#include "shell/dialog_frame.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "shell/shell_context.h"
#include "shell/picture_image.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QMouseEvent>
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
        // Integer steps that end exactly on navy: row 0 is (119, 119, 187), row 3 is (68, 68, 162)
        // and row 7 is (0, 0, 128).
        const int r = 119 - 119 * y / 7, g = 119 - 119 * y / 7, b = 187 - (187 - 128) * y / 7;
        for (int x = 0; x < 16; ++x)
            img.setPixelColor(x, y, QColor(r, g, b));
    }
    return QPixmap::fromImage(img);
}

// Indexed by ring in paintEvent(), from the outermost line inwards.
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
    // The sheen lies over the top 8 rows of the bar; letting the mouse through means a drag can
    // start there too.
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
    // The first tick needs a running event loop, so buttons added in a derived constructor are
    // normally in place before advance() hands out the icons.
    animationTimer->start();

    // Opened at the centre of the screen.
    move((ctx_.program.screenWidthPx - clientSize.width()) / 2, (ctx_.program.screenHeightPx - clientSize.height()) / 2);
}

AnswerFaces::AnswerFaces(const Artwork& art)
    : yesFrames_(art.faceFrames(QStringLiteral("face_yes"), Artwork::Motion::Nod)),
      noFrames_(art.faceFrames(QStringLiteral("face_no"), Artwork::Motion::Shake))
{
}

namespace {

// An icon that shows the current frame of its faces, whichever that is when
// it is drawn: moving to the next frame changes no icon, so the button needs
// no new layout and repaints only where its face is.
class FaceIconEngine : public QIconEngine {
public:
    // Both arguments are kept as references to members of AnswerFaces, which must therefore stay
    // alive and in place for as long as the icon is drawn.
    FaceIconEngine(const QList<QPixmap>& frames, const int& frame) : frames_(frames), frame_(frame) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->drawPixmap(rect, current());
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QPixmap face = current();
        // A face of the right size, or an empty one, is returned as it is. Another is fitted
        // inside size with its proportions kept: 64 x 48 asked for at 32 x 32 comes back as 32 x
        // 24.
        return face.size() == size || face.isNull() ? face : face.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return current().size().boundedTo(size); }
    // A copy refers to the same list and counter, so copied icons keep moving with the original.
    QIconEngine* clone() const override { return new FaceIconEngine(frames_, frame_); }

private:
    // value() gives an empty pixmap for an index past the end, so a list of fewer than 8 frames
    // draws no face on the remaining ticks.
    QPixmap current() const { return frames_.value(frame_); }
    const QList<QPixmap>& frames_;
    const int& frame_;
};

// The button as its style draws it with option, on a see-through picture.
QPixmap styleDrawn(QToolButton& button, const QStyleOptionToolButton& option)
{
    const qreal ratio = button.devicePixelRatioF();
    // The picture is held in device pixels and drawn in logical ones: an 80 x 60 button at ratio
    // 1.5 gets 120 x 90 pixels.
    QPixmap picture(button.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QStylePainter painter(&picture, &button);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    return picture;
}

}  // namespace

// Draws the button twice, once with a transparent icon and once with a solid one. The first
// drawing is kept as whole_; the box around the pixels that differ between the two is where the
// style puts the icon.
void AnswerButton::paintWhole(const QStyleOptionToolButton& option)
{
    // The button without its face, and where the face goes: the place a
    // solid stand-in of the icon's size takes when the style draws it.
    QStyleOptionToolButton without = option;
    QPixmap clear(iconSize());
    clear.fill(Qt::transparent);
    without.icon = QIcon(clear);
    whole_ = styleDrawn(*this, without);
    QPixmap marker(iconSize());
    // The colour only has to differ from what the style draws beneath the icon, since equal pixels
    // would not be counted.
    marker.fill(QColor(1, 2, 3));
    without.icon = QIcon(marker);
    const QImage marked = styleDrawn(*this, without).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage plain = whole_.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect found;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    // Back from device pixels to logical ones, rounded outwards so that no edge is cut off: at
    // ratio 1.5, x 37 and width 48 span 24.67 to 56.67 and become x 24, width 33.
    const qreal ratio = whole_.devicePixelRatio();
    face_ = QRectF(found.x() / ratio, found.y() / ratio, found.width() / ratio, found.height() / ratio).toAlignedRect();
    ++wholePaints_;
}

QRect AnswerButton::faceRect()
{
    // A button not yet painted has no measured place, so it is measured here. look_ is left alone,
    // and the next paintEvent() still makes its own comparison.
    if (face_.isNull()) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        paintWhole(option);
    }
    return face_;
}

void AnswerButton::paintEvent(QPaintEvent* event)
{
    if (icon().isNull()) {
        // Captions only, until the faces start.
        QToolButton::paintEvent(event);
        return;
    }
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const Look look{int(option.state), size(), option.text, option.font, option.palette.cacheKey(),
                    devicePixelRatioF(), int(option.features)};
    // look_ starts with an invalid size, so the first painting with an icon draws the button
    // whole. Anything new that alters the button's drawing must also go into Look, or the old
    // picture stays on screen.
    if (look != look_) {
        look_ = look;
        paintWhole(option);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, whole_);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : QIcon::Normal;
    const QPixmap face = icon().pixmap(iconSize(), devicePixelRatioF(), mode, isChecked() ? QIcon::On : QIcon::Off);
    // Centred by logical size, as the face may be smaller than its place: 24 wide in a place 33
    // wide starts 4.5 from the left.
    const QSizeF faceSize = face.deviceIndependentSize();
    painter.drawPixmap(QPointF(face_.x() + (face_.width() - faceSize.width()) / 2,
                               face_.y() + (face_.height() - faceSize.height()) / 2),
                       face);
}

void AnswerFaces::advance(AnswerButton* yes, AnswerButton* no)
{
    // Runs 0 to 7 and round again. The step comes before the icons are given, so the first face
    // shown is frame 1.
    frame_ = (frame_ + 1) % 8;
    if (!iconsGiven_) {
        // The buttons show their captions only until the first tick.
        iconsGiven_ = true;
        if (yes && !yesFrames_.isEmpty())
            yes->setIcon(QIcon(new FaceIconEngine(yesFrames_, frame_)));
        if (no && !noFrames_.isEmpty())
            no->setIcon(QIcon(new FaceIconEngine(noFrames_, frame_)));
        return;
    }
    // The icon already reads the new frame_, so asking for a repaint of its strip is enough;
    // setIcon() would lay the button out again.
    for (AnswerButton* button : {yes, no})
        if (button)
            button->update(button->faceRect());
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

AnswerButton* makeAnswerButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new AnswerButton(parent);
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

AnswerButton* DialogFrame::addAnswerButton(const QString& name, const QString& caption, const QRect& geometry)
{
    AnswerButton* button = makeAnswerButton(this, name, caption, geometry);
    // The name decides the role. A button with another name is only returned to the caller: it has
    // no moving face, and neither Enter nor a close request reaches it from here.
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
    // Measured from the right: in a window 300 wide with rightMargin 6 the box starts at 275 and
    // ends 6 pixels short of the edge.
    closeBox->setGeometry(width() - rightMargin - 19, 5, 19, 19);
    closeBox->setCursor(Qt::PointingHandCursor);
    connect(closeBox, &PictureImage::pressed, this, [this] { ctx_.pressed.pressButton(*closeBox); });
    // The release answers wherever the pointer is.
    connect(closeBox, &PictureImage::released, this, [this] {
        // The box is released first, because closeBoxReleased() normally ends the dialog.
        ctx_.pressed.releaseButton(*closeBox);
        closeBoxReleased();
    });
}

void DialogFrame::closeBoxReleased() { answer(DialogAnswer::Cancelled); }

void DialogFrame::answer(DialogAnswer answer)
{
    animationTimer->stop();
    // done() is called directly because reject() is empty in this class. The number passed is what
    // exec() returns, and DialogService::runModal() casts it back to a DialogAnswer.
    done(static_cast<int>(answer));
}

void DialogFrame::localise() { ctx_.lang.localiseWindow(*this); }

void DialogFrame::animateButtons()
{
    faces_.advance(okButton, cancelButton);
}

void DialogFrame::layoutFrame()
{
    // Brings the bar and its sheen to the window's present width, for a dialog whose width changed
    // after construction; their heights stay.
    topBar->resize(width(), topBar->height());
    titleBarCorner->resize(width(), titleBarCorner->height());
}

void DialogFrame::showEvent(QShowEvent* event)
{
    layoutFrame();
    animationTimer->start();
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a window restored after being
    // minimised, and leaves the focus where the user had it.
    if (okButton && !event->spontaneous())
        okButton->setFocus(Qt::OtherFocusReason);
}

void DialogFrame::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own Enter handling looks for a default push button, and these are tool buttons, so
    // the click is made here. With the focus elsewhere the key goes on to QDialog.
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
    // The request itself closes nothing; the control chosen below does, with its own answer. With
    // no close box and neither button, the window stays open.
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
        // In a window 200 x 100, ring 1 fills columns 1 and 198 from row 0 to row 98, then row 98
        // from column 1 to column 198.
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
            // The position is relative to the widget pressed, bar or label. The moves of that drag
            // go to the same widget, so the differences below agree.
            ctx_.program.dragStartX = static_cast<qint16>(nearestInt(e->position().x()));
            ctx_.program.dragStartY = static_cast<qint16>(nearestInt(e->position().y()));
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() != Qt::NoButton) {
                // The start point needs no update during a drag: pressed at x 40 and moved to 47,
                // the window shifts by 7, which puts the pointer at 40 in the widget again.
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
