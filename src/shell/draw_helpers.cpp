/*
 * Changes and measures pictures and edit controls, keeping no state between calls. rotatePicture
 * works out where the corners land and leaves the drawing to drawOntoParallelogram. floodFillAt
 * relies on small row scanners that test and fill whole runs of pixels, with SSE2 where the build
 * has it and one by one otherwise. Font copies pass through FontSettings, read by one function and
 * written by another. The text box measurements first make the document lay itself out, since a
 * line count read earlier could be missing or out of date.
 */
#include "shell/draw_helpers.h"

#include "common/misc.h"
#include "common/numbers.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageWriter>
#include <QBitmap>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quilla {

QByteArray bitmapFileBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // A failed write may already have put some bytes in the buffer, so an empty array is returned
    // instead of a partial file.
    if (!writer.write(picture))
        return QByteArray();
    return bytes;
}

void rotatePicture(const QImage& source, QImage& target, float angle, const QColor& background)
{
    const double w = source.width(), h = source.height();
    // Half the diagonal: the distance from the picture's centre to each corner, which rotation
    // does not change.
    const double r = std::sqrt(w * w + h * h) / 2.0;
    const double a = angleOf(static_cast<float>(h / 2.0), static_cast<float>(w / 2.0));
    const double b = kPi / 2.0 + angle - a;
    // Corners relative to the centre, in the order upper left, upper right, lower left, lower
    // right. A 4 x 2 picture turned by a quarter turn gives (1,-2), (1,2), (-1,-2) and (-1,2).
    std::array<QPoint, 4> pts = {
        QPoint(nearestInt(-r * std::cos(a + angle)), nearestInt(-r * std::sin(a + angle))),
        QPoint(nearestInt(r * std::sin(b)), nearestInt(-r * std::cos(b))),
        QPoint(nearestInt(-r * std::sin(b)), nearestInt(r * std::cos(b))),
        QPoint(nearestInt(r * std::cos(a + angle)), nearestInt(r * std::sin(a + angle))),
    };
    // Starting from 0 is sound because the centre is the origin and the corners lie on both sides
    // of it.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const QPoint& p : pts) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The box of the corners: the 4 x 2 example spans -1..1 and -2..2, so the target becomes 2 x
    // 4.
    const int tw = std::abs(minX) + maxX, th = std::abs(minY) + maxY;
    // The target is replaced before source is drawn, so the two must be different objects. At
    // least one pixel each way keeps the image from being null when the size works out as 0.
    target = QImage(std::max(tw, 1), std::max(th, 1), QImage::Format_RGB32);
    target.fill(background);
    if (tw <= 0 || th <= 0 || w <= 0 || h <= 0)
        return;
    // Moves the origin from the centre to the target's upper left; in the example the shift is
    // (1,2) and the upper left corner lands on (2,0).
    const QPoint shift(nearestInt(tw / 2.0), nearestInt(th / 2.0));
    for (QPoint& p : pts)
        p += shift;
    drawOntoParallelogram(target, source, pts[0], pts[1], pts[2]);
}

void drawOntoParallelogram(QImage& target, const QImage& source, QPoint upperLeft, QPoint upperRight, QPoint lowerLeft)
{
    const double w = source.width(), h = source.height();
    const QPoint across = upperRight - upperLeft, down = lowerLeft - upperLeft;
    // The cross product of the two edges, zero when they lie on one line and the mapping would
    // collapse. It is computed in 64 bits because the product of two int coordinates can overflow
    // an int.
    const qint64 area = qint64(across.x()) * down.y() - qint64(across.y()) * down.x();
    if (w <= 0 || h <= 0 || area == 0 || target.isNull())
        return;
    // The source's corners (0,0), (w,0), (0,h) go to the three corners.
    const QTransform t(across.x() / w, across.y() / w, down.x() / h, down.y() / h, upperLeft.x(), upperLeft.y());
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(t);
    painter.drawImage(0, 0, source);
}

