/*
 * Pins down the names and byte formats of a saved package: which member names are recognised, how
 * page text is coded, and how the information member carries the document kind and version. The
 * tests work on plain values with no fixture or shared state, so they can run in any order. Apart
 * from the one for writing the information line, they walk a table of inputs and expected results
 * in a loop. Some inputs come from the writing functions themselves, so that writer and reader
 * must agree.
 */
#include "files/package_members.h"

#include <gtest/gtest.h>

using namespace quilla;

// The first rows take their names from the functions that build them, so a builder and
// isPackageMemberName cannot drift apart unnoticed. The later rows are literals, in odd case or
// one step away from a good name.
TEST(PackageMemberNames, KnownFormsInAnyCaseAndNothingElse)
{
    struct Case {
        QString name;
        bool known;
    } cases[] = {
        {pictureMemberName(0), true},
        {pictureMemberName(10), true},
        {textMemberName(9999), true},
        {richTextMemberName(3), true},
        {maskCopyMemberName(2), true},
        {cellPictureMemberName(0, 0), true},
        {cellPictureMemberName(12, 7), true},
        {QStringLiteral("PIC12.BMP"), true},
        {QStringLiteral("PicR1C2.Bmp"), true},
        {QStringLiteral("pic.bmp"), true},
        {QStringLiteral("border.bmp"), true},
        {QStringLiteral("layoutmap.bmp"), true},
        {QStringLiteral("layout.xml"), true},
        {QStringLiteral("FileInfo.XML"), true},
        {QStringLiteral("pic01.bmp"), false},  // leading zero
        {QStringLiteral("pic12345.bmp"), false},  // five digits
        {QStringLiteral("pic-1.bmp"), false},
        {QStringLiteral("pic0.png"), false},
        {QStringLiteral("text.txt"), false},
        {QStringLiteral("layout.png"), false},
        {QStringLiteral("picr1.bmp"), false},
        {QStringLiteral("picr1c.bmp"), false},
        {QStringLiteral("picrc1.bmp"), false},
        {QStringLiteral("picr01c1.bmp"), false},
        {QStringLiteral("web.bmp"), false},
        {QStringLiteral("pic0.bmp.txt"), false},
        {QStringLiteral(" pic0.bmp"), false},
        {QStringLiteral("pic0.bmp "), false},
        {QStringLiteral("sub/pic0.bmp"), false},
        {QString::fromUtf8("p\xC4\xB1" "c0.bmp"), false},  // dotless i
        {QString::fromUtf8("text\xEF\xBC\x91.txt"), false},  // full-width digit one
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPackageMemberName(c.name), c.known) << c.name.toStdString();
    // Unequal numbers show the order of the arguments: the first goes after r and the second after
    // c, which 1, 1 would not reveal.
    EXPECT_EQ(cellPictureMemberName(2, 1), QStringLiteral("picr2c1.bmp"));
}

TEST(TextMember, RoundTripsInWindows1252WithOneFinalLineEnd)
{
    // The euro sign tells Windows-1252 from Latin-1: it is the single byte 80 here and has no
    // place in Latin-1. Text that already ends in a break gains a second one, so reading can take
    // one off and still return the first.
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("it's \"fine\""), "it's \"fine\"\r\n"},
        {QString::fromUtf8("\xC3\xA9 \xC2\xA3 \xE2\x82\xAC"), "\xE9 \xA3 \x80\r\n"},  // é £ €
        {QStringLiteral("one\r\ntwo"), "one\r\ntwo\r\n"},
        {QStringLiteral("ends in a break\r\n"), "ends in a break\r\n\r\n"},
        {QStringLiteral("\r\n\r\n"), "\r\n\r\n\r\n"},
        {QString(), "\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textMemberBytes(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(textFromMember(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(TextMember, ReadsFilesOfOtherWritersLineByLine)
{
    // A missing final break is accepted and nothing is cut. A lone CR inside the text becomes CR
    // LF, while a lone LF stays as it is.
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"no final break", QStringLiteral("no final break")},
        {"lone\rreturn\r\n", QStringLiteral("lone\r\nreturn")},
        {"lone\nfeed\r\n", QStringLiteral("lone\nfeed")},
        {"", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textFromMember(c.bytes), c.text) << c.bytes.constData();
    // A text Windows-1252 cannot hold is written as UTF-8 behind its mark, and read back.
    EXPECT_EQ(textMemberBytes(QString::fromUtf8("\xE6\x97\xA5")), QByteArray("\xEF\xBB\xBF\xE6\x97\xA5\r\n"));
    EXPECT_EQ(textFromMember(QByteArray("\xEF\xBB\xBF\xE6\x97\xA5\r\n")), QString::fromUtf8("\xE6\x97\xA5"));
}

