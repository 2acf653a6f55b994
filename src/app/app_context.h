// The program's state and services, owned in one place and handed to every
// window and routine.
#pragma once

#include "common/misc.h"
#include "common/pressed_look.h"
#include "shell/editor_state.h"
#include "shell/file_state.h"
#include "shell/leaflet_state.h"
#include "page_items/font_choice.h"
#include "shell/font_list.h"
#include "page_items/page_item_model.h"
#include "page_items/undo_store.h"
#include "painting/paint_engine.h"
#include "painting/paint_state.h"
#include "shell/print_state.h"
#include "shell/artwork.h"
#include "shell/dialog_service.h"
#include "shell/form_registry.h"
#include "shell/localisation.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "shell/system_services.h"

namespace quilla {

struct AppContext {
    explicit AppContext(SystemServices& system) : sys(system) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    SystemServices& sys;
    RandomSource random;
    ProgramState program;
    SettingsState settings;
    PrintState print;
    PaintState paint;
    PaintEngine paintEngine{program, paint, random};
    EditorState editor;
    FontState fonts;
    FontChoiceState fontChoice;
    PageItemModel page;
    UndoStore undo;
    FileState files;
    LeafletState leaflet;
    Localisation lang;
    DialogService dialogs;
    PressedLook pressed;
    Artwork art;
    bool exiting = false;  // the exit has been confirmed; nothing more runs
    FormRegistry forms;  // last, so windows go before the state they use
};

}  // namespace quilla
