/*
 * Turns an editor type known only at run time into its window class. withEditorType calls the
 * lambda with a pointer that serves only to carry the class as T, and ctx.forms then finds, makes
 * or unloads the window of that class. Showing goes through loading, while finding makes no
 * window.
 */
#include "app/editors.h"

#include "app/app_context.h"
#include "kinds/editor_windows.h"

namespace quilla {

EditorWindow* findEditor(AppContext& ctx, EditorType which)
{
    return withEditorType(which, [&ctx]<class T>(T*) -> EditorWindow* { return ctx.forms.find<T>(); });
}

EditorWindow& loadEditor(AppContext& ctx, EditorType which)
{
    return withEditorType(which, [&ctx]<class T>(T*) -> EditorWindow& {
        return ctx.forms.get<T>([&ctx] {
            auto* window = new T(ctx);
            // Every control the window made as it loaded, its own kind's too,
            // in the translation table's words.
            ctx.lang.localiseWindow(*window);
            return window;
        });
    });
}

EditorWindow& showEditor(AppContext& ctx, EditorType which)
{
    EditorWindow& window = loadEditor(ctx, which);
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

void unloadEditor(AppContext& ctx, EditorType which)
{
    withEditorType(which, [&ctx]<class T>(T*) { ctx.forms.unload<T>(); });
}

EditorWindow* currentEditor(AppContext& ctx)
{
    // Null both for a kind without an editor and for an editor not loaded yet.
    if (auto which = editorForKind(ctx.program.documentKind))
        return findEditor(ctx, *which);
    return nullptr;
}

}  // namespace quilla
