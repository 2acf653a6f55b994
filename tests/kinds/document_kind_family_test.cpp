// Each kind's family answers for it over the whole kind table: which kinds
// save through the program's own file browser, save a PNG and offer copies.
#include "kinds/document_kind_family.h"

#include <gtest/gtest.h>

using namespace quilla;

// Holds one row of expected answers per document kind and compares it with what the kind's family
// says about saving, PNG export and copies. The family is also checked to be the one the file
// directory returns.
TEST(DocumentKindFamilies, SayHowEachKindSavesAndExports)
{
    struct Case {
        DocumentKind kind;
        bool ownBrowser;
        bool png;
        bool copies;
    };
    // Rows are looked up by their kind, so their order is free.
    const Case cases[] = {
        {kindSimple, true, true, true},          {kindCircle, true, true, true},
        {kindTable, true, true, true},         {kindShapes, true, true, true},
        {kindPostcard, true, false, true},     {kindBooklet, false, false, true},
        {kindComicStrip, false, true, true},   {kindCard, false, false, true},
        {kindMulti, false, true, true},          {kindLayouts, false, true, true},
        {kindNews, false, true, true},           {kindAnywhere, false, true, true},
        {kindCertificate, false, true, true},    {kindSign, false, true, true},
        {kindDisplay, false, false, false},    {kindLeaflet, false, false, true},
        {kindBorders, false, true, true},        {kindMyLayout, false, true, true},
        {kindPosters, false, true, true},
    };
    // A kind added to the program without a row here fails at this point.
    ASSERT_EQ(std::size(cases), std::size_t(kDocumentKindCount));
    for (const Case& c : cases) {
        // The checks carry on after a failure, so each message needs the kind's caption.
        SCOPED_TRACE(documentKinds()[c.kind].caption);
        const DocumentKindFamily& family = documentKindFamily(c.kind);
        EXPECT_EQ(family.savesThroughOwnBrowser(c.kind), c.ownBrowser);
        // Compares addresses: it must be the same object, not an equal one.
        EXPECT_EQ(&kindFilesDirectory().filesOf(c.kind), &family) << "the save and open flows ask the same family";
        EXPECT_EQ(family.exportsPng(c.kind), c.png);
        EXPECT_EQ(family.printsSeveralCopies(c.kind), c.copies);
    }
}
