#include "page_items/rtf.h"

#include "common/text_files.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

using namespace quilla;

namespace {

QString u16(const char16_t* s) { return QString::fromUtf16(s); }

QString formatText(const QTextCharFormat& f)
{
    QString s = f.fontFamilies().toStringList().join(u',') + u' ' + QString::number(f.fontPointSize());
    if (f.fontWeight() == QFont::Bold)
        s += QStringLiteral(" b");
    if (f.fontItalic())
        s += QStringLiteral(" i");
    if (f.fontUnderline())
        s += QStringLiteral(" u");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        s += u' ' + f.foreground().color().name();
    return u'<' + s + u'>';
}

// One line per paragraph: its alignment (L, C, R), "*n" for an item of the
// n-th disc list, then each run as its text followed by its format, e.g.
// "C*1|big<Arial 18 b #ff0000> cat<Arial 18>". An empty paragraph shows the
// format of its paragraph mark.
QStringList describe(const QTextDocument& doc)
{
    std::map<const QTextList*, int> lists;
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment();
        QString line = a == Qt::AlignLeft ? QStringLiteral("L")
                       : a == Qt::AlignHCenter ? QStringLiteral("C")
                       : a == Qt::AlignRight ? QStringLiteral("R")
                                             : QStringLiteral("?%1").arg(int(a));
        if (const QTextList* list = block.textList()) {
            lists.try_emplace(list, int(lists.size()) + 1);
            line += (list->format().style() == QTextListFormat::ListDisc ? QStringLiteral("*") : QStringLiteral("?"))
                    + QString::number(lists[list]);
        }
        line += u'|';
        QString lastFormat;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QString format = formatText(it.fragment().charFormat());
            if (!lastFormat.isEmpty() && format != lastFormat)
                line += lastFormat;
            line += it.fragment().text();
            lastFormat = format;
        }
        line += block.length() > 1 ? lastFormat : formatText(block.charFormat());
        lines << line;
    }
    return lines;
}

// Paragraph texts joined by "|".
QString plainText(const QTextDocument& doc)
{
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts.join(u'|');
}

QByteArray fixture(const char* name)
{
    auto bytes = readWholeFile(QStringLiteral(QUILLA_FIXTURES "/rtf/") + QString::fromLatin1(name));
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(QByteArray());
}

std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QString error;
    EXPECT_TRUE(readRtf(rtf, *doc, &error)) << error.toStdString();
    return doc;
}

// A document head with two fonts (the second the default) and one colour, red.
QByteArray withHead(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil Comic Sans MS;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;}"
           + body + "}";
}

const char* const kFixtures[] = {"abc_arial_18.rtf", "mixed_formats.rtf", "aligned_accents.rtf", "bullet_list.rtf"};

}  // namespace

TEST(RtfRead, FixturesFromRichEditControl)
{
    struct Case {
        const char* file;
        std::vector<const char16_t*> paragraphs;
    } cases[] = {
        {"abc_arial_18.rtf", {u"L|Abc<Arial 18>"}},
        {"mixed_formats.rtf",
         {u"L|The <Arial 14>big<Arial 14 b> <Arial 14>red<Arial 14 i> <Arial 14>fox<Arial 14 u #ff0000> jumps "
          u"<Arial 14>over<Comic Sans MS 20> the <Arial 14>lazy<Arial 14 b i u #0000ff> dog.<Arial 14>",
          u"L|Name:\tSam\u2028Age: 6<Arial 14>"}},
        {"aligned_accents.rtf",
         {u"C|Caf\u00e9 na\u00efve<Comic Sans MS 24>",
          u"R|G\u00e2teau: 5 \u20ac \u2014 super \U0001F600<Times New Roman 16>",
          u"R|<Times New Roman 16>",  // the empty paragraph keeps its paragraph's alignment and font
          u"L|Fin<Times New Roman 16>"}},
        {"bullet_list.rtf",
         {u"L|My pets:<Comic Sans MS 16>", u"L*1|a cat<Comic Sans MS 16>",
          u"L*1|a <Comic Sans MS 16>dog<Comic Sans MS 16 b>", u"L*1|two fish<Comic Sans MS 16>",
          u"L|The end<Comic Sans MS 16>", u"C*2|hugs<Comic Sans MS 16>"}},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = fixture(c.file);
        ASSERT_TRUE(bytes.contains("\\par\r\n")) << c.file << " is written with CR LF like the control";
        QStringList expected;
        for (const char16_t* p : c.paragraphs)
            expected << u16(p);
        EXPECT_EQ(describe(*read(bytes)), expected) << c.file;
    }

    // Font names stay as the file names them, whatever font draws them here.
    auto doc = read(fixture("mixed_formats.rtf"));
    QTextCursor cursor(doc.get());
    cursor.setPosition(u16(u"The big red fox jumps o").size());
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{"Comic Sans MS"});
    EXPECT_EQ(cursor.charFormat().font().family(), "Comic Sans MS");
}

