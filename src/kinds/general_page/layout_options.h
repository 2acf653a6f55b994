// The general editor's page from a template, and the layout options menu
// down the right edge of the screen that lists the templates of one folder:
// choosing one rebuilds the page and keeps what the child has made.
#pragma once

#include "page_items/layout_loader.h"

#include <QString>

namespace quilla {

struct EditorContext;
class GeneralEditor;

// Fills the window's options menu with the templates of a layouts sub-folder;
// false (with the program's message) when the folder or a thumbnail is missing.
bool loadLayoutOptions(EditorContext& ctx, GeneralEditor& window, const QString& folderName);
// The Shapes page's surroundings: the options menu lists the shaped borders,
// the logo moves beside it and the border editor stands beside the page.
void showShapedBorderOptions(EditorContext& ctx, GeneralEditor& window);
// Choosing option index: the page is rebuilt from that template and keeps
// what the child has made.
void applyLayoutOption(EditorContext& ctx, int index);
// Builds the general editor's page (the window loaded and shown first) from
// the template at path, with the text controls its items call for (the
// rich-text row or the font button). A template that cannot be used gives the
// program's message, with the normal pointer, then the start screen, and false.
bool loadGeneralLayout(EditorContext& ctx, const QString& path);
// The same without the message: the caller says what went wrong.
LayoutResult placeGeneralLayout(EditorContext& ctx, const QString& path);

}  // namespace quilla
