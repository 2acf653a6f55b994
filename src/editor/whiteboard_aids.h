// What makes an editor window usable on an interactive whiteboard, where the
// child stands at a big screen with no keyboard and cannot reach its top:
// the on-screen keyboard with its mini key, and the pull-down string. Every
// editor window has them; they follow the settings (ctx.editor's
// useOnScreenKeyboard and usePullDownString) when the window loads and
// whenever the options change.
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

namespace quilla {

struct EditorContext;
class EditorWindow;
class MiniKey;
class OnScreenKeyboard;
class PullDownString;

class WhiteboardAids : public QObject {
    Q_OBJECT
public:
    // Makes the mini key and the string, both hidden. The keyboard is made,
    // hidden and at its place, the first time it is asked for.
    WhiteboardAids(EditorContext& ctx, EditorWindow& window);

    // The on-screen keyboard, made on first use; nullptr until then.
    OnScreenKeyboard* keyboard = nullptr;
    OnScreenKeyboard& onScreenKeyboard();
    MiniKey* miniKey = nullptr;
    PullDownString* pullString = nullptr;

    // With the keyboard setting on, the mini key shows 140 pixels in from the
    // right edge of the screen and the keyboard waits, hidden, flush with
    // that edge, both centred on the screen's height. With it off neither shows.
    void placeKeyboard();
    // The keyboard closes and the mini key shows instead; nothing with the setting off.
    void hideKeyboard();
    // The mini key was tapped: the keyboard shows in front of everything.
    void openKeyboard();
    bool keyboardShowing() const;

    // The string shows when its setting is on, else it hides.
    void refreshString();
    // The window fills the screen from its top left corner, where the string
    // can pull it down, and the string hangs at its right edge.
    void showString();
    // The string goes and the window is back at the top of the screen.
    void hideString();

    // The aids that show come in front of the window's other controls.
    void bringToFront();

    // Gives the focus back to the text being edited before the keyboard
    // sends a stroke, and clears that text when it is the placeholder "Abc",
    // so that the first letter replaces it. A text that cannot take the focus
    // is passed over silently.
    void refocusEditedText();

    // A press and release of the mini key whose places lie less than the
    // square root of 7 pixels apart is a tap, not a drag.
    static bool isTap(QPoint pressedAt, QPoint releasedAt);
    // The mini key stands this far in from the screen's right edge.
    static constexpr int kMiniKeyInset = 140;

private:
    void keyboardPressed(float x, float y);
    void keyboardMoved(Qt::MouseButtons buttons, float x, float y);
    void miniKeyPressed(float x, float y);
    void miniKeyMoved(Qt::MouseButtons buttons, float x, float y);
    void miniKeyReleased();

    EditorContext& ctx_;
    EditorWindow& window_;
    // Where placeKeyboard last put the keyboard, for a keyboard made later.
    std::optional<QPoint> keyboardPlace_;
    QPointF grab_;            // where the keyboard or mini key was pressed, in its own pixels
    QPoint miniKeyPressedAt_;  // the mini key's place at its press
};

}  // namespace quilla
