#include "app/editors.h"

#include "editor/free_placement_editor.h"
#include "editor/general_editor.h"
#include "kinds/circle_table_postcard/circle_editor.h"
#include "kinds/circle_table_postcard/postcard_editor.h"
#include "kinds/circle_table_postcard/table_editor.h"
#include "kinds/comic_leaflet_banner/banner_editor.h"
#include "kinds/comic_leaflet_banner/comic_strip_editor.h"
#include "kinds/comic_leaflet_banner/leaflet_editor.h"
#include "app/app_context.h"

namespace quilla {

namespace {

// Calls f with a null pointer of the window's type, so callers can name the type.
template <class F>
decltype(auto) withEditorType(EditorWindow which, F&& f)
{
    switch (which) {
    case EditorWindow::Form1: return f(static_cast<Form1*>(nullptr));
    case EditorWindow::circleForm: return f(static_cast<circleForm*>(nullptr));
    case EditorWindow::tableForm: return f(static_cast<tableForm*>(nullptr));
    case EditorWindow::postCardForm: return f(static_cast<postCardForm*>(nullptr));
    case EditorWindow::LeafletForm: return f(static_cast<LeafletForm*>(nullptr));
    case EditorWindow::cartoonForm: return f(static_cast<cartoonForm*>(nullptr));
    case EditorWindow::anyWhereForm: return f(static_cast<anyWhereForm*>(nullptr));
    case EditorWindow::BannerForm: return f(static_cast<BannerForm*>(nullptr));
    }
    return f(static_cast<Form1*>(nullptr));
}

}  // namespace

EditorForm* findEditor(AppContext& ctx, EditorWindow which)
{
    return withEditorType(which, [&ctx]<class T>(T*) -> EditorForm* { return ctx.forms.find<T>(); });
}

EditorForm& loadEditor(AppContext& ctx, EditorWindow which)
{
    return withEditorType(which, [&ctx]<class T>(T*) -> EditorForm& {
        return ctx.forms.get<T>([&ctx] { return new T(ctx); });
    });
}

EditorForm& showEditor(AppContext& ctx, EditorWindow which)
{
    EditorForm& window = loadEditor(ctx, which);
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

void unloadEditor(AppContext& ctx, EditorWindow which)
{
    withEditorType(which, [&ctx]<class T>(T*) { ctx.forms.unload<T>(); });
}

EditorForm* currentEditor(AppContext& ctx)
{
    if (auto which = editorForKind(ctx.program.docKind))
        return findEditor(ctx, *which);
    return nullptr;
}

}  // namespace quilla
