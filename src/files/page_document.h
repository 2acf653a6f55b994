// A document in hand as the members of its package, and an opened package
// put back into its own editor: the general page kinds and the
// free-placement page. A package is checked whole before anything on screen
// changes.
#pragma once

#include "files/free_placement_layout_file.h"
#include "files/package_archive.h"
#include "files/page_layout_file.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <optional>

namespace quilla {

struct EditorContext;
class PictureBox;

// A page-like document (the general page kinds, the postcard, the leaflets)
// as plain data: its layout and what the child made in its items.
struct PageDocument {
    PageLayout layout;
    QVector<QImage> pictures;      // one per layout picture box, at the box's size
    QVector<QString> texts;        // one per text box
    QVector<QByteArray> richTexts; // RTF, one per rich-text box
    QImage borderTile;             // the painted border tile, where the page has one
    QImage borderMap;              // the shaped border's map
    QMap<int, QByteArray> maskFiles;  // picture box -> its mask picture file
};

// The members of a page-like document, in the order they are written: the
// pictures, the texts (always six on a postcard), the rich texts, the border
// tile (pattern and map borders, and always on a card), the border map, the
// mask copies and the layout file. Throws std::runtime_error (or
// LayoutFileError) when the page cannot be written.
QList<PackageMember> pageDocumentMembers(const PageDocument& document, QChar decimalPoint);

// The members of the current document of kind ctx.program.documentKind, in
// the order they are written. Throws std::runtime_error with a description
// when the document cannot be written (more items than a page may have, a
// missing mask picture, a kind whose editor cannot save yet).
QList<PackageMember> currentDocumentMembers(EditorContext& ctx);

// Whether documents of kind can be opened (their editor is built).
bool canOpenDocumentKind(int kind);

// A package read and checked whole: its kind lies in 0 to 18 and can be
// opened, its layout file can be used, every count within its limits.
struct CheckedDocument {
    bool ok = false;
    QString problem;
    int kind = -1;
    PackageMembers members;
    // The free-placement page's layout, as the check read it.
    std::optional<StoredFreePlacementPage> freePlacement;
    explicit operator bool() const { return ok; }
};
CheckedDocument checkDocumentFile(const QString& path);

// Sets up the editor of the checked document's kind and fills it from the
// members. The caller has discarded the document in hand and set the kind.
// The opened document's own files (its layout and masks, which the page
// reads again later) stay in a private folder until the next document.
// False, with a problem, when the editor could not be set up.
bool openCheckedDocument(EditorContext& ctx, const CheckedDocument& document, QString* problem);

// A stored picture into a box: one of the box's size as it is; one within
// 0.05 of the box's proportions stretched over the whole box; any other at
// its own size in the box's top left corner. A null picture changes nothing.
void loadPictureFit(PictureBox& box, const QImage& picture);

// A picture as a bitmap member, and a bitmap member as a picture (null when
// it cannot be read).
QByteArray bitmapBytes(const QImage& picture);
QImage pictureFromMember(const QByteArray& bytes);

}  // namespace quilla
