// What the folded kinds read back from their layout file, with no windows.
#include "kinds/leaflet/leaflet_layout_file.h"
#include "support/layout_lines.h"

#include <gtest/gtest.h>

using namespace quilla;
using test::lines;

// Feeds layout text held in memory to readLeafletLayout: one usable sheet whose fold and items are
// checked, then four unusable ones that must each throw.
TEST(LeafletLayoutFile, TheReaderTakesTheFoldAndItemsAndRefusesWhatItCannotUse)
{
    const QByteArray leaflet = lines({
        "<layout name='usermade' width='297' height='210' numtextboxes='9' numrtbs='0' numpicboxes='9'>",
        "<leaflet style='6S' />",
        "<picbox name='pb4' x='1' y='1' width='10' height='10' />",
        "<textbox name='tb12' x='1' y='2' width='3' height='4' />",
        "<line name='ln0' x1='1' />",
        "<handle name='hn0' ixmm='1' iymm='2' />",
    });
    const LeafletLayout read = readLeafletLayout(leaflet);
    // The fold code comes back in lower case, so '6S' in a file reads as "6s".
    EXPECT_EQ(read.style, QStringLiteral("6s"));
    // The line element is skipped without an error, and the layout's counts of 9 need not match
    // the items found.
    ASSERT_EQ(read.items.size(), 3);
    EXPECT_EQ(read.items[0].tag, QStringLiteral("picbox"));
    // The index comes from the name, not the position: pb4 is first yet gives 4.
    EXPECT_EQ(read.items[0].index, 4);
    EXPECT_EQ(read.items[1].index, 12);
    EXPECT_EQ(read.items[2].tag, QStringLiteral("handle"));

    // In turn: no leaflet line, an unknown fold, an item ahead of the leaflet line, a name without
    // a number.
    const QByteArray refused[] = {
        lines({"<layout width='297' height='210'>", "<textbox name='tb0' />"}),
        lines({"<leaflet style='5x' />"}),
        lines({"<textbox name='tb0' />", "<leaflet style='4p' />"}),
        lines({"<leaflet style='4p' />", "<textbox name='tbx' />"}),
    };
    for (const QByteArray& bad : refused)
        EXPECT_ANY_THROW(readLeafletLayout(bad)) << bad.constData();
}
