// A measuring aid for bench/launch_time.sh. With QUILLA_LAUNCH_PROBE set in
// the environment a program prints, on standard output, the wall-clock times
// (microseconds since the epoch) at which it entered main, had its
// application object and first put a chosen window on the screen, and the
// CPU time it had used by then, then ends at once. Without the variable
// nothing is watched.
//
// Header only, so that the bare Qt window the launch is compared with uses
// exactly the same measurement without linking any of Quilla.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace quilla {

class LaunchProbe : public QObject {
public:
    static bool requested() { return qEnvironmentVariableIsSet("QUILLA_LAUNCH_PROBE"); }

    // Prints "<label> <microseconds since the epoch>".
    static void mark(const char* label)
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("%s %lld\n", label,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        std::fflush(stdout);
    }

    // Prints "cpu <microseconds of CPU time used by the process so far>".
    static void markCpuTime()
    {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        std::printf("cpu %lld\n", static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000);
        std::fflush(stdout);
    }

    // Watches every object of the application for the first paint of a window
    // isTarget accepts. Once that paint has been flushed to the screen (the
    // event loop is back from the repaint that drew it), prints "shown" and
    // "cpu" and ends the program without tearing anything down.
    explicit LaunchProbe(std::function<bool(QObject*)> isTarget) : isTarget_(std::move(isTarget))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && isTarget_(watched)) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                mark("shown");
                markCpuTime();
                ::_exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(QObject*)> isTarget_;
    bool seen_ = false;
};

// A measuring aid for the bench scripts that time a window opened by the
// child (an editor after a double click, the print dialog after the Print
// button): with QUILLA_PAINT_PROBE naming classes or object names (comma
// separated) in the environment, the program prints "painted <class>
// <microseconds since the epoch>" each time a window of one of them has
// been shown and its first paint flushed to the screen, and goes on.
class PaintProbe : public QObject {
public:
    static QStringList requestedClasses()
    {
        return qEnvironmentVariable("QUILLA_PAINT_PROBE").split(u',', Qt::SkipEmptyParts);
    }

    explicit PaintProbe(QStringList classes) : classes_(std::move(classes))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && isWatched(watched))
            waiting_ << watched;
        else if (event->type() == QEvent::Hide)
            waiting_.removeOne(watched);
        else if (event->type() == QEvent::Paint && waiting_.removeOne(watched)) {
            const QByteArray label = QByteArrayLiteral("painted ") + watched->metaObject()->className();
            QTimer::singleShot(0, [label] { LaunchProbe::mark(label.constData()); });
        }
        return false;
    }

private:
    bool isWatched(const QObject* object) const
    {
        for (const QString& name : classes_)
            if (object->inherits(name.toLatin1().constData()) || object->objectName() == name)
                return true;
        return false;
    }
    QStringList classes_;
    QList<QObject*> waiting_;
};

}  // namespace quilla
