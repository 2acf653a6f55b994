/*
 * Builds the mini key and the pull-down string with the window, and the keyboard itself only on
 * first use. A tap on the mini key swaps it for the keyboard, and the keyboard's close request
 * swaps them back. Both are dragged alike: the press stores the grab point and each move shifts
 * the widget by the pointer's distance from it. Just before typing, the keyboard's signal sends
 * the focus back to the edited text. The keyboard follows its setting, while showing or hiding the
 * string also writes its own.
 */
#include "editor/whiteboard_aids.h"

#include "common/numbers.h"
#include "editor/edit_target.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "editor/on_screen_keyboard.h"
#include "editor/pull_down_string.h"
#include "page_items/text_fitting.h"

namespace quilla {

namespace {

// Gives box the focus unless it is hidden (then nothing takes it).
void focusIfShown(QWidget* box)
{
    // isHidden tells of the box's own state, so a box inside a window that is not visible still
    // counts as shown.
    if (box && !box->isHidden())
        box->setFocus(Qt::OtherFocusReason);
}

// The box is the one typed into: it takes the focus and loses its placeholder.
template <class Box>
void typeInto(Box* box)
{
    focusIfShown(box);
    if (box)
        clearPlaceholder(*box);
}

}  // namespace

WhiteboardAids::WhiteboardAids(EditorContext& ctx, EditorWindow& window) : QObject(&window), ctx_(ctx), window_(window)
{
    miniKey = new MiniKey(ctx.art, &window);
    miniKey->hide();
    connect(miniKey, &MiniKey::mousePressed, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { miniKeyPressed(x, y); });
    connect(miniKey, &MiniKey::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, float x, float y) { miniKeyMoved(buttons, x, y); });
    connect(miniKey, &MiniKey::mouseReleased, this, [this] { miniKeyReleased(); });

    pullString = new PullDownString(ctx.art, window);
    // The cord and its handle are pictures: their tip is translated as they are made.
    for (QWidget* part : {static_cast<QWidget*>(pullString->cord), static_cast<QWidget*>(pullString->handle)})
        part->setToolTip(ctx.lang.translate(part->toolTip()));
}

OnScreenKeyboard& WhiteboardAids::onScreenKeyboard()
{
    // Forty keys and their pictures: made when the child first opens the
    // keyboard rather than with every window, where it only waits hidden.
    if (keyboard)
        return *keyboard;
    keyboard = new OnScreenKeyboard(ctx_.art, &window_);
    keyboard->hide();
    if (keyboardPlace_)
        keyboard->move(*keyboardPlace_);
    connect(keyboard, &OnScreenKeyboard::mousePressed, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { keyboardPressed(x, y); });
    connect(keyboard, &OnScreenKeyboard::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, float x, float y) { keyboardMoved(buttons, x, y); });
    connect(keyboard, &OnScreenKeyboard::aboutToType, this, &WhiteboardAids::refocusEditedText);
    connect(keyboard, &OnScreenKeyboard::closeRequested, this, &WhiteboardAids::hideKeyboard);
    return *keyboard;
}

void WhiteboardAids::placeKeyboard()
{
    if (!ctx_.editor.useOnScreenKeyboard) {
        miniKey->hide();
        // Tests the pointer instead of calling onScreenKeyboard(), which would build the keyboard
        // just to hide it.
        if (keyboard)
            keyboard->hide();
        return;
    }
    const int screenW = ctx_.program.screenWidthPx, screenH = ctx_.program.screenHeightPx;
    // The inset is measured to the key's left edge: on a screen 1024 wide it stands at 1024 - 140
    // = 884.
    miniKey->move(screenW - kMiniKeyInset, screenH / 2 - miniKey->height() / 2);
    miniKey->show();
    miniKey->raise();
    keyboardPlace_ = QPoint(screenW - OnScreenKeyboard::kWidth, screenH / 2 - OnScreenKeyboard::kHeight / 2);
    if (keyboard) {
        keyboard->move(*keyboardPlace_);
        keyboard->hide();
    }
}

void WhiteboardAids::hideKeyboard()
{
    if (!ctx_.editor.useOnScreenKeyboard)
        return;
    if (keyboard)
        keyboard->hide();
    miniKey->show();
}

void WhiteboardAids::openKeyboard()
{
    miniKey->hide();
    // Makes the keyboard if need be, so the pointer used on the next line is set.
    onScreenKeyboard().show();
    keyboard->raise();
}

