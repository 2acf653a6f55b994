// Draws a text item onto any device (a picture, a printed sheet) with the
// line breaks the item shows on the screen, at any scale.
#pragma once

#include <QString>
#include <QVector>

class QPainter;
class QTextEdit;

namespace quilla {

struct PageContext;

// What a writer put down, line by line, for checking.
struct DrawnText {
    struct Line {
        QString text;  // the characters drawn on the line, in order
        int baseline = 0;
        int shift = 0;
    };
    QVector<Line> lines;
};

// A plain text box: one font, one alignment. left, top and width are in the
// device's units; every font size is multiplied by sizeFactor and textFactor.
DrawnText writeTextBox(PageContext& ctx, bool toPrinter, const QTextEdit& item, QPainter& device, int left, int top,
                       float sizeFactor, int width, float textFactor);
// A rich-text box: fonts, sizes and colours per character, alignment per paragraph.
DrawnText writeRichText(PageContext& ctx, bool toPrinter, const QTextEdit& item, QPainter& device, int left,
                        int top, float sizeFactor, int width, float textFactor);

}  // namespace quilla
