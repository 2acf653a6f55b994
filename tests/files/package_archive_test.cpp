/*
 * Writes packages to a temporary folder, reads them back, and feeds hand-made zip bytes to the
 * reader to see which are refused and with what reason. One helper supplies a fixed list of
 * members, another turns it into the map a reader should give, and a third lays out an archive
 * field by field so that sizes, names and checksums can lie. The failure tests first put a known
 * file in place and afterwards compare its bytes, since a failed write must leave it as it was.
 * The name of the zip library is state shared by the whole process, so the test that changes it
 * has to set it back before it can return.
 */
#include "files/package_archive.h"
#include "files/zip_library.h"
#include "shell/draw_helpers.h"
#include "support/fake_system.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace quilla;

namespace {

// The drawing depends on nothing but the size, so calling this again with the same numbers gives
// the bytes to compare with.
QByteArray bmpBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 5));
    // Inset by 4 because half of the 5 wide pen, 2.5 pixels, falls outside the ellipse's outline;
    // the stroke stays within even the 16 by 16 picture.
    painter.drawEllipse(image.rect().adjusted(4, 4, -4, -4));
    // The painter must let go of the image before its pixels are turned into file bytes.
    painter.end();
    return quilla::bitmapFileBytes(image);
}

// Holds the edge cases of a good package: a member with no bytes, a text made from an empty string
// and a name in mixed case. Order matters, as other tests rely on pic0.bmp being first.
QList<PackageMember> sampleMembers()
{
    return {
        {QStringLiteral("pic0.bmp"), bmpBytes(120, 90)},
        {QStringLiteral("pic1.bmp"), bmpBytes(30, 40)},
        {QStringLiteral("text0.txt"), textMemberBytes(u"Once upon a time\r\nthe end")},
        {QStringLiteral("text1.txt"), textMemberBytes(u"")},
        {QStringLiteral("rtb0.rtf"), "{\\rtf1\\ansi hello\\par}\r\n"},
        {QStringLiteral("Border.BMP"), bmpBytes(16, 16)},
        {QStringLiteral("layout0.png"), QByteArray()},
        {QStringLiteral("layout.xml"), "<page width='297' height='210' />\r\n"},
        {QStringLiteral("fileinfo.xml"), fileInfoBytes(0)},
    };
}

// Reading gives names in lower case, so the expected keys are lowered too. Names that differ only
// in case would fall on one key, so the list must not hold such a pair.
PackageMembers asOpened(const QList<PackageMember>& members)
{
    PackageMembers opened;
    for (const PackageMember& m : members)
        opened.insert(m.name.toLower(), m.bytes);
    return opened;
}

// A zip archive made byte by byte, so a test can put in it what no honest
// writer would: unsafe names, sizes that lie, a wrong CRC.
struct RawEntry {
    QByteArray name;
    QByteArray data;  // unpacked
    bool deflate = false;
    std::optional<quint32> claimedSize;  // the unpacked size the headers give, when not the true one
    // Flips the lowest bit of the checksum in both headers, leaving the data itself intact.
    bool wrongCrc = false;
};

// Bit by bit version of the CRC-32 that zip uses, taken over the unpacked bytes. For no data the
// start value is just inverted back, giving 0.
quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= static_cast<unsigned char>(c);
        // The subtraction makes a mask from the lowest bit: 1 gives all ones and 0 gives zero. The
        // polynomial is thus mixed in just when a one bit is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Raw deflate: zlib's stream from qCompress without its length, header and checksum.
QByteArray rawDeflate(const QByteArray& data)
{
    const QByteArray z = qCompress(data);
    // Six bytes go from the front, four of length that Qt adds and two of zlib header, and four of
    // checksum from the end. A 30 byte result thus leaves the 20 bytes from offset 6.
    return z.mid(6, z.size() - 10);
}

