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

class QIODevice;

namespace quilla {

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

// Which members a reader wants unpacked, by lower-case name.
using PackageMemberFilter = std::function<bool(const QString& lowerName)>;

// The members of the package at path (or in bytes). The whole package is
// refused when it is not a zip archive, is damaged, goes beyond the limits
// above, or has a member name with a folder part, a drive, "." or ".." or a
// backslash; members with other names than isPackageMemberName's are left out.
// With wanted, only the members it wants are unpacked; every member's name
// and declared size are checked all the same.
PackageReadResult readPackage(const QString& path, const PackageMemberFilter& wanted = {});
PackageReadResult readPackageBytes(const QByteArray& bytes);

}  // namespace quilla
