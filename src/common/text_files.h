// The program's own text files (settings, templates, layout and text members,
// the translation table) are 8-bit Windows-1252 text with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

class QIODevice;

namespace quilla {

QString decodeCp1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become "?".
QByteArray encodeCp1252(QStringView text);

// True when Windows-1252 holds every character of text.
bool fitsCp1252(QStringView text);

// Windows-1252, or UTF-8 when the bytes begin with the UTF-8 byte-order mark.
QString decodeCp1252OrUtf8Bom(const QByteArray& bytes);
// Windows-1252 whenever it holds every character of text, so such files stay
// as they always were; otherwise UTF-8 behind its byte-order mark.
QByteArray encodeCp1252OrUtf8Bom(QStringView text);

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

// Writes bytes to the open file, as QIODevice::write does: the number of
// bytes written, or -1. Tests put a disk that fills up in its place.
using FilePieceWriter = std::function<qint64(QIODevice& file, QByteArrayView bytes)>;

// Writes the bytes through a temporary file and a rename, so a failed write
// leaves any old file whole. Nothing is buffered on the way: every error of
// the disk (full, over a size limit) is seen before the rename, and then the
// old file stays as it was. Returns false on failure, with a reason that
// carries the system's own words ("No space left on device"). The
// bytes go out in pieces of at most a megabyte, through writer when given.
bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* error = nullptr,
                    const FilePieceWriter& writer = {});

}  // namespace quilla