TEST(FileInfoMember, WritesOneLineWithKindAndVersion)
{
    EXPECT_EQ(fileInfoBytes(6, u"1.2.19"), QByteArray("<general currentscreennum='6' appVer4Save='1-2-19' />\r\n"));
    EXPECT_EQ(fileInfoBytes(0, u"1.2"), QByteArray("<general currentscreennum='0' appVer4Save='1-2-0' />\r\n"));
    EXPECT_EQ(fileInfoBytes(18, u"01.002.3.4"), QByteArray("<general currentscreennum='18' appVer4Save='1-2-3' />\r\n"));
    EXPECT_EQ(fileInfoBytes(11), fileInfoBytes(11, QStringLiteral(QUILLA_VERSION)));
}

TEST(FileInfoMember, ReadsTheKindOfTheLastGeneralLine)
{
    // No value, rather than 0, stands for a kind that cannot be read; 0 means a general line that
    // names no kind. Numbers are not held to the known kinds, so 25 and -1 pass, but 70000 does
    // not fit in 16 bits. One broken general line spoils the result even after a good one.
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<int> kind;
    } cases[] = {
        {"as written", fileInfoBytes(14), 14},
        {"upper-case names", "<GENERAL CurrentScreenNum='4' APPVER4SAVE='1-2-19' />\r\n", 4},
        {"two general lines", "<general currentscreennum='3' />\r\n\r\n<general currentscreennum='11' />\r\n", 11},
        {"other elements around", "<other currentscreennum='5' />\r\n<general currentscreennum='2' />\r\n<x />", 2},
        {"lines ended by lone CR", "<x />\r<general currentscreennum='9' />\r", 9},
        {"kind not checked", "<general currentscreennum='25' />\r\n", 25},
        {"general without a kind counts as 0", "<general appVer4Save='1-2-19' />\r\n", 0},
        {"empty", "", std::nullopt},
        {"no general line", "<other currentscreennum='3' />\r\n", std::nullopt},
        {"value not closed", "<general currentscreennum='3 />\r\n", std::nullopt},
        {"value beyond 16 bits", "<general currentscreennum='70000' />\r\n", std::nullopt},
        {"kind written empty", "<general currentscreennum='' />\r\n", std::nullopt},
        {"kind written as a half", "<general currentscreennum='0.5' />\r\n", std::nullopt},
        {"kind written as a word", "<general currentscreennum='abc' />\r\n", std::nullopt},
        {"kind followed by letters", "<general currentscreennum='3x' />\r\n", std::nullopt},
        {"kind with blanks round it", "<general currentscreennum=' 12 ' />\r\n", 12},
        {"kind below 0", "<general currentscreennum='-1' />\r\n", -1},
        {"unreadable line after a good one", "<general currentscreennum='3' />\r\n<general currentscreennum='4 />",
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileInfoKind(c.bytes), c.kind) << c.what;

    // The general line sits in another member on purpose: a search through the whole package would
    // find 3 here. Once fileinfo.xml is added the answer is 7, so the member is picked by its
    // name.
    PackageMembers members{{QStringLiteral("layout.xml"), "<general currentscreennum='3' />\r\n"}};
    EXPECT_EQ(fileInfoKind(members), std::nullopt) << "a package without its information member";
    members.insert(QStringLiteral("fileinfo.xml"), fileInfoBytes(7));
    EXPECT_EQ(fileInfoKind(members), 7);
}
