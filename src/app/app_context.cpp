/*
 * Joins the program's parts through one context: the constructor stores the object itself as both
 * actions and editors, so code holding those pointers comes back here, and most methods pass the
 * call on to a free function, handing over this context.
 */
#include "app/app_context.h"

#include "kinds/document_kind_family.h"

#include "app/dispatch.h"
#include "app/editors.h"
#include "app/entry_points.h"
#include "app/startup.h"
#include "editor/editor_window.h"

namespace quilla {

AppContext::AppContext(SystemServices& system) : FilesContext(system)
{
    actions = this;
    editors = this;
    kindFiles = &kindFilesDirectory();
}

void AppContext::startDocument(int kind) { startNewDocument(*this, kind); }
bool AppContext::editorShowing() { return anyEditorVisible(*this); }
// The quilla:: is needed: inside the class the bare name finds this member, which takes no
// argument.
void AppContext::showStartScreen() { quilla::showStartScreen(*this); }
DialogAnswer AppContext::offerToSave() { return offerSave(*this); }
void AppContext::confirmExit() { quilla::confirmExit(*this); }
bool AppContext::openDocumentFile(const QString& path) { return quilla::openDocumentFile(*this, path); }
void AppContext::saveDocument() { quilla::saveDocument(*this); }
void AppContext::openDocument() { quilla::openDocument(*this); }
void AppContext::printDocument() { quilla::printDocument(*this); }
void AppContext::showOptions() { showOptionsDialog(*this); }

void AppContext::settingsApplied(const QColor& oldFrameColour)
{
    // With no current editor the call does nothing, and the old colour is dropped.
    if (EditorWindow* editor = current())
        editor->applySettings(oldFrameColour);
}

EditorWindow* AppContext::find(EditorType type) { return findEditor(*this, type); }
EditorWindow& AppContext::load(EditorType type) { return loadEditor(*this, type); }
EditorWindow& AppContext::show(EditorType type) { return showEditor(*this, type); }
EditorWindow* AppContext::current() { return currentEditor(*this); }

}  // namespace quilla
