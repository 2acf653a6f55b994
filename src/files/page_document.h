// A document in hand as the members of its package, and an opened package
// put back into its own editor: the general page kinds and the
// free-placement page. A package is checked whole before anything on screen
// changes.
#pragma once

#include "files/document_check.h"
#include "files/free_placement_layout_file.h"
#include "files/package_archive.h"
#include "files/page_layout_file.h"

#include <QImage>
#include <QMap>
#include <QString>

namespace quilla {

struct EditorContext;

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

// Checks the package at path for this screen before anything changes (see
// checkDocumentPackage): a document it passes opens.
CheckedDocument checkDocumentFile(EditorContext& ctx, const QString& path);

// Sets up the editor of the checked document's kind and fills it from what
// the check took. The caller has discarded the document in hand and set the
// kind. The opened document's own files (its layout and masks, which the
// page reads again later) stay in the check's private folder until the next
// document. False, with a problem, when the editor could not be set up.
bool openCheckedDocument(EditorContext& ctx, const CheckedDocument& document, QString* problem);

// A picture as a bitmap member.
QByteArray bitmapBytes(const QImage& picture);

}  // namespace quilla
