// The layout file of a comic strip: its page size, its panels in millimetres
// (the file doubles as a panel template of the comic-strip editor) and one
// line per bubble with its centre, type, text, panel, the centres of its tail
// and size handles (pixels of its panel) and its font. The panels' pictures
// are members of their own; a bubble's size is not stored but follows from
// its size handle; bold, italic and underline are not kept.
#pragma once

#include "kinds/comic_strip/comic_document.h"

#include <QByteArray>
#include <QChar>
#include <QSize>

namespace quilla {

struct PageContext;
class PageItems;

// A bubble's font size read from a file is at least kMinBubblePointSize and
// at most kMaxBubblePointSize points.
inline constexpr int kMinBubblePointSize = 8;
inline constexpr int kMaxBubblePointSize = 400;
// A bubble read from a file is at least this many pixels wide and high.
inline constexpr int kMinBubbleSide = 12;
// A strip holds at most this many bubbles, about as many of the smallest as
// its page holds side by side on a screen of 1024 x 768. The editor makes no
// more (a drop beyond them beeps).
inline constexpr int kMaxComicBubbles = 30;

// The size a new bubble takes on a screen this wide: 240 x 180 on screens
// narrower than 801 pixels, 400 x 300 on wider ones.
QSize comicNewBubbleSize(int screenWidthPx);

// The file's bytes: the page size, then every panel in whole millimetres at
// the strip's page scale (pxToMm, halves up), then the bubbles in the
// strip's order with their slots as names. Texts are stored with their line
// breaks as "{ENTER}" and an apostrophe as a double quote mark; font sizes as
// the font gives them, without trailing zeros and with decimalPoint; colours
// as upper-case hexadecimal. Throws LayoutFileError, writing nothing, for a
// strip without a page scale above 0, a page whose sides lie outside what a
// template's may be, more panels than a page may have or more than
// kMaxComicBubbles bubbles, or a bubble naming a panel the strip lacks or of
// a type other than speech, thought and caption. The line syntax has no
// escape for "=": a text or font name that ends as an attribute's name and
// "=" does (" size=") reads back as the start of that attribute.
QByteArray writeComicLayout(const ComicDocument& comic, QChar decimalPoint);

// The page size a comic-strip layout file gives, millimetres. Throws
// LayoutFileError when the file has no usable layout line or its page lies
// outside what a template's may be.
QSize comicLayoutPageMm(const QByteArray& file);

// The strip a layout file holds on a page of pageScale pixels per
// millimetre, its panels' pictures null (one per panel).
//
// The page and panels are checked and placed as the editor's template loader
// places them: millimetres times the page scale, truncated, held within the
// page. The bubbles come in file order, their slots numbered 1, 2, 3 ... as a
// fresh strip's editor gives them, whatever names the file gives them. A
// bubble's text comes back with its line breaks as LF; its font name in
// lower case (empty where the file names none: the editor's own font); its
// font size in whole points (halves to even; a fraction after a comma is
// dropped), at least kMinBubblePointSize (so also for a missing size) and at
// most kMaxBubblePointSize; a colour that is not a 24-bit hexadecimal number
// reads as black.
//
// A bubble's size follows from its size handle's offset (dx, dy) from its
// centre, which sits on the bubble's ellipse at 45 degrees for speech and
// thought: 4 dx / cos(pi/4) by 4 dy / sin(pi/4), and a quarter of the box
// for a caption: 4 dx by 4 dy; each side rounded to whole pixels, halves to
// even. A side beyond the largest the editor makes on this strip (a
// bubble of newBubbleSize, or one sized by its handle as far as the
// widest or tallest panel lets it: largestBubble) takes that largest side;
// its size handle then goes where the editor puts it on a bubble of that
// size (a pixel nearer the centre where that would give more), and its size
// is the one that handle gives (a pixel or two under the largest, as every
// size a handle gives). A bubble saved on a larger screen keeps its pixels
// otherwise.
//
// Throws LayoutFileError (or the line reader's error) for a file that the
// template loader refuses, a page scale that is not above 0, a bubble line
// before the layout line, more than kMaxComicBubbles bubbles, a number of a
// bubble line that cannot be read, a bubble in a panel the strip lacks or of
// a type other than 0 to 2, or one less than kMinBubbleSide pixels wide or
// high.
ComicDocument readComicLayout(const QByteArray& file, double pageScale, QSize newBubbleSize);

// Builds the strip's panels on page as the editor builds them, on a page
// whose size and scale ctx.page already holds: the panels made in index
// order, whatever order their lines take, then each placed by its line with
// the template loader's panel reader (its repeats and symmetry included).
// Throws LayoutError (or the line reader's error) for a file the template
// loader refuses or a line the panel reader cannot use; page then holds the
// panels made so far.
void loadComicPanels(PageContext& ctx, PageItems& page, const QByteArray& file);

}  // namespace quilla