void drawKeyed(QImage& target, const QRect& targetRect, const QImage& source, const QRect& sourceRect, QRgb key)
{
    if (targetRect.isEmpty() || sourceRect.isEmpty() || target.isNull() || source.isNull())
        return;
    // This changes the caller's image: afterwards its format is ARGB32, which lets the loop below
    // write pixels as plain 32-bit values.
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32)
        target = target.convertToFormat(QImage::Format_ARGB32);
    // When no conversion is needed this shares source's pixels. Writing to target detaches it
    // first, so drawing a picture onto itself still reads the old pixels.
    const QImage from = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                            ? source
                            : source.convertToFormat(QImage::Format_ARGB32);
    // Only the loop is clipped. The scaling below still measures from the full targetRect, so a
    // rectangle hanging over the edge keeps its scale and position.
    const QRect visible = targetRect.intersected(target.rect());
    const QRgb keyColour = key & 0xFFFFFFu;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // The source pixel each target pixel stands for, nearest neighbour.
        const int sy = sourceRect.top() + int((qint64(y - targetRect.top()) * sourceRect.height()) / targetRect.height());
        if (sy < 0 || sy >= from.height())
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            // Rounds down: three source columns on six target columns are read as 0, 0, 1, 1, 2,
            // 2. The 64-bit product avoids overflow with large rectangles.
            const int sx = sourceRect.left() + int((qint64(x - targetRect.left()) * sourceRect.width()) / targetRect.width());
            if (sx < 0 || sx >= from.width())
                continue;
            // The key is compared without alpha, and a copied pixel is written fully opaque
            // whatever alpha it had.
            const QRgb pixel = in[sx];
            if ((pixel & 0xFFFFFFu) != keyColour)
                out[x] = pixel | 0xFF000000u;
        }
    }
}

namespace {

#if defined(__SSE2__)
// Lanes (one bit per byte) of 16 pixels from row + i that equal value.
inline unsigned equalMask16(const quint32* row, int i, __m128i v)
{
    // Reads 16 pixels, so the caller must make sure that i + 16 stays within the row; the address
    // needs no alignment.
    const __m128i* p = reinterpret_cast<const __m128i*>(row + i);
    __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(p), v);
    __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), v);
    __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(p + 2), v);
    __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), v);
    // Each comparison yields four bits, one for a pixel, placed so that bit k stands for pixel i +
    // k. A lone match at i + 5 is the second lane of b and gives 0x20.
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(a)))
           | (static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(b))) << 4)
           | (static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(c))) << 8)
           | (static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(d))) << 12);
}
#endif

// First index in [from, to) whose pixel differs from value (or, with
// wantEqual, equals it); to when there is none. Sixteen pixels at a time.
template <bool wantEqual>
inline int firstMatch(const quint32* row, int from, int to, quint32 value)
{
    // A from at or beyond to runs neither loop and returns to; floodFillAt counts on this when it
    // searches past the end of a span.
    int i = from;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 16 <= to; i += 16) {
        unsigned mask = equalMask16(row, i, v);
        // Without the 0xFFFF the upper 16 bits would be ones after the inversion, and a block with
        // no difference would look like a hit.
        if (!wantEqual)
            mask = ~mask & 0xFFFFu;
        // The lowest set bit is the leftmost match. The test matters, as the bit count is
        // undefined for 0.
        if (mask)
            return i + __builtin_ctz(mask);
    }
#endif
    // Takes the pixels left over from the blocks of sixteen, or the whole range without SSE2.
    for (; i < to; ++i)
        if ((row[i] == value) == wantEqual)
            return i;
    return to;
}

inline int firstDifferent(const quint32* row, int from, int to, quint32 value)
{
    return firstMatch<false>(row, from, to, value);
}

inline int firstEqual(const quint32* row, int from, int to, quint32 value)
{
    return firstMatch<true>(row, from, to, value);
}

// Sets [from, to) to value.
inline void fillRun(quint32* row, int from, int to, quint32 value)
{
    int i = from;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 4 <= to; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), v);
#endif
    for (; i < to; ++i)
        row[i] = value;
}

// Start of the run of value that ends at from (inclusive), going left.
inline int runStartLeft(const quint32* row, int from, quint32 value)
{
    // The pixel at from is not tested here; the caller has already seen that it holds value.
    int i = from;
    while (i > 0 && row[i - 1] == value)
        --i;
    return i;
}

// A stretch of row y still to be looked at, from x1 to x2 inclusive. dy is the step that led here,
// so the row it came from is y - dy.
struct Span {
    int x1, x2, y, dy;
};

}  // namespace

void shapeToPicture(QWidget& widget, const QPixmap& picture)
{
    QImage image = picture.toImage();
    if (image.isNull())
        return;
    if (image.size() != widget.size())
        image = image.scaled(widget.size());
    // The mask is taken after scaling because its pixels are the widget's own. If no pixel passes,
    // setMask is not called, so the widget does not vanish.
    const QBitmap shape = QBitmap::fromImage(image.createAlphaMask());
    if (!QRegion(shape).isEmpty())
        widget.setMask(shape);
}

