// Helpers that act on pictures and edit controls: rotation, flood fill, font
// copies, and the line count, caret line and overflow test of a text box.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

class QPixmap;
class QWidget;
class QTextEdit;
class QTextDocument;

namespace quilla {

// The picture as the bytes of a Windows bitmap file; empty when it cannot be written.
QByteArray bitmapFileBytes(const QImage& picture);

// Draws source into target rotated by angle (radians, clockwise on the screen)
// about its centre; target becomes the rotated picture's bounding box, cleared
// to background first.
void rotatePicture(const QImage& source, QImage& target, float angle, const QColor& background = Qt::white);

// Draws the whole of source onto the parallelogram of target whose upper
// left, upper right and lower left corners are given (in target's pixels),
// pixel for pixel with no smoothing. A parallelogram without area (its three
// corners on one line) draws nothing.
void drawOntoParallelogram(QImage& target, const QImage& source, QPoint upperLeft, QPoint upperRight, QPoint lowerLeft);

// Copies sourceRect of source onto targetRect of target, stretched pixel for
// pixel with no smoothing, leaving target as it is wherever the source pixel
// is exactly key (its alpha aside).
void drawKeyed(QImage& target, const QRect& targetRect, const QImage& source, const QRect& sourceRect, QRgb key);

// Shapes widget to picture (drawn over its whole size): where the picture's
// alpha is at least half the widget shows and takes the mouse, elsewhere it
// lets what lies beneath through. A wholly see-through picture (artwork
// that is missing) leaves the widget whole.
void shapeToPicture(QWidget& widget, const QPixmap& picture);

// Fills the connected region of exactly the colour of the pixel at (x, y) with
// fill. A point outside the picture, or a region already of the fill colour,
// leaves the picture as it was. Works on 32-bit pictures (others are converted).
void floodFillAt(QImage& picture, int x, int y, const QColor& fill);

// The six font settings of a control, copied in this order.
struct FontSettings {
    QString name;
    qreal size = 0;
    bool underline = false;
    bool bold = false;
    bool italic = false;
    QColor colour;

    bool operator==(const FontSettings&) const = default;
};
FontSettings fontSettingsOf(const QWidget& control);
void applyFontSettings(QWidget& control, const FontSettings& settings);
void copyFont(QWidget& target, const QWidget& source);
// Selects length characters of box from start (the selection stays) and gives
// target the selection's font.
void copyRichTextSelectionFont(QWidget& target, QTextEdit& box, int start, int length);

// True when the box's text does not fit it: a single-line box when the text is
// wider than the box, a multi-line box when its lines are taller than the box.
// Equality fits.
bool textOverflowsBox(const QWidget& box);
// Lines of a multi-line edit control as laid out on screen; 1 for anything else.
int textBoxLineCount(const QWidget& control);
// The width a multi-line edit control lays its text out at, also before it has
// been shown (its own width less its frame and, when it shows one, its scroll bar).
double textLayoutWidth(const QTextEdit& box);
// Visual line (0 = first) of the document that holds the 0-based position.
int lineOfPosition(const QTextDocument& doc, int position);

// Index of the line holding the end of the selection (the caret); 0 for a
// single-line control.
int currentLineIndex(const QWidget& control);

}  // namespace quilla
