#include "kinds/comic_strip/comic_bubble.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "shell/draw_helpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextCursor>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace quilla {

namespace {

constexpr double kQuarterTurn = kPi / 4;
// The step round a speech bubble's ellipse, and the half gap its tail leaves.
constexpr float kOutlineStep = static_cast<float>(kPi / 48);
constexpr int kOutlineSteps = 96;  // a whole turn
constexpr int kHalfGapSteps = 2;
constexpr QRgb kWhite = 0xFFFFFFFFu;
// The trail's first ellipse's half width, the smallest, and its place in
// tenths of the way to the ellipse's edge, then the step.
constexpr int kTrailFirstHalfWidth = 10;
constexpr int kTrailSmallestHalfWidth = 4;
constexpr int kTrailFirstTenths = 12;
constexpr int kTrailStepTenths = 2;

QPen outlinePen()
{
    QPen pen(Qt::black);
    pen.setWidth(1);
    return pen;
}

QPoint ellipsePoint(QPoint centre, QSize axes, float t)
{
    return QPoint(nearestInt(centre.x() + axes.width() * std::cos(static_cast<double>(t))),
                  nearestInt(centre.y() + axes.height() * std::sin(static_cast<double>(t))));
}

// A point that lies inside the speech outline wherever its tail points:
// half-way from the centre to the ellipse's edge, on the side away from the
// tail. The tail's sides and the notch between them when the tail point
// lies inside the ellipse all lie on the tail's side of the centre.
QPoint speechInsidePoint(QSize size, QPoint tail)
{
    const float away = bubbleTailAngle(size, tail) + static_cast<float>(kPi);
    const QSize axes = bubbleHalfAxes(size);
    const QPoint centre = bubbleCentre(size);
    return QPoint(nearestInt(centre.x() + 0.5 * axes.width() * std::cos(static_cast<double>(away))),
                  nearestInt(centre.y() + 0.5 * axes.height() * std::sin(static_cast<double>(away))));
}

void drawSpeech(QImage& picture, QPoint tail)
{
    const QSize size = picture.size();
    if (picture.rect().contains(tail))
        picture.setPixel(tail, 0xFF000000u);
    {
        QPainter painter(&picture);
        painter.setPen(outlinePen());
        painter.drawPolyline(speechOutline(size, tail));
    }
    // The fill starts inside the outline, never on it or in the tail's notch
    // (as the centre may be when the tail point lies at or near it).
    const QPoint inside = speechInsidePoint(size, tail);
    if (picture.rect().contains(inside) && picture.pixel(inside) == kBubbleSeeThrough)
        floodFillAt(picture, inside.x(), inside.y(), Qt::white);
}

void drawThought(QImage& picture, QPoint tail)
{
    const QSize size = picture.size();
    const QSize axes = bubbleHalfAxes(size);
    QPainter painter(&picture);
    painter.setPen(outlinePen());
    painter.setBrush(Qt::white);
    for (const TrailEllipse& e : thoughtTrail(size, tail))
        painter.drawEllipse(e.centre, e.halfWidth, e.halfHeight);
    // The given radius goes to the longer axis, with the ratio b / a.
    const double a = axes.width(), b = axes.height();
    const double rx = b <= a ? a : a * a / b;
    const double ry = b <= a ? b : a;
    painter.drawEllipse(QPointF(bubbleCentre(size)), rx, ry);
}

void drawCaption(QImage& picture)
{
    const QRect box = captionBox(picture.size());
    QPainter painter(&picture);
    painter.fillRect(box, Qt::white);
    painter.setPen(outlinePen());
    painter.drawRect(box.adjusted(0, 0, -1, -1));  // a stroked rectangle covers one pixel more
}

}  // namespace

QPoint bubbleCentre(QSize size) { return QPoint(nearestInt(size.width() / 2.0), nearestInt(size.height() / 2.0)); }

QSize bubbleHalfAxes(QSize size)
{
    return QSize(std::max(1, nearestInt(size.width() * 0.25)), std::max(1, nearestInt(size.height() * 0.25)));
}

QRect bubbleTextRect(BubbleType type, QSize size)
{
    const double w = size.width(), h = size.height();
    if (type == BubbleType::Caption) {
        const double a = w * 0.25, b = h * 0.25;
        return QRect(static_cast<int>(std::floor(w / 2 - a + 2)), static_cast<int>(std::floor(h / 2 - b + 2)),
                     std::max(0, nearestInt(2 * a - 4)), std::max(0, nearestInt(2 * b - 4)));
    }
    const QSize axes = bubbleHalfAxes(size);
    const int tw = nearestInt(axes.width() * std::cos(kQuarterTurn));
    const int th = nearestInt(axes.height() * std::sin(kQuarterTurn));
    return QRect(static_cast<int>(std::floor(w / 2 - tw + 2)), static_cast<int>(std::floor(h / 2 - th + 2)),
                 std::max(0, 2 * tw - 4), std::max(0, 2 * th - 4));
}

