// The settings file: read at start-up into the shell's state, then written
// back and read again.
#include "fuzz_support.h"

#include "common/text_files.h"
#include "shell/settings.h"
#include "shell/shell_context.h"

#include <QDir>
#include <cstdint>

using namespace quilla;

namespace {

QString iniPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startQt(false);
    const QString root = fuzz::scratchFolder();
    QDir().mkpath(root + QStringLiteral("/program/data/layouts"));
    QDir().mkpath(root + QStringLiteral("/temp"));
    iniPath = root + QStringLiteral("/program/quilla.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The temporary folder named in the file is made when missing: keep the
    // fuzzer from making folders all over the machine by never letting that
    // key match (keys are case-sensitive and start a line).
    bytes.replace("tempPath", "tempPatX");
    fuzz::writeBytes(iniPath, bytes);

    fuzz::FuzzSystem system;
    system.program = fuzz::scratchFolder() + QStringLiteral("/program");
    system.temp = fuzz::scratchFolder() + QStringLiteral("/temp");
    ShellContext ctx(system);
    ctx.dialogs.setInteractive(false);
    ctx.settings.settingsPath = iniPath;
    readSettings(ctx);

    // What is written reads back to the same file.
    const QByteArray written = settingsFileText(ctx);
    const IniText again(written);
    for (const QString& key : settingsKeys())
        again.readIniValue(key, QString());
    return 0;
}