TEST(RtfRead, TextAndEscapes)
{
    struct Case {
        const char* body;
        const char16_t* text;
    } cases[] = {
        {R"(a\\b\{c\})", u"a\\b{c}"},
        {R"(caf\'e9 \'80\'93x\'94\'E9)", u"caf\u00e9 \u20ac\u201cx\u201d\u00e9"},  // Windows-1252, not Latin-1
        {R"(\u8364? \u-10179?\u-8704?!)", u"\u20ac \U0001F600!"},
        {R"(\uc0\u233 x)", u"\u00e9x"},
        {R"(\uc2\u233 XYz)", u"\u00e9z"},
        {R"(\uc2\u233\'e9\'e9z)", u"\u00e9z"},   // each \'hh is one fallback character
        {R"(\uc3{\u233}xyz)", u"\u00e9xyz"},     // a brace ends the fallback
        {R"({\uc0 \u233}\u233?)", u"\u00e9\u00e9"},  // \uc is restored with the group
        {"a\\tab  b\\line c", u"a\t b\u2028c"},  // one blank after a control word is its delimiter
        {R"(x\~y\_z\-w)", u"x\u00a0y\u2011zw"},
        {R"(\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)", u"\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
        {R"(a{\*\unknown hidden}b{\info{\title T}}c{\stylesheet{\s0 Normal;}}d{\pntext\'B7\tab}e)", u"abcde"},
        {R"(a{\*\generator Riched20 10.0;}\viewkind4\nouicompat\lang2057\foo-12 b)", u"ab"},
        {R"(a\*\foo b)", u"ab"},  // a stray \* outside any group hides nothing
        {R"(a\bin4 {}\}c)", u"ac"},  // binary data is skipped whole, braces and all
        {R"(one\par two\par\par three)", u"one|two||three"},
        {"one\\par\r\n\\par\r\n", u"one|"},  // only the final \par adds no paragraph
        {"line\\\r\nnext", u"line|next"},    // a backslash before a line end is a \par
        {"a\r\nb\nc\rd", u"abcd"},
        {R"(\uc0\u0\'00\'0d\u8233 end)", u"\u2028end"},  // no control characters, no hidden paragraph splits
        // Table cells are paragraphs, an empty one too; the end of a row, a page or a section ends one with text.
        {R"(\trowd\cellx900\cellx1800\pard\intbl a\cell\cell b\cell\row c\cell\row after)", u"a||b|c|after"},
        {R"(one\page two\sect three\par\page four\par\sect\sectd five)", u"one|two|three|four|five"},
        {R"(x{\*\nesttableprops y}\nestcell z)", u"x|z"},
        // Hidden text is not shown, and \v is scoped like bold.
        {R"(a\v hid\v0 b{\v x}c{\v y\plain d}\v e\v0 f)", u"abcdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainText(*read(withHead(c.body))), u16(c.text)) << c.body;
}

TEST(RtfRead, CharacterAndParagraphFormats)
{
    struct Case {
        const char* body;
        std::vector<const char16_t*> paragraphs;
    } cases[] = {
        {R"(a{\b b{\i\ul c}d}e)",
         {u"L|a<Comic Sans MS 12>b<Comic Sans MS 12 b>c<Comic Sans MS 12 b i u>d<Comic Sans MS 12 b>e<Comic Sans MS 12>"}},
        {R"(\b\i\ul a\b0 b\i0 c\ul0 d\uldb e\ulnone f\b1 g)",
         {u"L|a<Comic Sans MS 12 b i u>b<Comic Sans MS 12 i u>c<Comic Sans MS 12 u>d<Comic Sans MS 12>e<Comic Sans MS "
          u"12 u>f<Comic Sans MS 12>g<Comic Sans MS 12 b>"}},
        {R"(\f0\fs40\b\i\ul\cf1 a\plain b)", {u"L|a<Arial 20 b i u #ff0000>b<Comic Sans MS 12>"}},
        {R"(\fs21 a\fs b\fs0 c\fs-5 d\fs99999999999999999999 e\fs3276 f)",
         {u"L|a<Comic Sans MS 10.5>b<Comic Sans MS 12>cd<Comic Sans MS 1>ef<Comic Sans MS 1638>"}},
        {R"(\cf1 a\cf0 b\cf1 c\cf9 d\cf-1 e\cf f)",
         {u"L|a<Comic Sans MS 12 #ff0000>b<Comic Sans MS 12>c<Comic Sans MS 12 #ff0000>def<Comic Sans MS 12>"}},
        {R"(\f0 a\f7 b\f-3 c\f0 d\f e)", {u"L|a<Arial 12>bc<Comic Sans MS 12>d<Arial 12>e<Comic Sans MS 12>"}},
        {R"(\qc a\par b\par\pard c\par\qr d\par\qj e\par\qc\ql f)",
         {u"C|a<Comic Sans MS 12>", u"C|b<Comic Sans MS 12>", u"L|c<Comic Sans MS 12>", u"R|d<Comic Sans MS 12>",
          u"L|e<Comic Sans MS 12>", u"L|f<Comic Sans MS 12>"}},
        // Bullets last until \pard; a plain paragraph between two runs of bullets makes two lists.
        {R"({\*\pn\pnlvlblt}a\par b\par\pard c\par{\pn\pnlvlblt}\qr d\par\pard\ls1 e\par\pard\ls0 f)",
         {u"L*1|a<Comic Sans MS 12>", u"L*1|b<Comic Sans MS 12>", u"L|c<Comic Sans MS 12>", u"R*2|d<Comic Sans MS 12>",
          u"L*2|e<Comic Sans MS 12>", u"L|f<Comic Sans MS 12>"}},
        // Paragraph properties end with their group: set inside a paragraph's text they hold for it,
        // set before its text they give way to the properties around the group.
        {R"({\qc a}\par{\b b}\par{\qr c\par}d\par\qc{\qr}e\par{\pard f\par}g)",
         {u"C|a<Comic Sans MS 12>", u"L|b<Comic Sans MS 12 b>", u"R|c<Comic Sans MS 12>", u"L|d<Comic Sans MS 12>",
          u"C|e<Comic Sans MS 12>", u"L|f<Comic Sans MS 12>", u"C|g<Comic Sans MS 12>"}},
        {R"({\pard{\*\pn\pnlvlblt}a\par}b\par{\ls1 c}\par)",
         {u"L*1|a<Comic Sans MS 12>", u"L|b<Comic Sans MS 12>", u"L*2|c<Comic Sans MS 12>"}},
        // Format changes between the last \par and the end add no paragraph.
        {R"(\b a\par\i\fs48 \par\b0 )", {u"L|a<Comic Sans MS 12 b>", u"L|<Comic Sans MS 24 b i>"}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const char16_t* p : c.paragraphs)
            expected << u16(p);
        EXPECT_EQ(describe(*read(withHead(c.body))), expected) << c.body;
    }

    // Without a font table no family is set: the document's own font shows.
    auto doc = read("{\\rtf1 \\fs30 x}");
    EXPECT_EQ(describe(*doc), QStringList{"L|x< 15>"});

    // Colour table entries: the components are clamped, and an entry without any is the automatic colour.
    doc = read(R"({\rtf1{\colortbl\red999\green-4\blue7;;\green128;}\cf0 a\cf1 b\cf2 c})");
    EXPECT_EQ(describe(*doc), QStringList{"L|a< 12 #ff0007>b< 12>c< 12 #008000>"});
}

TEST(RtfRead, ALongRunOfBulletsIsReadAsBulletsAndWrittenBackAlike)
{
    // Long runs are held in several lists for speed; every paragraph is still a disc item
    // with its own alignment, and the RTF written from it is the RTF read.
    QByteArray body = R"(\pard{\*\pn\pnlvlblt}\qc )";
    for (int i = 0; i < 300; ++i)
        body += "item " + QByteArray::number(i) + "\\par ";
    body += R"(\pard after\par)";
    auto doc = read(withHead(body));
    ASSERT_EQ(doc->blockCount(), 301);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        ASSERT_EQ(block.textList() != nullptr, !last) << block.blockNumber();
        EXPECT_EQ(block.blockFormat().alignment(), last ? Qt::AlignLeft : Qt::AlignHCenter);
        if (!last) {
            EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDisc);
            EXPECT_EQ(block.text(), QStringLiteral("item %1").arg(block.blockNumber()));
        }
    }
    const QByteArray written = writeRtf(*doc);
    EXPECT_EQ(written.count("\\pard"), 2) << "one bulleted stretch, then the plain paragraph";
    EXPECT_EQ(writeRtf(*read(written)), written);
}

TEST(RtfRead, DecodesByTheDeclaredCodePage)
{
    // Bytes are read in the code page of their font's charset; a font without one, and text
    // without a font, take the document's \ansicpg. Font names are read the same way.
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}"
                            "{\\f1\\fnil\\fcharset0 Arial;}{\\f2\\fnil\\fcharset238 Arial;}{\\f3\\fnil Arial;}"
                            "{\\f4\\fnil\\fcharset128 MS Mincho;}{\\f5\\fcharset161 Arial;}{\\f6\\fnil\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2;}"
                            "{\\f7\\fnil\\fcharset0 Noto Sans \\u20013?\\u25991?;}{\\f8\\cpg1253 Arial;}}";
    struct Case {
        const char* body;
        const char16_t* text;
    } cases[] = {
        {R"(\'cf\'f0\'e8\'e2\'e5\'f2)", u"\u041f\u0440\u0438\u0432\u0435\u0442"},  // Cyrillic, the default font's charset
        {"\\f0 \xcf\xf0\xe8", u"\u041f\u0440\u0438"},                                 // bytes as they stand too
        {R"(\f1 \'cf\'f0\'80)", u"\u00cf\u00f0\u20ac"},                               // charset 0 is Windows-1252
        {R"(\f2 \'b9\'e8\'9a\'f8)", u"\u0105\u010d\u0161\u0159"},                  // Central European
        {R"(\f3 \'cf\f9 \'cf)", u"\u041f\u041f"},  // no charset, or no such font: the document's code page
        {R"(\f4 \'82\'a0\'82\'a2\'83@x)", u"\u3042\u3044\u30a1x"},  // two-byte characters, a trail byte as itself
        {R"({\f4 \'82}\'a0)", u"\u00a0"},  // a lead byte without its trail is dropped
        {R"(\f5 \'e1\f8 \'e2)", u"\u03b1\u03b2"},  // Greek by charset and by \cpg
        {R"(\uc1\u1055\'cf!)", u"\u041f!"},  // the fallback of \u is skipped in any code page
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainText(*read(head + c.body + "}")), u16(c.text)) << c.body;

    auto doc = read(head + R"(\f6 a\f7 b})");
    QTextCursor cursor(doc.get());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{u16(u"\u0428\u0440\u0438\u0444\u0442")});
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{u16(u"Noto Sans \u4e2d\u6587")});

    // \pc, \pca and \mac name the document's code page too; a code page we cannot decode reads as Windows-1252.
    const struct {
        const char* rtf;
        const char16_t* text;
    } documents[] = {
        {"{\\rtf1\\pc \\'82\\'b0}", u"\u00e9\u2591"},
        {"{\\rtf1\\pca \\'82\\'b0}", u"\u00e9\u2591"},
        {"{\\rtf1\\mac \\'8e}", u"\u00e9"},
        {"{\\rtf1\\ansi\\ansicpg1252 \\'e9}", u"\u00e9"},
        {"{\\rtf1\\ansi\\ansicpg99999 \\'e9\\'80}", u"\u00e9\u20ac"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'e8}", u"\u010d"},
    };
    for (const auto& d : documents)
        EXPECT_EQ(plainText(*read(d.rtf)), u16(d.text)) << d.rtf;
}

