#include "support/fake_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quilla::test {

FakeDesktop::FakeDesktop()
{
    system.program = path(QStringLiteral("app/bin"));
    system.documents = path(QStringLiteral("home/Documents"));
    system.temp = path(QStringLiteral("tmp"));
    system.config = path(QStringLiteral("home/.config/quilla"));
    for (const QString& folder : {system.program, system.documents, system.temp})
        QDir().mkpath(folder);
    ctx = std::make_unique<AppContext>(system);
    ctx->dialogs.setInteractive(false);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quilla::test
