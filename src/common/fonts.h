// Windows font names kept in documents, settings and the windows' designs,
// drawn with the fonts installed here.
#pragma once

#include <QFont>

namespace quilla {

// Arial (as the windows' designs name it) at a size in points.
QFont arialFont(double points, bool bold = false);

// The name a font goes by, written as the font writes it ("arial" ->
// "Arial"): an installed family or a name the substitutions know, matched
// whatever its case; an unknown name as it is.
QString fontsOwnName(const QString& name);

// Registers the substitutions once at start-up (Arial -> Liberation Sans and
// the like).
void registerFontSubstitutions();

}  // namespace quilla
