/*
 * Draws a keyboard inside a window and turns mouse presses on it into key events for the widget
 * that has the focus. A KeyboardKey only reports press and release; OnScreenKeyboard decides what
 * the stroke is from the key's index, its caption and the Shift state, and sends it on release.
 * Caps and Shift work by rewriting the captions, and most strokes are read back from those
 * captions, so what a key shows and what it types stay together. Nothing here may take the focus,
 * or the strokes would lose their target.
 */
#include "editor/on_screen_keyboard.h"

#include "shell/artwork.h"
#include "shell/draw_helpers.h"
#include "shell/picture_image.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace quilla {

namespace {

// Where each key stands on the keyboard, in its pixels, and what it shows.
struct KeyPlace {
    // The key's slot in keys_ and the number in its object name. It does not follow the layout: w
    // is 13 and e is 12.
    int index;
    const char16_t* caption;
    // Filled in for the ten digit keys only. Letters get their capitals from showCaptions, and the
    // comma, full stop and space stay the same under Shift.
    const char16_t* shifted;
    int left, top, width, height;
};

// Indexes 0 to 40 each stand here once. One left out would leave its slot in keys_ without a key,
// and keyShowing follows every slot. The usual key is 41 pixels wide on a step of 44, which leaves
// a gap of 3. The two keys with no caption, 10 and 37, get a picture instead.
const KeyPlace kKeyPlaces[] = {
    {0, u"1", u"!", 28, 28, 41, 37},     {1, u"2", u"\"", 72, 24, 41, 41},   {2, u"3", u"\u00a3", 116, 24, 41, 41},
    {3, u"4", u"$", 160, 24, 41, 41},    {4, u"5", u"%", 204, 24, 41, 41},   {5, u"6", u"^", 248, 24, 41, 41},
    {6, u"7", u"&", 292, 24, 41, 41},    {7, u"8", u"*", 336, 24, 41, 41},   {8, u"9", u"(", 380, 24, 41, 41},
    {9, u"0", u")", 424, 24, 41, 41},    {10, u"", u"", 468, 28, 35, 37},
    {11, u"q", u"", 48, 68, 41, 41},     {13, u"w", u"", 92, 68, 41, 41},    {12, u"e", u"", 136, 68, 41, 41},
    {20, u"r", u"", 180, 68, 41, 41},    {19, u"t", u"", 224, 68, 41, 41},   {18, u"y", u"", 268, 68, 41, 41},
    {17, u"u", u"", 312, 68, 41, 41},    {16, u"i", u"", 356, 68, 41, 41},   {15, u"o", u"", 400, 68, 41, 41},
    {14, u"p", u"", 444, 68, 41, 41},
    {36, u"a", u"", 64, 112, 41, 41},    {21, u"s", u"", 108, 112, 41, 41},  {23, u"d", u"", 152, 112, 41, 41},
    {24, u"f", u"", 196, 112, 41, 41},   {25, u"g", u"", 240, 112, 41, 41},  {26, u"h", u"", 284, 112, 41, 41},
    {27, u"j", u"", 328, 112, 41, 41},   {28, u"k", u"", 372, 112, 41, 41},  {29, u"l", u"", 416, 112, 41, 41},
    {37, u"", u"", 460, 112, 57, 41},
    {30, u"z", u"", 88, 156, 41, 41},    {31, u"x", u"", 132, 156, 41, 41},  {32, u"c", u"", 176, 156, 41, 41},
    {33, u"v", u"", 220, 156, 41, 41},   {34, u"b", u"", 264, 156, 41, 41},  {35, u"n", u"", 308, 156, 41, 41},
    {22, u"m", u"", 352, 156, 41, 41},   {39, u",", u"", 396, 156, 41, 41},  {38, u".", u"", 440, 156, 41, 41},
    {40, u" ", u"", 124, 200, 285, 37},
};

// The pictures on the Backspace, Enter and Shift keys.
constexpr QSize kBackspacePicture(27, 21);
constexpr QSize kEnterPicture(37, 27);
constexpr QSize kShiftPicture(27, 29);
constexpr QSize kClosePicture(24, 12);

// The key a character is reported as: a letter as its capital's key, other
// characters by their own code (Qt's key codes follow Latin-1).
int keyOfCharacter(QChar c) { return c.isLetter() ? c.toUpper().unicode() : c.unicode(); }

}  // namespace

const QColor KeyboardKey::kFaceColour(0, 0, 128);
const QColor KeyboardKey::kCaptionColour(255, 255, 0);

