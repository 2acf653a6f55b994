// The document package: a zip archive of bare-named members. Written whole in
// memory and then put in place through a temporary file and a rename, so a
// failed save leaves the old file as it was; read with every member checked
// and bounded, so a strange or hostile file is refused as a whole.
#pragma once

#include "common/text_files.h"
#include "files/package_members.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
struct zip_source;
struct zip_error;

namespace quilla {

struct ZipLibrary;

// What a package may hold, on writing and on reading.
inline constexpr int kMaxPackageMembers = 2000;
inline constexpr qint64 kMaxPackageMemberBytes = qint64(64) << 20;
inline constexpr qint64 kMaxPackageTotalBytes = qint64(512) << 20;

struct PackageMember {
    QString name;
    QByteArray bytes;
};

// The outcome of building or writing a package: ok, or a short description
// of the failure for the program's message.
struct PackageWriteResult {
    bool ok = false;
    QString problem;
    QByteArray bytes;  // the package built (buildPackage only)
    explicit operator bool() const { return ok; }
};

struct PackageReadResult {
    bool ok = false;
    QString problem;
    PackageMembers members;
    explicit operator bool() const { return ok; }
};

// The package writer hands its file over in pieces through it; tests put a
// disk that fills up in its place.
using PackageFileWriter = FilePieceWriter;

// The zip bytes of the members, in the order given, deflated. Refused when a
// name is not a bare member name (isPackageMemberName) or comes twice in any
// case, when there are no members, or beyond the limits above.
PackageWriteResult buildPackage(const QList<PackageMember>& members);

// Builds the package and puts it at path, replacing any file there only when
// everything succeeded; on failure the old file is untouched. writer
// defaults to QIODevice::write.
PackageWriteResult writePackage(const QString& path, const QList<PackageMember>& members,
                                const PackageFileWriter& writer = {});

// A package opened for reading one member at a time: every member's name and
// declared size are looked at when it opens, and the package is refused as
// readPackage refuses it (a member that is a link to another file too); a
// member is unpacked only when it is asked for, checked against the size it
// declares. So a reader can refuse a member by its size before unpacking it.
class PackageReader {
public:
    PackageReader();
    ~PackageReader();
    PackageReader(PackageReader&&) noexcept;
    PackageReader& operator=(PackageReader&&) noexcept;

    // False, with the problem, when the package is refused.
    bool open(const QString& path);
    // The bytes must live as long as the reader.
    bool openBytes(const QByteArray& bytes);
    const QString& problem() const { return problem_; }

    // The members that can be read: lower-case member name -> declared size.
    const QMap<QString, qint64>& sizes() const { return sizes_; }
    bool contains(const QString& name) const { return sizes_.contains(name); }
    // The whole member; nothing, with the problem, when it is not there or is damaged.
    std::optional<QByteArray> read(const QString& name);
    // Up to count bytes from the member's start, for a look at its header
    // (its checksum is checked only by read).
    std::optional<QByteArray> readStart(const QString& name, qint64 count);

private:
    struct Opened;
    // Loads the zip library, makes the source to read through it and opens it.
    bool openMadeSource(const std::function<::zip_source*(const ZipLibrary&, ::zip_error*)>& makeSource);
    bool openSource(const ZipLibrary& lib, ::zip_source* source);
    bool fail(const QString& problem);
    std::unique_ptr<Opened> archive_;
    QMap<QString, qint64> sizes_;
    QString problem_;
};

// The members of the package at path (or in bytes). The whole package is
// refused when it is not a zip archive, is damaged, goes beyond the limits
// above, or has a member name with a folder part, a drive, "." or ".." or a
// backslash, or a member that is a link; members with other names than
// isPackageMemberName's are left out.
PackageReadResult readPackage(const QString& path);
PackageReadResult readPackageBytes(const QByteArray& bytes);

}  // namespace quilla
