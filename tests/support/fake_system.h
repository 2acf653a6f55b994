// A desktop for tests: every answer is a field the test sets.
#pragma once

#include "app/app_context.h"
#include "shell/camera.h"
#include "shell/system_services.h"

#include <QMap>
#include <QPointer>
#include <QSizeF>
#include <QTemporaryDir>
#include <unistd.h>
#include <memory>
#include <vector>

namespace quilla::test {

class FakeSystem : public SystemServices {
public:
    QString program;
    QSize screen{1024, 768};
    qreal pixelRatio = 1;
    bool altKeyHeld = false;
    QString documents;
    QString temp;
    QString config;
    QStringList printers;
    QString defaultPrinter;
    std::uint32_t seed = 12345;
    qint64 sinceStart = 0;     // milliseconds since the program started
    int beeps = 0;
    QStringList started;       // programs started detached
    bool startSucceeds = true;
    int busyPointerDepth = 0;              // hourglass depth
    int quits = 0;
    QImage clipboard;          // what the clipboard holds
    uint user = ::getuid();    // the user running the program

    QString programFolder() const override { return program; }
    QSize screenSize() const override { return screen; }
    qreal screenPixelRatio() const override { return pixelRatio; }
    bool altKeyDown() const override { return altKeyHeld; }
    QString documentsFolder() const override { return documents; }
    QString systemTempFolder() const override { return temp; }
    QString configFolder() const override { return config; }
    uint userId() const override { return user; }
    mutable int printerQueries = 0;  // how often the printers were asked for
    QStringList printerNames() const override
    {
        ++printerQueries;
        return printers;
    }
    QString defaultPrinterName() const override { return defaultPrinter; }
    QMap<QString, QSizeF> paperSizes;  // by printer; A4 for a printer not in the map
    QSizeF printerPaperSize(const QString& name) const override
    {
        if (!printers.contains(name))
            return QSizeF();
        return paperSizes.value(name, QSizeF(210, 297));
    }
    // When the printing system answers askPrinters: at once (inside the
    // call), later (when the test calls answerPrinters) or never.
    enum class PrinterTiming { AtOnce, Later, Never };
    PrinterTiming printerTiming = PrinterTiming::AtOnce;
    struct AskedPrinters {
        PrinterQuestion question;
        QPointer<QObject> receiver;
        PrinterAnswered answered;
    };
    std::vector<AskedPrinters> printersAsked;  // questions waiting for answerPrinters
    int printerAsks = 0;                       // how often askPrinters was called
    void askPrinters(const PrinterQuestion& question, QObject* receiver, PrinterAnswered answered) override
    {
        ++printerAsks;
        if (printerTiming == PrinterTiming::AtOnce)
            answered(answerPrinterQuestion(*this, question));
        else if (printerTiming == PrinterTiming::Later)
            printersAsked.push_back({question, QPointer<QObject>(receiver), std::move(answered)});
    }
    // Answers the questions asked so far from the printers as they are now,
    // passing over receivers that have gone; returns how many it answered.
    int answerPrinters()
    {
        std::vector<AskedPrinters> asked = std::move(printersAsked);
        printersAsked.clear();
        int answered = 0;
        for (AskedPrinters& a : asked) {
            if (!a.receiver)
                continue;
            a.answered(answerPrinterQuestion(*this, a.question));
            ++answered;
        }
        return answered;
    }
    std::uint32_t clockSeed() const override { return seed; }
    qint64 millisecondsSinceStart() const override { return sinceStart; }
    void beep() override { ++beeps; }
    bool startDetached(const QString& p) override
    {
        started << p;
        return startSucceeds;
    }
    // Like the real pointer: a restore without an hourglass showing does nothing.
    void setBusyPointer(bool on) override
    {
        if (on)
            ++busyPointerDepth;
        else if (busyPointerDepth > 0)
            --busyPointerDepth;
    }
    void quitProgram() override { ++quits; }
    QImage clipboardImage() const override { return clipboard; }
    void setClipboardImage(const QImage& picture) override { clipboard = picture; }
    FakeCamera webcam;         // the stand-in camera with its test pattern
    Camera& camera() override { return webcam; }
};

// A fake desktop rooted in a fresh temporary folder: <root>/app/bin is the
// program folder, with documents, temp and config folders beside it, and a
// context on a 1024 x 768 screen that shows no dialog. Texts shown in the
// information window are collected in infos.
struct FakeDesktop {
    FakeDesktop();
    ~FakeDesktop();
    QString root() const { return dir.path(); }
    QString path(const QString& relative) const { return dir.path() + u'/' + relative; }

    QTemporaryDir dir;
    FakeSystem system;
    std::unique_ptr<AppContext> ctx;
    QStringList infos;
};

// Writes bytes to a file, making its folder.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace quilla::test

namespace quilla::test {

// Saves what a widget shows as build/screenshots/<name>.png and returns it.
QImage screenshot(QWidget& widget, const QString& name);

}  // namespace quilla::test

namespace quilla::test {

// Writes a template with a page of widthMm x heightMm at path, and its
// thumbnail (the same name with ".bmp") unless told not to.
void writeTemplate(const QString& path, int widthMm = 210, int heightMm = 297, bool withThumbnail = true);

}  // namespace quilla::test