bool WhiteboardAids::keyboardShowing() const { return keyboard && !keyboard->isHidden(); }

void WhiteboardAids::refreshString()
{
    if (ctx_.editor.usePullDownString)
        showString();
    else
        hideString();
}

void WhiteboardAids::showString()
{
    // Resized first, because the string's place is worked out from the window's width.
    window_.setGeometry(0, 0, ctx_.program.screenWidthPx, ctx_.program.screenHeightPx);
    const int left = window_.width() - window_.parts().pullStringInset;
    pullString->hang(left, window_.titleBarHeight(), ctx_.program.screenHeightPx);
    // Kept in step with what shows, so a later refreshString does not undo a direct call.
    ctx_.editor.usePullDownString = true;
}

void WhiteboardAids::hideString()
{
    pullString->hide();
    // Nothing moves the window now: it stays at the top, filling the screen.
    window_.setGeometry(0, 0, ctx_.program.screenWidthPx, ctx_.program.screenHeightPx);
    ctx_.editor.usePullDownString = false;
}

void WhiteboardAids::bringToFront()
{
    // The order sets the stacking: whatever is raised last lies in front, so a showing keyboard
    // covers the string.
    if (pullString->isShowing()) {
        pullString->cord->raise();
        pullString->handle->raise();
    }
    if (!miniKey->isHidden())
        miniKey->raise();
    if (keyboardShowing())
        keyboard->raise();
}

void WhiteboardAids::refocusEditedText()
{
    // A window with texts of its own gives them the focus itself.
    if (window_.refocusOwnText())
        return;
    PageItemModel& page = ctx_.page;
    if (page.currentKind == ObjectKind::TextBox) {
        typeInto(itemAt(window_.textBoxes, page.currentIndex));
        return;
    }
    if (page.currentKind == ObjectKind::RichTextBox) {
        typeInto(itemAt(window_.richTextBoxes, page.currentIndex));
        return;
    }
    // With no text current, the same index serves either list, and rich text boxes win when the
    // window has both kinds.
    const int last = ctx_.program.lastTextIndex;
    if (window_.richTextBoxCount() >= 1) {
        RichTextItem* box = itemAt(window_.richTextBoxes, last);
        window_.selectRichTextForTyping(last);
        typeInto(box);
        return;
    }
    if (window_.textBoxCount() >= 1) {
        selectEditTarget(ctx_, window_, ObjectKind::TextBox, last);
        typeInto(itemAt(window_.textBoxes, last));
    }
}

bool WhiteboardAids::isTap(QPoint pressedAt, QPoint releasedAt)
{
    const QPoint d = releasedAt - pressedAt;
    // Compares squared distances, so no root is needed: a shift of (2, 1) gives 5 and is a tap,
    // (2, 2) gives 8 and is a drag.
    return d.x() * d.x() + d.y() * d.y() < 7;
}

void WhiteboardAids::keyboardPressed(float x, float y) { grab_ = QPointF(x, y); }

void WhiteboardAids::keyboardMoved(Qt::MouseButtons buttons, float x, float y)
{
    // Moves without a button are mere hovering and must not drag by an old grab point.
    if (buttons == Qt::NoButton)
        return;
    // The keyboard moves under the pointer, so the pointer's place on it
    // tells how far it has still to go.
    keyboard->move(keyboard->pos() + QPoint(nearestInt(x - grab_.x()), nearestInt(y - grab_.y())));
}

void WhiteboardAids::miniKeyPressed(float x, float y)
{
    grab_ = QPointF(x, y);
    miniKeyPressedAt_ = miniKey->pos();
    miniKey->raise();
}

void WhiteboardAids::miniKeyMoved(Qt::MouseButtons buttons, float x, float y)
{
    if (buttons == Qt::NoButton)
        return;
    // Grabbed at x 10 with the pointer now at 14, the key goes 4 to the right, which puts the
    // pointer back at 10 on it.
    miniKey->move(miniKey->pos() + QPoint(nearestInt(x - grab_.x()), nearestInt(y - grab_.y())));
}

void WhiteboardAids::miniKeyReleased()
{
    // Compares the key's own places, not the pointer's, so a key dragged away and brought back to
    // its start still counts as tapped.
    if (isTap(miniKeyPressedAt_, miniKey->pos()))
        openKeyboard();
}

}  // namespace quilla