// Entries go into the output as header, name and data while their directory records gather in a
// second buffer, because the directory has to follow the last entry and tell where each one
// starts.
QByteArray craftZip(const std::vector<RawEntry>& entries)
{
    QByteArray out;
    QByteArray central;
    // Zip numbers are little-endian, low byte first. The 32-bit form puts its low half first in
    // the same way, so 0x04034b50 comes out as 50 4B 03 04, the familiar "PK" mark.
    auto put16 = [](QByteArray& b, quint32 v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto put32 = [&](QByteArray& b, quint32 v) {
        put16(b, v & 0xFFFF);
        put16(b, v >> 16);
    };
    for (const RawEntry& e : entries) {
        const QByteArray packed = e.deflate ? rawDeflate(e.data) : e.data;
        const quint32 crc = crc32Of(e.data) ^ (e.wrongCrc ? 1u : 0u);
        // Just the unpacked size can lie. The packed size stays true, so a reader can still find
        // where each entry's data ends and the next begins.
        const quint32 size = e.claimedSize.value_or(quint32(e.data.size()));
        // Taken before the local header is appended, since the directory must point at the
        // header's first byte.
        const quint32 offset = quint32(out.size());
        // The run of fields that the local header and the directory record share in the same
        // order. Writing both through it keeps them in agreement, even when the size or checksum
        // is false.
        auto common = [&](QByteArray& b) {
            put16(b, 20);  // version needed
            put16(b, 0);  // flags
            // Method 8 is deflate and 0 is stored as it is; it must match how the packed bytes
            // were made above.
            put16(b, e.deflate ? 8 : 0);
            put16(b, 0);  // time
            put16(b, 0x21);  // 1 January 1980
            put32(b, crc);
            put32(b, quint32(packed.size()));
            put32(b, size);
            put16(b, quint32(e.name.size()));
            put16(b, 0);  // extra field
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name;
        out += packed;

        put32(central, 0x02014b50);
        put16(central, 20);  // made by
        common(central);
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central += e.name;
    }
    // Must be read before the directory is appended, or it would point past the directory instead
    // of at its start.
    const quint32 centralOffset = quint32(out.size());
    out += central;
    put32(out, 0x06054b50);
    // This and the next field are disk numbers, zero for an archive in one piece. The entry count
    // then comes twice, for this disk and in total, in 16 bits each, so a list may hold at most
    // 65,535 entries.
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

// A stored entry with true size and checksum. The data defaults to one byte for the cases where
// only the name matters.
RawEntry rawEntry(const char* name, const QByteArray& data = "x") { return {name, data, false, std::nullopt, false}; }

RawEntry deflated(const char* name, const QByteArray& data, std::optional<quint32> claimedSize = std::nullopt)
{
    return {name, data, true, claimedSize, false};
}

class PackageArchiveTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each gets an empty folder of its own,
    // removed when the fixture is destroyed.
    QTemporaryDir dir;

    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and
    // the calling test carries on.
    static void putBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

}  // namespace

TEST_F(PackageArchiveTest, WrittenMembersReadBackUnderLowerCaseNames)
{
    const QString path = pathOf(QStringLiteral("story.qwp"));
    const QList<PackageMember> members = sampleMembers();
    const PackageWriteResult written = writePackage(path, members);
    ASSERT_TRUE(written) << written.problem.toStdString();

    const PackageReadResult opened = readPackage(path);
    ASSERT_TRUE(opened) << opened.problem.toStdString();
    EXPECT_EQ(opened.members, asOpened(members));
    EXPECT_TRUE(opened.members.contains(QStringLiteral("border.bmp")));

    // Written again over the first, from what was read.
    QList<PackageMember> again;
    // The keys are already lower case, so this second round must give exactly the same map. It
    // also covers writing to a path where a package already exists.
    for (auto it = opened.members.cbegin(); it != opened.members.cend(); ++it)
        again.append({it.key(), it.value()});
    ASSERT_TRUE(writePackage(path, again));
    const PackageReadResult reopened = readPackage(path);
    ASSERT_TRUE(reopened) << reopened.problem.toStdString();
    EXPECT_EQ(reopened.members, opened.members);
}

TEST_F(PackageArchiveTest, PythonsZipfileFindsTheArchiveSoundWithBareNamesInOrder)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is installed by scripts/setup.sh";
    const QString path = pathOf(QStringLiteral("check.qwp"));
    const QList<PackageMember> members = sampleMembers();
    ASSERT_TRUE(writePackage(path, members));

    QProcess process;
    // testzip reads each member, checks its CRC and returns the first bad name or None. The script
    // prints that verdict first, then a line per member with its name and compression method.
    process.start(python, {QStringLiteral("-c"), QStringLiteral("import sys, zipfile\n"
                                                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                                                 "bad = z.testzip()\n"
                                                                 "print('bad ' + bad if bad else 'sound')\n"
                                                                 "for i in z.infolist(): print(i.filename, i.compress_type)\n"),
                           path});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // One line for the verdict and one for each member, which is why member i is looked up at line
    // i + 1 below.
    ASSERT_EQ(lines.size(), members.size() + 1) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("sound"));
    // Names are compared as given, so Border.BMP must keep its capitals in the archive; they are
    // lowered on reading, not on writing.
    for (qsizetype i = 0; i < members.size(); ++i)
        EXPECT_EQ(lines[i + 1].section(u' ', 0, 0), members[i].name);
    EXPECT_EQ(lines[1], QStringLiteral("pic0.bmp 8")) << "pictures are deflated";
}

