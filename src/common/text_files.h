// The program's own text files (settings, templates, layout and text members,
// the translation table) are 8-bit Windows-1252 text with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace quilla {

QString decodeCp1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become "?".
QByteArray encodeCp1252(QStringView text);

// True when Windows-1252 holds every character of text.
bool fitsCp1252(QStringView text);

// Windows-1252, or UTF-8 when the bytes begin with the UTF-8 byte-order mark.
QString decodeCp1252OrUtf8Bom(const QByteArray& bytes);

enum class LoneLineFeed { StaysInLine, EndsLine };

// Splits text into lines the way the classic line reader does: a line ends at
// CR LF or at a lone CR, and a lone LF stays inside the line (unless asked to
// end lines too). A final line end does not start another (empty) line.
QStringList splitLines(QStringView text, LoneLineFeed loneLf = LoneLineFeed::StaysInLine);

// The fields of a comma-separated text in the classic sequential-input form:
// fields end at a comma or a line end; a field in double quotes may hold commas
// and line breaks; blanks around an unquoted field are dropped. Blank lines
// hold no field.
QStringList readCommaFields(QStringView text);

// Whole file as bytes; nothing when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path);

// Writes the bytes through a temporary file and a rename, so a failed write
// leaves any old file whole. Returns false (with a reason) on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace quilla
