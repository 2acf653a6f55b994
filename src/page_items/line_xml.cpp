/*
 * Reads single values out of element lines by plain text search, keeping no state between calls.
 * The bytes are first decoded and split into lines; getXmlTag then names a line's element, and the
 * getters read its attributes in any order. All getters share one search but differ on a value
 * that is not closed: the text getter gives an empty string, the number getters throw.
 */
#include "page_items/line_xml.h"

#include "common/numbers.h"
#include "common/text_files.h"

#include <optional>

namespace quilla {

namespace {

// For these names the line is searched as written, so the value keeps its capitals, but an
// attribute written TEXT= is not found.
bool keepsCase(const QString& lowerName)
{
    return lowerName == QStringLiteral("text") || lowerName == QStringLiteral("title");
}

// The raw value in line (already lower-cased where needed); nothing when the
// attribute is absent; throws when it is present but not closed.
std::optional<QString> findValue(const QString& line, const QString& lowerName, bool throwIfOpen)
{
    // The leading blank keeps a short name from matching the tail of a longer one: x is not found
    // in maxx='5'.
    const QString needle = u' ' + lowerName + QStringLiteral("='");
    const qsizetype at = line.indexOf(needle);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + needle.size();
    const qsizetype end = line.indexOf(u'\'', start);
    if (end < 0) {
        if (throwIfOpen)
            throw LineXmlError("the value of '" + lowerName.toStdString() + "' is not closed");
        return QString();
    }
    return line.mid(start, end - start);
}

}  // namespace

QStringList lineXmlLines(const QByteArray& fileBytes)
{
    return splitLines(decodeCp1252OrUtf8Bom(fileBytes), LoneLineFeed::StaysInLine);
}

QString getXmlTag(QStringView line)
{
    if (line.isEmpty())
        return QString();
    QString text = line.toString();
    // One blank after the bracket is dropped, so "< page w='5'" gives "page" too; after two blanks
    // the name comes out empty.
    if (text.startsWith(QStringLiteral("< ")))
        text.remove(1, 1);
    qsizetype p = text.indexOf(u' ');
    if (p < 0)
        p = text.indexOf(u'>');
    // Positions here count from 0: the name is the characters from 1 up to p.
    if (p < 1)
        return QString();
    return text.mid(1, p - 1).toLower();
}

QString getXmlAttr(QStringView line, QStringView name)
{
    const QString lowerName = name.toString().toLower();
    const QString text = keepsCase(lowerName) ? line.toString() : line.toString().toLower();
    return findValue(text, lowerName, false).value_or(QString());
}

qint16 getXmlAttrInt(QStringView line, QStringView name)
{
    const QString lowerName = name.toString().toLower();
    auto value = findValue(line.toString().toLower(), lowerName, true);
    if (!value)
        return 0;
    auto number = toInt16(leadingNumber(*value));
    if (!number)
        throw LineXmlError("the value of '" + lowerName.toStdString() + "' does not fit a 16-bit whole number");
    return *number;
}

float getXmlAttrFloat(QStringView line, QStringView name)
{
    const QString lowerName = name.toString().toLower();
    auto value = findValue(line.toString().toLower(), lowerName, true);
    if (!value)
        return 0.0f;
    return parseDecimal(*value);
}

}  // namespace quilla
