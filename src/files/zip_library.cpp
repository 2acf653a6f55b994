#include "files/zip_library.h"

#include <QLibrary>
#include <QStringList>
#include <memory>

namespace quilla {

namespace {

struct ZipLibraryState {
    QString name = QStringLiteral("zip");
    int version = 4;
    bool looked = false;  // for name and version
    const ZipLibrary* table = nullptr;
    QString problem;
};

ZipLibraryState& state()
{
    static ZipLibraryState zipState;
    return zipState;
}

// The library's table, or nullptr with the problem.
const ZipLibrary* loadZipLibrary(const QString& name, int version, QString* problem)
{
    QLibrary library(name, version);
    if (!library.load()) {
        *problem = QStringLiteral("the zip library cannot be loaded (%1)").arg(library.errorString());
        return nullptr;
    }
    auto table = std::make_unique<ZipLibrary>();
    QStringList missing;
#define QUILLA_RESOLVE_ZIP_FUNCTION(function)                                                       \
    table->function = reinterpret_cast<decltype(&::function)>(library.resolve(#function));         \
    if (!table->function)                                                                           \
        missing << QStringLiteral(#function);
    QUILLA_ZIP_FUNCTIONS(QUILLA_RESOLVE_ZIP_FUNCTION)
#undef QUILLA_RESOLVE_ZIP_FUNCTION
    if (!missing.isEmpty()) {
        *problem = QStringLiteral("the zip library lacks %1").arg(missing.join(QStringLiteral(", ")));
        return nullptr;
    }
    // The library stays loaded (QLibrary does not unload it on going), and
    // the table with it, for archives still open when a test looks elsewhere.
    return table.release();
}

}  // namespace

const ZipLibrary* zipLibrary(QString* problem)
{
    ZipLibraryState& zip = state();
    if (!zip.looked) {
        zip.problem.clear();
        zip.table = loadZipLibrary(zip.name, zip.version, &zip.problem);
        zip.looked = true;
    }
    if (problem)
        *problem = zip.problem;
    return zip.table;
}

void setZipLibraryName(const QString& name, int version)
{
    ZipLibraryState& zip = state();
    if (name == zip.name && version == zip.version)
        return;
    zip.name = name;
    zip.version = version;
    zip.looked = false;
}

}  // namespace quilla
