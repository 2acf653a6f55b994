// The shell's context plus the page: its model, the undo store and the font
// window's choice.
#pragma once

#include "page_items/font_choice.h"
#include "page_items/page_item_model.h"
#include "page_items/undo_store.h"
#include "shell/shell_context.h"

namespace quilla {

struct PageContext : ShellContext {
    using ShellContext::ShellContext;

    PageItemModel page;
    UndoStore undo;
    FontChoiceState fontChoice;
};

}  // namespace quilla
