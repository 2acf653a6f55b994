/*
 * Sets up the Qt application and temporary folder the fuzz targets share, aborting the process
 * when the folder or a file write fails.
 */
#include "fuzz_support.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace quilla::fuzz {

void startQt(bool widgets)
{
    // The first call decides: widgets asked for later are not added.
    if (QCoreApplication::instance())
        return;
    // Qt reads these while the application is constructed, so they must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt keeps a reference to argc for the application's life.
    static int argc = 1;
    static char name[] = "quilla_fuzz";
    static char* argv[] = {name, nullptr};
    if (widgets)
        new QApplication(argc, argv);
    else
        new QGuiApplication(argc, argv);
}

QString scratchFolder()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir.path();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

}  // namespace quilla::fuzz