TEST_F(PackageArchiveTest, RefusesWholePackagesThatAreUnsafeDamagedOrTooBig)
{
    const QByteArray big(100 * 1024, 'a');
    std::vector<RawEntry> tooMany;
    for (int i = 0; i < 10000; ++i)
        tooMany.push_back(rawEntry(qPrintable(pictureMemberName(i)), QByteArray()));
    std::vector<RawEntry> tooMuchWork;  // each member within its limit, together beyond theirs
    // Nine times 60 MiB is 540 MiB claimed, though each entry unpacks to four bytes. Expecting
    // "work is bigger" means the sum of the claims is judged before a false size in a single
    // member is reported.
    for (int i = 0; i < 9; ++i)
        tooMuchWork.push_back(deflated(qPrintable(pictureMemberName(i)), "tiny", 60u << 20));
    QByteArray goodPackage = buildPackage(sampleMembers()).bytes;
    ASSERT_FALSE(goodPackage.isEmpty());
    // A byte inside the first member's packed data, after its local header.
    const auto le16 = [&](int at) { return int(quint8(goodPackage[at])) | int(quint8(goodPackage[at + 1])) << 8; };
    // The fixed part of a local header is 30 bytes, with the name's length at offset 26 and the
    // extra field's at 28. For pic0.bmp and no extra field the data starts at 30 + 8 = 38.
    const int firstData = 30 + le16(26) + le16(28);
    QByteArray flipped = goodPackage;
    // XOR with a value other than zero is sure to change the byte. The headers stay whole, so the
    // damage shows only when this member is unpacked, and the reason must name it.
    flipped[firstData + 10] = char(flipped[firstData + 10] ^ 0x55);

    // Sizes are wrong in both directions: 102,400 bytes of data claim to be 10 in one case and
    // 102,401 in another. The truncated case loses its last 30 bytes, where a zip keeps the end
    // record from which a reader finds the directory.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;  // a word the description must hold
    } cases[] = {
        {"parent folder", craftZip({rawEntry("fileinfo.xml"), rawEntry("../x")}), "folder"},
        {"absolute path", craftZip({rawEntry("/etc/x"), rawEntry("fileinfo.xml")}), "folder"},
        {"backslash", craftZip({rawEntry("a\\b.bmp")}), "folder"},
        {"sub-folder of a known name", craftZip({rawEntry("sub/pic0.bmp")}), "folder"},
        {"folder entry", craftZip({rawEntry("sub/", QByteArray())}), "folder"},
        {"drive", craftZip({rawEntry("C:pic0.bmp")}), "folder"},
        {"dot dot", craftZip({rawEntry("..")}), "folder"},
        {"10,000 members", craftZip(tooMany), "too many"},
        {"members claiming 540 MB together", craftZip(tooMuchWork), "work is bigger"},
        {"member claiming 4 GB", craftZip({deflated("pic0.bmp", "tiny", 0xFFFFFFFEu)}), "bigger"},
        {"member unpacking to more than it claims", craftZip({deflated("pic0.bmp", big, 10)}), "pic0.bmp"},
        {"member claiming more than it holds", craftZip({deflated("text0.txt", big, quint32(big.size() + 1))}), "text0.txt"},
        {"wrong CRC", craftZip({{"text0.txt", "hello", false, std::nullopt, true}}), "text0.txt"},
        {"same name twice in other case", craftZip({rawEntry("pic0.bmp"), rawEntry("PIC0.BMP")}), "twice"},
        {"garbage", "this is not a zip archive, just a few words", "zip"},
        {"truncated", goodPackage.left(goodPackage.size() - 30), "zip"},
        {"flipped byte", flipped, "pic0.bmp"},
        {"empty", QByteArray(), "empty"},
    };
    for (const Case& c : cases) {
        const PackageReadResult opened = readPackageBytes(c.bytes);
        EXPECT_FALSE(opened) << c.what;
        // Refusal is all or nothing: a good fileinfo.xml ahead of the bad "../x" must not be
        // handed out either.
        EXPECT_TRUE(opened.members.isEmpty()) << c.what;
        EXPECT_TRUE(opened.problem.contains(QLatin1StringView(c.reason))) << c.what << ": " << opened.problem.toStdString();
    }

    // The same hand-made archives with honest names and sizes are read.
    const PackageReadResult honest = readPackageBytes(craftZip({deflated("PIC0.BMP", big), rawEntry("fileinfo.xml", "k")}));
    ASSERT_TRUE(honest) << honest.problem.toStdString();
    EXPECT_EQ(honest.members, (PackageMembers{{QStringLiteral("pic0.bmp"), big}, {QStringLiteral("fileinfo.xml"), "k"}}));
    // Cuts the list refused above down to exactly the limit, which must still be accepted. This
    // relies on the limit being below 10,000; a larger one would pad the list with nameless
    // entries.
    tooMany.resize(kMaxPackageMembers);
    EXPECT_TRUE(readPackageBytes(craftZip(tooMany)));
}