TEST(RtfRead, BrokenInputReadsWhatItCan)
{
    const QByteArray deep = QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "b}";
    const QByteArray nested = QByteArray("{\\rtf1 a") + QByteArray(200, '{') + "c" + QByteArray(200, '}') + "b}";
    const QByteArray longWord = QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + "99999999999999 b}";
    struct Case {
        QByteArray rtf;
        const char16_t* text;
    } cases[] = {
        {"{\\rtf1 abc", u"abc"},  // truncated
        {"{\\rtf1 a}}}b{c}", u"a"},  // the document ends with its group
        {"{\\rtf1 {{{a}", u"a"},
        {"{\\rtf1 a\\", u"a"},
        {"{\\rtf1 a\\'", u"a"},
        {"{\\rtf1 a\\'zz}", u"azz"},
        {"{\\rtf1 a\\'4}", u"a"},  // one hex digit: byte 4, a control character, dropped
        {"{\\rtf1 a\\u", u"a"},
        {"{\\rtf1 a\\u-", u"a-"},
        {"{\\rtf1 a\\bin999999999", u"a"},
        {"{\\rtf1 a\\bin-5 b}", u"ab"},
        {"{\\rtf1 a\\bin b}", u"ab"},
        {"{\\rtf1 \\uc99999\\u233 abcdefghijklmnopqrstuvwxyz}", u"\u00e9qrstuvwxyz"},  // \uc at most 16
        {"{\\rtf1 \\u99999 a\\u-99999 bc}", u"c"},  // out of range: nothing, but the fallback is still skipped
        {"{\\rtf1{\\fonttbl{\\f0 Arial", u""},
        {"{\\rtf1{\\colortbl;\\red1", u""},
        {QByteArray("{\\rtf1 a") + '\0' + "b\x01" "c}", u"abc"},
        {"  \r\n{\\rtf1 lead}", u"lead"},
        {deep, u"ab"},  // content nested beyond the depth limit is dropped, the rest is read
        {nested, u"acb"},
        {longWord, u"ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainText(*read(c.rtf)), u16(c.text)) << c.rtf.left(60).toStdString();
}

TEST(RtfRead, RefusesWhatIsNotRtf)
{
    const QByteArray cases[] = {"", "hello", "{\\rt", "\\rtf1 x}", "{\\RTF1 x}", "\xEF\xBB\xBF{\\rtf1 x}"};
    for (const QByteArray& bytes : cases) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("keep"));
        QString error;
        EXPECT_FALSE(readRtf(bytes, doc, &error)) << bytes.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.toPlainText(), "keep") << "a refused input leaves the document alone";
        EXPECT_FALSE(looksLikeRtf(bytes));
    }
    EXPECT_FALSE(readRtf("plain", *std::make_unique<QTextDocument>())) << "the reason is optional";

    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old\nlines"));
    QString error = QStringLiteral("stale");
    EXPECT_TRUE(readRtf("{\\rtf1 new}", doc, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(plainText(doc), "new") << "reading replaces the whole content";
}

TEST(RtfRead, SurvivesDamagedFiles)
{
    // Random damage to the control's files: every read ends, and what it gives writes and reads again.
    std::mt19937 random(20240611);
    for (const char* name : kFixtures) {
        const QByteArray original = fixture(name);
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = original;
            const int edits = 1 + int(random() % 8);
            for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
                const qsizetype at = qsizetype(random() % bytes.size());
                switch (random() % 4) {
                case 0: bytes[at] = char(random() % 256); break;
                case 1: bytes.insert(at, "{}\\'*;-9"[random() % 8]); break;
                case 2: bytes.remove(at, 1 + qsizetype(random() % 5)); break;
                default: bytes.truncate(at); break;
                }
            }
            QTextDocument doc;
            if (!readRtf(bytes, doc))
                continue;
            const QByteArray again = writeRtf(doc);
            ASSERT_EQ(writeRtf(*read(again)), again) << name << " round " << round;
        }
    }
}

