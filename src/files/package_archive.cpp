/*
 * Builds zip packages in memory and reads them back through libzip, holding both directions to the
 * same limits on names, number of members and sizes. Writing checks the members, compresses them
 * into a memory buffer, and hands the finished bytes to the file writer last, so a package that
 * cannot be built leaves the file alone. Reading checks the archive's entries on opening and
 * unpacks a member when it is asked for. Failures come back as a text, not as an exception.
 * Ownership needs care throughout: a libzip call that takes over a source does so when it
 * succeeds, and leaves it with the caller when it fails.
 */
#include "files/package_archive.h"

#include "common/text_files.h"
#include "files/zip_library.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <memory>
#include <utility>

namespace quilla {

namespace {

// zlib's usual level: libzip's own default (9) takes three times as long on
// page pictures for a package a few percent smaller.
constexpr zip_uint32_t kDeflateLevel = 6;

// libzip is loaded when first needed (zip_library.h): every function here
// that calls it is given the loaded library, and what frees libzip's objects
// keeps it.
struct ArchiveDiscarder {
    // unique_ptr does not call its deleter for a null handle, so lib may stay null as long as
    // there is no archive.
    const ZipLibrary* lib = nullptr;
    // Discarding frees the archive without writing anything, which is what the early returns rely
    // on.
    void operator()(zip_t* archive) const { lib->zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

struct SourceFreer {
    const ZipLibrary* lib = nullptr;
    // Sources are counted: this gives up one hold, and the source goes with the last one.
    void operator()(zip_source_t* source) const { lib->zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

struct MemberCloser {
    const ZipLibrary* lib = nullptr;
    void operator()(zip_file_t* file) const { lib->zip_fclose(file); }
};
using MemberFile = std::unique_ptr<zip_file_t, MemberCloser>;

// A libzip error record that frees its text when it goes.
class ZipError {
public:
    explicit ZipError(const ZipLibrary& lib) : lib_(lib) { lib_.zip_error_init(&error_); }
    ~ZipError() { lib_.zip_error_fini(&error_); }
    // A copy would share the record's text, and both destructors would free it.
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    zip_error_t* get() { return &error_; }

private:
    const ZipLibrary& lib_;
    zip_error_t error_;
};

QString describe(const ZipLibrary& lib, zip_error_t* error)
{
    // The text belongs to libzip's record, so it is copied out while the archive, source or error
    // it came from still exists.
    return QString::fromLocal8Bit(lib.zip_error_strerror(error));
}

PackageWriteResult writeFailure(const QString& problem)
{
    PackageWriteResult result;
    result.problem = problem;
    return result;
}

PackageReadResult readFailure(const QString& problem)
{
    PackageReadResult result;
    result.problem = problem;
    return result;
}

// The shift drops the part below a whole megabyte: 5767168 bytes, which is 5.5 MB, reads "5 MB".
QString megabytes(qint64 bytes) { return QStringLiteral("%1 MB").arg(bytes >> 20); }

// The limits every package keeps, member by member: no name twice (in any
// case), no member too big, and not too much in all. Each call answers the
// problem, or "" when the member may go on.
class MemberLimits {
public:
    QString addName(const QString& lowerName, const QString& shownName)
    {
        // The lower-case form is what is compared; the shown form is used just for the message.
        if (names_.contains(lowerName))
            return QStringLiteral("\"%1\" is there twice").arg(shownName);
        names_.insert(lowerName);
        return QString();
    }
    QString addSize(const QString& shownName, qint64 size)
    {
        if (size > kMaxPackageMemberBytes)
            return QStringLiteral("\"%1\" is bigger than %2").arg(shownName, megabytes(kMaxPackageMemberBytes));
        // Added after the member's own limit has been checked, so one call raises the total by no
        // more than that limit and the sum is tested before the next member is added.
        total_ += size;
        if (total_ > kMaxPackageTotalBytes)
            return QStringLiteral("the work is bigger than %1").arg(megabytes(kMaxPackageTotalBytes));
        return QString();
    }

private:
    QSet<QString> names_;
    qint64 total_ = 0;
};

QString tooManyParts(qint64 count)
{
    return QStringLiteral("too many parts (%1, at most %2)").arg(count).arg(kMaxPackageMembers);
}

// Why the members cannot make a package; "" when they can.
QString membersProblem(const QList<PackageMember>& members)
{
    if (members.isEmpty())
        return QStringLiteral("there is nothing to save");
    if (members.size() > kMaxPackageMembers)
        return tooManyParts(members.size());
    MemberLimits limits;
    for (const PackageMember& member : members) {
        if (!isPackageMemberName(member.name))
            return QStringLiteral("\"%1\" cannot be the name of a part").arg(member.name);
        // Compared in lower case because the reader files members under lower-case names, where
        // "Page.png" and "page.png" would be the same one.
        if (QString problem = limits.addName(member.name.toLower(), member.name); !problem.isEmpty())
            return problem;
        if (QString problem = limits.addSize(member.name, member.bytes.size()); !problem.isEmpty())
            return problem;
    }
    return QString();
}

// The whole content of a source that libzip has finished writing.
PackageWriteResult sourceBytes(const ZipLibrary& lib, zip_source_t* source)
{
    // libzip deletes its target instead of writing an archive without entries, so there would be
    // nothing to open.
    if (lib.zip_source_is_deleted(source))
        return writeFailure(QStringLiteral("the archive came out empty"));
    zip_stat_t stat;
    lib.zip_stat_init(&stat);
    // stat.size means something only when its valid bit is set, so the call's success alone is not
    // enough.
    if (lib.zip_source_stat(source, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE))
        return writeFailure(describe(lib, lib.zip_source_error(source)));
    // Bounds the allocation below. The members together are already within the total, and the same
    // amount again leaves room for what the zip format adds.
    if (stat.size > zip_uint64_t(kMaxPackageTotalBytes) * 2)
        return writeFailure(QStringLiteral("the archive came out too big"));
    if (lib.zip_source_open(source) < 0)
        return writeFailure(describe(lib, lib.zip_source_error(source)));
    PackageWriteResult result;
    result.bytes.resize(qsizetype(stat.size));
    const zip_int64_t read = lib.zip_source_read(source, result.bytes.data(), stat.size);
    // The text is taken before the source is closed, so that it describes the read and not the
    // close.
    const QString readProblem = read < 0 ? describe(lib, lib.zip_source_error(source)) : QString();
    if (lib.zip_source_close(source) < 0)
        return writeFailure(describe(lib, lib.zip_source_error(source)));
    // Fewer bytes than announced fail as well; the read then left no error text, so a general one
    // stands in.
    if (read != zip_int64_t(stat.size))
        return writeFailure(readProblem.isEmpty() ? QStringLiteral("the archive could not be read back") : readProblem);
    result.ok = true;
    return result;
}

// Why a member name could lead out of the package's one flat folder; "" when it cannot.
QString unsafeNameProblem(const QByteArray& name)
{
    if (name.isEmpty())
        return QStringLiteral("a part has no name");
    // Packages are flat, so separators and drive colons are refused anywhere in a name, while "."
    // and ".." are refused as whole names; "a..b" passes this test.
    if (name.contains('/') || name.contains('\\') || name.contains(':') || name == "." || name == "..")
        return QStringLiteral("a part has a folder in its name (\"%1\")").arg(QString::fromLatin1(name));
    return QString();
}

QString openProblem(const ZipLibrary& lib, zip_error_t* error)
{
    switch (lib.zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("it is not a zip archive");
    case ZIP_ER_INCONS:
        return QStringLiteral("the archive is damaged");
    default:
        return describe(lib, error);
    }
}

// Whether the member at index is stored as a symbolic link (a Unix
// archiver's link entry): its bytes name another file, never a member.
bool isLinkEntry(const ZipLibrary& lib, zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // When the attributes cannot be had, the entry counts as an ordinary one.
    if (lib.zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0)
        return false;
    constexpr zip_uint32_t kTypeMask = 0170000, kLink = 0120000;
    // For entries made on Unix the upper 16 bits hold the file mode. A link's mode of 0120777
    // masked with 0170000 leaves 0120000, while an ordinary file's 0100644 leaves 0100000. Other
    // systems fill these bits differently, so the system is tested too.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLink;
}

}  // namespace

// What an open package keeps between reads. It is put together completely before archive_ takes
// it, so a reader holds either a package that passed the checks or none.
struct PackageReader::Opened {
    const ZipLibrary* lib = nullptr;
    Archive archive;
    struct Entry {
        // The entry's place in the archive, by which it is unpacked, so that no second search by
        // name is made.
        zip_uint64_t index;
        qint64 size;
    };
    // Keyed by the lower-case name; the sizes are the declared ones, already within the limits.
    QMap<QString, Entry> entries;
};

// Defaulted here, below Opened, because destroying or moving archive_ needs the complete type.
PackageReader::PackageReader() = default;
PackageReader::~PackageReader() = default;
PackageReader::PackageReader(PackageReader&&) noexcept = default;
PackageReader& PackageReader::operator=(PackageReader&&) noexcept = default;

bool PackageReader::fail(const QString& problem)
{
    problem_ = problem;
    // A failed open also closes a package that was open before, so old members cannot be read
    // under the new problem. The false returned lets callers end with "return fail(...)".
    archive_.reset();
    sizes_.clear();
    return false;
}

bool PackageReader::open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("the file is not there"));
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file"));
    if (info.size() == 0)
        return fail(QStringLiteral("the file is empty"));
    const QByteArray name = QFile::encodeName(path);
    return openMadeSource([&name](const ZipLibrary& lib, zip_error_t* error) {
        // The two zeros ask for the whole file from its start.
        return lib.zip_source_file_create(name.constData(), 0, 0, error);
    });
}

bool PackageReader::openBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return fail(QStringLiteral("the file is empty"));
    return openMadeSource([&bytes](const ZipLibrary& lib, zip_error_t* error) {
        // The last 0 tells libzip that the memory stays the caller's: it is not copied, so bytes
        // has to live unchanged for as long as this reader reads from it.
        return lib.zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, error);
    });
}

bool PackageReader::openMadeSource(const std::function<::zip_source*(const ZipLibrary&, ::zip_error*)>& makeSource)
{
    QString missing;
    const ZipLibrary* loaded = zipLibrary(&missing);
    if (!loaded)
        return fail(missing);
    const ZipLibrary& lib = *loaded;
    ZipError error(lib);
    zip_source_t* source = makeSource(lib, error.get());
    if (!source)
        return fail(describe(lib, error.get()));
    // The raw source is handed on at once; openSource() owns it from its first line, so it is
    // freed on its failures too.
    return openSource(lib, source);
}

bool PackageReader::openSource(const ZipLibrary& lib, ::zip_source* rawSource)
{
    Source source(rawSource, SourceFreer{&lib});
    ZipError error(lib);
    // A failed open leaves the source with us, and the Source handle frees it. A successful one
    // takes it over, which is why the handle lets go of it only after the test.
    Archive archive(lib.zip_open_from_source(source.get(), ZIP_RDONLY, error.get()), ArchiveDiscarder{&lib});
    if (!archive)
        return fail(openProblem(lib, error.get()));
    source.release();  // the archive owns it now
    zip_t* zip = archive.get();

    const zip_int64_t count = lib.zip_get_num_entries(zip, 0);
    if (count < 0)
        return fail(QStringLiteral("the archive is damaged"));
    // Checked before the loop, so an archive with a huge number of entries costs no time per
    // entry.
    if (count > kMaxPackageMembers)
        return fail(tooManyParts(count));

    // Every name is looked at before anything is read, and sizes are checked as declared.
    auto opened = std::make_unique<Opened>();
    opened->lib = &lib;
    MemberLimits limits;
    // Filled along with the entries below. Every early return from here on goes through fail(),
    // which empties it again, so it does not outlive a refused package.
    sizes_.clear();
    for (zip_int64_t i = 0; i < count; ++i) {
        // Asks for the name's bytes as stored, without libzip's conversion, so that the checks see
        // what the archive really holds.
        const char* rawName = lib.zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!rawName)
            return fail(QStringLiteral("the archive is damaged (%1)").arg(describe(lib, lib.zip_get_error(zip))));
        const QByteArray nameBytes(rawName);
        if (const QString problem = unsafeNameProblem(nameBytes); !problem.isEmpty())
            return fail(problem);
        const QString name = QString::fromLatin1(nameBytes);
        // A name that is no member name is passed over rather than refused, and counts towards
        // neither the names nor the sizes. The folder check above has already applied to it.
        if (!isPackageMemberName(name))
            continue;
        const QString lower = name.toLower();
        if (const QString problem = limits.addName(lower, lower); !problem.isEmpty())
            return fail(problem);
        if (isLinkEntry(lib, zip, zip_uint64_t(i)))
            return fail(QStringLiteral("\"%1\" is a link to another file").arg(lower));
        zip_stat_t stat;
        lib.zip_stat_init(&stat);
        if (lib.zip_stat_index(zip, zip_uint64_t(i), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE))
            return fail(QStringLiteral("the archive is damaged (%1)").arg(describe(lib, lib.zip_get_error(zip))));
        // A declared size beyond any limit is refused before it can overflow the sum.
        const qint64 size = stat.size > zip_uint64_t(kMaxPackageMemberBytes) ? kMaxPackageMemberBytes + 1 : qint64(stat.size);
        if (const QString problem = limits.addSize(lower, size); !problem.isEmpty())
            return fail(problem);
        opened->entries.insert(lower, {zip_uint64_t(i), size});
        sizes_.insert(lower, size);
    }
    opened->archive = std::move(archive);
    // Replaces a package opened earlier, which is closed here, now that all entries have passed.
    archive_ = std::move(opened);
    problem_.clear();
    return true;
}

