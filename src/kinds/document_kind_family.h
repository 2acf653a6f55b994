// What differs from one family of document kinds to another lives in the
// family's object: how a new document is set up, how it saves, what its
// package holds and how it opens (DocumentKindFiles), and how it prints.
// Code outside kinds/ asks a kind's family; it does not compare kind
// numbers. One object serves each family (the general page kinds, the
// child's own layout, the Anywhere page, the circle, the table, the
// postcard, the folded kinds, the comic strip and the banner).
#pragma once

#include "files/kind_files.h"
#include "shell/document_kind.h"

namespace quilla {

struct EditorContext;
class PrintSurface;


class DocumentKindFamily : public DocumentKindFiles {
public:

    // Shows the kind's editor and builds a new page of kind on it.
    virtual void setUp(EditorContext& ctx, DocumentKind kind) const = 0;

    // Whether documents of kind are saved and opened through the program's
    // own file browser of the work folder (the young children's kinds), else
    // through the standard Save Work and Open Work dialogs.
    virtual bool savesThroughOwnBrowser(DocumentKind kind) const
    {
        Q_UNUSED(kind);
        return false;
    }

    // Whether the print dialog offers copies of kind; one copy of it otherwise.
    virtual bool printsSeveralCopies(DocumentKind kind) const
    {
        Q_UNUSED(kind);
        return true;
    }
    // Prints the document of kind on surface, in the print job's frame; false
    // when it did not print (the child has seen why).
    virtual bool print(EditorContext& ctx, DocumentKind kind, PrintSurface& surface) const = 0;
};

// A preview drawn by a kind brought down to fit within box, its proportions
// kept, smoothly; a null picture stays null.
QImage fittedPreview(const QImage& picture, QSize box);

// The family of kind.
const DocumentKindFamily& documentKindFamily(DocumentKind kind);
// The families as the save and open flows ask them.
const KindFilesDirectory& kindFilesDirectory();

}  // namespace quilla
