// Draws a text item onto any device (a picture, a printed sheet) with the
// line breaks the item shows on the screen, at any scale.
#pragma once

#include <QString>
#include <QVector>

class QPainter;
class QTextEdit;

namespace quilla {

// The sheet a writer draws for, as the job drawing it knows it: which copy it
// is (a page of several copies writes that number for "^"), and whether the
// printer has already moved past it, when the writer stops.
class TextSheet {
public:
    virtual ~TextSheet() = default;
    virtual int copyNumber() const = 0;
    virtual bool printerPastSheet() const = 0;
};

// What a writer put down, line by line, for checking.
struct DrawnText {
    struct Line {
        QString text;  // the characters drawn on the line, in order
        int baseline = 0;
        int shift = 0;
    };
    QVector<Line> lines;
};

// What a writer puts for "^": the mark itself, or the number of the copy
// (the sheet's, else 1) on a page of several copies.
enum class CopyMark { Kept, Numbered };

// A plain text box: one font, one alignment. left, top and width are in the
// device's units; every font size is multiplied by sizeFactor and textFactor.
// sheet is the sheet of a print job or of a page of copies; none for a plain
// picture, which is copy 1 and never asks a printer.
DrawnText writeTextBox(CopyMark mark, const TextSheet* sheet, const QTextEdit& item, QPainter& device, int left,
                       int top, float sizeFactor, int width, float textFactor);
// A rich-text box: fonts, sizes and colours per character, alignment per paragraph.
DrawnText writeRichText(CopyMark mark, const TextSheet* sheet, const QTextEdit& item, QPainter& device, int left,
                        int top, float sizeFactor, int width, float textFactor);

}  // namespace quilla