KeyboardKey::KeyboardKey(QWidget* parent) : QWidget(parent)
{
    // The focus stays with the text being typed into.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void KeyboardKey::setCaption(const QString& caption)
{
    // showCaptions sets captions in bulk, so an unchanged one returns early and costs no repaint.
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void KeyboardKey::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void KeyboardKey::setCaptionFont(const QFont& font)
{
    font_ = font;
    update();
}

void KeyboardKey::setDown(bool down)
{
    if (down == down_)
        return;
    down_ = down;
    update();
}

void KeyboardKey::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A down key sinks a pixel and lights up, so the child sees it took the press.
    const int sink = down_ ? 1 : 0;
    // The inset of 1.5 makes room for the outline, which is 2 pixels wide and lies half outside
    // the edge it follows.
    const QRectF face = QRectF(rect()).adjusted(1.5, 1.5 + sink, -1.5, -1.5 + sink);
    p.setPen(QPen(down_ ? kCaptionColour : QColor(110, 140, 255), 2));
    p.setBrush(down_ ? QColor(30, 50, 200) : kFaceColour);
    p.drawRoundedRect(face, 7, 7);
    // A picture takes the place of the caption. It is centred by its size in logical pixels, so a
    // dense pixmap is not pushed off centre: 27 by 21 on a key of 35 by 37 starts at 4, 8, and at
    // 4, 9 while down.
    if (!picture_.isNull()) {
        const QSizeF size = picture_.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2 + sink), picture_);
        return;
    }
    p.setPen(kCaptionColour);
    p.setFont(font_);
    p.drawText(face, Qt::AlignCenter, caption_);
}

void KeyboardKey::mousePressEvent(QMouseEvent* event)
{
    // Any button; a second button while one is held changes nothing.
    event->accept();
    if (held_)
        return;
    held_ = true;
    emit pressed();
}

void KeyboardKey::mouseMoveEvent(QMouseEvent* event)
{
    // A drag over a key never reaches the keyboard, so it never moves it.
    event->accept();
}

void KeyboardKey::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // On a release, buttons() lists those still held, so the press ends only when the last button
    // is up.
    if (!held_ || event->buttons() != Qt::NoButton)
        return;
    held_ = false;
    emit released(rect().contains(event->position().toPoint()));
}

// Delivers press and release one after the other, each handled before sendEvent returns. Handling
// the press may delete the target, for instance by closing its window, so the guarded pointer is
// checked again before the release. A null target does nothing.
void sendKeyStroke(QWidget* target, const KeyStroke& stroke)
{
    QPointer<QWidget> receiver(target);
    if (!receiver)
        return;
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    QCoreApplication::sendEvent(receiver, &press);
    if (!receiver)
        return;
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
    QCoreApplication::sendEvent(receiver, &release);
}

OnScreenKeyboard::OnScreenKeyboard(const Artwork& art, QWidget* parent) : MouseReportingWidget(parent)
{
    setObjectName(QStringLiteral("IWBkeyboard"));
    // Whatever it is asked to be, it stays this size.
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    background_ = art.picture(QStringLiteral("keyboard_background"), size());
    // The round corners let the window through.
    shapeToPicture(*this, background_);

    const QFont keyFont(QStringLiteral("Arial"), 24);
    keys_.resize(kKeyCount);
    for (const KeyPlace& place : kKeyPlaces) {
        auto* key = new KeyboardKey(this);
        key->setObjectName(QStringLiteral("IWBpurpleKey%1").arg(place.index));
        key->setGeometry(place.left, place.top, place.width, place.height);
        key->setCaptionFont(keyFont);
        key->setCaption(QString::fromUtf16(place.caption));
        key->shiftedCaption = QString::fromUtf16(place.shifted);
        const int index = place.index;
        connect(key, &KeyboardKey::pressed, key, [key] { key->setDown(true); });
        // The inside flag is dropped here: a typing key sends its stroke wherever the mouse is let
        // go, and keyReleased is also what raises the key again.
        connect(key, &KeyboardKey::released, this, [this, index] { keyReleased(index); });
        keys_[index] = key;
    }
    keys_[kBackspace]->setPicture(art.picture(QStringLiteral("key_backspace"), kBackspacePicture));
    keys_[kEnter]->setPicture(art.picture(QStringLiteral("key_enter"), kEnterPicture));

    // Caps and Shift stand outside keys_, so key and keyShowing do not find them. Their pressed
    // signal is not connected: they change on a release inside the key, and their down look then
    // shows the state, not the mouse.
    capsKey = new KeyboardKey(this);
    capsKey->setObjectName(QStringLiteral("CapsCheck"));
    capsKey->setGeometry(8, 112, 53, 41);
    capsKey->setCaptionFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    capsKey->setCaption(QStringLiteral("Caps"));
    connect(capsKey, &KeyboardKey::released, this, [this](bool inside) {
        if (inside)
            capsClicked();
    });

    shiftKey = new KeyboardKey(this);
    shiftKey->setObjectName(QStringLiteral("ShiftCheck"));
    shiftKey->setGeometry(12, 156, 73, 41);
    shiftKey->setPicture(art.picture(QStringLiteral("key_shift"), kShiftPicture));
    connect(shiftKey, &KeyboardKey::released, this, [this](bool inside) {
        if (inside)
            setShift(!shiftOn());
    });

    closeButton = new PictureImage(this);
    closeButton->setObjectName(QStringLiteral("closeBut"));
    closeButton->setPicture(art.picture(QStringLiteral("keyboard_close"), kClosePicture));
    closeButton->move(476, 220);
    closeButton->setCursor(Qt::PointingHandCursor);
    connect(closeButton, &PictureImage::clicked, this, &OnScreenKeyboard::closeRequested);
}

