/*
 * Hangs two picture strips in a window and turns drags on either of them into vertical moves of
 * that window. hang() has to come first: it places and shows the strips and stores the screen
 * height that limits the pull. A press then notes where the strip was grabbed, and each move with
 * a button down shifts the window by the pointer's distance from that place.
 */
#include "editor/pull_down_string.h"

#include "common/numbers.h"
#include "shell/artwork.h"

#include <QPainter>

namespace quilla {

PictureStrip::PictureStrip(const QPixmap& picture, QPoint at, QWidget* parent)
    : MouseReportingWidget(parent), picture_(picture), at_(at)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(at_, picture_);
}

PullDownString::PullDownString(const Artwork& art, QWidget& window) : QObject(&window), window_(window)
{
    // The cord's picture is longer than any cord; the strip shows its top part.
    cord = new PictureStrip(art.picture(QStringLiteral("string_cord"), QSize(12, kCordPictureLength)), QPoint(1, 0), &window);
    cord->setObjectName(QStringLiteral("String"));
    // The filled background shows as a one-pixel grey line on each side of the 12-pixel cord
    // picture, which is drawn at x 1 in the 14-pixel strip.
    cord->setAutoFillBackground(true);
    QPalette grey = cord->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    cord->setPalette(grey);
    cord->resize(kCordWidth, 0);

    handle = new PictureStrip(art.picture(QStringLiteral("string_handle"), QSize(kHandleWidth, kHandleHeight)), QPoint(),
                              &window);
    handle->setObjectName(QStringLiteral("stringHandle"));
    handle->resize(kHandleWidth, kHandleHeight);

    for (PictureStrip* part : {cord, handle}) {
        part->setCursor(Qt::SizeVerCursor);
        part->setToolTip(QStringLiteral("Pull!"));
        part->hide();
        connect(part, &MouseReportingWidget::mousePressed, this,
                [this](Qt::MouseButtons, Qt::KeyboardModifiers, float, float y) { pressed(y); });
        connect(part, &MouseReportingWidget::mouseMoved, this,
                [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, float, float y) { moved(buttons, y); });
    }
}

void PullDownString::hang(int left, int top, int screenHeightPx)
{
    screenHeight_ = screenHeightPx;
    // On a screen 768 high, 0.66 * 768 - 89 = 417.88 gives a cord of 418 pixels; a very low screen
    // would give a negative length, hence the 0.
    const int length = std::max(0, nearestInt(0.66 * screenHeightPx - kHandleHeight));
    cord->setGeometry(left, top, kCordWidth, length);
    // The 38-pixel handle is centred under the 14-pixel cord.
    handle->move(left - (kHandleWidth - kCordWidth) / 2, top + length);
    cord->show();
    handle->show();
    cord->raise();
    handle->raise();
}

void PullDownString::hide()
{
    cord->hide();
    handle->hide();
}

// Asks for the hidden flag rather than visibility, so the answer does not depend on the window
// itself being on the screen.
bool PullDownString::isShowing() const { return !cord->isHidden(); }

int PullDownString::pulledTop(int top, int dy, int screenHeightPx)
{
    // From top 0 a pull of 20 stays at 0. As the window has not moved, the pointer's distance
    // keeps growing, and at 32 the window jumps there. On a screen 768 high, 500 + 100 is held at
    // 576.
    const int pulled = top + dy;
    if (pulled < kSnapBack)
        return 0;
    return std::min(pulled, screenHeightPx * 3 / 4);
}

void PullDownString::pressed(float y) { grabY_ = y; }

void PullDownString::moved(Qt::MouseButtons buttons, float y)
{
    // Moves without a button are mere hovering and must not drag the window.
    if (buttons == Qt::NoButton)
        return;
    // The cord moves with the window, so the pointer's place on it tells how
    // far the window has still to go.
    window_.move(window_.x(), pulledTop(window_.y(), nearestInt(y - grabY_), screenHeight_));
}

}  // namespace quilla
