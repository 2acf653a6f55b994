#include "files/page_export.h"

#include "common/text_files.h"
#include "editor/editor_directory.h"
#include "editor/editor_window.h"
#include "files/document_files.h"
#include "files/kind_files.h"
#include "shell/document_kind.h"
#include "shell/modal_dialogs.h"

#include <QBuffer>
#include <optional>

namespace quilla {

void HiddenForPicture::hide(QWidget* widget)
{
    if (widget && !widget->isHidden()) {
        widget->hide();
        hidden_.push_back(widget);
    }
}

HiddenForPicture::~HiddenForPicture()
{
    for (QWidget* widget : hidden_)
        widget->show();
}

QImage pagePicture(FilesContext& ctx)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    const std::optional<EditorType> type = editorForKind(kind);
    EditorWindow* window = type ? ctx.editors->find(*type) : nullptr;
    if (!window || !window->paper)
        return QImage();
    QImage picture = ctx.filesOf(kind).pagePicture(ctx, kind);
    // One picture pixel per screen pixel, whatever the screen's pixel ratio;
    // a picture drawn off the screen keeps its own size.
    if (!picture.isNull() && picture.devicePixelRatio() != 1.0) {
        const QSize screenSize = picture.deviceIndependentSize().toSize();
        picture = picture.scaled(screenSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(1.0);
    }
    return picture;
}

bool savePageAsPng(FilesContext& ctx, const QString& path)
{
    const auto kind = static_cast<DocumentKind>(ctx.program.documentKind);
    if (!ctx.filesOf(kind).exportsPng(kind)) {
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kPngRefusedMessage)));
        return false;
    }
    ctx.sys.setBusyPointer(true);
    const QImage picture = pagePicture(ctx);
    // Encoded whole first, then written through the safe writer, which sees
    // every error of the disk before the old file is replaced.
    QByteArray png;
    QBuffer buffer(&png);
    const bool encoded = !picture.isNull() && buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG");
    const bool written = encoded && writeWholeFile(path, png);
    ctx.sys.setBusyPointer(false);
    if (!written)
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kSaveFailedMessage)) + QStringLiteral("\n(doSavePaper)"));
    return written;
}

}  // namespace quilla
