// Document packages: the bytes opened as a zip archive with every member
// checked and bounded; what is taken is read as the program reads it (the
// information member for the kind, text members as text) and must pack again
// into a package that reads back the same.
#include "files/package_archive.h"
#include "files/package_members.h"

#include <cstdint>
#include <cstdlib>

using namespace quilla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PackageReadResult opened = readPackageBytes(bytes);
    if (!opened) {
        if (opened.problem.isEmpty() || !opened.members.isEmpty())
            std::abort();
        return 0;
    }

    // Only known bare names, in lower case, within the limits.
    if (opened.members.size() > kMaxPackageMembers)
        std::abort();
    qint64 total = 0;
    QList<PackageMember> again;
    for (auto it = opened.members.cbegin(); it != opened.members.cend(); ++it) {
        if (!isPackageMemberName(it.key()) || it.key() != it.key().toLower())
            std::abort();
        if (it.value().size() > kMaxPackageMemberBytes)
            std::abort();
        total += it.value().size();
        if (it.key().startsWith(u"text"))
            textFromMember(it.value());
        again.append({it.key(), it.value()});
    }
    if (total > kMaxPackageTotalBytes)
        std::abort();
    fileInfoKind(opened.members);

    if (again.isEmpty())
        return 0;
    const PackageWriteResult packed = buildPackage(again);
    if (!packed)
        std::abort();
    const PackageReadResult reread = readPackageBytes(packed.bytes);
    if (!reread || reread.members != opened.members)
        std::abort();
    return 0;
}
