// The round page on paper: the picture of the whole circle (every segment
// turned into its place) centred on a landscape sheet, with the outline and
// the boundaries between the segments drawn over it as printer lines, sharp
// at the printer's own resolution rather than taken from the screen.
#pragma once

#include <QImage>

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

// Draws one copy of circle on sheet at the job's print scale: the composite
// stretched over the circle's square round the middle of the printable area
// (both taken at the page zoom), then the outline and a line from the centre
// to the rim along every boundary. A null composite leaves only the lines.
void drawCircleCopy(const CircleDocument& circle, PrintSurface& sheet, const PrintJob& job);

// Prints ctx.print.numCopies copies of circle, one landscape sheet each, in
// the print job's frame, the page's width taking 96 % of the printable
// width. The composite should be ready (the live text baked, the live
// picture trimmed); without one it is laid together from the parts. False
// when the job failed (the child has seen the printer message).
bool printCircle(EditorContext& ctx, const CircleDocument& circle, PrintSurface& surface);

}  // namespace quilla
