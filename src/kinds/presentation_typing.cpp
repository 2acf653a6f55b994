/*
 * Types a sample text into a text box, one character per timer tick. The logo's gesture sets the
 * armed flag in the shared editor context, a click on a box uses it up and starts the timer, and
 * each timeout then adds a character until the sample ends.
 */
#include "kinds/presentation_typing.h"

#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "shell/document_kind.h"

#include <QTextCursor>
#include <QTimer>

#include <iterator>

namespace quilla {

namespace {

constexpr int kSampleKinds = 21;
constexpr int kSampleBoxes = 11;

// Plain literals, so the texts are there before any other file's statics ask for them.
constexpr const char16_t* kFairyTale = u"Once upon a time there lived a kind old man in a small hut.";
// Indexed by box. A postcard's sixth line, box 5, is past the end and gets the fairy tale.
constexpr const char16_t* kPostcard[] = {
    u"Dear Gran, it is sunny at the seaside and we go swimming each day. Love, T.A.B.",
    u"Mrs Brown",
    u"7 Church Road",
    u"Newcastle",
    u"NE1 4XY",
};

}  // namespace

QString presentationText(int kind, int box)
{
    if (kind < 0 || kind >= kSampleKinds || box < 0 || box >= kSampleBoxes)
        return QString();
    if (kind == kindPostcard && box < int(std::size(kPostcard)))
        return QString::fromUtf16(kPostcard[box]);
    return QString::fromUtf16(kFairyTale);
}

PresentationTyping::PresentationTyping(EditorContext& ctx, EditorWindow& window, QTimer& timer)
    : QObject(&window), ctx_(ctx), window_(window), timer_(timer)
{
    connect(&timer_, &QTimer::timeout, this, &PresentationTyping::typeNextCharacter);
}

void PresentationTyping::logoGesture()
{
    if (!ctx_.editor.presentationModeAllowed)
        return;
    if (timer_.isActive()) {
        timer_.stop();
        ctx_.editor.presentationModeArmed = false;
    } else {
        ctx_.editor.presentationModeArmed = true;
        ctx_.sys.beep();
    }
}

void PresentationTyping::textBoxClicked(int box)
{
    if (!ctx_.editor.presentationModeArmed)
        return;
    // Disarming here means that later clicks cannot restart the text or move it to another box
    // while it is being typed.
    ctx_.editor.presentationModeArmed = false;
    box_ = box;
    typed_ = 0;
    timer_.start();
}

void PresentationTyping::typeNextCharacter()
{
    // Counting comes first, so the first tick makes this 1 and inserts character 0. An empty
    // sample stops the timer on that same tick, as 1 >= 0.
    ++typed_;
    const QString sample = presentationText(ctx_.program.documentKind, box_);
    if (typed_ <= sample.size()) {
        if (TextItem* target = itemAt(window_.textBoxes, box_)) {
            QTextCursor end = target->textCursor();
            // Moving to the end also drops any selection, so the insertion does not replace
            // selected text.
            end.movePosition(QTextCursor::End);
            end.insertText(sample.mid(typed_ - 1, 1));
            target->setTextCursor(end);
            target->setFocus(Qt::OtherFocusReason);
        }
    }
    if (typed_ >= sample.size())
        timer_.stop();
}

}  // namespace quilla