TEST(RtfWrite, ShapeOfTheControl)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat arial;
    arial.setFontFamilies({"Arial"});
    arial.setFontPointSize(18);
    cursor.insertText("Abc", arial);
    EXPECT_EQ(writeRtf(doc),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs36 Abc\\par\r\n}\r\n");
    EXPECT_EQ(rtfLength(doc), writeRtf(doc).size());

    // Colours, a second font, alignment and bullets, as the control writes them.
    EXPECT_EQ(writeRtf(*read(fixture("mixed_formats.rtf"))),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
              "{\\f1\\fnil\\fcharset0 Comic Sans MS;}}\r\n"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs28 The \\b big\\b0  \\i red\\i0  \\cf1\\ul fox\\cf0\\ulnone  jumps "
              "\\f1\\fs40 over\\f0\\fs28  the \\cf2\\b\\i\\ul lazy\\cf0\\b0\\i0\\ulnone  dog.\\par\r\n"
              "Name:\\tab Sam\\line Age: 6\\par\r\n}\r\n");
    EXPECT_EQ(writeRtf(*read(fixture("bullet_list.rtf"))),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Comic Sans MS;}"
              "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs32 My pets:\\par\r\n"
              "\\pard{\\pntext\\plain\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 a cat\\par\r\n"
              "{\\pntext\\plain\\f1\\'B7\\tab}a \\b dog\\par\r\n"
              "{\\pntext\\plain\\f1\\'B7\\tab}\\b0 two fish\\par\r\n"
              "\\pard The end\\par\r\n"
              "\\pard{\\pntext\\plain\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360\\qc hugs\\par\r\n"
              "}\r\n");
    EXPECT_EQ(writeRtf(*read(fixture("aligned_accents.rtf"))),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Comic Sans MS;}"
              "{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n"
              "\\viewkind4\\uc1\\pard\\qc\\f0\\fs48 Caf\\'e9 na\\'efve\\par\r\n"
              "\\pard\\qr\\f1\\fs32 G\\'e2teau: 5 \\'80 \\'97 super \\u-10179?\\u-8704?\\par\r\n"
              "\\par\r\n"
              "\\pard Fin\\par\r\n}\r\n");
}

