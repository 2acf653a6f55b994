/*
 * Pins down how single lines of layout XML are read: the element name, then attributes as text,
 * whole numbers or decimals, and before that how a file's bytes are cut into lines. The cases show
 * a lenient text search rather than a real XML parser, so malformed lines still have defined
 * results. Absent attributes give an empty string or zero, while an unclosed value is empty as
 * text but throws as a number.
 */
#include "page_items/line_xml.h"

#include <gtest/gtest.h>

using namespace quilla;

// The name ends at the first blank or ">" and comes back in lower case. A newline does not count
// as a blank, hence "a\nb".
TEST(LineXml, ElementNames)
{
    struct Case {
        const char* line;
        const char* tag;
    } cases[] = {
        {"<textbox name='tb0' x='10'/>", "textbox"},
        {"< textbox name='tb0'/>", "textbox"},
        {"<Picbox Name='PB1'/>", "picbox"},
        {"</layout>", "/layout"},
        {"<layout>", "layout"},
        {"<>", ""},
        {"", ""},
        {" <textbox name='tb0'/>", ""},  // begins with a blank: no name, skipped by readers
        {"textbox", ""},                 // neither a blank nor ">"
        {"<a\nb c='1'>", "a\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getXmlTag(QString::fromLatin1(c.line)), QString::fromLatin1(c.tag)) << c.line;
}

TEST(LineXml, TextValues)
{
    const QString line = QStringLiteral("<Picbox Name='PB1' X='12' text='Hello World' Title='Big'/>");
    EXPECT_EQ(getXmlAttr(line, u"name"), "pb1");
    EXPECT_EQ(getXmlAttr(line, u"NAME"), "pb1");
    // Text keeps its capitals, whereas the name value PB1 above comes back as pb1.
    EXPECT_EQ(getXmlAttr(line, u"text"), "Hello World");
    EXPECT_EQ(getXmlAttr(line, u"title"), "") << "Title with a capital is not found";
    EXPECT_EQ(getXmlAttr(line, u"missing"), "");
    EXPECT_EQ(getXmlAttr(u"<a x='open", u"x"), "") << "not closed";
    EXPECT_EQ(getXmlAttr(u"<a\tx='1'/>", u"x"), "") << "no blank before the name";
    EXPECT_EQ(getXmlAttr(u"<a y='1'x='2'/>", u"x"), "");
    EXPECT_EQ(getXmlAttr(u"<a x=' padded '/>", u"x"), " padded ");
}

// Halves round to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. Trailing letters are
// ignored, and &H marks hexadecimal.
TEST(LineXml, WholeNumbers)
{
    struct Case {
        const char* line;
        qint16 value;
    } cases[] = {
        {"<a x='12.5'/>", 12},  {"<a x='13.5'/>", 14}, {"<a x='7mm'/>", 7},      {"<a x='mm'/>", 0},
        {"<a y='3'/>", 0},      {"<a X='-4'/>", -4},   {"<a x=' 9'/>", 9},       {"<a x='&H10'/>", 16},
        {"<a x='32767'/>", 32767}, {"<a x='-32768'/>", -32768},
        {"<a note=' x='5' x='9'/>", 5},  // the first match wins, even inside another value
    };
    for (const Case& c : cases)
        EXPECT_EQ(getXmlAttrInt(QString::fromLatin1(c.line), u"x"), c.value) << c.line;
    EXPECT_EQ(getXmlAttrInt(u"<a TEXT='3'/>", u"text"), 3) << "whole numbers ignore case even for text";

    EXPECT_THROW(getXmlAttrInt(u"<a x='12", u"x"), LineXmlError);
    // One past the qint16 maximum must throw, not wrap to -32768.
    EXPECT_THROW(getXmlAttrInt(u"<a x='32768'/>", u"x"), LineXmlError);
    EXPECT_THROW(getXmlAttrInt(u"<a x='-40000'/>", u"x"), LineXmlError);
}

TEST(LineXml, DecimalNumbers)
{
    // Comma and point both work as the decimal separator.
    EXPECT_FLOAT_EQ(getXmlAttrFloat(u"<a w='8,5'/>", u"w"), 8.5f);
    EXPECT_FLOAT_EQ(getXmlAttrFloat(u"<a w='8.5'/>", u"w"), 8.5f);
    EXPECT_FLOAT_EQ(getXmlAttrFloat(u"<a W='105'/>", u"w"), 105.0f);
    EXPECT_FLOAT_EQ(getXmlAttrFloat(u"<a h='1'/>", u"w"), 0.0f);
    EXPECT_FLOAT_EQ(getXmlAttrFloat(u"<a w='abc'/>", u"w"), 0.0f);
    EXPECT_THROW(getXmlAttrFloat(u"<a w='8.5", u"w"), LineXmlError);
}

TEST(LineXml, FileLinesEndAtCrLfOrLoneCrOnly)
{
    const QStringList lines = lineXmlLines(QByteArray("<layout w='210'>\r\n<textbox text='a\nb'/>\r<picbox x='1'/>\r\n</layout>"));
    // Stops here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(getXmlAttr(lines[1], u"text"), "a\nb");
    EXPECT_EQ(getXmlTag(lines[2]), "picbox");
    // A lone E9 byte is not valid UTF-8, so this requires a single-byte decoding.
    EXPECT_EQ(lineXmlLines(QByteArray("<a x='\xe9'/>")).front(), QString::fromUtf8("<a x='é'/>"));
}
