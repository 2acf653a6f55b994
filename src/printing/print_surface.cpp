/*
 * Draws a print job's images, lines, shapes and texts on a real printer or PDF, or on a picture in
 * memory that also lists the calls. The shared draw methods get their painter from the surface,
 * and both kinds of surface open the job at first use. PrinterSurface holds page breaks back until
 * something is drawn; RecordingSurface notes each call before drawing it and can fail at a chosen
 * one. A failure raised through fail() is remembered, so later steps that check for it throw it
 * again.
 */
#include "printing/print_surface.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

namespace quilla {

namespace {

// Outlines only: the pen at least one unit wide, lines ending square at their ends.
void usePen(QPainter& painter, const PrintPen& pen)
{
    QPen qpen(pen.colour, qMax<qreal>(pen.width, 1), pen.dotted ? Qt::DotLine : Qt::SolidLine);
    // Flat caps stop a line at its end points; Qt's default square cap would add half the pen's
    // width at each end.
    qpen.setCapStyle(Qt::FlatCap);
    painter.setPen(qpen);
    // The painter is shared between calls, so a brush left from before would fill the rectangles
    // and circles.
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

PrintFailure::PrintFailure(const QString& description) : std::runtime_error(description.toStdString()) {}

void PrintSurface::fail(const QString& description)
{
    // Recorded before the throw, so the failure stays known even if the exception is caught on the
    // way.
    failed_ = true;
    failure_ = description;
    throw PrintFailure(description);
}

void PrintSurface::throwIfFailed() const
{
    if (failed_)
        throw PrintFailure(failure_);
}

void PrintSurface::drawImage(const QRectF& target, const QImage& image, const QRectF& sourceRect)
{
    painter().drawImage(target, image, sourceRect.isNull() ? QRectF(image.rect()) : sourceRect);
}

void PrintSurface::drawLine(const QLineF& line, const PrintPen& pen)
{
    QPainter& p = painter();
    usePen(p, pen);
    p.drawLine(line);
}

void PrintSurface::drawRect(const QRectF& rect, const PrintPen& pen)
{
    QPainter& p = painter();
    usePen(p, pen);
    p.drawRect(rect);
}

void PrintSurface::drawCircle(const QPointF& centre, qreal radius, const PrintPen& pen)
{
    QPainter& p = painter();
    usePen(p, pen);
    p.drawEllipse(centre, radius, radius);
}

void PrintSurface::drawText(const QPointF& topLeft, const QString& text, const QColor& colour)
{
    QPainter& p = painter();
    p.setFont(font());
    p.setPen(colour);
    // QPainter places text by its baseline, so the ascent is added to the top: a top of 100 and an
    // ascent of 30 give 130. It is measured for the painter's own device, to match the size drawn.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font(), p.device()).ascent()), text);
}

// PrinterSurface

PrinterSurface::PrinterSurface(PrintDestination destination, const QString& target, const QString& jobName)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setDocName(jobName);
    // The copies loop in runPrintJob draws each copy itself, so the printer must not multiply
    // them.
    printer_->setCopyCount(1);
    // Puts the painter's origin at the corner of the printable area, the same area printableSize()
    // measures.
    printer_->setFullPage(false);
    if (destination == PrintDestination::PdfFile) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(target);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    } else {
        // Kept so that open() can notice when QPrinter has settled on another printer than the one
        // asked for.
        printerName_ = target;
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(target);
    }
}

PrinterSurface::~PrinterSurface()
{
    // A surface destroyed in the middle of a job drops the job instead of finishing it.
    if (painter_ && painter_->isActive())
        abort();
}

void PrinterSurface::setLandscape(bool landscape)
{
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterSurface::isLandscape() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

QSizeF PrinterSurface::printableSize() const
{
    // In device pixels and following the orientation, so it must be read after setLandscape.
    return printer_->pageRect(QPrinter::DevicePixel).size();
}

QSizeF PrinterSurface::paperSize() const
{
    return printer_->paperRect(QPrinter::DevicePixel).size();
}

void PrinterSurface::open()
{
    throwIfFailed();
    if (ended_)
        fail(QStringLiteral("The print job has already ended."));
    // Further calls do nothing, which lets sheet(), newPage() and end() each begin with open().
    if (painter_)
        return;
    // A PDF needs no printer, so the name is checked for native output only.
    if (printer_->outputFormat() == QPrinter::NativeFormat
        && (QPrinterInfo::printerInfo(printerName_).isNull() || printer_->printerName() != printerName_))
        fail(QStringLiteral("There is no printer called \"%1\".").arg(printerName_));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get()))
        fail(QStringLiteral("The printer \"%1\" could not start a job.").arg(printer_->printerName()));
    page_ = 1;
}

QPainter& PrinterSurface::sheet()
{
    open();
    // QPrinter::newPage starts the next sheet at once, so the breaks wait for
    // something to be drawn: the break after the last copy adds no sheet.
    for (; pendingBreaks_ > 0; --pendingBreaks_) {
        // A break is counted off only after its page has started. Two breaks with nothing drawn
        // between them leave one blank sheet.
        if (!printer_->newPage())
            fail(QStringLiteral("The printer could not start a new page."));
    }
    return *painter_;
}

qreal PrinterSurface::textWidth(const QString& text) const
{
    // Measured against the printer itself, so the width is in its units and can be asked for
    // before the job opens.
    return QFontMetricsF(font(), printer_.get()).horizontalAdvance(text);
}

qreal PrinterSurface::textHeight(const QString& text) const
{
    // This is the font's line height, the same for any text.
    return QFontMetricsF(font(), printer_.get()).height();
}

