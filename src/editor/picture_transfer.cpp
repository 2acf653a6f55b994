/*
 * Moves pictures between the clipboard or a file and the picture that currentPicture() picks out,
 * and does nothing when there is none. Paste and import share one order: check that the new
 * picture fits, clear the old one, draw into the image from visiblePart(), repaint, then record
 * the undo step. Everything that can refuse or cancel comes before the clearing, so a transfer
 * that is given up leaves the picture untouched.
 */
#include "editor/picture_transfer.h"

#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "editor/undo_steps.h"
#include "painting/fit_picture_dialog.h"
#include "painting/picture_fit.h"
#include "shell/document_kind.h"

#include <QImageReader>

namespace quilla {

namespace {


// The Open dialog's one file type: "Pictures" with the picture types (BMP,
// JPEG, GIF, PNG) that the picture readers here can open, so nothing offered
// is then refused. Metafiles are not offered: no reader here opens them.
QString importFileFilter()
{
    // The patterns follow the installed readers: with no GIF reader the filter becomes "Pictures
    // (*.bmp *.jpg *.png)".
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const char* type : {"bmp", "jpg", "gif", "png"})
        if (readable.contains(QByteArray(type)))
            patterns << QStringLiteral("*.") + QLatin1String(type);
    return QStringLiteral("Pictures (%1)").arg(patterns.join(u' '));
}

}  // namespace

QImage readImportedPicture(const QString& path)
{
    QImageReader reader(path);
    // Has to be set before read(): it turns the picture by the orientation stored in the file, so
    // a photo taken sideways comes in upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    return picture;
}

QString chooseImportFile(EditorContext& ctx)
{
    return ctx.dialogs.openFileName(QStringLiteral("CDimp"), QStringLiteral("Import Image"), ctx.program.workFolder,
                                    importFileFilter());
}

PictureTransfer::PictureTransfer(EditorContext& ctx, EditorWindow& window) : QObject(&window), ctx_(ctx), window_(window) {}

PictureBox* PictureTransfer::currentPicture() const
{
    // The first three targets are fixed by the window and return at once; CurrentItem falls
    // through to the page's current object below.
    switch (window_.parts().pictureTarget) {
    case EditorParts::PictureTarget::BorderTile:
        return window_.borderTile;
    case EditorParts::PictureTarget::Painting:
        return itemAt(window_.pictureBoxes, 0);
    case EditorParts::PictureTarget::OwnCurrent:
        return window_.ownCurrentPicture();
    case EditorParts::PictureTarget::CurrentItem:
        break;
    }
    if (ctx_.page.currentKind == ObjectKind::BorderTile)
        return window_.borderTile;
    if (ctx_.page.currentKind != ObjectKind::PictureBox)
        return nullptr;
    return itemAt(window_.pictureBoxes, ctx_.page.currentIndex);
}

void PictureTransfer::recordStep(PictureBox& picture)
{
    window_.recordPictureStep(picture);
}

void PictureTransfer::copy()
{
    // The deep copy parts the clipboard's image from the picture's own pixels, so later drawing
    // does not change it.
    if (PictureBox* picture = currentPicture())
        ctx_.sys.setClipboardImage(picture->visiblePart().copy());
}

void PictureTransfer::cut()
{
    PictureBox* picture = currentPicture();
    if (!picture)
        return;
    // The copy has to be taken before clearPicture() empties the picture.
    ctx_.sys.setClipboardImage(picture->visiblePart().copy());
    picture->clearPicture();
}

void PictureTransfer::paste()
{
    PictureBox* target = currentPicture();
    const QImage picture = ctx_.sys.clipboardImage();
    if (!target || !canFitPicture(target->size(), picture.size()))
        return;
    target->clearPicture();
    // Nothing writes this image back: drawing on it reaches the target because it shares the
    // picture's pixels.
    QImage shown = target->visiblePart();
    drawLetterboxed(shown, picture, window_.centresLetterboxedPictures());
    target->update();
    recordStep(*target);
}

void PictureTransfer::importPicture()
{
    PictureBox* target = currentPicture();
    if (!target)
        return;
    const QString path = chooseImportFile(ctx_);
    if (path.isEmpty())
        return;
    window_.closePictureMenu();
    // The file is read and checked before anything is changed, so a file
    // that cannot be used leaves the picture as it was.
    const QImage picture = readImportedPicture(path);
    // An unreadable file arrives here as a null image of size 0 by 0, so this one test covers it
    // along with sizes that cannot be fitted.
    if (!canFitPicture(target->size(), picture.size())) {
        ctx_.dialogs.standardMessage(ctx_.lang.translate(QString::fromLatin1(kImportFailedMessage)));
        return;
    }
    const PictureFit fit = askPictureFit(ctx_, picture, target->size());
    // The release that closed the dialog does not paint.
    ctx_.program.ignoreMouseUntilDown = true;
    // The flag above is set before this test because a cancelled dialog also closes with a mouse
    // release.
    if (fit == PictureFit::Cancel)
        return;
    target->clearPicture();
    QImage shown = target->visiblePart();
    if (fit == PictureFit::Letterbox)
        drawLetterboxed(shown, picture, window_.centresLetterboxedPictures());
    else
        drawCropped(shown, picture);
    target->update();
    recordStep(*target);
}

}  // namespace quilla
