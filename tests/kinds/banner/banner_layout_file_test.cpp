// The display banner's layout file both ways, with no windows.
#include "files/page_layout_file.h"
#include "kinds/banner/banner_layout_file.h"

#include <gtest/gtest.h>

using namespace quilla;

namespace {

// A lettering banner of three letters in Comic Sans, white bodies with red
// outlines three millimetres thick; its letter colour black.
BannerDocument abcLettering()
{
    BannerDocument banner;
    banner.mode = BannerDocument::kLettering;
    banner.text = QStringLiteral("Abc");
    banner.fontName = QStringLiteral("Comic Sans MS");
    banner.thickness = 3;
    banner.letterColour = Qt::black;
    banner.fillColour = Qt::white;
    // Red goes in the low byte and leading zeros are dropped, so this outline is 0x0000FF and is
    // written as FF, while the white body is FFFFFF and the black letters are 0.
    banner.outlineColour = QColor(255, 0, 0);
    return banner;
}

// A bordered banner of two lines with an apostrophe; its colours with
// leading zeros in the stored form, red in the low byte.
BannerDocument twoLineBordered()
{
    BannerDocument banner;
    banner.mode = BannerDocument::kBordered;
    // The file puts its values between apostrophes, so the text's own apostrophe is written as a
    // double quote and its line break as {ENTER}; the reader has to turn both back.
    banner.text = QStringLiteral("Happy birthday\nTom's mum");
    banner.fontName = QStringLiteral("Arial");
    banner.thickness = 1;
    // Three different bytes show up a swapped channel: red 12, green 34 and blue 56 become 563412.
    // The outline below has green 0A alone, 0x000A00, and is written as A00.
    banner.letterColour = QColor(0x12, 0x34, 0x56);
    banner.fillColour = QColor(0, 0, 255);
    banner.outlineColour = QColor(0, 0x0A, 0);
    return banner;
}

// The two banners' files, written out by hand: three lines each followed by
// an empty line, a blank before the header's ">", two before "dblb".
const QByteArray kAbcLettering = "<layout name='usermade' mode='2' >\r\n"
                                 "\r\n"
                                 "<textbox name='tb0' thick='3' font='Comic Sans MS'  dblb='0' dlback='FFFFFF' "
                                 "dlbord='FF' text='Abc' />\r\n"
                                 "\r\n"
                                 "</layout>\r\n"
                                 "\r\n";
const QByteArray kTwoLineBordered = "<layout name='usermade' mode='1' >\r\n"
                                    "\r\n"
                                    "<textbox name='tb0' thick='1' font='Arial'  dblb='563412' dlback='FF0000' "
                                    "dlbord='A00' text='Happy birthday{ENTER}Tom\"s mum' />\r\n"
                                    "\r\n"
                                    "</layout>\r\n"
                                    "\r\n";

// Compares the fields the layout file carries; the tile is not one of them, so a caller looks at
// it separately. EXPECT rather than ASSERT lets one failure report each field that differs.
void expectSameBanner(const BannerDocument& got, const BannerDocument& want)
{
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.fontName, want.fontName);
    EXPECT_EQ(got.thickness, want.thickness);
    EXPECT_EQ(got.letterColour, want.letterColour);
    EXPECT_EQ(got.fillColour, want.fillColour);
    EXPECT_EQ(got.outlineColour, want.outlineColour);
}

}  // namespace

