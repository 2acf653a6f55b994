// A document in hand as the members of its package, and an opened package
// put back into its own editor: the general page kinds and the
// Anywhere page. A package is checked whole before anything on screen
// changes.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "files/page_layout_file.h"

#include <QImage>
#include <QMap>
#include <QString>

namespace quilla {

struct FilesContext;

// A page-like document as plain data: its layout and what the child made in
// its items.
struct PageDocument {
    PageLayout layout;
    QVector<QImage> pictures;      // one per layout picture box, at the box's size
    QVector<QString> texts;        // one per text box
    QVector<QByteArray> richTexts; // RTF, one per rich-text box
    QImage borderTile;             // the painted border tile, where the page has one
    QImage borderMap;              // the shaped border's map
    QMap<int, QByteArray> maskFiles;  // picture box -> its mask picture file
    // At least this many text members are written, empty ones after the
    // page's own (a postcard keeps its six whatever else it holds).
    int leastTextMembers = 0;
    // The painted tile is kept whatever the border mode, and no border map
    // (the card's tile is its edging, not a page border).
    bool tileWithoutBorder = false;
};

// The members of a page-like document, in the order they are written: the
// pictures, the texts, the rich texts, the border tile (pattern and map
// borders, or tileWithoutBorder), the border map, the mask copies and the
// layout file. Throws std::runtime_error (or
// LayoutFileError) when the page cannot be written.
QList<PackageMember> pageDocumentMembers(const PageDocument& document, QChar decimalPoint);

// The members of the current document, as its kind lists them, and the
// information member that names the kind. Throws std::runtime_error with a
// description when the document cannot be written (more items than a page
// may have, a missing mask picture, a kind whose editor cannot save yet).
QList<PackageMember> currentDocumentMembers(FilesContext& ctx);

// Checks the package at path for this screen before anything changes (see
// checkDocumentPackage): a document it passes opens.
CheckedDocument checkDocumentFile(FilesContext& ctx, const QString& path);

// Has the checked document's kind set up its editor and fill it from what
// the check took. The caller has discarded the document in hand and set the
// kind. The opened document's own files (its layout and masks, which the
// page reads again later) stay in the check's private folder until the next
// document. False, with a problem, when the editor could not be set up.
bool openCheckedDocument(FilesContext& ctx, const CheckedDocument& document, QString* problem);

// A picture as a bitmap member.
QByteArray bitmapBytes(const QImage& picture);
// A text box's text with its lines joined by CR LF, as text members break
// them (a lone CR or LF is a line break too).
QString storedLineBreaks(QString text);

}  // namespace quilla
