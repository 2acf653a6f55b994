/*
 * Gives the page's room by kind; a kind without a width of its own keeps PageRoom's default.
 */
#include "kinds/general_page/general_page_room.h"

#include "shell/document_kind.h"

namespace quilla {

PageRoom generalPageRoom(DocumentKind kind)
{
    PageRoom room;
    if (kind == kindSimple)
        room.extraWidth = 88;
    else if (kind == kindMulti)
        room.extraWidth = -242;
    // The comparison leans on the order of the kinds' values.
    room.richTextRow = kind == kindNews || kind >= kindBorders;
    return room;
}

}  // namespace quilla
