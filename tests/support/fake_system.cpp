/*
 * Sets up and takes down the desktop the tests run on, and does their small file jobs. The
 * constructor names the folders in system, then makes the context from it and turns interaction
 * off; text from the information window is gathered in infos. The destructor takes the context
 * away while system and the temporary folder still exist.
 */
#include "support/fake_system.h"

#include <QCoreApplication>
#include <QWidget>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace quilla::test {

FakeDesktop::FakeDesktop()
{
    system.program = path(QStringLiteral("app/bin"));
    system.documents = path(QStringLiteral("home/Documents"));
    system.temp = path(QStringLiteral("tmp"));
    system.config = path(QStringLiteral("home/.config/quilla"));
    // The config folder is named above but not made here.
    for (const QString& folder : {system.program, system.documents, system.temp})
        QDir().mkpath(folder);
    ctx = std::make_unique<AppContext>(system);
    ctx->dialogs.setInteractive(false);
    ctx->art.setFolder(QStringLiteral(QUILLA_DATA_FOLDER "/ui"));
    // The size is copied as it is now; a later change to system.screen does not reach these two.
    ctx->program.screenWidthPx = static_cast<qint16>(system.screen.width());
    ctx->program.screenHeightPx = static_cast<qint16>(system.screen.height());
    ctx->dialogs.handleAlways(QStringLiteral("infoForm"), [this](QDialog& d) {
        if (auto* text = d.findChild<QLabel*>(QStringLiteral("infoCap")))
            infos << text->text();
    });
}

FakeDesktop::~FakeDesktop()
{
    // Windows unloaded during the test go first, while what they used still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ctx.reset();
    // Taking the context down may itself leave objects waiting for deletion, so the queue is
    // emptied a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quilla::test

namespace quilla::test {

QImage screenshot(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    image.save(QStringLiteral(QUILLA_SCREENSHOTS "/") + name + QStringLiteral(".png"));
    return image;
}

}  // namespace quilla::test

namespace quilla::test {

void writeTemplate(const QString& path, int widthMm, int heightMm, bool withThumbnail)
{
    writeFile(path, QStringLiteral("<layout width='%1' height='%2' NumPicBoxes='0'>\r\n</layout>\r\n")
                        .arg(widthMm)
                        .arg(heightMm)
                        .toLatin1());
    if (withThumbnail) {
        QImage thumb(72, 72, QImage::Format_RGB32);
        thumb.fill(Qt::yellow);
        // Swaps the last three characters, so path needs a three-letter extension: page.abc gets
        // page.bmp.
        thumb.save(path.left(path.size() - 3) + QStringLiteral("bmp"), "BMP");
    }
}

}  // namespace quilla::test
