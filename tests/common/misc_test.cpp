/*
 * Checks the shared helpers against fixed examples: text and path functions, angles, snapping and
 * clamping, colours, seeded names, the pressed look of a control, and the reading and writing of
 * text bytes. The larger tables hold one example a row, and a loop compares them with checks that
 * do not stop, so one bad row does not hide the next. Order matters where an object keeps state: a
 * random source moves on with each name drawn, and a pressed look must be released through the
 * same pair of calls that pressed it.
 */
#include "common/misc.h"
#include "common/pressed_look.h"
#include "common/text_files.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>

using namespace quilla;

// The text and path helpers, one row per example.
TEST(MiscHelpers, TextAndPathExamples)
{
    // Holds the two things the store form replaces: the apostrophe becomes a double quote and the
    // CR LF pair becomes {ENTER}. The decoding row turns the same text back.
    const QString itsText = QStringLiteral("it's\r\nok");
    struct Case {
        const char* what;
        // Filled by calling the helper while the table is built, so the loop below only compares.
        QString actual;
        QString expected;
    } cases[] = {
        {"stripQuotes both", stripQuotes(QStringLiteral("\"a b\"")), QStringLiteral("a b")},
        {"stripQuotes lone quote", stripQuotes(QStringLiteral("\"")), QString()},
        {"stripQuotes none", stripQuotes(QStringLiteral("a\"b")), QStringLiteral("a\"b")},
        {"encodeForStore", encodeForStore(itsText), QStringLiteral("it\"s{ENTER}ok")},
        {"decodeFromStore", decodeFromStore(QStringLiteral("it\"s{ENTER}ok")), QStringLiteral("it's\r\nok")},
        {"decode braces", decodeFromStore(QStringLiteral("a{b}")), QStringLiteral("a{b}")},
        {"decode lower-case enter", decodeFromStore(QStringLiteral("{enter}")), QStringLiteral("{enter}")},
        {"decode truncated enter", decodeFromStore(QStringLiteral("x{ENTE")), QStringLiteral("x{ENTE")},
        {"isValidFileName", stripInvalidFileNameCharacters(QStringLiteral("my-page_2.txt")), QStringLiteral("mypage2txt")},
        {"isValidFileName accents", stripInvalidFileNameCharacters(QString::fromUtf8("Zoë's")), QString::fromUtf8("Zoës")},
        {"boolToTF true", boolToTF(true), QStringLiteral("T")},
        {"boolToTF false", boolToTF(false), QStringLiteral("F")},
        {"toBinaryString 7", zeroPaddedNumber(7, 2), QStringLiteral("07")},
        {"toBinaryString 12", zeroPaddedNumber(12, 2), QStringLiteral("12")},
        {"toBinaryString 123", zeroPaddedNumber(123, 2), QStringLiteral("123")},
        {"fileTitle", fileTitle(QStringLiteral("/work/page.one.xml")), QStringLiteral("page.one")},
        {"fileTitle no dot", fileTitle(QStringLiteral("/work/page")), QStringLiteral("page")},
        {"fileNameOf folder", fileNameOf(QStringLiteral("/work/")), QString()},
        {"fileNameAfterSlash", fileNameAfterSlash(QStringLiteral("/work/a.qwp")), QStringLiteral("a.qwp")},
        {"fileNameAfterSlash none", fileNameAfterSlash(QStringLiteral("a.qwp")), QStringLiteral("a.qwp")},
        {"folderOf", folderOf(QStringLiteral("/work/page.xml")), QStringLiteral("/work/")},
        {"folderOf bare name", folderOf(QStringLiteral("page.xml")), QString()},
        {"parentFolder trailing", parentFolder(QStringLiteral("/app/bin/")), QStringLiteral("/app")},
        {"parentFolder", parentFolder(QStringLiteral("/app/bin")), QStringLiteral("/app")},
        {"parentFolder none", parentFolder(QStringLiteral(" app ")), QStringLiteral("app")},
        {"cleanPath network", cleanPath(QStringLiteral("//server/share//docs")), QStringLiteral("//server/share/docs")},
        {"cleanPath runs", cleanPath(QStringLiteral("/app//data///x.ini")), QStringLiteral("/app/data/x.ini")},
        {"cleanPath trailing", cleanPath(QStringLiteral("/work//")), QStringLiteral("/work/")},
        {"cleanPath one char", cleanPath(QStringLiteral("/")), QStringLiteral("/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(MiscHelpers, GeometryExamples)
{
    // The angle starts at 0 along the positive second argument and grows towards the positive
    // first one, so (1, 0) is a quarter turn.
    EXPECT_FLOAT_EQ(angleOf(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(angleOf(1, 0), static_cast<float>(kPi / 2));
    EXPECT_FLOAT_EQ(angleOf(0, -1), static_cast<float>(kPi));
    // An eighth of a turn before zero comes back as 2π - π/4 = 7π/4, not as a negative angle.
    EXPECT_FLOAT_EQ(angleOf(-1, 1), static_cast<float>(7 * kPi / 4));
    // A vector without length has no direction; it gets the same answer as (-1, 0) instead of a
    // NaN.
    EXPECT_FLOAT_EQ(angleOf(0, 0), static_cast<float>(kThreePiOver2));
    EXPECT_FLOAT_EQ(angleOf(-1, 0), static_cast<float>(kThreePiOver2));

    struct Snap {
        // Halfway values go up, not away from zero: 4 becomes 8 but -4 becomes 0. The row for -5
        // needs a true floor, since (-5 + 4) / 8 cut towards zero would give 0 instead of -8.
        int v, expected;
    } snaps[] = {{12, 16}, {11, 8}, {4, 8}, {3, 0}, {-4, 0}, {-5, -8}, {0, 0}};
    for (const Snap& s : snaps)
        EXPECT_EQ(snapToGrid(s.v, 8, false), s.expected) << s.v;
    // With the last argument true the value passes through unsnapped.
    EXPECT_EQ(snapToGrid(12, 8, true), 12);

    // When the bounds are crossed, here low 10 and high 3, the high one wins.
    EXPECT_EQ(clampRange(5, 10, 3), 3);
    EXPECT_EQ(clampRange(5, 1, 9), 5);
    EXPECT_EQ(clampByte(300), 255);
    EXPECT_EQ(clampByte(-1), 0);
    EXPECT_EQ(maxInt(4, 4), 4);
    EXPECT_EQ(minInt(3, -2), -2);
    EXPECT_EQ(pointDistance(0, 0, 3, 4), 5);
    // The distance is a whole number: 1.414 gives 1. This row alone does not tell rounding from
    // cutting off.
    EXPECT_EQ(pointDistance(0, 0, 1, 1), 1);

    // The far edges count as inside: x runs to 10 + 30 = 40 and y to 20 + 40 = 60. QRect::contains
    // would stop one pixel earlier, at 39 and 59.
    const QRect r(10, 20, 30, 40);
    EXPECT_TRUE(pointInControl(40, 20, r));
    EXPECT_TRUE(pointInControl(10, 60, r));
    EXPECT_FALSE(pointInControl(41, 20, r));
    EXPECT_EQ(centreX(QRect(0, 0, 5, 5)), 2);  // 2.5 rounds to even
    EXPECT_EQ(centreY(QRect(0, 1, 5, 5)), 4);  // 3.5 rounds to even
}

// Red sits in the lowest byte, green above it and blue on top, so "8000" is green 128 and a short
// text such as "ff" is pure red.
TEST(MiscHelpers, ColoursAreStoredBlueGreenRed)
{
    EXPECT_EQ(colourFromBgrHex(u"ff"), QColor(255, 0, 0));
    EXPECT_EQ(colourFromBgrHex(u"FF0000"), QColor(0, 0, 255));
    EXPECT_EQ(colourFromBgrHex(u"8000"), QColor(0, 128, 0));
    // Text that is not hexadecimal gives black.
    EXPECT_EQ(colourFromBgrHex(u"zz"), QColor(0, 0, 0));
    EXPECT_EQ(bgrHexFromColour(QColor(255, 0, 0)), "FF");
    // Blue 3, green 2, red 1 make 0x030201, written without its leading zero, so a reader has to
    // accept fewer than six digits.
    EXPECT_EQ(bgrHexFromColour(QColor(1, 2, 3)), "30201");
    EXPECT_EQ(bgrFromColour(colourFromBgr(0x123456)), 0x123456u);
}

TEST(MiscHelpers, RandomNamesAreEightCapitalsAndFollowTheSeed)
{
    RandomSource a(7), b(7);
    const QString name = randomEightLetterName(a);
    ASSERT_EQ(name.size(), 8);
    for (QChar c : name)
        EXPECT_TRUE(c >= u'A' && c <= u'Z') << name.toStdString();
    // The second source has drawn nothing yet, so its first name must match the first name of the
    // other. The next line then draws a second name from the used source.
    EXPECT_EQ(name, randomEightLetterName(b));
    EXPECT_NE(name, randomEightLetterName(a));
}

TEST(PressedLook, MovesTwoAndBackAndTheMovedVariantRespectsADrag)
{
    QWidget parent;
    QWidget button(&parent);
    button.move(10, 20);
    PressedLook look;

    look.pressButton(button);
    EXPECT_EQ(button.pos(), QPoint(12, 22));
    look.releaseButton(button);
    EXPECT_EQ(button.pos(), QPoint(10, 20));

    look.pressButtonMoved(button);
    look.releaseButtonMoved(button);
    EXPECT_EQ(button.pos(), QPoint(10, 20));

    // The press puts the button at (12, 22) and the drag then takes it to (13, 20). Release must
    // keep that place; taking the two pixels off again would leave it at (11, 18).
    look.pressButtonMoved(button);
    button.move(13, 20);  // dragged 3 to the right of where it was
    look.releaseButtonMoved(button);
    EXPECT_EQ(button.pos(), QPoint(13, 20));

    // The two pairs are independent: one control through each at once.
    QWidget caption(&parent);
    caption.move(50, 60);
    look.pressButton(button);
    look.pressButtonMoved(caption);
    look.releaseButton(button);
    look.releaseButtonMoved(caption);
    EXPECT_EQ(button.pos(), QPoint(13, 20));
    EXPECT_EQ(caption.pos(), QPoint(50, 60));
}

TEST(TextFiles, Windows1252RoundTripsAndUnmappableBecomesQuestionMark)
{
    // Every byte value once, in order, so the character at an index comes from the byte of that
    // value. The round trip also covers the five bytes to which Windows-1252 gives no character.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    const QString text = decodeCp1252(bytes);
    EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro, where Latin-1 would give a control
    EXPECT_EQ(text[0x93], QChar(0x201C));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_EQ(encodeCp1252(text), bytes);
    EXPECT_EQ(encodeCp1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
    // The mark in front makes C3 A9 one letter; read as Windows-1252 these bytes would be two.
    EXPECT_EQ(decodeCp1252OrUtf8Bom(QByteArray("\xEF\xBB\xBF\xC3\xA9")), QString::fromUtf8("é"));
}

TEST(TextFiles, LinesEndAtCrLfOrLoneCrButNotAtLoneLf)
{
    EXPECT_EQ(splitLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c\nd"}));
    // An ending closes its line and does not open an empty one after it, while the next row keeps
    // a blank line between two others.
    EXPECT_EQ(splitLines(u"a\r\n"), (QStringList{"a"}));
    EXPECT_EQ(splitLines(u"a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitLines(u""), QStringList());
    // With this option a lone LF ends a line too, but CR LF still counts as one ending.
    EXPECT_EQ(splitLines(u"a\n\nb\r\nc", LoneLineFeed::EndsLine), (QStringList{"a", "", "b", "c"}));
}

TEST(TextFiles, TextThatWindows1252CannotHoldIsWrittenAsUtf8BehindItsMark)
{
    struct Case {
        const char* text;  // UTF-8
        QByteArray written;
    };
    const Case cases[] = {
        // Texts that fit keep the bytes they always had.
        {"Caf\u00e9 \u20ac5", QByteArray("Caf\xE9 \x80" "5")},
        {"", QByteArray()},
        {"\u041f\u0440\u0438\u0432\u0435\u0442", QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442").toUtf8()},
        {"\u4f60\u597d", QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("\u4f60\u597d").toUtf8()},
        {"a \U0001F600", QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("a \U0001F600").toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The choice is made for the whole text: one emoji puts the plain "a " before it behind
        // the mark as well. Empty text gives no bytes, not even a mark.
        const QByteArray bytes = encodeCp1252OrUtf8Bom(text);
        EXPECT_EQ(bytes, c.written);
        EXPECT_EQ(decodeCp1252OrUtf8Bom(bytes), text);
    }
}