TEST(BannerLayoutFile, ABannerIsWrittenAsItsHeaderAndTextLineAndReadsBackWithItsFontInLowerCase)
{
    struct Case {
        const char* name;
        BannerDocument banner;
        QByteArray file;
    };
    const Case cases[] = {
        {"lettering", abcLettering(), kAbcLettering},
        {"bordered", twoLineBordered(), kTwoLineBordered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeBannerLayout(c.banner), c.file);
        const BannerDocument read = readBannerLayout(c.file);
        // The reader gives the font name in lower case, so "Comic Sans MS" is expected as "comic
        // sans ms"; the other fields must come back unchanged.
        BannerDocument want = c.banner;
        want.fontName = want.fontName.toLower();
        expectSameBanner(read, want);
        // The layout has no place for a picture, so even a bordered banner is read with a null
        // tile; in a package the tile is a member of its own.
        EXPECT_TRUE(read.tile.isNull());
        // What was read writes again as it was, the font name less its capitals.
        EXPECT_EQ(writeBannerLayout(read), QByteArray(c.file).replace(c.banner.fontName.toLatin1(), want.fontName.toLatin1()));
    }

    // A line break typed as CR LF or a lone CR is stored as one too.
    for (const char* text : {"Happy birthday\r\nTom's mum", "Happy birthday\rTom's mum"}) {
        // Both spellings must give the single {ENTER} of the stored banner. Taking CR and LF one
        // by one would give two and make the text a character longer.
        BannerDocument returns = twoLineBordered();
        returns.text = QString::fromLatin1(text);
        EXPECT_EQ(writeBannerLayout(returns), kTwoLineBordered);
    }

    // A text beyond Windows-1252 goes as UTF-8 and comes back.
    BannerDocument greek = abcLettering();
    greek.text = QStringLiteral("Γειά σου\n🙂");
    // The Greek letters have no place in Windows-1252 and the emoji takes two UTF-16 units, so
    // both must survive the encoding. The three bytes checked below are the UTF-8 byte order mark.
    const QByteArray utf8 = writeBannerLayout(greek);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(readBannerLayout(utf8).text, greek.text);

    // Lines in another order, blanks around and an element the banner does
    // not know are read all the same.
    const QByteArray shuffled = "<textbox name='tb0' thick='4' font='Verdana'  dblb='ff' dlback='0' dlbord='0' text='Hi' />\r\n"
                                "<picbox name='pb0' x='1' />\r\n"
                                "<layout name='usermade' mode='1' >\r\n";
    // This input also lacks the closing "</layout>" and the empty lines between elements. Its
    // letter colour in small letters, ff, must be read as FF, which is red 255.
    const BannerDocument read = readBannerLayout(shuffled);
    EXPECT_EQ(read.mode, 1);
    EXPECT_EQ(read.thickness, 4);
    EXPECT_EQ(read.fontName, QStringLiteral("verdana"));
    EXPECT_EQ(read.letterColour, QColor(255, 0, 0));
    EXPECT_EQ(read.text, QStringLiteral("Hi"));
}

TEST(BannerLayoutFile, ATextOfFiftyCharactersIsReadALineBreakCountingOne)
{
    BannerDocument longest = abcLettering();
    // 49 letters and one line break make 50 characters, the longest text accepted. In the file the
    // break takes the seven characters of {ENTER}, 56 in all, so the limit must be applied to the
    // decoded text.
    longest.text = QString(BannerDocument::kMaxTextLength - 1, u'x');
    longest.text.insert(10, u'\n');
    const QByteArray file = writeBannerLayout(longest);
    EXPECT_TRUE(file.contains("{ENTER}"));
    EXPECT_EQ(readBannerLayout(file).text, longest.text);
}

