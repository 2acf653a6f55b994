// Rich text of the text boxes as RTF: the small subset a Windows rich-edit
// control writes for typed text (font and colour tables, bold, italic,
// underline, sizes, colours, alignment, bullet paragraphs), read into and
// written from a QTextDocument.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace quilla {

// True when the bytes begin (after blanks) with "{\rtf".
bool looksLikeRtf(const QByteArray& bytes);

// Replaces the document's content with the RTF text. Input is untrusted:
// unknown control words are ignored, and broken input (unbalanced or missing
// braces, bad table indexes, out-of-range numbers, binary data) is read as
// far as it makes sense. Returns false, with a reason in *error and the
// document untouched, only when the bytes are not RTF at all.
//
// Every character run gets an explicit font family (when the font table
// names one), point size, weight, italic and underline; a foreground colour
// only when the colour table gives one (index 0 and bad indexes are the
// automatic colour). Hidden text (\v) is left out. \ql and \qj are left,
// \qc centred, \qr right; like character properties, paragraph properties
// end with the group that sets them, except that a paragraph with text in
// it when the group closes keeps them. \par, \cell, and (after text) \row, \page and
// \sect end a paragraph. Bullet paragraphs become items of QTextLists with
// the disc style. Text bytes and \'hh are decoded in the code page of the
// font's \fcharset (or \cpg), else the document's \ansicpg, else
// Windows-1252; font names likewise, and \uN is read in font names too.
bool readRtf(const QByteArray& rtf, QTextDocument& into, QString* error = nullptr);

// The document as RTF of the shape a rich-edit control writes: the header
// with the font table (fonts in order of first use, \f0 the first), the
// colour table when any run has a colour, then \viewkind4\uc1 and the
// paragraphs, each ending in \par and CR LF. Sizes are rounded to whole half
// points, font names are written as the document names them (not the font
// the machine draws instead), characters Windows-1252 lacks are written as
// \uN?. Font names are written so that readRtf gives every character back
// (without blanks at either end, and up to 65,536 UTF-16 units). Any list
// paragraph is written as a bullet paragraph, its bullet in plain properties.
QByteArray writeRtf(const QTextDocument& doc);

// The number of bytes writeRtf gives for the document.
qsizetype rtfLength(const QTextDocument& doc);

}  // namespace quilla
