// The state and services of the shell: the desktop, settings, translation,
// dialogs and artwork, and the program-wide state the settings feed. Windows
// and routines of the shell take this; the upper layers add their own parts.
#pragma once

#include "common/misc.h"
#include "common/pressed_look.h"
#include "shell/artwork.h"
#include "shell/dialog_service.h"
#include "shell/editor_state.h"
#include "shell/file_state.h"
#include "shell/font_list.h"
#include "shell/form_registry.h"
#include "shell/localisation.h"
#include "shell/print_state.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "shell/system_services.h"

namespace quilla {

class ProgramActions;

struct ShellContext {
    explicit ShellContext(SystemServices& system) : sys(system) {}
    ShellContext(const ShellContext&) = delete;
    ShellContext& operator=(const ShellContext&) = delete;
    // The owner unloads every window first (see ShellContext).
    ~ShellContext() { forms.unloadAll(); }

    SystemServices& sys;
    RandomSource random;
    ProgramState program;
    SettingsState settings;
    PrintState print;
    EditorState editor;
    FontState fonts;
    FileState files;
    Localisation lang;
    DialogService dialogs;
    PressedLook pressed;
    Artwork art;
    bool exiting = false;  // the exit has been confirmed; nothing more runs
    FormRegistry forms;
    // The program's commands that reach above the shell; given by the top layer.
    ProgramActions* actions = nullptr;
};

}  // namespace quilla