TEST(BannerLayoutFile, WhatTheProgramNeverWritesIsRefused)
{
    const QByteArray header = "<layout name='usermade' mode='2' >\r\n\r\n";
    const QByteArray textLine = "<textbox name='tb0' thick='3' font='Comic Sans MS'  dblb='0' dlback='FFFFFF' "
                                "dlbord='FF' text='Abc' />\r\n\r\n";
    const QByteArray tooLong = "text='" + QByteArray(BannerDocument::kMaxTextLength + 1, 'x') + "'";
    // 49 letters and two breaks decode to 51 characters, one too many, so a reader that left the
    // breaks out of its count would let this through.
    const QByteArray tooLongWithBreaks = "text='" + QByteArray(BannerDocument::kMaxTextLength - 1, 'x') + "{ENTER}{ENTER}'";
    struct Case {
        const char* what;
        // Must stand in the good file exactly, down to the two blanks before "dblb". The header
        // and text line cases point into the arrays above, which therefore have to outlive the
        // cases.
        const char* from;
        QByteArray to;
    };
    // Each case spoils one thing. The outline 1000000 is hexadecimal for 16777216, one past
    // FFFFFF. The thickness that is not closed has no apostrophe after it up to the file's end.
    // The font name "Comic text=" forms a second text=' together with its own closing apostrophe,
    // so the text's start would be ambiguous.
    const Case cases[] = {
        {"mode 3", "mode='2'", "mode='3'"},
        {"mode 0", "mode='2'", "mode='0'"},
        {"no mode", " mode='2'", ""},
        {"a mode that cannot be read", "mode='2'", "mode='70000'"},
        {"thickness 0", "thick='3'", "thick='0'"},
        {"thickness 5", "thick='3'", "thick='5'"},
        {"thickness -1", "thick='3'", "thick='-1'"},
        {"no thickness", " thick='3'", ""},
        {"a thickness not closed", "thick='3' font='Comic Sans MS'  dblb='0' dlback='FFFFFF' dlbord='FF' text='Abc' />",
         "thick='3"},
        {"an empty letter colour", "dblb='0'", "dblb=''"},
        {"a fill colour not hexadecimal", "dlback='FFFFFF'", "dlback='white'"},
        {"an outline colour beyond 24 bits", "dlbord='FF'", "dlbord='1000000'"},
        {"no outline colour", " dlbord='FF'", ""},
        {"a text of 51 characters", "text='Abc'", tooLong},
        {"a text of 51 characters with its line breaks", "text='Abc'", tooLongWithBreaks},
        {"a font name ending as the text's start", "font='Comic Sans MS'  dblb='0' dlback='FFFFFF' dlbord='FF' text='Abc'",
         "dblb='0' dlback='FFFFFF' dlbord='FF' text='Abc' font='Comic text='"},
        {"a font name ending as a colour's start", "font='Comic Sans MS'  dblb='0'", "dblb='0' font='Comic dblb='"},
        {"no header", header.constData(), ""},
        {"no text line", textLine.constData(), ""},
    };
    const QByteArray good = header + textLine + "</layout>\r\n\r\n";
    // The unspoiled file has to be readable first; otherwise a throw below could come from
    // something other than the change under test.
    ASSERT_NO_THROW(readBannerLayout(good));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        // If the searched part were missing, replace would change nothing and the failure would
        // seem to be the reader's.
        ASSERT_TRUE(bad.contains(c.from));
        bad.replace(c.from, c.to);
        EXPECT_THROW(readBannerLayout(bad), LayoutFileError);
    }
    EXPECT_THROW(readBannerLayout(QByteArray()), LayoutFileError);
}

TEST(BannerLayoutFile, ABannerTheReaderWouldRefuseIsNotWritten)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each changes the
        // banner it is handed.
        void (*spoil)(BannerDocument&);
    };
    // An apostrophe is converted in the text but refused in a font name. A name ending in "text="
    // would read as the start of the text once its closing apostrophe follows, and the capitals of
    // "DLBORD=" show that this check ignores case.
    const Case cases[] = {
        {"mode 3", [](BannerDocument& b) { b.mode = 3; }},
        {"thickness 0", [](BannerDocument& b) { b.thickness = 0; }},
        {"thickness 5", [](BannerDocument& b) { b.thickness = 5; }},
        {"a text of 51 characters", [](BannerDocument& b) { b.text = QString(BannerDocument::kMaxTextLength + 1, u'x'); }},
        {"a font name with an apostrophe", [](BannerDocument& b) { b.fontName = QStringLiteral("Tom's font"); }},
        {"a font name with a line break", [](BannerDocument& b) { b.fontName = QStringLiteral("Two\rlines"); }},
        {"a font name ending as the text's start", [](BannerDocument& b) { b.fontName = QStringLiteral("Odd text="); }},
        {"a font name ending as a colour's start", [](BannerDocument& b) { b.fontName = QStringLiteral("Odd DLBORD="); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BannerDocument banner = abcLettering();
        c.spoil(banner);
        EXPECT_THROW(writeBannerLayout(banner), LayoutFileError);
    }
    // A font name with "=" elsewhere is stored and comes back.
    BannerDocument equals = abcLettering();
    // The name holds both "=" and "text" but does not end in "text=", so it is allowed. It is in
    // lower case already and can be compared without conversion.
    equals.fontName = QStringLiteral("a=b text");
    EXPECT_EQ(readBannerLayout(writeBannerLayout(equals)).fontName, equals.fontName);
}