TEST_F(PackageArchiveTest, AReaderWantingSomeMembersGetsThoseAndTheWholePackageIsStillChecked)
{
    const QString sample = pathOf(QStringLiteral("sample.qwp"));
    putBytes(sample, buildPackage(sampleMembers()).bytes);
    PackageReader opened;
    ASSERT_TRUE(opened.open(sample)) << opened.problem().toStdString();
    QStringList pictures;
    for (const QString& name : opened.sizes().keys())
        if (name.endsWith(QLatin1String(".bmp")))
            pictures << name;
    // The names are expected in alphabetical order, not in the order they were written, where
    // border.bmp comes after both pictures.
    EXPECT_EQ(pictures, (QStringList{"border.bmp", "pic0.bmp", "pic1.bmp"}));
    EXPECT_EQ(opened.read(QStringLiteral("pic1.bmp")), bmpBytes(30, 40));

    // What is left packed still counts against the limits and the names.
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"a text claiming 4 GB", craftZip({rawEntry("pic0.bmp"), deflated("text0.txt", "tiny", 0xFFFFFFFEu)})},
        {"a text in a folder", craftZip({rawEntry("pic0.bmp"), rawEntry("../text0.txt")})},
        {"a text there twice", craftZip({rawEntry("pic0.bmp"), rawEntry("text0.txt"), rawEntry("TEXT0.TXT")})},
    };
    for (const auto& c : refused) {
        putBytes(pathOf(QStringLiteral("refused.qwp")), c.bytes);
        // Only open is called, on a new reader each round, so the bad text has to be noticed
        // before any member is asked for.
        EXPECT_FALSE(PackageReader().open(pathOf(QStringLiteral("refused.qwp")))) << c.what;
    }
}

// A bare name of unknown form is skipped without refusing the package, unlike a name with a folder
// part. The number must be in plain form, so pic01.bmp is left out, while text3.TXT counts because
// case does not matter.
TEST_F(PackageArchiveTest, LeavesOutBareNamesOfUnknownForms)
{
    const PackageReadResult opened = readPackageBytes(craftZip({
        rawEntry("web.bmp"),
        rawEntry("fileinfo.xml", "info"),
        rawEntry("readme.txt"),
        rawEntry("pic01.bmp"),
        rawEntry("Thumbs.db"),
        rawEntry("text3.TXT", "three"),
    }));
    ASSERT_TRUE(opened) << opened.problem.toStdString();
    EXPECT_EQ(opened.members,
              (PackageMembers{{QStringLiteral("fileinfo.xml"), "info"}, {QStringLiteral("text3.txt"), "three"}}));
}