void floodFillAt(QImage& picture, int x, int y, const QColor& fill)
{
    if (picture.isNull() || x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return;
    const auto format = picture.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        picture.convertTo(QImage::Format_ARGB32);

    // The fill must have the bit pattern that the picture's format stores, since pixels are
    // compared as whole 32-bit values. That is why this comes after the conversion.
    quint32 fillValue = fill.rgba();
    if (picture.format() == QImage::Format_RGB32)
        fillValue |= 0xFF000000u;
    else if (picture.format() == QImage::Format_ARGB32_Premultiplied)
        fillValue = qPremultiply(fillValue);

    const int width = picture.width(), height = picture.height();
    auto row = [&](int yy) { return reinterpret_cast<quint32*>(picture.scanLine(yy)); };
    const quint32 target = row(y)[x];
    // Needed for the fill to end: filled pixels are recognised by no longer equalling target, so
    // with equal values the same runs would be found again and again.
    if (target == fillValue)
        return;

    // Span filling: each span remembers the direction it was reached from, so
    // the row it came from is only looked at where the new span reaches past it.
    std::vector<Span> stack;
    // Two seeds: the starting row going down, and the row above it going up. Rows outside the
    // picture are dropped when popped, so spans are pushed without checking them.
    stack.push_back({x, x, y, 1});
    stack.push_back({x, x, y - 1, -1});
    while (!stack.empty()) {
        Span s = stack.back();
        stack.pop_back();
        if (s.y < 0 || s.y >= height)
            continue;
        quint32* line = row(s.y);
        int x1 = s.x1, x2 = s.x2;
        int xs = x1;
        // Only the first pixel can belong to a run that began left of the span. The part beyond x1
        // was not covered by the row it came from, so that row is queued again for just that part.
        if (line[xs] == target) {
            xs = runStartLeft(line, xs, target);
            if (xs < x1) {
                fillRun(line, xs, x1, fillValue);
                stack.push_back({xs, x1 - 1, s.y - s.dy, -s.dy});
            }
        }
        while (x1 <= x2) {
            // With target across a row 5 wide and a seed at x = 2, columns 0 and 1 are filled
            // first, then end is 5 and columns 2 to 4 follow. Columns 0 to 4 are queued for the
            // next row.
            int end = firstDifferent(line, x1, width, target);
            fillRun(line, x1, end, fillValue);
            if (end > xs)
                stack.push_back({xs, end - 1, s.y + s.dy, s.dy});
            // The run went past the right end of the span, so the row behind is looked at again
            // from x2 + 1 on, to catch regions that bend back.
            if (end - 1 > x2)
                stack.push_back({x2 + 1, end - 1, s.y - s.dy, -s.dy});
            // The pixel at end is known to differ, so the search starts one further on. When
            // nothing is left it returns x2 + 1, which ends the loop.
            x1 = firstEqual(line, end + 1, x2 + 1, target);
            xs = x1;
        }
    }
}

namespace {

bool isTextInput(const QWidget& w)
{
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w)
           || qobject_cast<const QTextEdit*>(&w);
}

}  // namespace

FontSettings fontSettingsOf(const QWidget& control)
{
    const QFont f = control.font();
    FontSettings s;
    s.name = f.family();
    s.size = f.pointSizeF();
    s.underline = f.underline();
    s.bold = f.bold();
    s.italic = f.italic();
    // Edit controls paint their text with the palette's Text role, labels and the like with
    // WindowText.
    s.colour = control.palette().color(isTextInput(control) ? QPalette::Text : QPalette::WindowText);
    return s;
}

void applyFontSettings(QWidget& control, const FontSettings& s)
{
    QFont f = control.font();
    f.setFamily(s.name);
    // A font set in pixels reports a point size of -1; the control then keeps the size it has.
    if (s.size > 0)
        f.setPointSizeF(s.size);
    f.setUnderline(s.underline);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    control.setFont(f);
    QPalette palette = control.palette();
    // Both roles are set, so the colour takes effect whichever of them the control paints with.
    palette.setColor(QPalette::Text, s.colour);
    palette.setColor(QPalette::WindowText, s.colour);
    control.setPalette(palette);
}

void copyFont(QWidget& target, const QWidget& source) { applyFontSettings(target, fontSettingsOf(source)); }

