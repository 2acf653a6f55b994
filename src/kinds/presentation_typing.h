// Presentation typing: a teacher showing the program to a class makes a
// text box type a prepared sample text by itself, a character at a time, as
// if a child were typing it. While presentation mode is allowed in the
// options, the logo's gesture arms it with a beep; the next click on a text
// box of that window starts the typing, one character on each tick of the
// window's 40 ms timer, after whatever the box already holds.
#pragma once

#include "shell/document_kind.h"

#include <QObject>
#include <QString>

class QTimer;

namespace quilla {

struct EditorContext;
class EditorWindow;

// The sample text of text box box on a document of kind code kind: the
// opening of a fairy tale everywhere, except a postcard's message (box 0) and
// its four address lines (boxes 1 to 4). Empty outside kinds 0 to 20 and
// boxes 0 to 10.
QString presentationText(int kind, int box);

class PresentationTyping : public QObject {
    Q_OBJECT
public:
    // Each tick of timer, the window's typing timer, types one character.
    PresentationTyping(EditorContext& ctx, EditorWindow& window, QTimer& timer);

    // The logo's gesture: arms the typing (with a beep) while none runs, or
    // stops the typing under way, keeping what it typed. Nothing happens
    // unless presentation mode is allowed.
    void logoGesture();
    // Text box box was clicked: while armed, typing into it starts.
    void textBoxClicked(int box);
    // One tick: the next character of the sample goes at the end of the box,
    // which takes the focus with the caret after it. The timer stops after
    // the last character, and at once when there is no sample to type.
    void typeNextCharacter();

    int box() const { return box_; }
    int typedCount() const { return typed_; }

private:
    EditorContext& ctx_;
    EditorWindow& window_;
    QTimer& timer_;
    int box_ = 0;    // the text box being typed into
    int typed_ = 0;  // characters of its sample typed so far
};

}  // namespace quilla
