/*
 * Implements the editor and label pair of a free text box, the parts of its selection frame and
 * the geometry that fits them. The look flows one way: setLook stores it in the editor and applies
 * it there, and copyFrom carries it to the label with the text and place. Nothing here keeps the
 * two in step by itself, so copyFrom has to be called again after the editor changes. The free
 * functions at the end compute places and sizes from their arguments and touch no widget.
 */
#include "kinds/anywhere/free_text_boxes.h"

#include "common/misc.h"

#include <QFontMetrics>
#include <QPainter>

namespace quilla {

QFont FreeTextLook::font() const
{
    const bool black = fontName == QStringLiteral("Arial Black");
    // The family keeps the stored name; the start-up substitutions find the
    // font that draws it on this machine.
    QFont f(black ? QStringLiteral("Arial") : fontName);
    f.setPointSizeF(fontSize);
    f.setBold(bold);
    // Must come after setBold, which sets the weight as well: setBold(false) would put the font
    // back to normal weight.
    if (black)
        f.setWeight(QFont::Black);
    f.setUnderline(underline);
    return f;
}

namespace {

// The editor draws its text 2 pixels in from its left edge and 1 down from
// its top; the label leaves the same margins so the letters do not jump when
// one takes the other's place.
const QMargins kTextMargins(2, 1, 2, 1);

}  // namespace

FreeTextEdit::FreeTextEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("TextBox"));
    setFrame(false);
    setMaxLength(kMaxLength);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoFillBackground(true);
    // Applies the default look to the widget's font and palette, which would otherwise keep the
    // application's settings while look() reported 20.25-point Arial.
    setLook(look_);
    hide();
}

void FreeTextEdit::setLook(const FreeTextLook& look)
{
    // The stored look and the widget's font and palette change together here; setting the font
    // directly would leave look(), and so the label and the saved page, with the old one.
    look_ = look;
    setFont(look.font());
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Text, look.colour);
    setPalette(p);
}

FreeTextLabel::FreeTextLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("LabBox"));
    // The child's words are shown as typed, never read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(kTextMargins);
    setAutoFillBackground(false);
    setCursor(Qt::SizeAllCursor);
    hide();
}

void FreeTextLabel::copyFrom(const FreeTextEdit& edit)
{
    look_ = edit.look();
    setFont(look_.font());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, look_.colour);
    setPalette(p);
    setText(edit.text());
    move(edit.pos());
    // Comes last because the size depends on the font and text just set, along with the margins
    // from the constructor.
    adjustSize();
}

const QColor DottedOutline::kColour(0, 0, 255);

DottedOutline::DottedOutline(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("selectBox"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void DottedOutline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(kColour, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

const QColor TextResizeHandle::kColour(0, 0, 192);

TextResizeHandle::TextResizeHandle(QWidget* parent) : MouseReportingWidget(parent)
{
    setObjectName(QStringLiteral("TextResizeHandle"));
    resize(kFrameButtonSize, kFrameButtonSize);
    setCursor(Qt::SizeFDiagCursor);
    hide();
}

void TextResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kColour);
}

TextBoxFrame frameAroundTextBox(const QRect& box)
{
    TextBoxFrame f;
    // A box at (100, 50) of 80 by 36 gets a frame at (99, 49) of 82 by 38, its handle at (171, 77)
    // and its font button at (171, 39). Both 21-pixel squares thus straddle a corner of the frame.
    f.frame = QRect(box.x() - 1, box.y() - 1, box.width() + 2, box.height() + 2);
    f.handle = QPoint(f.frame.x() + f.frame.width() - kFrameButtonInset, f.frame.y() + f.frame.height() - kFrameButtonInset);
    f.fontButton = QPoint(f.handle.x(), f.frame.y() - kFrameButtonInset);
    return f;
}

int fittedTextBoxWidth(const FreeTextLook& look, const QString& text)
{
    return QFontMetrics(look.font()).horizontalAdvance(QStringLiteral("     ") + text);
}

int largestFittingFontSize(const FreeTextLook& look, const QString& text, QSize frame)
{
    // A copy, so the caller's look is unchanged; its own size plays no part in the search.
    FreeTextLook probe = look;
    int size = kSmallestFreeTextSize;
    for (;;) {
        ++size;
        probe.fontSize = size;
        const QFontMetrics metrics(probe.font());
        const bool fits = metrics.horizontalAdvance(text) < frame.width() && metrics.height() < frame.height();
        // The loop stops one size past the answer. If 20 fits and 21 does not, it ends at 21 and
        // gives 20; if everything fits, it ends at 144 and gives 143. The first size tried is 8,
        // so 7 is returned without being measured.
        if (size >= kLargestFittedSize + 1 || !fits)
            break;
    }
    return size - 1;
}

QPoint draggedResizeHandle(QPoint handle, QPoint displacement, const QRect& frame, int pageWidth,
                           int paintingBoxHeight)
{
    // A handle at x 171 dragged by -100 in a frame at x 99 would land on 71 and is held at 109.
    // The two bounds can cross when the frame lies near the page's right edge, a case in which
    // std::clamp would be undefined.
    const int left = clampRange(handle.x() + displacement.x(), frame.x() + kFrameButtonInset, pageWidth - kFrameButtonSize);
    const int top = clampRange(handle.y() + displacement.y(), frame.y() + kFrameButtonInset,
                               paintingBoxHeight - kFrameButtonSize);
    return QPoint(left, top);
}

}  // namespace quilla
