// A desktop for tests: every answer is a field the test sets.
#pragma once

#include "shell/app_context.h"
#include "shell/system_services.h"

#include <QTemporaryDir>
#include <memory>

namespace quilla::test {

class FakeSystem : public SystemServices {
public:
    QString program;
    QSize screen{1024, 768};
    bool alt = false;
    QString documents;
    QString temp;
    QString config;
    QStringList printers;
    QString defaultPrinter;
    std::uint32_t seed = 12345;
    int beeps = 0;

    QString programFolder() const override { return program; }
    QSize screenSize() const override { return screen; }
    bool altKeyDown() const override { return alt; }
    QString documentsFolder() const override { return documents; }
    QString systemTempFolder() const override { return temp; }
    QString configFolder() const override { return config; }
    QStringList printerNames() const override { return printers; }
    QString defaultPrinterName() const override { return defaultPrinter; }
    std::uint32_t clockSeed() const override { return seed; }
    void beep() override { ++beeps; }
};

// A fake desktop rooted in a fresh temporary folder: <root>/app/bin is the
// program folder, with documents, temp and config folders beside it, and a
// context that shows no dialog.
struct FakeDesktop {
    FakeDesktop();
    QString root() const { return dir.path(); }
    QString path(const QString& relative) const { return dir.path() + u'/' + relative; }

    QTemporaryDir dir;
    FakeSystem system;
    std::unique_ptr<AppContext> ctx;
};

// Writes bytes to a file, making its folder.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace quilla::test
