#include "shell/system_services.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace quilla {
namespace {

// The start time comes from the kernel's process table: a misread field
// would give nothing, a time before the program, or one that stands still.
TEST(SystemServicesTest, TheTimeSinceStartCountsFromThisProcessAndGoesOn)
{
    QtSystemServices system;
    const qint64 first = system.millisecondsSinceStart();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10 * 60 * 1000) << "not since the computer started";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_GE(system.millisecondsSinceStart(), first + 50);
}

}  // namespace
}  // namespace quilla

namespace quilla {
namespace {

// A program started from the start screen (the help viewer) leaves nothing
// behind once it has ended: this process takes in whatever it starts that
// is orphaned, as a desktop session does, and so would be left holding a
// dead entry that nobody reaps.
TEST(SystemServicesTest, AProgramStartedLeavesNothingBehindWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("viewer"));
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\n");
    }
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Unadopt {
        ~Unadopt() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } unadopt;

    QtSystemServices system;
    EXPECT_FALSE(system.startDetached(dir.filePath(QStringLiteral("no such program"))));
    ASSERT_TRUE(system.startDetached(program));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pidFile).size() > 0; }, 20000));
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const pid_t pid = written.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    const QString entry = QStringLiteral("/proc/%1").arg(pid);
    const bool gone = QTest::qWaitFor([&] { return !QFileInfo::exists(entry); }, 20000);
    EXPECT_TRUE(gone) << "process " << pid << " stays behind after it has ended";
    if (!gone)
        ::waitpid(pid, nullptr, WNOHANG);
}

}  // namespace
}  // namespace quilla
