#include "shell/system_services.h"

#include "shell/camera.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QPrinterInfo>
#include <QProcess>
#include <QWidget>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <ctime>
#include <unistd.h>

namespace quilla {

QString QtSystemServices::programFolder() const { return QCoreApplication::applicationDirPath(); }

QSize QtSystemServices::screenSize() const
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(1024, 768);
}

qreal QtSystemServices::screenPixelRatio() const
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->devicePixelRatio();
    return 1;
}

bool QtSystemServices::altKeyDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

QString QtSystemServices::documentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString QtSystemServices::systemTempFolder() const { return QDir::tempPath(); }

uint QtSystemServices::userId() const { return ::getuid(); }

QString QtSystemServices::configFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

namespace {

// The program's questions to the printing system go one at a time, whichever
// thread asks: Qt loads its printing support on the first question and that
// loading is not guarded against two threads at once. (The print server's
// library itself keeps its state per thread.)
QBasicMutex printingSystemMutex;

}  // namespace

QStringList QtSystemServices::printerNames() const
{
    const QMutexLocker lock(&printingSystemMutex);
    return QPrinterInfo::availablePrinterNames();
}

QString QtSystemServices::defaultPrinterName() const
{
    const QMutexLocker lock(&printingSystemMutex);
    return QPrinterInfo::defaultPrinterName();
}

QSizeF QtSystemServices::printerPaperSize(const QString& printerName) const
{
    const QMutexLocker lock(&printingSystemMutex);
    const QPrinterInfo printer = QPrinterInfo::printerInfo(printerName);
    if (printer.isNull())
        return QSizeF();
    return printer.defaultPageSize().size(QPageSize::Millimeter);
}

void QtSystemServices::askPrinters(const PrinterQuestion& question, QObject* receiver, PrinterAnswered answered)
{
    if (!printerQueries_)
        printerQueries_ = std::make_unique<PrinterQueryRunner>(*this);
    printerQueries_->ask(question, receiver, std::move(answered));
}

std::uint32_t QtSystemServices::clockSeed() const
{
    return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

namespace {

// Seconds since the system started at which this process started, from the
// kernel's process table; negative when it cannot be read.
double processStartSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The command name in parentheses may hold spaces; the fields after it
    // are plain numbers, the start time the twentieth of them.
    const QByteArray text = stat.readAll();
    const qsizetype nameEnd = text.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(nameEnd + 2).split(' ');
    constexpr int kStartTimeField = 19;
    bool ok = false;
    const qint64 ticks = fields.size() > kStartTimeField ? fields[kStartTimeField].toLongLong(&ok) : 0;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    return ok && ticksPerSecond > 0 ? static_cast<double>(ticks) / static_cast<double>(ticksPerSecond) : -1;
}

}  // namespace

qint64 QtSystemServices::millisecondsSinceStart() const
{
    static const double started = processStartSeconds();
    timespec now{};
    if (started < 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
    return std::max<qint64>(0, static_cast<qint64>(seconds * 1000));
}

void QtSystemServices::beep() { QApplication::beep(); }

bool QtSystemServices::startDetached(const QString& program)
{
    // A child of this process, which reaps it when it ends: a program
    // started wholly apart is handed to the system's first process, which
    // need not reap it, and it would stay behind as a dead entry. The child
    // is not ended with this program, and writes where this program writes.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

void QtSystemServices::setBusyPointer(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QImage QtSystemServices::clipboardImage() const { return QGuiApplication::clipboard()->image(); }

void QtSystemServices::setClipboardImage(const QImage& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
}

void QtSystemServices::quitProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

QtSystemServices::QtSystemServices() = default;
QtSystemServices::~QtSystemServices() = default;

Camera& QtSystemServices::camera()
{
    if (!camera_) {
        if (qEnvironmentVariable("QUILLA_CAMERA") == QLatin1String("fake"))
            camera_ = std::make_unique<FakeCamera>();
        else
            camera_ = loadSystemCamera(programFolder());
    }
    return *camera_;
}

}  // namespace quilla