TEST(RtfWrite, TextSizesAndFontNames)
{
    struct TextCase {
        const char16_t* text;
        const char* rtf;
    } texts[] = {
        {u"a\\b{c}", R"( a\\b\{c\})"},
        {u"caf\u00e9 \u20ac\u201c", R"( caf\'e9 \'80\'93)"},
        {u"\u0109\U0001F600x", R"(\u265?\u-10179?\u-8704?x)"},  // escapes need no delimiting blank
        {u"a\tb\u2028c\t d", " a\\tab b\\line c\\tab  d"},
        {u"\ufffc\u0001x", " x"},
    };
    for (const TextCase& c : texts) {
        QTextDocument doc;
        QTextCharFormat f;
        f.setFontFamilies({"Arial"});
        f.setFontPointSize(12);
        QTextCursor(&doc).insertText(u16(c.text), f);
        EXPECT_TRUE(writeRtf(doc).contains(QByteArray("\\fs24") + c.rtf + "\\par\r\n")) << writeRtf(doc).toStdString();
    }

    struct SizeCase {
        double points;
        const char* fs;
    } sizes[] = {{18, "\\fs36 "}, {10.5, "\\fs21 "}, {10.3, "\\fs21 "}, {10.25, "\\fs20 "},
                 {10.75, "\\fs22 "}, {0.2, "\\fs2 "},  {5000, "\\fs3276 "}};
    for (const SizeCase& c : sizes) {
        QTextDocument doc;
        QTextCharFormat f;
        f.setFontPointSize(c.points);
        QTextCursor(&doc).insertText("x", f);
        EXPECT_TRUE(writeRtf(doc).contains(c.fs)) << c.points << ": " << writeRtf(doc).toStdString();
    }

    // Names as the document gives them, set either way, not the font the machine draws instead;
    // runs without a family or size take the document's font.
    QTextDocument doc;
    doc.setDefaultFont(QFont("Verdana", 15));
    QTextCursor cursor(&doc);
    QTextCharFormat comic;
    comic.setFontFamilies({"Comic Sans MS"});
    cursor.insertText("a", comic);
    QTextCharFormat times;
    times.setFont(QFont("Times New Roman", 9));
    cursor.insertText("b", times);
    cursor.insertText("c", QTextCharFormat());
    EXPECT_EQ(writeRtf(doc),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Comic Sans MS;}"
              "{\\f1\\fnil\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset0 Verdana;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs30 a\\f1\\fs18 b\\f2\\fs30 c\\par\r\n}\r\n");

    QTextDocument empty;
    empty.setDefaultFont(QFont("Arial", 12));
    EXPECT_EQ(writeRtf(empty),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs24\\par\r\n}\r\n");
    EXPECT_EQ(read(writeRtf(empty))->blockCount(), 1);
}

