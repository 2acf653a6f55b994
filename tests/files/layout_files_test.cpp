// The layout files of saved documents, with no windows: the millimetre
// formatters, the page layout against a file written by hand, and the
// members of a page-like document.
#include "common/text_files.h"
#include "files/page_document.h"
#include "files/page_layout_file.h"
#include "support/fake_system.h"

#include <gtest/gtest.h>

using namespace quilla;

namespace {

// QUILLA_FIXTURES has to be a string literal, because it is joined to "/files/" while compiling.
// The bytes come back undecoded, so a caller compares line ends and encoding as well as words.
QByteArray fixture(const QString& name)
{
    return test::readFile(QStringLiteral(QUILLA_FIXTURES "/files/") + name);
}

// A Simple page at 2 pixels a millimetre with one of every item.
PageLayout simplePage()
{
    PageLayout page;
    page.pageScale = 2.0f;
    page.widthMm = 210;
    page.heightMm = 297;
    // At 2 pixels a millimetre the odd numbers fall on halves: 101 pixels are 50.5 mm, 99 are 49.5
    // and -3 are -1.5. The written page then depends on which way halves are rounded.
    page.pictures = {{QRect(20, 24, 101, 99), false, 0}, {QRect(-3, 200, 160, 120), true, 2}};
    page.texts = {{QRect(20, 400, 200, 60), 24, true, false, false, QStringLiteral("Comic Neue"), 2, 0xFF}};
    page.richTexts = {{QRect(240, 400, 160, 80), 14, false, true, true}};
    HandleRecord record;
    record.maxYmm = 250;
    record.minYmm = 150;
    record.boxesAbove = QStringLiteral("p00");
    record.boxesBelow = QStringLiteral("t00r00");
    page.handles = {{QPoint(202, 372), record}};
    page.handleWidth = 16;
    page.lines = {{QLineF(10, 560, 410, 560), QStringLiteral("2.5")}};
    page.boxes = {QRectF(10, 10, 400, 574)};
    page.borderMode = 1;
    page.borderEdgeWidth = 17;
    page.borderEdgeHeight = 20;
    page.borderTileWidth = 24;
    page.borderTileHeight = 25;
    return page;
}

}  // namespace

TEST(MillimetreFormatters, RoundToTheirStepsAndWriteTheGivenPoint)
{
    struct Case {
        QString (*format)(int, float, QChar);
        int px;
        float scale;
        QChar point;
        const char* expected;
    };
    // pxToMm takes no decimal point, so this wrapper drops the third argument. It must capture
    // nothing, or it would not convert to the table's function pointer.
    const auto whole = [](int px, float scale, QChar) { return pxToMm(px, scale); };
    // Halves go towards the larger number, below zero too: 99 / 2 = 49.5 gives 50, and -3 / 2 =
    // -1.5 gives -1. In half steps, -1 / 4 = -0.25 lies midway between -0.5 and 0 and becomes 0.
    // Zeros at the end are dropped, so 100 / 2.5 is "40", not "40.0".
    const Case cases[] = {
        {whole, 101, 2.0f, u'.', "51"},  {whole, 99, 2.0f, u'.', "50"},  // 49.5 goes up
        {whole, -3, 2.0f, u'.', "-1"},   {whole, 0, 2.5f, u'.', "0"},
        {pxToHalfMm, 17, 2.0f, u'.', "8.5"}, {pxToHalfMm, 17, 2.0f, u',', "8,5"},
        {pxToHalfMm, 24, 2.0f, u'.', "12"},  {pxToHalfMm, -1, 4.0f, u'.', "0"},  // never "-0"
        {pxToTenthMm, 101, 2.5f, u'.', "40.4"}, {pxToTenthMm, 100, 2.5f, u'.', "40"},
        {pxToHundredthMm, 12, 2.5f, u'.', "4.8"}, {pxToHundredthMm, 10, 3.0f, u',', "3,33"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.px, c.scale, c.point), QString::fromLatin1(c.expected)) << c.px << " at " << c.scale;
}

TEST(PageLayoutFile, ASimplePageIsWrittenAsTheFileWrittenByHand)
{
    // Raw bytes are compared, so a changed space, line end or attribute order fails here. A change
    // to simplePage() needs the same change in the fixture.
    EXPECT_EQ(writePageLayout(simplePage(), u'.'), fixture(QStringLiteral("simple_layout.xml")));
}

