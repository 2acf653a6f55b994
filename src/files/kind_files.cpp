#include "files/kind_files.h"

#include "editor/editor_directory.h"
#include "editor/editor_window.h"

#include <stdexcept>

namespace quilla {

QList<PackageMember> DocumentKindFiles::documentMembers(EditorContext&, DocumentKind) const
{
    throw std::runtime_error("documents of this kind cannot be saved yet");
}

void DocumentKindFiles::checkPackage(const PageContext&, PageChrome, DocumentKind, PackageReader&, const QByteArray&,
                                     CheckedDocument&) const
{
    throw DocumentRefused(QStringLiteral("documents of this kind cannot be opened yet"));
}

void DocumentKindFiles::open(EditorContext&, const CheckedDocument&) const
{
    throw std::runtime_error("documents of this kind cannot be opened yet");
}

QImage DocumentKindFiles::pagePicture(EditorContext& ctx, DocumentKind kind) const
{
    const std::optional<EditorType> type = editorForKind(kind);
    EditorWindow* window = type ? ctx.editors->find(*type) : nullptr;
    if (!window || !window->paper)
        return QImage();
    return window->paper->grab().toImage();
}

}  // namespace quilla
