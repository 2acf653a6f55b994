// Each kind's family answers for it over the whole kind table: which kinds
// save through the program's own file browser, print, open, save a PNG and
// offer copies.
#include "kinds/document_kind_family.h"

#include <gtest/gtest.h>

using namespace quilla;

TEST(DocumentKindFamilies, SayHowEachKindSavesOpensPrintsAndExports)
{
    struct Case {
        DocumentKind kind;
        bool ownBrowser;
        bool prints;
        bool opens;
        bool png;
        bool copies;
    };
    const Case cases[] = {
        {kindSimple, true, true, true, true, true},          {kindCircle, true, true, true, true, true},
        {kindTable, true, true, true, true, true},         {kindShapes, true, true, true, true, true},
        {kindPostcard, true, true, true, false, true},     {kindBooklet, false, true, true, false, true},
        {kindComicStrip, false, true, true, true, true},   {kindCard, false, true, true, false, true},
        {kindMulti, false, true, true, true, true},          {kindLayouts, false, true, true, true, true},
        {kindNews, false, true, true, true, true},           {kindAnywhere, false, true, true, true, true},
        {kindCertificate, false, true, true, true, true},    {kindSign, false, true, true, true, true},
        {kindDisplay, false, true, true, false, false},    {kindLeaflet, false, true, true, false, true},
        {kindBorders, false, true, true, true, true},        {kindMyLayout, false, true, true, true, true},
        {kindPosters, false, true, true, true, true},
    };
    ASSERT_EQ(std::size(cases), std::size_t(kDocumentKindCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(documentKinds()[c.kind].caption);
        const DocumentKindFamily& family = documentKindFamily(c.kind);
        EXPECT_EQ(family.savesThroughOwnBrowser(c.kind), c.ownBrowser);
        EXPECT_EQ(family.prints(c.kind), c.prints);
        EXPECT_EQ(family.opens(c.kind), c.opens);
        EXPECT_EQ(&kindFilesDirectory().filesOf(c.kind), &family) << "the save and open flows ask the same family";
        EXPECT_EQ(family.exportsPng(c.kind), c.png);
        EXPECT_EQ(family.printsSeveralCopies(c.kind), c.copies);
    }
}
