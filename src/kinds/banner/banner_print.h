// The display banner on paper, printed once whatever the copies asked for.
//   - Bordered: one line of letters half the printable height tall along
//     landscape sheets, framed by 38 mm tiles. The left column opens the
//     first sheet; the top and bottom rows follow the letters; a letter that
//     would end past 287 mm starts a new sheet, where the rows begin with the
//     rest of the tile cut at the end of the sheet before and dotted cut
//     marks show the joining edge; the right column closes the border, on a
//     sheet of its own when it does not fit after the last letter.
//   - Lettering: one outlined letter on each portrait sheet, a "W" filling
//     95 % of the limiting side; the outline is the letter stamped on a
//     square grid of offsets as wide as the thickness, the body once on top.
// Both work in printer units per millimetre of their own sheet: the
// printable width at the page zoom over 297 mm landscape, 210 portrait.
#pragma once

#include <QList>

namespace quilla {

struct BannerDocument;
struct EditorContext;
class PrintSurface;

// The offsets, along either axis, at which the lettering stamps a letter's
// outline: from -T to T in steps of S, where T is the thickness and S one
// millimetre, each rounded to whole printer units (halves to even); a step
// that rounds to nothing is one unit.
QList<int> letteringStampOffsets(int thicknessMm, double unitsPerMm);

// Draws the bordered banner on an open job's landscape sheets, breaking
// between them; its last sheet is left for the end of the job.
void drawBorderedBanner(const BannerDocument& banner, PrintSurface& sheet, double pageZoom);
// Draws the lettering on an open job's portrait sheets, breaking after each letter.
void drawLetteringBanner(const BannerDocument& banner, PrintSurface& sheet, double pageZoom);

// Prints the banner in the print job's frame: the lettering in mode 2, the
// bordered banner otherwise. A bordered banner without text, or a lettering
// without a letter, prints nothing and opens no job. False when the job
// failed (the child has seen the printer message).
bool printBanner(EditorContext& ctx, const BannerDocument& banner, PrintSurface& surface);

}  // namespace quilla
