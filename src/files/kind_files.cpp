/*
 * Pictures a kind's page by grabbing the paper of the editor window found for it.
 */
#include "files/kind_files.h"

#include "editor/editor_directory.h"
#include "editor/editor_window.h"

namespace quilla {

QImage DocumentKindFiles::pagePicture(EditorContext& ctx, DocumentKind kind) const
{
    // A kind without an editor type gives a null image, like a missing window or paper.
    const std::optional<EditorType> type = editorForKind(kind);
    EditorWindow* window = type ? ctx.editors->find(*type) : nullptr;
    if (!window || !window->paper)
        return QImage();
    return window->paper->grab().toImage();
}

}  // namespace quilla
