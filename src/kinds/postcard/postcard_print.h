// The postcard on paper: both sides on one portrait sheet, each at half the
// sheet, the writing side upright in the lower half, the picture side
// turned by 180 degrees in the upper half, and a grey dotted fold line
// across the middle.
#pragma once

#include <QImage>
#include <QLineF>
#include <QRect>
#include <QSize>
#include <QVector>

class QTextEdit;

namespace quilla {

struct EditorContext;
class PrintJob;
class PrintSurface;

// What the print takes from the postcard's window; places are pixels of a
// side (both sides are the same size).
struct PostcardFaces {
    QSize side;                 // a side's size on the screen
    QRect stampFrame;           // the stamp frame, with its picture
    QImage stampFramePicture;
    QRect stamp;                // the stamp's painting, inside the frame
    QImage stampPicture;
    QRect picture;              // the picture side's painting
    QImage picturePicture;
    // The writing side's texts, the message first, hidden ones too (one
    // still showing the placeholder prints nothing).
    QVector<const QTextEdit*> texts;
    QVector<QLineF> lines;      // the address rules and the centre line
};

// Draws one copy on sheet at the job's print scale; textScale multiplies
// every font size (the print text scale, 1 for the size shown).
void drawPostcardCopy(const PostcardFaces& faces, float textScale, PrintSurface& sheet, const PrintJob& job);

// Prints ctx.print.numCopies copies, one portrait sheet each, in the print
// job's frame; false when the job failed (the child has seen the printer message).
bool printPostcard(EditorContext& ctx, const PostcardFaces& faces, PrintSurface& surface);

}  // namespace quilla