TEST_F(PackageArchiveTest, FilesThatAreNoPackage)
{
    QDir(dir.path()).mkdir(QStringLiteral("folder.qwp"));
    putBytes(pathOf(QStringLiteral("empty.qwp")), QByteArray());
    putBytes(pathOf(QStringLiteral("text.qwp")), "just some words, no archive");
    // Nothing creates missing.qwp; the other three are a folder, a file of no bytes and a file
    // that is no zip.
    for (const char* name : {"missing.qwp", "folder.qwp", "empty.qwp", "text.qwp"}) {
        const PackageReadResult opened = readPackage(pathOf(QLatin1StringView(name)));
        EXPECT_FALSE(opened) << name;
        EXPECT_FALSE(opened.problem.isEmpty()) << name;
    }
}

TEST_F(PackageArchiveTest, RefusedMembersLeaveTheOldFileAlone)
{
    QList<PackageMember> tooMany;
    // The "<=" makes one member more than the limit, so the count alone is at fault.
    for (int i = 0; i <= kMaxPackageMembers; ++i)
        tooMany.append({textMemberName(i), "t"});
    // The writer is stricter than the reader: web.bmp, which reading merely leaves out, makes the
    // whole write fail. The "too big" member is over its limit by a single byte.
    struct Case {
        const char* what;
        QList<PackageMember> members;
    } cases[] = {
        {"nothing", {}},
        {"folder part", {{QStringLiteral("sub/pic0.bmp"), "x"}}},
        {"unknown name", {{QStringLiteral("web.bmp"), "x"}}},
        {"twice in other case", {{QStringLiteral("pic0.bmp"), "x"}, {QStringLiteral("PIC0.bmp"), "y"}}},
        {"too big", {{QStringLiteral("pic0.bmp"), QByteArray(kMaxPackageMemberBytes + 1, '\0')}}},
        {"too many", tooMany},
    };
    const QString path = pathOf(QStringLiteral("old.qwp"));
    // The old file need not be a package, as it is only compared byte for byte.
    putBytes(path, "the old document");
    for (const Case& c : cases) {
        const PackageWriteResult written = writePackage(path, c.members);
        EXPECT_FALSE(written) << c.what;
        EXPECT_FALSE(written.problem.isEmpty()) << c.what;
        EXPECT_EQ(quilla::test::readFile(path), QByteArray("the old document")) << c.what;
    }
}

// libzip is loaded when a package is first built or read. Without it a save
// is refused before anything is written and an open is refused with the
// reason; a package opened while it was there still reads, and once it is
// back everything works again.
TEST_F(PackageArchiveTest, WithoutTheZipLibrarySavesAndOpensFailAndTheOldFileStays)
{
    const QString path = pathOf(QStringLiteral("old.qwp"));
    ASSERT_TRUE(writePackage(path, sampleMembers()));
    const QByteArray old = quilla::test::readFile(path);
    // Opened while the library can still be loaded, to show later that a reader already open does
    // not depend on the new name.
    PackageReader openedBefore;
    ASSERT_TRUE(openedBefore.open(path));

    // From here until the name is set back, results are only stored and no ASSERT is used. An
    // early return would leave the false name in place for the tests that follow.
    setZipLibraryName(QStringLiteral("quilla_no_such_zip"), 4);
    QString problem;
    EXPECT_EQ(zipLibrary(&problem), nullptr);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("the zip library cannot be loaded"))) << problem.toStdString();
    const PackageWriteResult written = writePackage(path, {{QStringLiteral("text0.txt"), "new"}});
    const PackageReadResult opened = readPackage(path);
    const PackageReadResult openedBytes = readPackageBytes(old);
    const std::optional<QByteArray> stillRead = openedBefore.read(QStringLiteral("pic0.bmp"));
    setZipLibraryName(QStringLiteral("zip"), 4);

    EXPECT_FALSE(written);
    // The loader's own message must reach the caller unchanged, through writing and through both
    // ways of reading.
    EXPECT_EQ(written.problem, problem);
    EXPECT_EQ(quilla::test::readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.qwp")}) << "no scraps";
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.problem, problem);
    EXPECT_FALSE(openedBytes);
    EXPECT_EQ(openedBytes.problem, problem);
    EXPECT_EQ(stillRead, sampleMembers()[0].bytes);

    EXPECT_EQ(readPackage(path).members, asOpened(sampleMembers())) << "the library is back";
}

