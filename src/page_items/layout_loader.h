// Turns a layout template, or the layout of a saved page, into the page of
// the general editor: items placed at their millimetre positions times the
// page scale.
#pragma once

#include <QImage>
#include <QString>
#include <stdexcept>

namespace quilla {

struct PageContext;
class PageItems;

// A template that cannot be used: the load stops and says why.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sides a template's page may have, millimetres.
inline constexpr int kMinPageSideMm = 10;
inline constexpr int kMaxPageSideMm = 2000;

// The largest text size, points, a text box of height (pixels) is ever left
// at: fitting shrinks any text whose line is taller than its box, and a
// point is 4/3 of a pixel, so a size of the box's height in points is a
// third beyond what any box keeps. Sizes a file or template gives are held
// to it (and never above 1000 points nor below 4).
double largestBoxTextPoints(int boxHeightPx);

inline constexpr const char* kLayoutProblemMessage =
    "Sorry. There was a problem setting up the screen. Some layout files maybe missing. Please re-install Quillora";

// What became of a load: ok, or the reason the template could not be used.
struct LayoutResult {
    bool ok = true;
    QString problem;
    // A failed load had already emptied the page and begun the new one.
    bool pageChanged = false;
    explicit operator bool() const { return ok; }
};

// Builds the page of items from the template at path. The whole template is
// checked first (counts in range and matching the items it defines, every
// rich-text box with its colour, every picture it names readable), so a
// template refused there leaves the page as it was; a later failure leaves a
// partial page whose arrays still hold exactly the template's items, and says
// so (pageChanged). Shows nothing: the caller gives the message.
LayoutResult loadLayout(PageContext& ctx, PageItems& items, const QString& path);

// The check loadLayout makes of a whole layout before it changes anything:
// counts in range and matching the items defined, a page size in range.
LayoutResult checkLayoutFile(const QByteArray& bytes);

// Empties a page: boxes hidden, texts back to "Abc", pictures cleared,
// frames, handles and the mask overlay hidden.
void clearPageItems(PageItems& items);

// Fits the general editor's page to the screen for the page size in hand.
void fitPageToScreen(PageContext& ctx, PageItems& items);

// The element readers, shared by every window that builds items from layout
// lines. They throw LayoutError (or LineXmlError) on a line they cannot use.
void loadLayoutTextBox(PageContext& ctx, PageItems& window, int i, const QString& line);
void loadLayoutRichTextBox(PageContext& ctx, PageItems& window, int i, const QString& line);
void loadLayoutPictureBox(PageContext& ctx, PageItems& window, int i, const QString& line);
void loadLayoutPrintLine(PageContext& ctx, PageItems& window, int i, const QString& line);
void loadLayoutPrintBox(PageContext& ctx, PageItems& window, int i, const QString& line);
void loadLayoutMask(PageContext& ctx, PageItems& window, int index, const QString& line, const QString& path);
void loadBorderPattern(PageContext& ctx, const QString& line);
void loadBorderMap(PageContext& ctx, PageItems& window, const QString& line, const QString& path);

// The index an element's "name" gives: the number after its first two characters.
int itemIndexOf(const QString& line);

// Reads a picture file with a bound on its size; throws LayoutError when it cannot.
QImage readPictureFile(const QString& path);
// The border map picture beside a template: its path less ".xml", then "map.bmp".
QString borderMapPath(const QString& templatePath);

}  // namespace quilla
