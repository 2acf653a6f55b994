#include "files/package_members.h"

#include "common/text_files.h"
#include "page_items/line_xml.h"

#include <QStringList>

namespace quilla {

namespace {

// The name in ASCII lower case; nothing when it holds any other character.
std::optional<QString> asciiLower(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return std::nullopt;
        out += (u >= u'A' && u <= u'Z') ? QChar(u + (u'a' - u'A')) : c;
    }
    return out;
}

// Reads a member index at the start of text: "0", or 1 to
// kMaxMemberIndexDigits digits beginning with 1 to 9. Returns the digits read,
// 0 when there is no index there.
qsizetype indexLength(QStringView text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n].unicode() >= u'0' && text[n].unicode() <= u'9')
        ++n;
    if (n == 0 || n > kMaxMemberIndexDigits || (n > 1 && text[0] == u'0'))
        return 0;
    return n;
}

// True when name is prefix, an index, then suffix.
bool isNumbered(QStringView name, QStringView prefix, QStringView suffix)
{
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    const QStringView middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    return !middle.isEmpty() && indexLength(middle) == middle.size();
}

bool isCellPicture(QStringView name)
{
    const QStringView prefix = u"picr";
    const QStringView suffix = u".bmp";
    if (!name.startsWith(prefix) || !name.endsWith(suffix) || name.size() <= prefix.size() + suffix.size())
        return false;
    const QStringView middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    const qsizetype row = indexLength(middle);
    if (row == 0 || row >= middle.size() || middle[row] != u'c')
        return false;
    const QStringView column = middle.mid(row + 1);
    return !column.isEmpty() && indexLength(column) == column.size();
}

// A whole number written in decimal digits, with a "-" before it when it is
// below 0 and blanks around it: "7", " 12 ", "-1". Nothing for any other text
// ("", "0.5", "abc", "7x") and for a number of more than four digits.
std::optional<int> wholeNumber(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

// "1.2.19" -> "1-2-19": three whole numbers, unpadded.
QString versionForFileInfo(QStringView version)
{
    const QList<QStringView> parts = version.split(u'.');
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toUInt() : 0u);
    return numbers.join(u'-');
}

}  // namespace

QString pictureMemberName(int index) { return QStringLiteral("pic%1.bmp").arg(index); }
QString textMemberName(int index) { return QStringLiteral("text%1.txt").arg(index); }
QString richTextMemberName(int index) { return QStringLiteral("rtb%1.rtf").arg(index); }
QString maskCopyMemberName(int index) { return QStringLiteral("layout%1.png").arg(index); }
QString cellPictureMemberName(int row, int column) { return QStringLiteral("picr%1c%2.bmp").arg(row).arg(column); }

bool isPackageMemberName(QStringView name)
{
    const std::optional<QString> lower = asciiLower(name);
    if (!lower)
        return false;
    const QStringView n = *lower;
    for (const char* fixed : {kFileInfoMember, kLayoutMember, kBorderMember, kLayoutMapMember, kFreePagePictureMember}) {
        if (n == QLatin1StringView(fixed))
            return true;
    }
    return isNumbered(n, u"pic", u".bmp") || isNumbered(n, u"text", u".txt") || isNumbered(n, u"rtb", u".rtf")
        || isNumbered(n, u"layout", u".png") || isCellPicture(n);
}

QByteArray textMemberBytes(QStringView text) { return encodeCp1252OrUtf8Bom(text) + "\r\n"; }

QString textFromMember(const QByteArray& bytes)
{
    return splitLines(decodeCp1252OrUtf8Bom(bytes), LoneLineFeed::StaysInLine).join(QStringLiteral("\r\n"));
}

QByteArray fileInfoBytes(int documentKind) { return fileInfoBytes(documentKind, QStringLiteral(QUILLA_VERSION)); }

QByteArray fileInfoBytes(int documentKind, QStringView programVersion)
{
    const QString line = QStringLiteral("<general currentscreennum='%1' appVer4Save='%2' />\r\n")
                             .arg(documentKind)
                             .arg(versionForFileInfo(programVersion));
    return line.toLatin1();
}

std::optional<int> fileInfoKind(const QByteArray& bytes)
{
    std::optional<int> kind;
    try {
        for (const QString& line : lineXmlLines(bytes)) {
            if (getXmlTag(line) != QStringLiteral("general"))
                continue;
            // Read as every whole attribute is (a value not closed or beyond 16 bits is refused)...
            const int number = getXmlAttrInt(line, u"currentscreennum");
            // ... and, where it is written, only when it is written as a whole number.
            if (line.toLower().contains(QStringLiteral(" currentscreennum='")))
                kind = wholeNumber(getXmlAttr(line, u"currentscreennum"));
            else
                kind = number;  // an absent kind reads as 0
        }
    } catch (const LineXmlError&) {
        return std::nullopt;
    }
    return kind;
}

std::optional<int> fileInfoKind(const PackageMembers& members)
{
    const auto it = members.constFind(QLatin1StringView(kFileInfoMember));
    if (it == members.constEnd())
        return std::nullopt;
    return fileInfoKind(*it);
}

}  // namespace quilla