int bubbleTextAlignment(BubbleType type) { return type == BubbleType::Caption ? 0 : 2; }

float bubbleTailAngle(QSize size, QPoint tail)
{
    const QPoint centre = bubbleCentre(size);
    const QSize axes = bubbleHalfAxes(size);
    return angleOf(static_cast<float>(tail.y() - centre.y()) / static_cast<float>(axes.height()),
                   static_cast<float>(tail.x() - centre.x()) / static_cast<float>(axes.width()));
}

QPolygon speechOutline(QSize size, QPoint tail)
{
    const QPoint centre = bubbleCentre(size);
    const QSize axes = bubbleHalfAxes(size);
    const float t0 = bubbleTailAngle(size, tail);
    QPolygon outline;
    outline.reserve(kOutlineSteps - 2 * kHalfGapSteps + 3);
    outline << tail;
    // Counted in whole steps, so the tail's two sides always meet the ellipse
    // the same distance either side of its angle.
    for (int step = kHalfGapSteps; step <= kOutlineSteps - kHalfGapSteps; ++step)
        outline << ellipsePoint(centre, axes, t0 + static_cast<float>(step) * kOutlineStep);
    outline << tail;
    return outline;
}

QVector<TrailEllipse> thoughtTrail(QSize size, QPoint tail)
{
    const QPoint centre = bubbleCentre(size);
    const QSize axes = bubbleHalfAxes(size);
    const double t0 = bubbleTailAngle(size, tail);
    const double a = axes.width(), b = axes.height();
    const int edge = std::max(1, nearestInt(std::sqrt(std::pow(b * std::sin(t0), 2) + std::pow(a * std::cos(t0), 2))));
    const int distance = pointDistance(centre.x(), centre.y(), tail.x(), tail.y());
    QVector<TrailEllipse> trail;
    int halfWidth = kTrailFirstHalfWidth;
    // k tenths of the way to the edge while k / 10 <= distance / edge, in whole numbers.
    for (int k = kTrailFirstTenths; static_cast<qint64>(k) * edge <= 10LL * distance; k += kTrailStepTenths) {
        const double along = k / 10.0;
        trail.push_back({QPointF(centre.x() + a * along * std::cos(t0), centre.y() + b * along * std::sin(t0)),
                         halfWidth, halfWidth * 0.5});
        if (halfWidth > kTrailSmallestHalfWidth)
            --halfWidth;
    }
    return trail;
}

QRect captionBox(QSize size)
{
    const QPoint centre = bubbleCentre(size);
    const QSize text = bubbleTextRect(BubbleType::Caption, size).size();
    return QRect(nearestInt(centre.x() - text.width() / 2.0 - 4), nearestInt(centre.y() - text.height() / 2.0 - 4),
                 text.width() + 9, text.height() + 9);
}

void drawBubbleShape(QImage& picture, BubbleType type, QPoint tail)
{
    if (picture.format() != QImage::Format_RGB32)
        picture.convertTo(QImage::Format_RGB32);
    if (picture.isNull())
        return;
    picture.fill(kBubbleSeeThrough);
    switch (type) {
    case BubbleType::Speech: drawSpeech(picture, tail); break;
    case BubbleType::Thought: drawThought(picture, tail); break;
    case BubbleType::Caption: drawCaption(picture); break;
    }
}

// ---- BubbleWidget -----------------------------------------------------------

