/*
 * Implements the page's widgets, most of which paint themselves from one stored value: a picture,
 * a colour or a line. Setters store the value and call update(), and the paint events then draw it
 * in the widget's own coordinates. PictureBox keeps its image at least as large as itself by
 * growing it before handing out pixels. DragHandle passes its visibility on to the HandleLine it
 * was given and reports mouse positions as signals. MaskOverlay turns its picture into a widget
 * mask through opaqueRegion, so that shape and picture have to change together.
 */
#include "page_items/page_widgets.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <cmath>

namespace quilla {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void PictureBox::setImage(const QImage& image)
{
    image_ = image.convertToFormat(QImage::Format_RGB32);
    growToCover();
    update();
}

void PictureBox::clearPicture()
{
    // Unlike growToCover, this also drops picture areas beyond the box. The minimum of 1 keeps the
    // image from being null when the box has no size.
    image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image_.fill(Qt::white);
    update();
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    growToCover();
}

QImage PictureBox::visiblePart()
{
    // Growing may replace image_, so it has to come before the pixel pointer is taken.
    growToCover();
    const int w = std::min(width(), image_.width()), h = std::min(height(), image_.height());
    if (w <= 0 || h <= 0)
        return QImage();
    // The row stride stays that of the full picture, since a narrower view still has to step over
    // the pixels to its right. bits() first detaches image_ from any copies, so painting here
    // leaves those unchanged.
    return QImage(image_.bits(), w, h, image_.bytesPerLine(), image_.format());
}

void PictureBox::growToCover()
{
    // The picture keeps what is painted; new room is white.
    if (image_.isNull())
        image_ = QImage(1, 1, QImage::Format_RGB32), image_.fill(Qt::white);
    if (image_.width() >= width() && image_.height() >= height())
        return;
    // Width and height grow separately: a 100x50 picture in an 80x60 box becomes 100x60.
    QImage grown(std::max(image_.width(), width()), std::max(image_.height(), height()), QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter p(&grown);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = grown;
}

PaperSheet::PaperSheet(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaperSheet::setBorderPicture(const QImage& picture)
{
    borderPicture_ = picture;
    update();
}

void PaperSheet::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    if (!borderPicture_.isNull())
        p.drawImage(event->rect().topLeft(), borderPicture_, event->rect());
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.drawImage(event->rect().topLeft(), image_, event->rect());
}

// Anything neither right nor centred, justified text included, gives 0.
int alignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

Qt::Alignment alignmentFromCode(int code)
{
    return code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

TextItem::TextItem(QWidget* parent) : QTextEdit(parent), limit_(new CharacterLimit(*this, kMaxBoxTextCharacters))
{
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(1);
    setFont(QFont(QStringLiteral("Arial"), 10));
}

// The default option serves paragraphs without an alignment of their own. An unknown code aligns
// left, though textAlignment() still returns it as given.
void TextItem::setTextAlignment(int align)
{
    align_ = align;
    const Qt::Alignment a = alignmentFromCode(align);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(a);
    document()->setDefaultTextOption(option);
    // Paragraphs already there follow too.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(a);
    // Merging changes the alignment alone and leaves other paragraph properties as they were.
    cursor.mergeBlockFormat(format);
}

QColor TextItem::textColour() const { return palette().color(QPalette::Text); }

void TextItem::setTextColour(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

RichTextItem::RichTextItem(QWidget* parent)
    : QTextEdit(parent), limit_(new CharacterLimit(*this, kMaxBoxTextCharacters))
{
    setAcceptRichText(true);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    setFont(QFont(QStringLiteral("Arial"), 18));
}

BorderFrame::BorderFrame(QWidget* parent, const QColor& colour) : QWidget(parent), colour_(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BorderFrame::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void BorderFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(colour_);
    // drawRect with a one-pixel pen covers one pixel more than the size given: in a 10x10 widget,
    // size 9 reaches pixels 0 to 9.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

const QColor DragHandle::kColour(96, 0, 96);

DragHandle::DragHandle(QWidget* parent) : QWidget(parent)
{
    resize(16, 16);
    setCursor(Qt::SizeVerCursor);
}

void DragHandle::setLine(HandleLine* line)
{
    line_ = line;
    // isHidden() is used because a handle told to show under a parent not yet shown is not hidden,
    // although isVisible() is still false.
    if (line_)
        line_->setVisible(!isHidden());
}

// QWidget's show() and hide() both go through this virtual method, so the line follows them too.
void DragHandle::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (line_)
        line_->setVisible(visible);
}

void DragHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kColour);
}

// y is relative to the handle, not the page; during a drag it can be negative or exceed the
// handle's height.
void DragHandle::mousePressEvent(QMouseEvent* event) { emit pressed(static_cast<int>(std::lround(event->position().y()))); }

void DragHandle::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(static_cast<int>(std::lround(event->position().y())), event->buttons() != Qt::NoButton);
}

void DragHandle::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(static_cast<int>(std::lround(event->position().y())));
}

HandleLine::HandleLine(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HandleLine::setLine(const QLineF& line)
{
    line_ = line;
    // Normalizing allows the ends in either order. From (30, 52) to (10, 20) the widget lies at
    // (10, 20), 21 wide and 33 high; the extra pixel keeps a vertical or horizontal line from
    // having no area.
    const QRectF bounds = QRectF(line.p1(), line.p2()).normalized();
    setGeometry(static_cast<int>(std::floor(bounds.left())), static_cast<int>(std::floor(bounds.top())),
                static_cast<int>(std::ceil(bounds.width())) + 1, static_cast<int>(std::ceil(bounds.height())) + 1);
    update();
}

void HandleLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(DragHandle::kColour);
    // The line is stored in the parent's coordinates, so the widget's position is subtracted
    // before drawing.
    p.drawLine(line_.translated(-pos()));
}

const QColor MaskOverlay::kSeeThrough(1, 1, 255);

// Collects each row's runs of pixels that differ from the key colour as one-pixel-high rectangles.
// A row of key, key, A, B, key, C adds x=2 with width 2 and x=5 with width 1. A null picture, or
// one wholly in the key colour, gives an empty region.
QRegion opaqueRegion(const QImage& picture, const QColor& seeThrough)
{
    QRegion region;
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    // The top byte of an RGB32 pixel carries no colour, so it is set on both sides of the
    // comparison.
    const QRgb key = seeThrough.rgb() | 0xFF000000u;
    const int width = img.width(), height = img.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && (line[x] | 0xFF000000u) == key)
                ++x;
            const int start = x;
            while (x < width && (line[x] | 0xFF000000u) != key)
                ++x;
            if (x > start)
                region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

MaskOverlay::MaskOverlay(QWidget* parent) : MouseReportingWidget(parent) {}

void MaskOverlay::setPicture(const QImage& picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    updateShape();
    update();
}

void MaskOverlay::updateShape()
{
    // Qt takes an empty mask as no mask, which would show the whole overlay. The substitute pixel
    // at (-1, -1) lies outside the widget and so hides everything.
    QRegion shape = opaqueRegion(picture_, kSeeThrough);
    // The shape is the picture's: the overlay's area beyond the picture is see-through too.
    setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

void MaskOverlay::resizeEvent(QResizeEvent*) { updateShape(); }

void MaskOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

}  // namespace quilla