void copyRichTextSelectionFont(QWidget& target, QTextEdit& box, int start, int length)
{
    QTextCursor cursor(box.document());
    // characterCount includes the closing paragraph separator, so one less is the last valid
    // cursor position: 3 for the text "abc".
    const int last = box.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);

    // The format of the selection's first character.
    QTextCursor first(box.document());
    // A cursor reports the format of the character before it, hence start + 1: for start 0 it
    // stands at 1 and reads the first character.
    first.setPosition(std::clamp(start + 1, 0, last));
    const QTextCharFormat format = first.charFormat();
    FontSettings s = fontSettingsOf(target);
    const QFont f = format.font();
    // What the format leaves unset stays as target has it, so family and point size are replaced
    // only when they are present.
    if (!f.family().isEmpty())
        s.name = f.family();
    if (f.pointSizeF() > 0)
        s.size = f.pointSizeF();
    s.underline = f.underline();
    s.bold = f.bold();
    s.italic = f.italic();
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        s.colour = format.foreground().color();
    else
        s.colour = box.palette().color(QPalette::Text);
    applyFontSettings(target, s);
}

namespace {

// The document of a multi-line edit control, laid out; nullptr for others.
const QTextDocument* laidOutDocument(const QWidget& control)
{
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&control)) {
        QTextDocument* doc = plain->document();
        // A plain text edit lays out block by block, and a block not yet laid out has no lines to
        // count.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            doc->documentLayout()->blockBoundingRect(b);  // lays the block out
        return doc;
    }
    if (auto* rich = qobject_cast<const QTextEdit*>(&control)) {
        QTextDocument* doc = rich->document();
        // A hidden box may not have laid itself out at its present width yet.
        if (rich->lineWrapMode() == QTextEdit::WidgetWidth)
            doc->setTextWidth(textLayoutWidth(*rich));
        doc->documentLayout()->documentSize();  // lays the whole document out
        return doc;
    }
    return nullptr;
}

}  // namespace

double textLayoutWidth(const QTextEdit& box)
{
    // Room for the scroll bar is taken off unless its policy is always off, even if it is not
    // showing now. A box 300 wide with a frame of 1 and a bar of 17 gives 281.
    const int scrollBar =
        box.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : box.verticalScrollBar()->sizeHint().width();
    return std::max(1, box.width() - 2 * box.frameWidth() - scrollBar);
}

int lineOfPosition(const QTextDocument& doc, int position)
{
    // Asking for the size forces the layout, so the line counts below are current.
    doc.documentLayout()->documentSize();
    int index = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const int lines = layout ? std::max(1, layout->lineCount()) : 1;
        // The last block also takes positions beyond the end, which are then clamped to its final
        // character.
        if (position < b.position() + b.length() || !b.next().isValid()) {
            if (layout && layout->lineCount() > 0) {
                const QTextLine line = layout->lineForTextPosition(std::clamp(position - b.position(), 0, b.length() - 1));
                return index + (line.isValid() ? line.lineNumber() : lines - 1);
            }
            return index;
        }
        index += lines;
    }
    return index;
}

namespace {

int linesOf(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    // A block without laid-out lines, such as an empty one, still counts as one.
    return layout ? std::max(1, layout->lineCount()) : 1;
}

}  // namespace

int textBoxLineCount(const QWidget& control)
{
    const QTextDocument* doc = laidOutDocument(control);
    if (!doc)
        return 1;
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += linesOf(b);
    return lines;
}

int currentLineIndex(const QWidget& control)
{
    const QTextDocument* doc = laidOutDocument(control);
    if (!doc)
        return 0;
    // selectionEnd is the later end of the selection even when it was made backwards and the
    // cursor stands at its start.
    int position = 0;
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        position = plain->textCursor().selectionEnd();
    else if (auto* rich = qobject_cast<const QTextEdit*>(&control))
        position = rich->textCursor().selectionEnd();
    return lineOfPosition(*doc, position);
}

bool textOverflowsBox(const QWidget& box)
{
    const QFontMetricsF metrics(box.font());
    if (auto* line = qobject_cast<const QLineEdit*>(&box))
        return metrics.horizontalAdvance(line->text()) > box.width();
    if (qobject_cast<const QPlainTextEdit*>(&box) || qobject_cast<const QTextEdit*>(&box)) {
        // The height of one line of text in the box's font ("Testy" has no line break).
        const double lineHeight = metrics.height();
        return textBoxLineCount(box) * lineHeight > box.height();
    }
    return false;
}

}  // namespace quilla