BubbleWidget::BubbleWidget(QWidget* panel) : MouseReportingWidget(panel), text_(new TextItem(this))
{
    QFont font = text_->font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSizeF(kFirstFontSize);
    text_->setFont(font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    text_->setPalette(palette);
    text_->setTextColour(Qt::black);
    text_->setTextAlignment(bubbleTextAlignment(type_));
    resize(kFirstSize);
    text_->setGeometry(bubbleTextRect(type_, kFirstSize));
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
    connect(text_, &QTextEdit::textChanged, this, [this] {
        // A paste may not carry the text past what a bubble keeps: a saved
        // strip must open again.
        if (text_->toPlainText().size() > kMaxTypedCharacters) {
            QTextCursor cursor(text_->document());
            cursor.setPosition(kMaxTypedCharacters);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        adjustTextBoxFontSize(*text_);
    });
    // Nothing shows, and nothing takes a press, until the bubble is drawn.
    setMask(QRegion(-1, -1, 1, 1));
}

void BubbleWidget::layOutText()
{
    text_->setGeometry(bubbleTextRect(type_, size()));
    const int alignment = bubbleTextAlignment(type_);
    if (text_->textAlignment() != alignment)
        text_->setTextAlignment(alignment);
}

void BubbleWidget::redraw(QPoint tail)
{
    tail_ = tail;
    layOutText();
    adjustTextBoxFontSize(*text_);

    // Every bubble draws on one scratch picture (one drawing at a time, on
    // the one thread that draws) and keeps of it only the part its shape
    // covers, in its three colours a byte a pixel: a page of large bubbles
    // neither claims fresh memory for each drawing nor keeps four bytes for
    // each pixel of see-through grey round its shapes.
    static std::vector<QRgb> scratchPixels;
    const QSize side = size();
    const qsizetype pixels = qsizetype(std::max(0, side.width())) * std::max(0, side.height());
    drawn_ = pixels > 0;
    if (pixels == 0) {
        picture_ = QImage();
        setMask(QRegion(-1, -1, 1, 1));
        update();
        return;
    }
    if (static_cast<qsizetype>(scratchPixels.size()) < pixels)
        scratchPixels.resize(static_cast<std::size_t>(pixels));
    QImage scratch(reinterpret_cast<uchar*>(scratchPixels.data()), side.width(), side.height(),
                   side.width() * static_cast<qsizetype>(sizeof(QRgb)), QImage::Format_RGB32);
    drawBubbleShape(scratch, type_, tail_);
    const QRegion shape = opaqueRegion(scratch, QColor::fromRgb(kBubbleSeeThrough));
    setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);

    pictureAt_ = shape.boundingRect().topLeft();
    const QSize kept = shape.boundingRect().size();
    if (picture_.size() != kept || picture_.format() != QImage::Format_Indexed8) {
        picture_ = kept.isEmpty() ? QImage() : QImage(kept, QImage::Format_Indexed8);
        picture_.setColorTable({kBubbleSeeThrough, 0xFF000000u, kWhite});
    }
    // The three colours differ in their blue byte alone.
    static const std::array<uchar, 256> colourIndex = [] {
        std::array<uchar, 256> index{};
        index.fill(2);
        index[qBlue(kBubbleSeeThrough)] = 0;
        index[0] = 1;
        return index;
    }();
    for (int y = 0; y < kept.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(scratch.constScanLine(pictureAt_.y() + y)) + pictureAt_.x();
        uchar* to = picture_.scanLine(y);
        for (int x = 0; x < kept.width(); ++x)
            to[x] = colourIndex[from[x] & 0xFFu];
    }
    update();
}

QImage BubbleWidget::picture() const
{
    if (!drawn_)
        return QImage();
    QImage whole(size(), QImage::Format_RGB32);
    whole.fill(kBubbleSeeThrough);
    QPainter painter(&whole);
    painter.drawImage(pictureAt_, picture_);
    return whole;
}

void BubbleWidget::resizeWhole()
{
    text_->move(text_->x(), static_cast<int>(height() / 2.0 - text_->height() / 2.0));
    redraw();
}

QString BubbleWidget::text() const { return text_->toPlainText(); }

void BubbleWidget::setText(const QString& text)
{
    text_->setPlainText(text);
    text_->setTextAlignment(text_->textAlignment());
}

int BubbleWidget::fontSize() const { return nearestInt(text_->font().pointSizeF()); }

void BubbleWidget::setFontSize(int points)
{
    QFont font = text_->font();
    font.setPointSizeF(points);
    text_->setFont(font);
}

void BubbleWidget::copyFontInto(QWidget& target) const { copyFont(target, *text_); }

void BubbleWidget::setFontFrom(const QWidget& source) { copyFont(*text_, source); }

void BubbleWidget::focusText() { text_->setFocus(); }

void BubbleWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect().translated(-pictureAt_));
}

bool BubbleWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_) {
        if (event->type() == QEvent::KeyPress
            && keyWouldOverfill(*text_, static_cast<QKeyEvent&>(*event), kMaxTypedCharacters))
            return true;
        if (event->type() == QEvent::KeyRelease)
            emit textKeyReleased();
        return false;
    }
    if (watched == text_->viewport()) {
        // The text box's mouse, told in the bubble's pixels.
        auto report = [&](auto signal, bool held) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF p = QPointF(text_->viewport()->mapTo(this, QPoint(0, 0))) + mouse->position();
            emit(this->*signal)(held ? mouse->buttons() : Qt::MouseButtons(mouse->button()), mouse->modifiers(),
                                static_cast<float>(p.x()), static_cast<float>(p.y()));
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: report(&BubbleWidget::mousePressed, false); break;
        case QEvent::MouseMove: report(&BubbleWidget::mouseMoved, true); break;
        case QEvent::MouseButtonRelease: report(&BubbleWidget::mouseReleased, false); break;
        default: break;
        }
    }
    return false;
}

}  // namespace quilla
