// What every fuzz target shares: an offscreen Qt application made once, a
// scratch folder of its own, and a desktop whose every answer is fixed.
#pragma once

#include "shell/camera.h"
#include "shell/printer_query.h"
#include "shell/system_services.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace quilla::fuzz {

// Starts the offscreen application (widgets when asked) the first time.
void startQt(bool widgets);

// A folder that lives as long as the process.
QString scratchFolder();

// Writes bytes to path, replacing what was there.
void writeBytes(const QString& path, const QByteArray& bytes);

class FuzzSystem : public SystemServices {
public:
    QString program;
    QString temp;

    QString programFolder() const override { return program; }
    QSize screenSize() const override { return {1024, 768}; }
    qreal screenPixelRatio() const override { return 1; }
    bool altKeyDown() const override { return false; }
    QString documentsFolder() const override { return temp + QStringLiteral("/documents"); }
    QString systemTempFolder() const override { return temp; }
    QString configFolder() const override { return temp + QStringLiteral("/config"); }
    QStringList printerNames() const override { return {QStringLiteral("PDF"), QStringLiteral("Office")}; }
    QString defaultPrinterName() const override { return QStringLiteral("Office"); }
    QSizeF printerPaperSize(const QString&) const override { return QSizeF(210, 297); }
    // The fixed printers answer at once.
    void askPrinters(const PrinterQuestion& question, QObject*, PrinterAnswered answered) override
    {
        answered(answerPrinterQuestion(*this, question));
    }
    std::uint32_t clockSeed() const override { return 1; }
    qint64 millisecondsSinceStart() const override { return 0; }
    uint userId() const override { return 1000; }
    void beep() override {}
    bool startDetached(const QString&) override { return false; }
    void setBusyPointer(bool) override {}
    void quitProgram() override {}
    QImage clipboardImage() const override { return {}; }
    void setClipboardImage(const QImage&) override {}
    FakeCamera webcam;
    Camera& camera() override { return webcam; }
};

}  // namespace quilla::fuzz
