// How much text a box of a page takes. The bound is a count of characters,
// a line break counting as one, and the same on every screen: what a child
// can type or paste into a box is what an opened document may hold, and an
// open cuts a longer stored text to it. A box too small to show all of its
// text at the smallest size clips it; that never refuses a document.
#pragma once

#include <QObject>
#include <QString>

class QTextEdit;

namespace quilla {

// A text box's or rich-text box's text on a page, a postcard or a folded sheet.
inline constexpr int kMaxBoxTextCharacters = 2000;

// The first limit characters of text (UTF-16 units), never ending between
// the two halves of a surrogate pair.
QString textWithin(const QString& text, int limit);

// Keeps the text of an edit within a number of characters, whatever brings
// text in: typing, a line break, a paste, a drop or the program's own
// insertions. What goes past the limit is cut from the end of what came in,
// in the same edit step; the caret stays at the end of what was kept.
class CharacterLimit : public QObject {
public:
    CharacterLimit(QTextEdit& edit, int limit);
    int limit() const { return limit_; }
    // A lower limit cuts the text there at once.
    void setLimit(int limit);
    // The characters the edit's text holds (a line break is one).
    static int length(const QTextEdit& edit);

private:
    void keep();
    QTextEdit& edit_;
    int limit_;
    // The span the text's changes since it was last kept put new characters in.
    bool changed_ = false;
    int changeStart_ = 0;
    int changeEnd_ = 0;
    bool cutting_ = false;
};

}  // namespace quilla