KeyboardKey* OnScreenKeyboard::key(int index) const { return index >= 0 && index < kKeyCount ? keys_[index] : nullptr; }

// Compares with the captions as they are now, so "A" is found only while capitals show. An empty
// text finds the first key without a caption.
KeyboardKey* OnScreenKeyboard::keyShowing(const QString& text) const
{
    for (KeyboardKey* key : keys_)
        if (key->caption() == text)
            return key;
    return nullptr;
}

// Reads the captions and Shift as they stand, so it has to be called before Shift is let go.
KeyStroke OnScreenKeyboard::strokeOf(int index) const
{
    switch (index) {
    case kBackspace: return {Qt::Key_Backspace, Qt::NoModifier, QString()};
    case kEnter: return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    case 4:
    case 5:
    case 8:
    case 9:
        // These digits are struck with Shift held, as on a real keyboard.
        if (shiftOn()) {
            // Index 4 is the digit 5: under Shift it gives the key code of %, the Shift modifier
            // and the text "%". Without Shift it falls through to the caption and types 5.
            const QChar symbol = keys_[index]->shiftedCaption.at(0);
            return {keyOfCharacter(symbol), Qt::ShiftModifier, QString(symbol)};
        }
        break;
    case 6: {
        // This key names its character itself and carries no Shift modifier, even for the
        // ampersand.
        const QChar typed = shiftOn() ? u'&' : u'7';
        return {keyOfCharacter(typed), Qt::NoModifier, QString(typed)};
    }
    default: break;
    }
    // Every other key types what it shows.
    const QString caption = keys_[index]->caption();
    if (caption.isEmpty())
        return {};
    // The key code is the same for both cases and the text carries the difference: q and Q both
    // report the key Q, with the text "q" or "Q" and no modifier.
    return {keyOfCharacter(caption.at(0)), Qt::NoModifier, caption};
}

void OnScreenKeyboard::keyReleased(int index)
{
    // Sent before the focus is looked up, so a directly connected listener that moves the focus
    // also moves the stroke.
    emit aboutToType();
    // The stroke goes to whatever has the window's focus now.
    sendKeyStroke(window()->focusWidget(), strokeOf(index));
    // Shift lasts for one stroke, whichever key it was.
    if (shiftOn())
        setShift(false);
    keys_[index]->setDown(false);
}

void OnScreenKeyboard::capsClicked()
{
    capsKey->setDown(!capsOn());
    showCaptions();
}

// Used both by the Shift key and by keyReleased after a stroke, so the captions are redone either
// way.
void OnScreenKeyboard::setShift(bool on)
{
    shiftKey->setDown(on);
    showCaptions();
}

void OnScreenKeyboard::showCaptions()
{
    // Caps stays in force under Shift: once Shift goes off, the letters show
    // (and type) capitals again while Caps is still on.
    const bool capitals = capsOn() || shiftOn();
    // The letters fill indexes 11 to 36 without a gap, which lets one loop cover them. Changing
    // the case of the present caption can be repeated without harm.
    for (int i = kFirstLetter; i <= kLastLetter; ++i) {
        const QString caption = keys_[i]->caption();
        keys_[i]->setCaption(capitals ? caption.toUpper() : caption.toLower());
    }
    // Digits follow Shift alone, not Caps. Index 0 shows 1, index 8 shows 9, and index 9 wraps
    // round to 0 because 10 % 10 is 0.
    for (int i = 0; i <= 9; ++i)
        keys_[i]->setCaption(shiftOn() ? keys_[i]->shiftedCaption : QString::number((i + 1) % 10));
}

void OnScreenKeyboard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

// The fixed size comes first because the picture is fetched at size(). The same picture then gives
// the widget its outline and is what paintEvent draws, so the two match.
MiniKey::MiniKey(const Artwork& art, QWidget* parent) : MouseReportingWidget(parent)
{
    setObjectName(QStringLiteral("minKeyBd"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    picture_ = art.picture(QStringLiteral("mini_key"), size());
    shapeToPicture(*this, picture_);
}

void MiniKey::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

}  // namespace quilla
