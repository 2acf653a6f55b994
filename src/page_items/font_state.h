// The five font names the program offers, slots 0 to 4.
#pragma once

#include "page_items/page_widgets.h"

#include <QPointer>
#include <QString>
#include <array>

namespace quilla {

inline const std::array<QString, 5>& defaultFontList()
{
    static const std::array<QString, 5> fonts = {
        QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Comic Sans MS"),
        QStringLiteral("Verdana"), QStringLiteral("Times New Roman")};
    return fonts;
}

// What the font window works on and what it answered besides Yes or No.
struct FontChoiceState {
    QPointer<TextItem> fontTarget;  // the text box the font window was opened for
    bool fontApplyToAll = false;    // "All" was ticked when Yes was pressed
};

struct FontState {
    std::array<QString, 5> fontList = defaultFontList();
    FontChoiceState choice;
};

}  // namespace quilla
