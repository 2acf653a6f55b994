/*
 * Draws the text of a QTextEdit on a painter at another size, one character at a time, and reports
 * each line's baseline, offset and drawn text. The line breaks come from a hidden copy of the
 * document laid out at the item's own width, not at the target width. A first pass measures the
 * lines, a short step turns heights into baselines and alignments into offsets, and a second pass
 * draws. Plain and rich text share this path; rich text looks up the style of each character.
 */
#include "page_items/text_drawing.h"

#include "common/numbers.h"
#include "page_items/page_context.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "shell/draw_helpers.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

namespace quilla {

namespace {

// depth and shift change meaning between the passes of write: the measuring loop fills in the
// first, the placing loop overwrites it with the second.
struct LineEntry {
    int depth = 0;  // height, then the baseline from the item's top
    int width = 0;
    int shift = 0;  // alignment code, then the offset from left
};

// The hidden copy: the item's document laid out at the item's own width.
std::unique_ptr<QTextDocument> hiddenCopy(const QTextEdit& item)
{
    std::unique_ptr<QTextDocument> copy(item.document()->clone());
    copy->setDefaultFont(item.document()->defaultFont());
    copy->setTextWidth(item.lineWrapMode() == QTextEdit::NoWrap ? -1 : textLayoutWidth(item));
    // Asking for the size makes Qt finish the layout, so the line counts read later are there.
    copy->documentLayout()->documentSize();
    return copy;
}

// Counts lines as wrapped, and a block with no laid-out line as one: a paragraph wrapped to 3
// lines and an empty one make 4.
int lineCount(const QTextDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        n += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    return n;
}

// The font, colour and alignment of character i (1-based) of a rich text.
struct CharStyle {
    QFont font;
    QColor colour;
    int align = 0;
};

CharStyle richStyleAt(const QTextDocument& doc, int i, const QColor& defaultColour)
{
    // QTextCursor takes only a non-const document; it is used here just for reading.
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(i);  // the format of the character before the position
    const QTextCharFormat format = cursor.charFormat();
    CharStyle style;
    style.font = doc.defaultFont();
    // Properties the format does not set are filled from the document's default font.
    style.font = format.font().resolve(style.font);
    if (format.fontPointSize() <= 0)
        style.font.setPointSizeF(doc.defaultFont().pointSizeF());
    style.colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : defaultColour;
    style.align = alignmentCode(cursor.blockFormat().alignment());
    return style;
}

QFont scaled(QFont font, float sizeFactor, float textFactor)
{
    // Qt rejects point sizes of 0 or less, so tiny scales stop at half a point.
    font.setPointSizeF(std::max(0.5, font.pointSizeF() * sizeFactor * textFactor));
    return font;
}

DrawnText write(CopyMark mark, const TextSheet* sheet, const QTextEdit& item, QPainter& device, int left, int top,
                float sizeFactor, int width, float textFactor, bool rich)
{
    DrawnText drawn;
    const QString itemText = item.toPlainText();
    // An item that is empty or holds exactly "Abc" draws nothing and reports no lines.
    if (itemText == QStringLiteral("Abc") || itemText.isEmpty())
        return drawn;
    // Scales the height by the same ratio as the width: an item of 200 x 50 drawn 400 wide gets a
    // box 100 high. An item without width gets 0.
    const int boxHeight = item.width() > 0 ? nearestInt(static_cast<double>(item.height()) * width / item.width()) : 0;

    const auto copy = hiddenCopy(item);
    const QString text = copy->toPlainText();
    const int n = lineCount(*copy);
    std::vector<LineEntry> lines(static_cast<size_t>(n) + 1);
    drawn.lines.resize(n + 1);

    const bool multi = mark == CopyMark::Numbered;
    // Text for character i, counted from 1; empty for a line end. A numbered copy replaces "^"
    // with the copy number, so one character may become several digits that are measured and drawn
    // as one unit.
    auto charAt = [&](int i) {
        const QChar c = text[i - 1];
        if (c == u'\n' || c == QChar::LineSeparator)
            return QString();
        if (multi && c == u'^')
            return QString::number(sheet ? sheet->copyNumber() : 1);
        return QString(c);
    };

    const QColor itemColour = item.palette().color(QPalette::Text);
    const int itemAlign = [&] {
        if (auto* box = qobject_cast<const TextItem*>(&item))
            return box->textAlignment();
        return alignmentCode(copy->defaultTextOption().alignment());
    }();
    const QFont itemFont = scaled(item.document()->defaultFont(), sizeFactor, textFactor);
    const QFontMetricsF itemMetrics(itemFont, device.device());
    const double itemShare = itemMetrics.height() > 0 ? itemMetrics.ascent() / itemMetrics.height() : 1.0;

    // Measuring: the depth, width and alignment of every line.
    for (int i = 1; i <= text.size(); ++i) {
        const QString ch = rich ? QString(text[i - 1]) : charAt(i);
        if (text[i - 1] == u'\n' || text[i - 1] == QChar::LineSeparator)
            continue;
        const CharStyle style = rich ? richStyleAt(*copy, i, itemColour) : CharStyle{item.font(), itemColour, itemAlign};
        const QFont font = rich ? scaled(style.font, sizeFactor, textFactor) : itemFont;
        const QFontMetricsF metrics(font, device.device());
        const int line = lineOfPosition(*copy, i);
        // The first line needs only its ascent above the baseline, later lines a full height. With
        // ascent 8 and height 10 the baselines fall at 8, 18 and 28.
        const double share = line == 0 && metrics.height() > 0 ? metrics.ascent() / metrics.height() : 1.0;
        LineEntry& entry = lines[static_cast<size_t>(std::clamp(line, 0, n))];
        const double h = metrics.height() * share;
        // The tallest font on a line decides its depth.
        if (h > entry.depth)
            entry.depth = nearestInt(h);
        // Rounded after each character, as x is in the drawing loop, so the offsets rest on the
        // same steps.
        entry.width = nearestInt(entry.width + metrics.horizontalAdvance(ch));
        entry.shift = style.align;
    }

    // Placing: baselines from the item's top, and each line's offset by its alignment.
    int sum = 0;
    // For a width of 200 and a line of 150, code 1 gives an offset of 50 and code 2 gives 25. A
    // centred plain line that is too wide starts at the left edge; a rich one keeps its negative
    // offset and loses the characters left of the box.
    for (size_t j = 0; j < lines.size(); ++j) {
        sum += lines[j].depth;
        lines[j].depth = sum;
        const int code = lines[j].shift;
        if (code == 0)
            lines[j].shift = 0;
        else if (code == 1)
            lines[j].shift = width - lines[j].width;
        else if (code == 2) {
            lines[j].shift = nearestInt((width - lines[j].width) / 2.0);
            if (!rich && lines[j].shift < 0)
                lines[j].shift = 0;
        }
        drawn.lines[static_cast<int>(j)].baseline = top + lines[j].depth;
        drawn.lines[static_cast<int>(j)].shift = lines[j].shift;
    }

    // Drawing, character by character, on the baselines.
    double x = left + lines[0].shift;
    // No line has this number, so the first character drawn sets x from its own line.
    int current = -1;
    device.save();
    if (!rich) {
        device.setFont(itemFont);
        device.setPen(itemColour);
    }
    for (int i = 1; i <= text.size(); ++i) {
        const QString ch = charAt(i);
        if (ch.isEmpty())
            continue;
        double share = itemShare;
        QFontMetricsF metrics = itemMetrics;
        if (rich) {
            const CharStyle style = richStyleAt(*copy, i, itemColour);
            const QFont font = scaled(style.font, sizeFactor, textFactor);
            device.setFont(font);
            device.setPen(style.colour);
            metrics = QFontMetricsF(font, device.device());
            share = metrics.height() > 0 ? metrics.ascent() / metrics.height() : 1.0;
        }
        const int line = std::clamp(lineOfPosition(*copy, i), 0, n);
        if (line != current) {
            x = left + lines[static_cast<size_t>(line)].shift;
            current = line;
        }
        const double cellTop = top + lines[static_cast<size_t>(line)].depth - metrics.height() * share;
        // A space at the very left edge is dropped without moving x, so the next character takes
        // its place.
        if (ch == QStringLiteral(" ") && x == left)
            continue;
        const double w = metrics.horizontalAdvance(ch);
        // Only a character whose whole cell lies in the box is drawn and reported. x moves on
        // either way, so those after it keep their places.
        if (x >= left && x + w <= left + width && cellTop + metrics.height() <= top + boxHeight) {
            device.drawText(QPointF(x, cellTop + metrics.ascent()), ch);
            drawn.lines[line].text += ch;
        }
        x = nearestInt(x + w);
        // Ends the drawing only; the restore below still gives the caller its font and pen back.
        if (sheet && sheet->printerPastSheet())
            break;
    }
    device.restore();
    return drawn;
}

}  // namespace

// One font and colour, the item's own, serve the whole box.
DrawnText writeTextBox(CopyMark mark, const TextSheet* sheet, const QTextEdit& item, QPainter& device, int left,
                       int top, float sizeFactor, int width, float textFactor)
{
    return write(mark, sheet, item, device, left, top, sizeFactor, width, textFactor, false);
}

// Font, colour and alignment come from the document's formats, character by character.
DrawnText writeRichText(CopyMark mark, const TextSheet* sheet, const QTextEdit& item, QPainter& device, int left,
                        int top, float sizeFactor, int width, float textFactor)
{
    return write(mark, sheet, item, device, left, top, sizeFactor, width, textFactor, true);
}

}  // namespace quilla