TEST(RtfRoundTrip, FontNamesComeBackCharacterForCharacter)
{
    // Each font name in a run of its own; reading the RTF gives the same names back in the same runs.
    auto roundTrip = [](const QStringList& names) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        for (const QString& name : names) {
            QTextCharFormat f;
            f.setFontFamilies({name});
            f.setFontPointSize(12);
            cursor.insertText(QStringLiteral("x"), f);
        }
        const QByteArray rtf = writeRtf(doc);
        auto back = read(rtf);
        QStringList read;
        for (QTextBlock::iterator it = back->begin().begin(); !it.atEnd(); ++it) {
            for (int i = 0; i < it.fragment().length(); ++i)
                read << it.fragment().charFormat().fontFamilies().toStringList().value(0);
        }
        return std::make_pair(read, rtf);
    };

    const QStringList names = {u16(u"Noto Sans \u4e2d\u6587"), u16(u"A\u007fB"), QStringLiteral("AB"),
                               QStringLiteral("Semi;colon"), QStringLiteral("Back\\slash {braced}"),
                               u16(u"Tab\there"), u16(u"Caf\u00e9 \u20ac\u0081"), u16(u"Smile \U0001F600"),
                               QString(3000, u'x')};
    const auto [read, rtf] = roundTrip(names);
    EXPECT_EQ(read, names) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset0 Noto Sans \\u20013?\\u25991?;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset0 Semi\\'3bcolon;}")) << rtf.toStdString();

    // Every UTF-16 code unit.
    QStringList all;
    for (int code = 0; code <= 0xFFFF;) {
        QString name = QStringLiteral("x");
        while (name.size() < 4000 && code <= 0xFFFF)
            name += QChar(char16_t(code++));
        all << name + u'y';
    }
    EXPECT_EQ(roundTrip(all).first, all);
}

