// The safe writer of whole files on a disk that fills up: every error is seen
// before the old file is replaced, for files small enough to sit in a write
// buffer and for larger ones.
#include "common/text_files.h"

#include "support/file_size_limit.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

TEST(WholeFileWriter, AFullDiskLeavesTheOldFileAsItWasAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(writeWholeFile(path, old));

    // Below Qt's write buffer (16 KB) and far above it.
    for (const qsizetype size : {qsizetype(9000), qsizetype(5) << 20}) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, 'n');
        QString error;
        bool written = true;
        {
            FileSizeLimit disk(4096);
            ASSERT_TRUE(disk.ok());
            written = writeWholeFile(path, bytes, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == old) << "the old file is kept byte for byte";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("file.bin")})
            << "no temporary file is left behind";
    }
    // Within the limit the file is written.
    {
        FileSizeLimit disk(4096);
        EXPECT_TRUE(writeWholeFile(path, QByteArray(4000, 'x')));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(4000, 'x'));
}

// A disk that fills part-way through a write takes part of it without a word;
// the reason given is the system's own, never "Unknown error".
TEST(WholeFileWriter, ADiskThatFillsPartWayGivesTheSystemsReason)
{
    SmallDisk small(64);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        QString folder;
        bool sizeLimit;
        const char* reason;
    } cases[] = {
        {"a file size limit", dir.path(), true, "File too large"},
        {"a file system that is full", small.path(), false, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.sizeLimit && !small.ok())
            GTEST_SKIP() << "a small file system could not be mounted here (that needs root)";
        const QString path = c.folder + QStringLiteral("/file.bin");
        const QByteArray old(3000, 'o');
        ASSERT_TRUE(writeWholeFile(path, old));
        // Two pieces, the first filling the disk part-way through.
        QByteArray bytes(qsizetype(3) << 19, 'n');
        QString error;
        bool written = true;
        {
            FileSizeLimit disk(c.sizeLimit ? 100000 : RLIM_INFINITY);
            ASSERT_TRUE(disk.ok());
            written = writeWholeFile(path, bytes, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("Unknown error"))) << error.toStdString();
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == old) << "the old file is kept";
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("file.bin")});
    }
}
