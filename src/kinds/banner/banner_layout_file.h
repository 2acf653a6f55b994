// The layout file of a display banner: a header line with the banner's mode
// and one text line with the lettering's thickness, the font, the three
// colours and the banner's text. The bordered banner's tile is a member of
// its own.
#pragma once

#include "kinds/banner/banner_document.h"

#include <QByteArray>

namespace quilla {

// The file's bytes, every line followed by CR LF and one empty line:
//   <layout name='usermade' mode='M' >
//   <textbox name='tb0' thick='T' font='F'  dblb='L' dlback='B' dlbord='O' text='X' />
//   </layout>
// The colours are upper-case hexadecimal with red in the low byte and no
// leading zeros (black is "0"); the text is stored with its line breaks as
// "{ENTER}" and an apostrophe as a double quote mark; the font name goes
// as it is. Throws LayoutFileError, writing nothing, for what the reader
// would refuse: a mode other than bordered and lettering, a thickness
// outside kThinnest to kThickest, a text longer than kMaxTextLength, or a
// font name that the line syntax cannot hold (one with an apostrophe or a
// carriage return, or one ending so that it reads as the start of a later
// attribute, " text=").
QByteArray writeBannerLayout(const BannerDocument& banner);

// The banner a layout file holds, its tile null (the package holds it).
// Lines come in any order, the last of a kind counting; other lines are
// skipped. The font name comes back in lower case (empty where the file
// names none); the text with its line breaks as LF.
//
// Throws LayoutFileError for a file without a header or a text line, a
// mode other than 1 or 2, a thickness outside kThinnest to kThickest (or
// either unreadable), a colour that is empty or not a 24-bit hexadecimal
// number, a text longer than kMaxTextLength characters (a line break
// counts one), or a font name the writer would refuse.
BannerDocument readBannerLayout(const QByteArray& file);

}  // namespace quilla
