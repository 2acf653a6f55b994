// Each kind's family answers for it: which kinds save through the program's
// own file browser and which print yet, over the whole kind table.
#include "kinds/document_kind_family.h"

#include <gtest/gtest.h>

using namespace quilla;

TEST(DocumentKindFamilies, SayHowEachKindSavesAndWhetherItPrints)
{
    struct Case {
        DocumentKind kind;
        bool ownBrowser;
        bool prints;
    };
    const Case cases[] = {
        {kindSimple, true, true},       {kindCircle, true, false},     {kindTable, true, false},
        {kindShapes, true, true},       {kindPostcard, true, false},   {kindBooklet, false, false},
        {kindComicStrip, false, false}, {kindCard, false, false},      {kindMulti, false, false},
        {kindLayouts, false, true},     {kindNews, false, true},       {kindAnywhere, false, true},
        {kindCertificate, false, true}, {kindSign, false, true},       {kindDisplay, false, false},
        {kindLeaflet, false, false},    {kindBorders, false, true},    {kindMyLayout, false, true},
        {kindPosters, false, true},
    };
    ASSERT_EQ(std::size(cases), std::size_t(kDocumentKindCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(documentKinds()[c.kind].caption);
        const DocumentKindFamily& family = documentKindFamily(c.kind);
        EXPECT_EQ(family.savesThroughOwnBrowser(c.kind), c.ownBrowser);
        EXPECT_EQ(family.prints(c.kind), c.prints);
    }
}
