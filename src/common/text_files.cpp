/*
 * Converts text between QString and bytes, splits it into lines or comma-separated fields, and
 * reads and writes whole files. One table serves both directions of the Windows-1252 conversion,
 * and a round trip through it decides whether a text needs UTF-8 instead. The file functions deal
 * in raw bytes, so callers combine them with the conversions themselves. No changing state is
 * shared between calls.
 */
#include "common/text_files.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace quilla {

namespace {

// Code points of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined
// (those bytes map to the C1 control of the same value, as Windows does).
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString decodeCp1252(const QByteArray& bytes)
{
    // One byte always gives one UTF-16 unit, so the loop fills the whole uninitialized string.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        char16_t u = b;
        // An undefined byte such as 0x81 keeps its value as U+0081, which encodeCp1252 turns back
        // into 0x81.
        if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] != 0)
            u = kHighTable[b - 0x80];
        dst[i] = QChar(u);
    }
    return out;
}

QByteArray encodeCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            // The index gives the byte: U+20AC is entry 0 and becomes 0x80. A C1 control passes
            // only where the table holds 0, so U+0081 becomes 0x81 but U+0080 stays "?".
            if (kHighTable[i] == u || (kHighTable[i] == 0 && u == 0x80 + i)) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        out += byte;
    }
    return out;
}

// A character that was replaced by "?" no longer matches the original, while a real "?" survives
// the round trip.
bool fitsCp1252(QStringView text) { return decodeCp1252(encodeCp1252(text)) == text; }

QString decodeCp1252OrUtf8Bom(const QByteArray& bytes)
{
    // The three mark bytes are cut off so that they do not turn up as a character in the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return decodeCp1252(bytes);
}

QByteArray encodeCp1252OrUtf8Bom(QStringView text)
{
    if (fitsCp1252(text))
        return encodeCp1252(text);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QStringList splitLines(QStringView text, LoneLineFeed loneLf)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool lineEnd = text[i] == u'\r' || (text[i] == u'\n' && loneLf == LoneLineFeed::EndsLine);
        if (!lineEnd)
            continue;
        lines << text.mid(start, i - start).toString();
        // Takes CR LF as one line end; otherwise, with EndsLine, the LF would add an empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // "a\r" gives just "a", whereas "a\r\rb" gives "a", "" and "b".
    if (start < text.size())
        lines << text.mid(start).toString();
    return lines;
}

QStringList readCommaFields(QStringView text)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };

    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n)
            break;
        if (isLineEnd(text[i])) {  // a line end without a field before it
            ++i;
            continue;
        }
        QString field;
        // A quote cannot be escaped by doubling: "a""b" in the text gives the field a, and the
        // rest up to the comma is skipped. An unclosed quote takes everything to the end of the
        // text.
        if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"')
                field += text[i++];
            if (i < n)
                ++i;  // closing quote
            // Whatever follows up to the field's end is not part of it.
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                field += text[i++];
            while (!field.isEmpty() && isBlank(field.back()))
                field.chop(1);
        }
        fields << field;
        // Exactly one separator is consumed after a field, so "a,,b" gives an empty middle field,
        // while a comma at the very end of the text adds none.
        if (i < n && text[i] == u',')
            ++i;
        else if (i < n && isLineEnd(text[i])) {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
        }
    }
    return fields;
}

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    // A file that opens but is empty gives an empty array, which callers can tell from nothing.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* error, const FilePieceWriter& writer)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered: a buffered file only meets the disk's errors when it is
    // committed, and QSaveFile::commit does not report every one of them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView piece = bytes.sliced(at, qMin(kPiece, bytes.size() - at));
        // A disk that fills part-way takes part of a piece and says nothing:
        // the rest is written again, and that write meets the system's reason.
        for (qsizetype done = 0; done < piece.size();) {
            // A short write advances done by what was taken, and the next turn offers only the
            // remainder.
            const QByteArrayView rest = piece.sliced(done);
            const qint64 written = writer ? writer(file, rest) : file.write(rest.data(), rest.size());
            if (written <= 0 || file.error() != QFileDevice::NoError) {
                const QString why = file.error() != QFileDevice::NoError ? file.errorString()
                                                                         : QStringLiteral("the disk took no more");
                // A result of -1 must not lower the count, hence qMax. With at = 1048576, done =
                // 1000 and a failed write, the text says 1049576 bytes.
                const QString reason = QStringLiteral("the file stopped after %1 of %2 bytes (%3)")
                                           .arg(at + done + qMax<qint64>(written, 0))
                                           .arg(bytes.size())
                                           .arg(why);
                file.cancelWriting();
                return fail(reason);
            }
            done += written;
        }
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        // The reason is copied before cancelWriting, which sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // The target is replaced only here, so each earlier return leaves the old file in place.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

}  // namespace quilla
