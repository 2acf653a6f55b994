// Booklets, cards and leaflets on paper: the pages imposed on one A4 sheet
// so that it folds into the document, with dotted grey fold lines.
//   - The small leaflet: six pages on a landscape sheet, two rows of three.
//   - The booklet and the card: four pages on a portrait sheet, two rows of
//     two; the card's cover gets its border of tiles.
//   - The large leaflet: six tall panels on the two sides of a landscape
//     sheet, composed afresh from their pictures and rich texts.
// On the one-sided sheets the top row is turned by 180 degrees, so every
// page's top faces the middle fold; those pages are printed from the page
// pictures, without the 10 mm round each page, and their texts are written
// over them at the printer's resolution where the pictures had them.
#pragma once

#include "kinds/leaflet/leaflet_geometry.h"
#include "printing/border_print.h"
#include "printing/page_texts.h"

#include <QImage>
#include <QRect>
#include <QVector>

namespace quilla {

struct EditorContext;
class PrintJob;
class PrintSurface;
class RichTextItem;

// What a copy is drawn from.
struct LeafletPrintSource {
    LeafletStyle style = LeafletStyle::Booklet;
    float pageScale = 1.0f;  // screen pixels per page millimetre
    // The small leaflet, booklet and card: the page pictures, up to date,
    // each with its texts apart for writing at the printer's resolution.
    QVector<PictureWithTexts> pages;
    // The large leaflet: each panel's picture (its place on the holder) and
    // its upper and lower rich texts.
    struct Panel {
        QImage picture;
        QRect pictureRect;
        const RichTextItem* upperText = nullptr;
        const RichTextItem* lowerText = nullptr;
    };
    QVector<Panel> panels;
    // The card: the painted tile and the border's sizes in screen pixels.
    QImage borderTile;
    PrintedBorder border;
};

// The scales of a fold's sheet: printer units per printed millimetre (the
// printable width at the page zoom over the sheet's width, 297 mm landscape,
// 210 portrait), per screen pixel, and the page pictures' pixels per page
// millimetre.
struct LeafletSheetScales {
    float unitsPerMm = 1;
    float printScale = 1;
    float drawScale = 1;
};
LeafletSheetScales leafletSheetScales(LeafletStyle style, double printableWidth, double pageZoom, float pageScale,
                                      int pagePictureWidth);

// A page of the one-sided sheets, at its place: where it lies in printed
// millimetres and whether it is turned.
struct LeafletSheetPage {
    int page = 0;
    bool turned = false;
    double leftMm = 0, topMm = 0;
};
// In the order they are printed; empty for the large leaflet.
QVector<LeafletSheetPage> leafletSheetPages(LeafletStyle style);
// The part of a page picture printed: left 10, top 10 and the page's printed size, page millimetres.
QRectF leafletPrintedRegionMm(LeafletStyle style);

// The large leaflet's panels on side one (2, 3, 0) and side two (1, 4, 5),
// each third of the sheet from the left; the panel's offset in printed millimetres.
double leafletPanelOffsetMm(int page);

// Draws one copy on sheet: the pages, the fold lines or marks and, for the
// card, the border over its cover. The large leaflet's copy takes two
// sheets: it turns to the second itself. textScale: the print text scale.
void drawLeafletCopy(const LeafletPrintSource& source, PrintSurface& sheet, const PrintJob& job, float textScale);

// Prints ctx.print.numCopies copies in the print job's frame; false when the
// job failed (the child has seen the printer message).
bool printLeaflet(EditorContext& ctx, const LeafletPrintSource& source, PrintSurface& surface);

}  // namespace quilla
