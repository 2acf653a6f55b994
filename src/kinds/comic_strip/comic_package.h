// The comic strip's document package: every panel's picture as a bitmap
// member, then the layout file with the page, the panels and the bubbles;
// and the open's check of such a package on this screen.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "kinds/comic_strip/comic_document.h"
#include "kinds/paper_fitting.h"

#include <QChar>
#include <QList>
#include <QSize>

namespace quilla {

struct PageContext;

// A bubble holds at most this many characters (a line break counts one).
inline constexpr int kMaxBubbleTextLength = 300;

// What the check takes from a comic-strip package: the strip at the page
// scale its editor takes on this screen, with its panels' pictures (null
// where the package holds none) and its bubbles.
struct CheckedComic : KindPackageData {
    ComicDocument comic;
    QByteArray layout;  // the strip is built from it again, like a template
};

// The members of a strip: "pic<N>.bmp" for every panel with a picture, then
// "layout.xml". Throws LayoutFileError when the strip cannot be written,
// before any member is made.
QList<PackageMember> comicMembers(const ComicDocument& comic, QChar decimalPoint);

// The strip's page of pageMm millimetres as its editor fits it to a screen
// of this size; where it cannot be fitted, the page spans the screen's
// width (fit.fitted is false, fit.paper the screen and fit.pageScale the
// screen's width over the page's).
PaperFit comicPaperOnScreen(int screenWidthPx, int screenHeightPx, QSize pageMm);

// Reads the layout at the page scale the editor takes on this screen for
// the layout's page (at most kMaxComicBubbles bubbles, none larger than the
// editor makes there), builds its panels once on a page nobody sees as the
// editor's set-up will (so whatever makes the set-up fail refuses the file
// here), and reads the bubbles' texts (each within kMaxBubbleTextLength) and
// the panels' pictures (each within its panel on this screen, all within
// one allowance) into document as a CheckedComic; throws to refuse the file.
void checkComicPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                       CheckedDocument& document);

}  // namespace quilla
