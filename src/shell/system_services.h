// What the program asks of the desktop it runs on. Tests give their own answers.
#pragma once

#include "shell/printer_query.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QObject;

namespace quilla {

class Camera;
class PrinterQueryRunner;

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The executable's folder.
    virtual QString programFolder() const = 0;
    virtual QSize screenSize() const = 0;
    // Device pixels per point of that screen: 2 on a screen drawn at double size.
    virtual qreal screenPixelRatio() const = 0;
    virtual bool altKeyDown() const = 0;
    // The user's documents folder; "" when there is none.
    virtual QString documentsFolder() const = 0;
    // The system's temporary folder.
    virtual QString systemTempFolder() const = 0;
    // The user's configuration folder for this program.
    virtual QString configFolder() const = 0;
    // The number of the user running the program (the owner of the files it makes).
    virtual uint userId() const = 0;
    // Installed printers by device name, and the system default ("" for none).
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterName() const = 0;
    // The paper size, in millimetres, that the printer of that name prints on
    // by default; an empty size when the printer cannot be asked.
    virtual QSizeF printerPaperSize(const QString& printerName) const = 0;
    // Asks question of the printing system without blocking: the asking runs
    // on a worker thread and answered runs on the GUI thread with the
    // answer, unless receiver has gone by then. Questions go one at a time on
    // one thread; a question asked again while it is out waits for the same
    // answer.
    virtual void askPrinters(const PrinterQuestion& question, QObject* receiver, PrinterAnswered answered) = 0;
    // A seed taken from the clock.
    virtual std::uint32_t clockSeed() const = 0;
    // Milliseconds since the program was started, its loading included.
    virtual qint64 millisecondsSinceStart() const = 0;
    virtual void beep() = 0;
    // Starts a program without arguments and without waiting for it; false
    // when it could not start. Once it ends, nothing of it stays behind.
    virtual bool startDetached(const QString& program) = 0;
    // The hourglass pointer while a document is set up.
    virtual void setBusyPointer(bool busy) = 0;
    // Ends the program at once: every window goes, no window's closing handling runs.
    virtual void quitProgram() = 0;
    // The picture on the clipboard; a null image when it holds none.
    virtual QImage clipboardImage() const = 0;
    // The clipboard holds picture instead of what it held.
    virtual void setClipboardImage(const QImage& picture) = 0;
    // The webcam, made when first asked for.
    virtual Camera& camera() = 0;
};

// The real desktop through Qt.
class QtSystemServices : public SystemServices {
public:
    QString programFolder() const override;
    QSize screenSize() const override;
    qreal screenPixelRatio() const override;
    bool altKeyDown() const override;
    QString documentsFolder() const override;
    QString systemTempFolder() const override;
    QString configFolder() const override;
    uint userId() const override;
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    QSizeF printerPaperSize(const QString& printerName) const override;
    void askPrinters(const PrinterQuestion& question, QObject* receiver, PrinterAnswered answered) override;
    std::uint32_t clockSeed() const override;
    qint64 millisecondsSinceStart() const override;
    void beep() override;
    bool startDetached(const QString& program) override;
    void setBusyPointer(bool busy) override;
    void quitProgram() override;
    QImage clipboardImage() const override;
    void setClipboardImage(const QImage& picture) override;
    // The computer's cameras, from the camera module in the program folder
    // (none when it cannot be loaded); with QUILLA_CAMERA=fake in the
    // environment the stand-in camera with its test pattern instead (for
    // screenshots), without the module.
    Camera& camera() override;
    QtSystemServices();
    ~QtSystemServices() override;

private:
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<PrinterQueryRunner> printerQueries_;
};

// The busy pointer for as long as it lives, however the work ends.
class BusyPointer {
public:
    explicit BusyPointer(SystemServices& sys) : sys_(sys) { sys_.setBusyPointer(true); }
    ~BusyPointer() { sys_.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    SystemServices& sys_;
};

}  // namespace quilla