TEST_F(PackageArchiveTest, DiskFillingUpMidWriteLeavesTheOldFileAndNoScraps)
{
    const QString path = pathOf(QStringLiteral("old.qwp"));
    const QByteArray old = buildPackage({{QStringLiteral("fileinfo.xml"), fileInfoBytes(3)}}).bytes;
    putBytes(path, old);

    struct Disk {
        const char* what;
        qint64 room;  // bytes it takes before it is full
        bool failsOutright;  // -1 rather than a short count
    } disks[] = {{"fills after 100 bytes", 100, false}, {"full at once", 0, true}, {"fills in the second piece", 1500000, false}};
    QList<PackageMember> members = sampleMembers();
    // Three MiB of random bytes, which deflate cannot make smaller.
    QByteArray noise(3 << 20, Qt::Uninitialized);  // does not shrink, so the package needs four pieces
    // The fixed seed gives the same noise on every run. The count is in 32-bit numbers, hence the
    // size divided by four.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    members.append({QStringLiteral("pic9.bmp"), noise});
    for (const Disk& disk : disks) {
        qint64 written = 0;
        const PackageFileWriter fillingDisk = [&](QIODevice& file, QByteArrayView bytes) -> qint64 {
            // Never takes more than the room left. With room for 100 bytes the first call writes
            // 100 and returns that short count; a further call would write nothing and return 0.
            // With no room and failsOutright set, the first call returns -1.
            const qint64 n = qMin<qint64>(bytes.size(), disk.room - written);
            if (n <= 0 && disk.failsOutright)
                return -1;
            // Bytes that fit are really written, so an unfinished file exists that the failed
            // write must clear away.
            written += file.write(bytes.data(), n);
            return n;
        };
        const PackageWriteResult result = writePackage(path, members, fillingDisk);
        EXPECT_FALSE(result) << disk.what;
        EXPECT_FALSE(result.problem.isEmpty()) << disk.what;
        EXPECT_EQ(quilla::test::readFile(path), old) << disk.what;
        // Hidden files are listed too, so a leftover whose name starts with a dot would also be
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.qwp")}) << disk.what;
    }

    // A disk with room takes every piece.
    int pieces = 0;
    const PackageFileWriter countingDisk = [&](QIODevice& file, QByteArrayView bytes) {
        ++pieces;
        return file.write(bytes.data(), bytes.size());
    };
    ASSERT_TRUE(writePackage(path, members, countingDisk));
    // The count follows from the writer's piece size and a package slightly over 3 MiB; changing
    // either can change it, and with it where the 1,500,000 byte disk fills up.
    EXPECT_EQ(pieces, 4);
    const PackageReadResult opened = readPackage(path);
    ASSERT_TRUE(opened) << opened.problem.toStdString();
    EXPECT_EQ(opened.members, asOpened(members));
}

TEST_F(PackageArchiveTest, ReadOnlyFolderLeavesTheOldFile)
{
    const QString folder = pathOf(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString path = folder + QStringLiteral("/old.qwp");
    // Has to come before the folder is locked, since no file can be created in it afterwards.
    putBytes(path, "the old document");
    // Without write permission no file can be created, renamed or removed in the folder. Read and
    // execute stay, so the old file can still be reached and compared at the end.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
    // Gives write permission back when the test ends, also by the skip below or a failed check. It
    // runs before the fixture's temporary folder is destroyed, which could not otherwise delete
    // the file inside.
    struct Unlock {
        QString folder;
        ~Unlock() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } unlock{folder};
    // Asks the system rather than the permission bits, because root may write whatever the bits
    // say and the write would then succeed.
    if (access(QFile::encodeName(folder).constData(), W_OK) == 0)
        GTEST_SKIP() << "this user may write in a read-only folder (root)";

    const PackageWriteResult written = writePackage(path, sampleMembers());
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.problem.isEmpty());
    EXPECT_EQ(quilla::test::readFile(path), QByteArray("the old document"));
}
