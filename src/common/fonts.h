// Windows font names kept in documents, settings and the windows' designs,
// drawn with the fonts installed here.
#pragma once

namespace quilla {

// Registers the substitutions once at start-up (Arial -> Liberation Sans and
// the like).
void registerFontSubstitutions();

}  // namespace quilla
