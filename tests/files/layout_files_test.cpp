// The layout files of saved documents, with no windows: the millimetre
// formatters, the page layout against a file written by hand, the
// free-placement page's file both ways, and the postcard and leaflet readers.
#include "common/text_files.h"
#include "files/free_placement_layout_file.h"
#include "files/page_document.h"
#include "files/page_layout_file.h"
#include "shell/document_kind.h"
#include "support/fake_system.h"

#include <gtest/gtest.h>

using namespace quilla;

namespace {

QByteArray fixture(const QString& name)
{
    return test::readFile(QStringLiteral(QUILLA_FIXTURES "/files/") + name);
}

QByteArray lines(std::initializer_list<const char*> items)
{
    QByteArray out;
    for (const char* line : items)
        out += QByteArray(line) + "\r\n\r\n";
    return out;
}

// A Simple page at 2 pixels a millimetre with one of every item.
PageLayout simplePage()
{
    PageLayout page;
    page.kind = kindSimple;
    page.pageScale = 2.0f;
    page.widthMm = 210;
    page.heightMm = 297;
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
    const auto whole = [](int px, float scale, QChar) { return pxToMm(px, scale); };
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
    EXPECT_EQ(writePageLayout(simplePage(), u'.'), fixture(QStringLiteral("simple_layout.xml")));
}

TEST(PageLayoutFile, KindsChangeTheHeaderAndAddTheirLines)
{
    PageLayout page = simplePage();
    page.kind = kindMyLayout;
    page.borderMode = 2;
    page.borderTileWidth = 3;
    page.borderTileHeight = 4;
    QString text = decodeCp1252(writePageLayout(page, u'.'));
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<layout name='usermade' width='210' height='297' numtextboxes='1' numrtbs='1' numpicboxes='2' numhandles='1'>\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<bordermap edgew='8.5' edgeh='10' wsf='3' hsf='4' />\r\n</layout>")));

    page.kind = kindMulti;
    page.borderMode = 0;
    page.copiesPerSide = 3;
    text = decodeCp1252(writePageLayout(page, u'.'));
    EXPECT_TRUE(text.endsWith(QStringLiteral("<multi reps='3' />\r\n</layout>\r\n\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("border")));

    page.kind = kindCard;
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

TEST(FreePlacementLayoutFile, TextsAreWrittenToTheTenthAndReadBackInWholeMillimetres)
{
    FreePlacementLayout layout;
    layout.widthMm = 210;
    layout.heightMm = 297;
    layout.pageScale = 2.5f;
    layout.texts = {{1, QPoint(101, 50), QStringLiteral("It's\r\nme"), QStringLiteral("Comic Neue"), 12, 0xFF0000},
                    {3, QPoint(10, 300), QStringLiteral("Hi"), QStringLiteral("Arial"), 20.25, 0}};
    const QByteArray file = writeFreePlacementLayout(layout, u'.');
    EXPECT_EQ(file, lines({"<layout name='usermade' width='210' height='297' > ",
                           "<textbox name='tb1' xmm='40.4' ymm='20' text='It\"s{ENTER}me' font='Comic Neue' size='4.8' "
                           "colour='FF0000' />",
                           "<textbox name='tb3' xmm='4' ymm='120' text='Hi' font='Arial' size='8' colour='0' />",
                           "</layout>"}));

    const StoredFreePlacementPage page = readFreePlacementLayout(file);
    EXPECT_TRUE(page.portrait());
    ASSERT_EQ(page.texts.size(), 2);
    EXPECT_EQ(page.texts[0].xMm, 40);
    EXPECT_EQ(page.texts[0].yMm, 20);
    EXPECT_EQ(page.texts[0].text, QStringLiteral("It's\r\nme"));
    EXPECT_EQ(page.texts[0].fontName, QStringLiteral("comic neue"));
    EXPECT_EQ(page.texts[0].size, 5);  // 4.8 read as a whole number
    EXPECT_EQ(page.texts[0].colour, 0xFF0000u);
    EXPECT_EQ(page.texts[1].size, 8);
}

TEST(FreePlacementLayoutFile, ReadingTakesAnyPointAndRefusesWhatItCannotUse)
{
    // A decimal comma, a square page (portrait), and more texts than the page holds.
    QByteArray file = lines({"<LAYOUT name='usermade' width='210' height='210' > "});
    for (int i = 0; i < 85; ++i)
        file += lines({"<textbox name='tb1' xmm='12,5' ymm='7.5' text='a' font='Arial' size='8' colour='ff' />"});
    const StoredFreePlacementPage page = readFreePlacementLayout(file);
    EXPECT_TRUE(page.portrait());
    EXPECT_EQ(page.texts.size(), kMaxStoredFreeTexts);
    EXPECT_EQ(page.texts[0].xMm, 12);  // a comma ends the whole number
    EXPECT_EQ(page.texts[0].yMm, 8);   // 7.5 to even
    EXPECT_EQ(page.texts[0].colour, 0xFFu);

    const QByteArray refused[] = {
        lines({"<textbox name='tb1' xmm='1' ymm='1' text='a' font='Arial' size='8' colour='ff' />"}),  // no layout line
        lines({"<layout width='297' height='210' >", "<textbox name='tb1' xmm='1' ymm='1' colour='' />"}),
        lines({"<layout width='297' height='210' >", "<textbox name='tb1' xmm='1' ymm='1' colour='red' />"}),
        lines({"<layout width='297' height='210' >", "<textbox name='tb1' xmm='99999999' colour='0' />"}),
    };
    for (const QByteArray& bad : refused)
        EXPECT_ANY_THROW(readFreePlacementLayout(bad)) << bad.constData();
}

TEST(PostcardAndLeafletReaders, TakeWhatEachNeedsAndRefuseWhatTheyCannotUse)
{
    const QByteArray postcard = lines({
        "<layout name='usermade' width='148' height='105' numtextboxes='2' numrtbs='0' numpicboxes='2' numhandles='0' "
        "numLines='0' numBoxes='0'>",
        "<picbox name='pb0' x='1' y='1' width='10' height='10' symmType='0' reptType='0' copyTo='0' />",
        "<textbox name='tb0' x='1' y='2' width='3' height='4' size='6' bold='T' italic='F' underline='t' "
        "font='Comic Neue'  align='2' colour='FF0000'/>",
        "<textbox name='tb1' x='1' y='2' width='3' height='4' size='5' align='1' colour='0'/>",
    });
    const QVector<PostcardTextStyle> styles = readPostcardLayout(postcard);
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(styles[0].index, 0);
    EXPECT_EQ(styles[0].size, 6);
    EXPECT_TRUE(styles[0].bold);
    EXPECT_FALSE(styles[0].italic);
    EXPECT_TRUE(styles[0].underline);
    EXPECT_EQ(styles[0].fontName, QStringLiteral("comic neue"));
    EXPECT_EQ(styles[0].align, 2);
    EXPECT_EQ(styles[0].colour, 0xFF0000u);  // blue: red in the low byte
    EXPECT_EQ(styles[1].index, 1);
    EXPECT_FALSE(styles[1].bold) << "no bold attribute";
    EXPECT_TRUE(styles[1].fontName.isEmpty());
    EXPECT_ANY_THROW(readPostcardLayout(lines({"<textbox name='tb0' colour='zz'/>"})));

    const QByteArray leaflet = lines({
        "<layout name='usermade' width='297' height='210' numtextboxes='9' numrtbs='0' numpicboxes='9'>",
        "<leaflet style='6S' />",
        "<picbox name='pb4' x='1' y='1' width='10' height='10' />",
        "<textbox name='tb12' x='1' y='2' width='3' height='4' />",
        "<line name='ln0' x1='1' />",
        "<handle name='hn0' ixmm='1' iymm='2' />",
    });
    const LeafletLayout read = readLeafletLayout(leaflet);
    EXPECT_EQ(read.style, QStringLiteral("6s"));
    ASSERT_EQ(read.items.size(), 3);
    EXPECT_EQ(read.items[0].tag, QStringLiteral("picbox"));
    EXPECT_EQ(read.items[0].index, 4);
    EXPECT_EQ(read.items[1].index, 12);
    EXPECT_EQ(read.items[2].tag, QStringLiteral("handle"));

    const QByteArray refused[] = {
        lines({"<layout width='297' height='210'>", "<textbox name='tb0' />"}),
        lines({"<leaflet style='5x' />"}),
        lines({"<textbox name='tb0' />", "<leaflet style='4p' />"}),
        lines({"<leaflet style='4p' />", "<textbox name='tbx' />"}),
    };
    for (const QByteArray& bad : refused)
        EXPECT_ANY_THROW(readLeafletLayout(bad)) << bad.constData();
}

TEST(PageDocumentMembers, PostcardsKeepSixTextsAndCardsTheirBorderTile)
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
    postcard.layout.kind = kindPostcard;
    postcard.layout.pageScale = 2.0f;
    postcard.layout.pictures = {{QRect(0, 0, 30, 20), false, 0}, {QRect(0, 0, 30, 20), false, 0}};
    postcard.pictures = {face, face};
    postcard.texts = {QStringLiteral("Dear Gran"), QStringLiteral("12 High St")};
    postcard.layout.texts.resize(2);
    const QList<PackageMember> card = pageDocumentMembers(postcard, u'.');
    EXPECT_EQ(names(card), QStringLiteral("pic0.bmp pic1.bmp text0.txt text1.txt text2.txt text3.txt text4.txt "
                                          "text5.txt layout.xml"));
    EXPECT_EQ(card[7].bytes, QByteArray("\r\n")) << "a text the card does not fill is empty";

    PageDocument leaflet;
    leaflet.layout.kind = kindCard;
    leaflet.layout.pageScale = 2.0f;
    leaflet.layout.leafletStyle = QStringLiteral("4c");
    leaflet.borderTile = face;
    EXPECT_EQ(names(pageDocumentMembers(leaflet, u'.')), QStringLiteral("border.bmp layout.xml"));
    leaflet.layout.kind = kindBooklet;
    EXPECT_EQ(names(pageDocumentMembers(leaflet, u'.')), QStringLiteral("layout.xml"));

    // Items and layout that disagree cannot be written.
    leaflet.pictures = {face};
    EXPECT_ANY_THROW(pageDocumentMembers(leaflet, u'.'));
}
