// What the font window works on and what it answered besides Yes or No.
#pragma once

#include "page_items/page_widgets.h"

#include <QPointer>

namespace quilla {

struct FontChoiceState {
    QPointer<TextItem> fontTarget;  // the text box the font window was opened for
    bool fontApplyToAll = false;    // "All" was ticked when Yes was pressed
};

}  // namespace quilla
