// The sheet the print routines draw on, in printer units: the real printer
// (or a PDF file) through QPrinter, or a recording of every call for tests.
//
// A surface keeps its orientation and current font between calls, like a
// printer; pens are given with every line and rectangle. A call that fails
// marks the surface failed and throws PrintFailure, so a print routine stops
// at once.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;

namespace quilla {

class PrintFailure : public std::runtime_error {
public:
    explicit PrintFailure(const QString& description);
};

struct PrintPen {
    qreal width = 1;  // printer units
    QColor colour = Qt::black;
    bool dotted = false;

    bool operator==(const PrintPen&) const = default;
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Set before anything is measured or drawn.
    virtual void setLandscape(bool landscape) = 0;
    virtual bool isLandscape() const = 0;
    // The printable area and the whole sheet, as the orientation leaves them.
    virtual QSizeF printableSize() const = 0;
    virtual QSizeF paperSize() const = 0;
    // The sheet being drawn, counted from 1 within the job; goes up at every newPage.
    virtual int pageNumber() const = 0;

    // Opens the job and its first sheet; the first drawing call opens it too.
    virtual void open() = 0;
    // The drawing calls draw through painter().
    // Stretches the source part of the picture (all of it when sourceRect is
    // null) over target.
    virtual void drawImage(const QRectF& target, const QImage& image, const QRectF& sourceRect = QRectF());
    virtual void drawLine(const QLineF& line, const PrintPen& pen);
    // An outline; the inside is left as it is.
    virtual void drawRect(const QRectF& rect, const PrintPen& pen);
    // A circle's outline round centre; the inside is left as it is.
    virtual void drawCircle(const QPointF& centre, qreal radius, const PrintPen& pen);
    // The text in the current font, its top left at topLeft.
    virtual void drawText(const QPointF& topLeft, const QString& text, const QColor& colour);
    virtual qreal textWidth(const QString& text) const = 0;
    virtual qreal textHeight(const QString& text) const = 0;
    // A painter on the current sheet, in the surface's units, for drawing that
    // goes beyond the calls above (texts written by the text writers).
    virtual QPainter& painter() = 0;
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }

    // Ends the current sheet. A break that nothing is drawn after before
    // end() gives no blank sheet.
    virtual void newPage() = 0;
    // Ends the job and hands it to the printer.
    virtual void end() = 0;
    // Drops the job after a failure; never throws.
    virtual void abort() = 0;

    bool failed() const { return failed_; }
    const QString& failure() const { return failure_; }

protected:
    // Marks the surface failed and throws.
    [[noreturn]] void fail(const QString& description);
    // Throws again when an earlier call failed.
    void throwIfFailed() const;

private:
    QFont font_{QStringLiteral("Arial"), 8};
    bool failed_ = false;
    QString failure_;
};

enum class PrintDestination { Printer, PdfFile };

// QPrinter at high resolution, one copy per job (the print routines repeat
// the document themselves). Units are the printer's device pixels.
class PrinterSurface : public PrintSurface {
public:
    // target is the printer's name, or the PDF file to write (on A4).
    PrinterSurface(PrintDestination destination, const QString& target,
                   const QString& jobName = QStringLiteral("Quilla"));
    ~PrinterSurface() override;

    void setLandscape(bool landscape) override;
    bool isLandscape() const override;
    QSizeF printableSize() const override;
    QSizeF paperSize() const override;
    int pageNumber() const override { return page_; }
    void open() override;
    qreal textWidth(const QString& text) const override;
    qreal textHeight(const QString& text) const override;
    QPainter& painter() override { return sheet(); }
    void newPage() override;
    void end() override;
    void abort() override;

    QPrinter& printer() { return *printer_; }

private:
    // Opens the job if needed and starts the sheets that breaks are waiting for.
    QPainter& sheet();

    std::unique_ptr<QPrinter> printer_;
    QString printerName_;  // as asked for: QPrinter puts the default printer in place of an unknown one
    std::unique_ptr<QPainter> painter_;
    int page_ = 0;
    int pendingBreaks_ = 0;
    bool ended_ = false;
};

// One call made on a RecordingSurface.
struct PrintCall {
    enum Kind { Open, Image, Line, Rect, Circle, Text, NewPage, End, Abort };
    Kind kind = Open;
    int page = 0;        // the sheet it was made on
    QRectF rect;         // Image target, Rect, Circle: the square round it
    QRectF sourceRect;   // Image
    QSize imageSize;     // Image
    QLineF line;         // Line
    PrintPen pen;        // Line, Rect, Circle
    QString text;        // Text
    QPointF position;    // Text: its top left
    QColor colour;       // Text
    QFont font;          // Text
};

// Records every call. Its sheet is A4 at 10 units per millimetre with a
// 5 mm unprintable margin unless told otherwise; text is measured at the
// screen's resolution times textUnitsPerPixel.
class RecordingSurface : public PrintSurface {
public:
    QSizeF portraitPrintable{2000, 2870};
    QSizeF portraitPaper{2100, 2970};
    qreal textUnitsPerPixel = 1;
    int failAtCall = 0;  // the call (counted from 1, Abort not counted) that fails; 0 for none
    QList<PrintCall> calls;

    void setLandscape(bool landscape) override { landscape_ = landscape; }
    bool isLandscape() const override { return landscape_; }
    QSizeF printableSize() const override;
    QSizeF paperSize() const override;
    int pageNumber() const override { return page_; }
    void open() override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& sourceRect = QRectF()) override;
    void drawLine(const QLineF& line, const PrintPen& pen) override;
    void drawRect(const QRectF& rect, const PrintPen& pen) override;
    void drawCircle(const QPointF& centre, qreal radius, const PrintPen& pen) override;
    void drawText(const QPointF& topLeft, const QString& text, const QColor& colour) override;
    qreal textWidth(const QString& text) const override;
    qreal textHeight(const QString& text) const override;
    void newPage() override;
    void end() override;
    void abort() override;

    // The recorded calls of one kind.
    QList<PrintCall> callsOf(PrintCall::Kind kind) const;
    // Everything drawn, by the calls above or through painter(): a white
    // picture of the printable area, one unit a pixel, kept for the whole job.
    QPainter& painter() override;
    const QImage& canvas() const { return canvas_.image; }

private:
    // The canvas and its painter, made when first drawn on. A copy of the
    // surface starts with a canvas of its own.
    struct Canvas {
        QImage image;
        std::unique_ptr<QPainter> painter;
        Canvas();
        Canvas(const Canvas&);
        Canvas& operator=(const Canvas&);
        ~Canvas();
    };
    Canvas canvas_;
    // Counts the call, fails it when its number has come, and records it.
    PrintCall& record(PrintCall::Kind kind);

    bool landscape_ = false;
    bool open_ = false;
    int page_ = 0;
    int count_ = 0;
};

}  // namespace quilla
