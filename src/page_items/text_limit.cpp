#include "page_items/text_limit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace quilla {

QString textWithin(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    int end = std::max(0, limit);
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

CharacterLimit::CharacterLimit(QTextEdit& edit, int limit) : QObject(&edit), edit_(edit), limit_(std::max(0, limit))
{
    // What changed since the text was last kept within the limit, as one
    // span: a paste may come as several changes.
    connect(edit.document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        if (!changed_) {
            changeStart_ = position;
            changeEnd_ = position + added;
            changed_ = true;
            return;
        }
        if (position <= changeEnd_)
            changeEnd_ = std::max(changeEnd_ + added - removed, position + added);
        else
            changeEnd_ = position + added;
        changeStart_ = std::min(changeStart_, position);
    });
    connect(&edit, &QTextEdit::textChanged, this, &CharacterLimit::keep);
}

void CharacterLimit::setLimit(int limit)
{
    limit_ = std::max(0, limit);
    changed_ = false;
    keep();
}

int CharacterLimit::length(const QTextEdit& edit) { return edit.document()->characterCount() - 1; }

void CharacterLimit::keep()
{
    if (cutting_)
        return;
    const int over = length(edit_) - limit_;
    const bool changed = std::exchange(changed_, false);
    if (over <= 0)
        return;
    QTextDocument& text = *edit_.document();
    const int last = length(edit_);
    // The end of what came in: the caret when it came in there (a typed
    // letter or a paste leaves the caret behind it), else the end of the
    // changed span; the end of the whole text when what came in is not what
    // made it too long.
    const int start0 = std::clamp(changeStart_, 0, last), end0 = std::clamp(changeEnd_, 0, last);
    const int caret = edit_.textCursor().position();
    int end = last;
    if (changed && caret > start0 && caret <= end0 && caret - start0 >= over)
        end = caret;
    else if (changed && end0 - start0 >= over)
        end = end0;
    int start = end - over;
    // Never between the halves of a surrogate pair.
    if (start > 0 && text.characterAt(start).isLowSurrogate())
        --start;
    cutting_ = true;
    QTextCursor cut(&text);
    cut.joinPreviousEditBlock();
    cut.setPosition(start);
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.endEditBlock();
    cutting_ = false;
    changed_ = false;
}

}  // namespace quilla
