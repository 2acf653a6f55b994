// The small line-oriented syntax of layout templates and of a document's
// layout and information files: one element per line, attributes as
// name='value', read by plain text search.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <stdexcept>

namespace quilla {

// A present attribute whose value cannot be read: no closing apostrophe, or a
// whole number outside -32768..32767. Readers of whole files catch it and
// refuse the file.
class LineXmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a file's text: a line ends at CR LF or a lone CR, never at a lone LF.
QStringList lineXmlLines(const QByteArray& fileBytes);

// The element name in lower case; "" for an empty line and for a line that
// cannot name an element (one that begins with a blank, or has neither a
// blank nor a ">"), which readers skip.
QString getXmlTag(QStringView line);

// The attribute's value as text ("" when absent or not closed). Names are
// matched without regard to case and values come back in lower case, except
// "text" and "title", which must be written in lower case and keep their case.
QString getXmlAttr(QStringView line, QStringView name);

// The attribute as a whole number (halves to even), 0 when absent.
// Throws LineXmlError when the value is not closed or does not fit 16 bits.
qint16 getXmlAttrInt(QStringView line, QStringView name);

// The attribute as a decimal number ("," or "." as separator), 0 when absent.
// Throws LineXmlError when the value is not closed.
float getXmlAttrFloat(QStringView line, QStringView name);

}  // namespace quilla
