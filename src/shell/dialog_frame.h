// The program's small modal windows: borderless, with a drawn navy title bar,
// a three-line frame down the sides and along the bottom, dragging by the
// title, an optional close box and two large answer buttons whose faces nod
// and shake every 100 ms.
#pragma once

#include <QToolButton>

#include "shell/dialog_answer.h"

#include <QDialog>
#include <QList>
#include <QFont>
#include <QPixmap>

class QLabel;
class QTimer;
class QStyleOptionToolButton;

namespace quilla {

struct ShellContext;
class Artwork;
class PictureImage;
class AnswerButton;

// The faces of the Yes and No buttons: the Yes face nods and the No face
// shakes its head, both on the same frame, one frame (0 to 7) per tick.
// The frames are drawn once; each button's icon shows the current frame, so
// a tick repaints only the strip of each button that holds its face.
class AnswerFaces {
public:
    explicit AnswerFaces(const Artwork& art);
    int frame() const { return frame_; }
    // The next frame on both buttons (either may be missing).
    void advance(AnswerButton* yes, AnswerButton* no);

private:
    int frame_ = 0;
    QList<QPixmap> yesFrames_;
    QList<QPixmap> noFrames_;
    bool iconsGiven_ = false;
};

// A label of the program's small windows: Arial at points, bold or not, at place.
QLabel* makeDialogLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, double points,
                        bool bold);

// An answer button: its face above its caption. The button is drawn whole
// only when its look changes (pressed, hovered, focused, resized, retitled)
// and kept as a picture; a new frame of its face repaints only the face, over
// that picture.
class AnswerButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
    // Where the face stands on the button, as its style places the icon.
    QRect faceRect();
    // The button's own painting of itself as the style draws it, how many
    // times so far (a new frame of the face adds none).
    int wholePaints() const { return wholePaints_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the button's look depends on, as the picture of it was drawn.
    struct Look {
        int state = 0;
        QSize size;
        QString text;
        QFont font;
        qint64 palette = 0;
        qreal ratio = 0;
        int features = 0;
        bool operator==(const Look&) const = default;
    };
    void paintWhole(const QStyleOptionToolButton& option);
    QPixmap whole_;
    QRect face_;
    Look look_;
    int wholePaints_ = 0;
};

// An answer button of the program's windows: picture above caption, bold
// Arial 12 pt, on the light grey body.
AnswerButton* makeAnswerButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

class DialogFrame : public QDialog {
    Q_OBJECT
public:
    // clientSize in pixels; captionLeft is where "Quillora" stands in the title bar.
    DialogFrame(ShellContext& ctx, const QString& name, QSize clientSize, int captionLeft = 16);

    QWidget* topBar = nullptr;
    QLabel* titleLabel = nullptr;
    PictureImage* titleBarCorner = nullptr;
    PictureImage* closeBox = nullptr;  // only where the dialog has a close box
    AnswerButton* okButton = nullptr;
    AnswerButton* cancelButton = nullptr;
    QTimer* animationTimer = nullptr;  // runs from loading, and while the window shows

    // Frame number of the button animation, 0 to 7.
    int animationFrame() const { return faces_.frame(); }
    // One animation step: the next frame on both answer buttons.
    void animateButtons();

    static const QColor kNavy;
    static const QColor kBody;

protected:
    ShellContext& ctx_;

    // The answer buttons, picture above caption, bold Arial 12 pt.
    AnswerButton* addAnswerButton(const QString& name, const QString& caption, const QRect& geometry);
    // A 19 x 19 close box at the right of the title bar, rightMargin pixels from its end.
    void addCloseBox(int rightMargin);
    // What the close box answers; the default closes without an answer.
    virtual void closeBoxReleased();
    // Closes the dialog with an answer.
    void answer(DialogAnswer answer);
    // Translates the window's texts (call at the end of a dialog's constructor).
    void localise();

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The first answer button holds the keyboard focus when the window opens,
    // and the faces move while the window is shown and rest while it is hidden.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter answers through the answer button that has the focus, as the
    // platform's keyboard activation of a button does.
    void keyPressEvent(QKeyEvent* event) override;
    // A close request from the desktop answers as the close box, or where
    // there is none as No, or in a window with a single button as that button.
    void closeEvent(QCloseEvent* event) override;
    // Esc closes a framed dialog only where the dialog says so.
    void reject() override {}

private:
    void layoutFrame();
    AnswerFaces faces_;
};

}  // namespace quilla