TEST(RtfRoundTrip, TypedDocumentKeepsEveryRun)
{
    // Typed the way the rich-text box types: through a QTextEdit.
    QTextEdit edit;
    auto newParagraph = [&edit] {
        QTextCursor c = edit.textCursor();
        c.insertBlock();
        edit.setTextCursor(c);
    };
    edit.setFontFamily("Comic Sans MS");
    edit.setFontPointSize(18);
    edit.insertPlainText("Hello ");
    edit.setFontWeight(QFont::Bold);
    edit.setTextColor(QColor(0, 128, 255));
    edit.insertPlainText("big");
    edit.setFontWeight(QFont::Normal);
    edit.setFontItalic(true);
    edit.setTextColor(Qt::black);
    edit.insertPlainText(u16(u" w\u00f6rld {\\} \u20ac\u0109\U0001F600\t!"));
    newParagraph();
    edit.setAlignment(Qt::AlignHCenter);
    edit.setFontItalic(false);
    edit.setFontUnderline(true);
    edit.setFontFamily("Arial");
    edit.setFontPointSize(10.5);
    edit.insertPlainText(u16(u"centred\u2028second line"));
    newParagraph();
    edit.setAlignment(Qt::AlignRight);
    newParagraph();  // leaves an empty right-aligned paragraph
    edit.setAlignment(Qt::AlignLeft);
    edit.textCursor().createList(QTextListFormat::ListDisc);
    edit.setFontUnderline(false);
    edit.insertPlainText("one");
    newParagraph();
    edit.setFontPointSize(36);
    edit.insertPlainText("two");
    newParagraph();
    edit.textCursor().setBlockFormat(QTextBlockFormat());
    edit.insertPlainText("after");

    const QTextDocument& typed = *edit.document();
    ASSERT_EQ(typed.blockCount(), 6);
    const QByteArray rtf = writeRtf(typed);
    auto back = read(rtf);
    EXPECT_EQ(describe(*back), describe(typed)) << rtf.toStdString();
    EXPECT_EQ(writeRtf(*back), rtf) << "writing what was read gives the same bytes";

    // Into a QTextEdit's own document, replacing what it held.
    QTextEdit box;
    box.setPlainText("old");
    ASSERT_TRUE(readRtf(rtf, *box.document()));
    EXPECT_EQ(describe(*box.document()), describe(typed));
}

TEST(RtfRoundTrip, ReadWriteReadIsStable)
{
    for (const char* name : kFixtures) {
        auto first = read(fixture(name));
        const QByteArray written = writeRtf(*first);
        auto second = read(written);
        EXPECT_EQ(describe(*second), describe(*first)) << name;
        EXPECT_EQ(writeRtf(*second), written) << name;
    }
}
