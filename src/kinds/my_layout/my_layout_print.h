// The child's own layout on paper.
#pragma once

namespace quilla {

struct EditorContext;
class GeneralEditor;
class PrintSurface;

// Each copy with its ring of border tiles, the picture boxes that show and
// then the rich texts that show; nothing else of the page prints. A picture
// brought in from a file prints from that file, sharp whatever its size on
// the screen; a file that can no longer be read prints the screen's picture
// instead, without a word.
bool printMyLayoutPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface);

}  // namespace quilla
