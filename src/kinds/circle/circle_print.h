// The round page on paper: the picture of the whole circle (every segment
// turned into its place) centred on a landscape sheet, with the outline and
// the boundaries between the segments drawn over it as printer lines, sharp
// at the printer's own resolution rather than taken from the screen.
#pragma once

#include "printing/page_texts.h"

#include <QImage>
#include <QPoint>
#include <QVector>

class QPicture;
class QTextEdit;

namespace quilla {

struct CircleDocument;
struct EditorContext;
struct PrintPen;
class PrintJob;
class PrintSurface;

// The pen of the outline and the boundaries: 30 printer units, black and solid.
PrintPen circleLinePen();

// The picture a print shows: the document's composite, or, when it has none,
// one laid together from its segments' pictures as they are (without lines).
QImage circlePrintComposite(const CircleDocument& circle);

// A segment's text box as paper takes it: the box, and its top left in its
// segment's upright picture.
struct CircleSegmentText {
    const QTextEdit* box = nullptr;
    QPoint topLeft;
};

// The circle for paper with its texts apart: the composite laid together
// from the segments' pictures with each text box's place wiped white (as a
// baked text wipes it), and each segment's text written as its picture
// shows it, turned into its place and cut to its wedge, in the composite's
// pixels. texts run with the segments; a missing box leaves its picture as
// it is.
PictureWithTexts circlePrintPicture(const CircleDocument& circle, const QVector<CircleSegmentText>& texts);

// Draws one copy of circle on sheet at the job's print scale: the composite
// stretched over the circle's square round the middle of the printable area
// (both taken at the page zoom), the texts over it at the sheet's resolution
// when there are any, then the outline and a line from the centre to the
// rim along every boundary. A null composite leaves only the lines.
void drawCircleCopy(const CircleDocument& circle, PrintSurface& sheet, const PrintJob& job,
                    const QPicture* texts = nullptr);

// Prints ctx.print.numCopies copies of circle, one landscape sheet each, in
// the print job's frame, the page's width taking 96 % of the printable
// width. The composite should be ready (the live text baked, the live
// picture trimmed); without one it is laid together from the parts. With
// the segments' text boxes the texts are written at the printer's
// resolution over a composite without them. False when the job failed (the
// child has seen the printer message).
bool printCircle(EditorContext& ctx, const CircleDocument& circle, PrintSurface& surface,
                 const QVector<CircleSegmentText>& texts = {});

}  // namespace quilla
