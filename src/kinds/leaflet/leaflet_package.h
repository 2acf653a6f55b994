// The folded kinds' document package: a picture per picture box, a text per
// text box, an RTF per rich-text box, the card's border tile and the layout
// file the page writer makes of the sheet with its fold; and the open's check
// of such a package on this screen.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "files/page_document.h"
#include "kinds/leaflet/leaflet_geometry.h"
#include "kinds/leaflet/leaflet_layout_file.h"

#include <QByteArray>
#include <QRect>
#include <QSize>

namespace quilla {

struct PageContext;
class LeafletEditor;

// What the open needs beyond the pictures, texts, rich texts and border tile
// the check keeps in the checked document: the fold, and the item lines to
// place on it in file order (each names an item the fold has and a place
// within the holder).
struct CheckedLeaflet : KindPackageData {
    LeafletStyle style = LeafletStyle::Booklet;
    QVector<LeafletLayout::Item> items;
};

// The sheet on window as a page-like document: its layout with the fold, the
// pictures of its picture boxes at their sizes, its texts and rich texts, and
// the card's border tile (kept whatever the border mode). Throws
// std::runtime_error when the window holds no sheet.
PageDocument leafletDocument(const PageContext& ctx, LeafletEditor& window);

// The cover (the first page) of a document the open's check passed, drawn on
// ctx's screen as the page store draws it, the card's with its border of
// tiles as the front view shows it; null when it cannot be built.
QImage leafletCoverPicture(const PageContext& ctx, const CheckedDocument& document);

// The holder of fold on a screen of size screen, as the leaflet editor fits it.
LeafletHolderFit leafletHolderFor(LeafletStyle style, QSize screen);

// Where an item line puts its box on a holder fitted as fit (holder pixels):
// whole millimetres times the page scale, as the shared loaders place it.
QRect leafletItemPlace(const QString& line, const LeafletHolderFit& fit);

// Reads the fold and item lines of layout, builds them once on a sheet
// nobody sees with the editor's loaders, and reads every picture, text and
// rich text within what its box can show (the card's border tile within its
// page), all pictures within one allowance of the holder; into document, with
// a CheckedLeaflet. Throws to refuse the file: no fold or an unknown one, an
// item the fold does not have, a box of no size, larger than the holder or
// wholly outside it, a line the loaders cannot use, a member too large.
void checkLeafletPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                         CheckedDocument& document);

}  // namespace quilla