void PrinterSurface::newPage()
{
    open();
    ++pendingBreaks_;
    // Counts the new page at once, although the printer starts it only when something is drawn.
    ++page_;
}

void PrinterSurface::end()
{
    // Opening first means that a wrong printer name is reported even when nothing was drawn.
    open();
    // Breaks with nothing after them are dropped: after three copies the third break adds no
    // sheet.
    pendingBreaks_ = 0;
    ended_ = true;
    const bool ended = painter_->end();
    if (!ended || printer_->printerState() == QPrinter::Error)
        fail(QStringLiteral("The printer could not finish the job."));
}

void PrinterSurface::abort()
{
    // Nothing is left to drop when the job never started or its painter has already ended.
    if (!painter_ || !painter_->isActive())
        return;
    // Comes before the painter ends, since ending it first would complete the job.
    printer_->abort();
    painter_->end();
    ended_ = true;
}

// RecordingSurface

QSizeF RecordingSurface::printableSize() const
{
    // The sizes are held for portrait and swapped when turned: 200 by 290 becomes 290 by 200.
    return landscape_ ? portraitPrintable.transposed() : portraitPrintable;
}

QSizeF RecordingSurface::paperSize() const
{
    return landscape_ ? portraitPaper.transposed() : portraitPaper;
}

PrintCall& RecordingSurface::record(PrintCall::Kind kind)
{
    throwIfFailed();
    // The failing call is counted but not listed: with failAtCall at 3, two recorded calls remain.
    if (++count_ == failAtCall)
        fail(QStringLiteral("Call %1 failed on purpose.").arg(count_));
    PrintCall call;
    call.kind = kind;
    call.page = page_;
    calls << call;
    // The reference lets the caller fill in the details; it is good only until the next call is
    // added.
    return calls.last();
}

void RecordingSurface::open()
{
    if (open_)
        return;
    // page_ may still hold the last job's number here, so the page is set by hand.
    record(PrintCall::Open).page = 1;
    open_ = true;
    page_ = 1;
}

void RecordingSurface::drawImage(const QRectF& target, const QImage& image, const QRectF& sourceRect)
{
    open();
    PrintCall& call = record(PrintCall::Image);
    call.rect = target;
    // Kept as passed, so a null rectangle in the list means the whole image.
    call.sourceRect = sourceRect;
    call.imageSize = image.size();
    PrintSurface::drawImage(target, image, sourceRect);
}

void RecordingSurface::drawLine(const QLineF& line, const PrintPen& pen)
{
    open();
    PrintCall& call = record(PrintCall::Line);
    call.line = line;
    call.pen = pen;
    PrintSurface::drawLine(line, pen);
}

void RecordingSurface::drawRect(const QRectF& rect, const PrintPen& pen)
{
    open();
    PrintCall& call = record(PrintCall::Rect);
    call.rect = rect;
    call.pen = pen;
    PrintSurface::drawRect(rect, pen);
}

void RecordingSurface::drawCircle(const QPointF& centre, qreal radius, const PrintPen& pen)
{
    open();
    PrintCall& call = record(PrintCall::Circle);
    // A circle is listed by its bounding square: centre 50, 40 and radius 10 give a corner at 40,
    // 30 and sides of 20.
    call.rect = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    call.pen = pen;
    PrintSurface::drawCircle(centre, radius, pen);
}

void RecordingSurface::drawText(const QPointF& topLeft, const QString& text, const QColor& colour)
{
    open();
    PrintCall& call = record(PrintCall::Text);
    call.position = topLeft;
    call.text = text;
    call.colour = colour;
    call.font = font();
    PrintSurface::drawText(topLeft, text, colour);
}

qreal RecordingSurface::textWidth(const QString& text) const
{
    // Measured with the default font metrics and then scaled, so no printer is needed.
    return QFontMetricsF(font()).horizontalAdvance(text) * textUnitsPerPixel;
}

qreal RecordingSurface::textHeight(const QString& text) const
{
    return QFontMetricsF(font()).height() * textUnitsPerPixel;
}

void RecordingSurface::newPage()
{
    open();
    // Recorded before the count moves on, so the break carries the number of the page it ends.
    record(PrintCall::NewPage);
    ++page_;
}

void RecordingSurface::end()
{
    open();
    record(PrintCall::End);
    // Drawing after this opens a new job in the same list, starting again at page 1.
    open_ = false;
}

void RecordingSurface::abort()
{
    // Does not go through record(), which would throw after a failure, just when a job is dropped.
    PrintCall call;
    call.kind = PrintCall::Abort;
    call.page = page_;
    calls << call;
    open_ = false;
}

QList<PrintCall> RecordingSurface::callsOf(PrintCall::Kind kind) const
{
    QList<PrintCall> found;
    for (const PrintCall& call : calls) {
        if (call.kind == kind)
            found << call;
    }
    return found;
}

RecordingSurface::Canvas::Canvas() = default;

// A QPainter cannot be copied, so a copied canvas starts empty and painter() makes a new one when
// needed.
RecordingSurface::Canvas::Canvas(const Canvas&) {}

RecordingSurface::Canvas& RecordingSurface::Canvas::operator=(const Canvas&)
{
    // The painter must go before the image it paints on.
    painter.reset();
    image = QImage();
    return *this;
}

RecordingSurface::Canvas::~Canvas() = default;

QPainter& RecordingSurface::painter()
{
    if (!canvas_.painter) {
        // Made at the first drawing, in the orientation set by then, and kept across page breaks.
        canvas_.image = QImage(printableSize().toSize(), QImage::Format_RGB32);
        canvas_.image.fill(Qt::white);
        canvas_.painter = std::make_unique<QPainter>(&canvas_.image);
    }
    return *canvas_.painter;
}

}  // namespace quilla
