// One undo store shared by every editor: each step holds the state of one
// object of the page (a picture, a text with its font, a rich text, a handle's
// place, a free item's placement); Undo and Redo move the step counter by one
// and re-apply the record of the new step.
#pragma once

#include "shell/draw_helpers.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace quilla {

// What a step holds: a picture box's picture, the border tile's, the
// Anywhere page's; a text box; a rich-text box; a drag
// handle's place; a freely placed picture or rich-text box's place and size
// (where a move or resize began, and where it ended), one just added, or one
// just thrown away (its place before the drag and all it held, so Undo can
// bring it back whole); a table cell's picture.
enum class UndoKind {
    Picture,
    BorderTile,
    AnywherePage,
    Text,
    RichText,
    Handle,
    PicturePlacement,
    RichTextPlacement,
    AddedPicture,
    AddedRichText,
    DeletedPicture,
    DeletedRichText,
    TableCell,  // a table cell's picture; its object index is row x 1000 + column
};

// A step that holds an object thrown away on the child's own layout.
inline bool isThrowAway(UndoKind kind) { return kind == UndoKind::DeletedPicture || kind == UndoKind::DeletedRichText; }

struct UndoStep {
    UndoKind kind = UndoKind::Picture;
    qint16 objectIndex = 0;  // index in its array; -1 for the border tile and the Anywhere page
    qint16 left = 0, top = 0, width = 0, height = 0;  // a handle's top; a free item's place and size
    QString text;           // plain text of a text box, a rich text in a form that keeps every format, or a thrown-away picture's import mark
    QImage picture;          // the pixels of a picture step, a copy of its own
    std::int32_t step = -99;  // -99: an empty slot
    QString fontName;
    float fontSize = 0;
    bool fontBold = false, fontItalic = false, fontUnderline = false;
    QColor textColour;
    // A text step of a command that gave many texts one font: every text's font, by index.
    std::vector<FontSettings> textFonts;

    // The font recorded with a text step.
    FontSettings font() const
    {
        FontSettings f;
        f.name = fontName;
        f.size = fontSize;
        f.bold = fontBold;
        f.italic = fontItalic;
        f.underline = fontUnderline;
        f.colour = textColour;
        return f;
    }
};

class UndoStore {
public:
    static constexpr int kDefaultLevels = 20;  // upper index of the default store
    static constexpr int kMaxUpperIndex = 4096;

    // n + 1 empty slots (n clamped to 0..kMaxUpperIndex); the counters stay.
    void setUndoSize(int n);
    // Counters to 0 and n + 1 empty slots.
    void resetUndo(int n);
    // The upper index for a picture of boxSize: about three screens of pixels in all.
    static int sizeForPicture(QSize boxSize, QSize screenSize);

    // Stores a filled record as the next step: the slot already holding that
    // step number, else the oldest. The redo steps above it are cut off.
    void record(UndoStep entry);

    // The record holding step seq, or nullptr.
    const UndoStep* find(std::int32_t seq) const;
    // The newest step not undone (up to currentStep) of kind for objectIndex, or nullptr.
    UndoStep* newestStepOf(UndoKind kind, int objectIndex);

    bool undoVisible() const;  // some slot holds currentStep and currentStep >= 2
    bool redoVisible() const { return currentStep < lastStep; }

    int undoSize() const { return static_cast<int>(slots_.size()) - 1; }
    const std::vector<UndoStep>& records() const { return slots_; }
    // Bytes of the pictures the store holds.
    std::size_t pictureBytes() const;

    std::int32_t currentStep = 0;
    std::int32_t lastStep = 0;

private:
    std::vector<UndoStep> slots_ = std::vector<UndoStep>(kDefaultLevels + 1);
};

}  // namespace quilla
