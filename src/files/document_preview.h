// A small picture of a saved document, for the program's own file browser:
// the page drawn from the package's members, without opening the document.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quilla {

struct PageContext;
class KindFilesDirectory;

// A picture is not decoded when it says it is larger than this a side, and
// a document's pictures are not decoded past this many pixels in all.
inline constexpr int kPreviewPictureMaxSide = 4096;
inline constexpr qint64 kPreviewPixelBudget = qint64(8) << 20;

// The picture of the document file at path, null when there is none:
// - a page with a layout file: the page fitted into box (as wide as the box
//   when it is wider than the box's proportions, else as high), white with a
//   grey edge, the picture members drawn into their boxes and the masks over
//   them (the Anywhere page: its picture inside the page's margin);
// - a document without one: its first picture member (pic0.bmp and on,
//   pic.bmp, then the cells' pictures);
// - a file that is not a package: the file itself, when it is a picture.
// The last two come at their own size, for the caller to fit.
// The package is read with the package reader's limits, and only its layout
// and the picture members the preview draws are unpacked, each only once its
// header's stated size is within the limits above and its bytes within what
// that size takes (as the open bounds them); a picture beyond them is left
// out unread (its box stays white).
QImage documentPreviewPicture(const QString& path, QSize box);

// The same, but a document of a kind that draws its own preview (the round
// page, the table, the folded sheets, the banner) shows what its page looks
// like, drawn by the kind from the package the open's check passed (with the
// screen and fonts of ctx); a document the check refuses falls back to the
// drawing above.
QImage documentPreviewPicture(const QString& path, QSize box, const PageContext& ctx, const KindFilesDirectory& kinds);

}  // namespace quilla
