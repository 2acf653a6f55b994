// The on-screen keyboard of the editor windows, for a whiteboard where no
// real keyboard is within the child's reach, and the mini key that stands for
// it while it is closed.
//
// A key's release sends a key stroke, a key press and its release, straight
// to the widget of the window that has the focus, so the text box takes it
// exactly as typed on a real keyboard (its change, its key release, its undo
// step and the change count). The keys never take the focus themselves.
//
// Both widgets only report what happens on them; the window decides where
// they stand, when they show and what gets the focus (whiteboard_aids.h).
#pragma once

#include "shell/mouse_reporting_widget.h"

#include <QFont>
#include <QPixmap>
#include <QVector>

class QKeyEvent;

namespace quilla {

class Artwork;
class PictureImage;

// One key: a navy face with a yellow caption or picture. It looks down while
// it is pressed, and a lock key (Caps, Shift) while it is on.
class KeyboardKey : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardKey(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Drawn in the middle of the face instead of a caption.
    void setPicture(const QPixmap& picture);
    void setCaptionFont(const QFont& font);
    bool isDown() const { return down_; }
    void setDown(bool down);

    // A digit key's symbol with Shift, "" for the other keys.
    QString shiftedCaption;

    static const QColor kFaceColour;
    static const QColor kCaptionColour;

signals:
    void pressed();
    // The button that went down on the key came up; inside tells whether it
    // came up over the key.
    void released(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QPixmap picture_;
    QFont font_;
    bool down_ = false;
    bool held_ = false;  // a button went down on the key and is still down
};

// What a key sends: a key with its modifiers and the text it types.
struct KeyStroke {
    int key = 0;  // a Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool operator==(const KeyStroke&) const = default;
};

// Sends stroke to target as a key press followed by its release, each
// handled before this returns. Nothing happens without a target.
void sendKeyStroke(QWidget* target, const KeyStroke& stroke);

class OnScreenKeyboard : public MouseReportingWidget {
    Q_OBJECT
public:
    OnScreenKeyboard(const Artwork& art, QWidget* parent);

    static constexpr int kWidth = 527;
    static constexpr int kHeight = 252;
    static constexpr int kKeyCount = 41;
    // Keys 0 to 9 are the digits, 11 to 36 the letters (not in reading order).
    static constexpr int kFirstLetter = 11;
    static constexpr int kLastLetter = 36;
    static constexpr int kBackspace = 10;
    static constexpr int kEnter = 37;
    static constexpr int kSpace = 40;

    // Key index, 0 to 40; nullptr outside.
    KeyboardKey* key(int index) const;
    // The key whose caption is text, or nullptr.
    KeyboardKey* keyShowing(const QString& text) const;
    KeyboardKey* capsKey = nullptr;
    KeyboardKey* shiftKey = nullptr;
    PictureImage* closeButton = nullptr;

    bool capsOn() const { return capsKey->isDown(); }
    bool shiftOn() const { return shiftKey->isDown(); }
    // What key index sends now, by the captions shown and the Shift key.
    KeyStroke strokeOf(int index) const;

signals:
    // A key came up and is about to send its stroke: the window gives the
    // focus to the text being edited so that the stroke lands there.
    void aboutToType();
    // The close picture was clicked.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void keyReleased(int index);
    void capsClicked();
    // Shift goes on or off; it is on for one stroke only.
    void setShift(bool on);
    // Letters show capitals while Caps or Shift is on; the digits show
    // their symbols while Shift is on.
    void showCaptions();

    QVector<KeyboardKey*> keys_;
    QPixmap background_;
};

// The mini key: a small picture of a keyboard shown while the keyboard is
// closed. The child drags it out of the way or taps it to open the keyboard;
// it reports its mouse actions in its own pixels (mousePressed, mouseMoved,
// mouseReleased).
class MiniKey : public MouseReportingWidget {
    Q_OBJECT
public:
    MiniKey(const Artwork& art, QWidget* parent);

    static constexpr int kWidth = 78;
    static constexpr int kHeight = 38;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace quilla
