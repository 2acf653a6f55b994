// The program's state and services, owned in one place. The layers below see
// their own part of it (ShellContext, PageContext, EditorContext); this top
// layer also gives them the program's commands and the editor windows.
#pragma once

#include "editor/editor_directory.h"
#include "files/kind_files.h"
#include "shell/program_actions.h"

namespace quilla {

struct AppContext : FilesContext, ProgramActions, EditorDirectory {
    explicit AppContext(SystemServices& system);
    // Windows go before the state they use.
    ~AppContext() override { forms.unloadAll(); }

    // ProgramActions
    void startDocument(int kind) override;
    bool editorShowing() override;
    void showStartScreen() override;
    DialogAnswer offerToSave() override;
    void confirmExit() override;
    bool openDocumentFile(const QString& path) override;
    void saveDocument() override;
    void openDocument() override;
    void printDocument() override;
    void showOptions() override;
    void settingsApplied(const QColor& oldFrameColour) override;

    // EditorDirectory
    EditorWindow* find(EditorType type) override;
    EditorWindow& load(EditorType type) override;
    EditorWindow& show(EditorType type) override;
    EditorWindow* current() override;
};

}  // namespace quilla
