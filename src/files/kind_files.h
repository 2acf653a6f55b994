// What the save, open and picture flows ask of a document's kind: the
// members its package holds, the check of its own members before an open
// changes anything, the open itself, and its page as a picture. The flows
// here name no kind; each kind answers for itself through the directory the
// top layer gives.
#pragma once

#include "editor/editor_context.h"
#include "files/document_check.h"
#include "files/package_archive.h"
#include "shell/document_kind.h"

#include <QImage>
#include <QList>

namespace quilla {

class DocumentKindFiles {
public:
    virtual ~DocumentKindFiles() = default;

    // The members of the document in hand, in the order they are written,
    // without the information member. Throws std::runtime_error with a
    // description when the document cannot be written.
    virtual QList<PackageMember> documentMembers(EditorContext& ctx, DocumentKind kind) const = 0;

    // The kind's part of the open's check: takes everything the open needs
    // from reader and layout (the layout member's bytes) into document, within
    // the document bounds. Throws std::runtime_error to refuse the file.
    virtual void checkPackage(const PageContext& ctx, PageChrome chrome, DocumentKind kind, PackageReader& reader,
                              const QByteArray& layout, CheckedDocument& document) const = 0;
    // Sets up the kind's editor and fills it from a document the check
    // passed. Throws std::runtime_error when the editor could not be set up.
    virtual void open(EditorContext& ctx, const CheckedDocument& document) const = 0;

    // Whether the page of kind can be saved as a PNG picture.
    virtual bool exportsPng(DocumentKind kind) const
    {
        Q_UNUSED(kind);
        return true;
    }
    // The page as the screen shows it, the editing aids left out; null when
    // no page shows. By default the paper of the kind's editor as it is.
    virtual QImage pagePicture(EditorContext& ctx, DocumentKind kind) const;

    // Whether the program's own browser shows a document of kind by the
    // kind's own drawing (previewPicture) rather than by its pictures in
    // their boxes.
    virtual bool drawsOwnPreview(DocumentKind kind) const
    {
        Q_UNUSED(kind);
        return false;
    }
    // What the page of a document the open's check passed (on ctx's screen)
    // looks like, drawn by the kind's own drawing and fitted within box; null
    // for none.
    virtual QImage previewPicture(const PageContext& ctx, const CheckedDocument& document, QSize box) const
    {
        Q_UNUSED(ctx);
        Q_UNUSED(document);
        Q_UNUSED(box);
        return {};
    }
};

// The kinds' answers, given by the top layer.
class KindFilesDirectory {
public:
    virtual ~KindFilesDirectory() = default;
    virtual const DocumentKindFiles& filesOf(DocumentKind kind) const = 0;
};

// The editor's context and the way to each kind's files.
struct FilesContext : EditorContext {
    using EditorContext::EditorContext;
    const KindFilesDirectory* kindFiles = nullptr;
    const DocumentKindFiles& filesOf(DocumentKind kind) const { return kindFiles->filesOf(kind); }
};

}  // namespace quilla