TEST(PageLayoutFile, KindsChangeTheHeaderAndAddTheirLines)
{
    PageLayout page = simplePage();
    page.countsLinesAndBoxes = false;  // the child's own layout
    page.borderMode = 2;
    // The tile sizes go into wsf and hsf as they stand, while the edges are turned into
    // millimetres: 17 pixels become 8.5.
    page.borderTileWidth = 3;
    page.borderTileHeight = 4;
    QString text = decodeCp1252(writePageLayout(page, u'.'));
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<layout name='usermade' width='210' height='297' numtextboxes='1' numrtbs='1' numpicboxes='2' numhandles='1'>\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<bordermap edgew='8.5' edgeh='10' wsf='3' hsf='4' />\r\n</layout>")));

    page.countsLinesAndBoxes = true;  // the several-copies sheet
    // The edge and tile sizes are still set from above, so the mode alone has to keep the border
    // line out.
    page.borderMode = 0;
    page.copiesPerSide = 3;
    text = decodeCp1252(writePageLayout(page, u'.'));
    EXPECT_TRUE(text.endsWith(QStringLiteral("<multi reps='3' />\r\n</layout>\r\n\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("border")));

    page.copiesPerSide.reset();  // a card
    page.leafletStyle = QStringLiteral("4c");
    text = decodeCp1252(writePageLayout(page, u'.'));
    EXPECT_TRUE(text.contains(QStringLiteral("'>\r\n\r\n<leaflet style='4c' />\r\n<picbox name='pb0'")));
}

TEST(PageLayoutFile, APageWithMoreThan81PictureBoxesCannotBeWritten)
{
    PageLayout page = simplePage();
    page.pictures.resize(81);
    EXPECT_NO_THROW(writePageLayout(page, u'.'));
    page.pictures.resize(82);
    EXPECT_THROW(writePageLayout(page, u'.'), LayoutFileError);
}

TEST(PageDocumentMembers, APostcardKeepsSixTextsAndACardItsBorderTile)
{
    const auto names = [](const QList<PackageMember>& members) {
        QStringList list;
        for (const PackageMember& m : members)
            list << m.name;
        return list.join(u' ');
    };
    QImage face(30, 20, QImage::Format_RGB32);
    face.fill(Qt::red);

    PageDocument postcard;
    postcard.leastTextMembers = 6;
    postcard.layout.pageScale = 2.0f;
    // The layout must describe as many pictures and texts as the document holds: two of each here.
    // The four texts that make up the six need no place in the layout.
    postcard.layout.pictures = {{QRect(0, 0, 30, 20), false, 0}, {QRect(0, 0, 30, 20), false, 0}};
    postcard.pictures = {face, face};
    postcard.texts = {QStringLiteral("Dear Gran"), QStringLiteral("12 High St")};
    postcard.layout.texts.resize(2);
    const QList<PackageMember> card = pageDocumentMembers(postcard, u'.');
    EXPECT_EQ(names(card), QStringLiteral("pic0.bmp pic1.bmp text0.txt text1.txt text2.txt text3.txt text4.txt "
                                          "text5.txt layout.xml"));
    // Two pictures come first, so index 7 is 2 + 5, the member text5.txt.
    EXPECT_EQ(card[7].bytes, QByteArray("\r\n")) << "a text the card does not fill is empty";

    PageDocument leaflet;
    leaflet.tileWithoutBorder = true;  // a card
    leaflet.layout.pageScale = 2.0f;
    leaflet.layout.leafletStyle = QStringLiteral("4c");
    leaflet.borderTile = face;
    // No border mode is set on this layout, so the flag alone decides whether the tile is packed.
    EXPECT_EQ(names(pageDocumentMembers(leaflet, u'.')), QStringLiteral("border.bmp layout.xml"));
    leaflet.tileWithoutBorder = false;  // a booklet
    EXPECT_EQ(names(pageDocumentMembers(leaflet, u'.')), QStringLiteral("layout.xml"));

    // Items and layout that disagree cannot be written.
    leaflet.pictures = {face};
    // The document now holds one picture and its layout none. Which exception is thrown is left
    // open.
    EXPECT_ANY_THROW(pageDocumentMembers(leaflet, u'.'));
}