std::optional<QByteArray> PackageReader::read(const QString& name)
{
    if (!archive_) {
        // After a failed open its own problem is kept, as it says more than this general one.
        if (problem_.isEmpty())
            problem_ = QStringLiteral("the file is not open");
        return std::nullopt;
    }
    // The key is compared as given, so callers have to ask in lower case, as sizes() lists the
    // names. A failure from here on sets the problem but leaves the package open for other
    // members.
    const auto found = archive_->entries.constFind(name);
    if (found == archive_->entries.constEnd()) {
        problem_ = QStringLiteral("\"%1\" is not there").arg(name);
        return std::nullopt;
    }
    const ZipLibrary& lib = *archive_->lib;
    zip_t* zip = archive_->archive.get();
    const qint64 size = found->size;
    MemberFile file(lib.zip_fopen_index(zip, found->index, 0), MemberCloser{&lib});
    if (!file) {
        problem_ = QStringLiteral("\"%1\" cannot be unpacked (%2)").arg(name, describe(lib, lib.zip_get_error(zip)));
        return std::nullopt;
    }
    // The member is read to its end (where libzip checks its CRC), and never
    // past the size it declared, whatever its compressed data unpacks to. The
    // declared size is within the limits, so it is taken at once; one more
    // read must find the end.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    char spare[16];
    qint64 at = 0;
    for (;;) {
        // For a member of 5 bytes the first read may bring all 5; the next goes to spare and must
        // return 0. A member of 0 bytes starts out full and goes straight to that last read. One
        // byte landing in spare means that the data is longer than declared.
        const bool full = at == size;
        const zip_int64_t read = full ? lib.zip_fread(file.get(), spare, sizeof spare)
                                      : lib.zip_fread(file.get(), bytes.data() + at, zip_uint64_t(size - at));
        if (read < 0) {
            problem_ = QStringLiteral("\"%1\" is damaged (%2)").arg(name, describe(lib, lib.zip_file_get_error(file.get())));
            return std::nullopt;
        }
        if (read == 0)
            break;
        if (full) {
            problem_ = QStringLiteral("\"%1\" is longer than the archive says").arg(name);
            return std::nullopt;
        }
        // A read may return less than was asked for, so the loop goes on from where it stopped.
        at += read;
    }
    // The data ended early, say after 3 of 5 declared bytes, and the rest of the buffer was never
    // filled.
    if (at != size) {
        problem_ = QStringLiteral("\"%1\" is shorter than the archive says").arg(name);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> PackageReader::readStart(const QString& name, qint64 count)
{
    if (!archive_ || !archive_->entries.contains(name)) {
        problem_ = QStringLiteral("\"%1\" is not there").arg(name);
        return std::nullopt;
    }
    const Opened::Entry entry = archive_->entries.value(name);
    const ZipLibrary& lib = *archive_->lib;
    zip_t* zip = archive_->archive.get();
    MemberFile file(lib.zip_fopen_index(zip, entry.index, 0), MemberCloser{&lib});
    if (!file) {
        problem_ = QStringLiteral("\"%1\" cannot be unpacked (%2)").arg(name, describe(lib, lib.zip_get_error(zip)));
        return std::nullopt;
    }
    // Asking for 200 bytes of a 100-byte member gives 100, and a negative count gives none.
    // Reading stops once these bytes are there, so damage further on goes unnoticed; read() is the
    // one that goes to the end.
    QByteArray bytes(qsizetype(std::clamp<qint64>(count, 0, entry.size)), Qt::Uninitialized);
    qint64 at = 0;
    while (at < bytes.size()) {
        const zip_int64_t read = lib.zip_fread(file.get(), bytes.data() + at, zip_uint64_t(bytes.size() - at));
        if (read < 0) {
            problem_ = QStringLiteral("\"%1\" is damaged (%2)").arg(name, describe(lib, lib.zip_file_get_error(file.get())));
            return std::nullopt;
        }
        if (read == 0)
            break;
        at += read;
    }
    // Cuts off the part that was not filled. A member that ends early gives a shorter start here,
    // not a failure as in read().
    bytes.truncate(qsizetype(at));
    return bytes;
}

namespace {

// Every member of an opened reader, read whole.
PackageReadResult readAll(PackageReader& reader, bool opened)
{
    if (!opened)
        return readFailure(reader.problem());
    PackageReadResult result;
    // read() does not change sizes(), so the loop can walk it meanwhile. One member that fails
    // drops those read before it: the caller gets the whole package or a problem.
    for (auto it = reader.sizes().begin(); it != reader.sizes().end(); ++it) {
        std::optional<QByteArray> bytes = reader.read(it.key());
        if (!bytes)
            return readFailure(reader.problem());
        result.members.insert(it.key(), *bytes);
    }
    result.ok = true;
    return result;
}

}  // namespace

PackageWriteResult buildPackage(const QList<PackageMember>& members)
{
    if (const QString problem = membersProblem(members); !problem.isEmpty())
        return writeFailure(problem);
    QString missing;
    const ZipLibrary* loaded = zipLibrary(&missing);
    if (!loaded)
        return writeFailure(missing);
    const ZipLibrary& lib = *loaded;

    ZipError error(lib);
    // An empty buffer in memory that libzip writes the archive into. It is declared before
    // archive, so on an early return the archive is discarded first.
    Source buffer(lib.zip_source_buffer_create(nullptr, 0, 0, error.get()), SourceFreer{&lib});
    if (!buffer)
        return writeFailure(describe(lib, error.get()));
    // Takes over the buffer's one hold if it succeeds. Without the extra hold taken below, the
    // archive and the Source handle would both give up the same one.
    Archive archive(lib.zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()), ArchiveDiscarder{&lib});
    if (!archive)
        return writeFailure(describe(lib, error.get()));
    // The archive holds the buffer now; one more hold keeps it for reading
    // the finished bytes after the archive is closed.
    lib.zip_source_keep(buffer.get());

    for (const PackageMember& member : members) {
        // The bytes are not copied, and libzip reads them only in zip_close(), so members must
        // stay unchanged until then.
        zip_source_t* data = lib.zip_source_buffer(archive.get(), member.bytes.constData(), zip_uint64_t(member.bytes.size()), 0);
        if (!data)
            return writeFailure(describe(lib, lib.zip_get_error(archive.get())));
        // Latin-1 on both sides: the reader turns the stored bytes back with fromLatin1().
        const QByteArray name = member.name.toLatin1();
        const zip_int64_t index = lib.zip_file_add(archive.get(), name.constData(), data, 0);
        if (index < 0) {
            // The archive takes the data over only when the entry was added; after a failure it is
            // still ours to free.
            lib.zip_source_free(data);
            return writeFailure(describe(lib, lib.zip_get_error(archive.get())));
        }
        if (lib.zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kDeflateLevel) < 0)
            return writeFailure(describe(lib, lib.zip_get_error(archive.get())));
    }
    // The compressing and writing happen here. If it fails the archive is still open, and its
    // handle discards it after the error text has been copied.
    if (lib.zip_close(archive.get()) < 0)
        return writeFailure(describe(lib, lib.zip_get_error(archive.get())));
    archive.release();  // closed, and freed with it
    return sourceBytes(lib, buffer.get());
}

PackageWriteResult writePackage(const QString& path, const QList<PackageMember>& members, const PackageFileWriter& writer)
{
    PackageWriteResult built = buildPackage(members);
    if (!built)
        return built;
    // Taken out of the result, so that the success returned at the end carries no second copy of a
    // large package, just its ok.
    const QByteArray bytes = std::exchange(built.bytes, QByteArray());

    QString problem;
    if (!writeWholeFile(path, bytes, &problem, writer))
        return writeFailure(problem);
    return built;
}

PackageReadResult readPackage(const QString& path)
{
    PackageReader reader;
    const bool opened = reader.open(path);
    return readAll(reader, opened);
}

PackageReadResult readPackageBytes(const QByteArray& bytes)
{
    PackageReader reader;
    const bool opened = reader.openBytes(bytes);
    return readAll(reader, opened);
}

}  // namespace quilla
