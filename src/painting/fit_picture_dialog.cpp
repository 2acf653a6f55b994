#include "painting/fit_picture_dialog.h"
#include "shell/shell_context.h"
#include <QDialog>
namespace quilla {
PictureFit askPictureFit(ShellContext& ctx, const QImage&, QSize)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("impOpsForm"));
    const DialogAnswer a = ctx.dialogs.runModal(dialog);
    return a == DialogAnswer::Yes ? PictureFit::Letterbox : a == DialogAnswer::No ? PictureFit::Crop : PictureFit::Cancel;
}
}  // namespace quilla
