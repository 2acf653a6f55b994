#include "kinds/my_layout/my_layout_print.h"

#include "editor/editor_context.h"
#include "editor/picture_transfer.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "printing/border_print.h"
#include "printing/page_print.h"
#include "printing/print_job.h"
#include "printing/print_surface.h"

namespace quilla {

namespace {

// A picture per picture box: what prints of it, or none for a hidden box.
QVector<QImage> myLayoutPictures(const GeneralEditor& window)
{
    QVector<QImage> pictures;
    for (PictureBox* box : window.pictureBoxes) {
        QImage picture;
        if (!box->isHidden()) {
            if (box->importTag.left(4) == QStringLiteral("file"))
                picture = readImportedPicture(box->importTag.mid(4));
            if (picture.isNull())
                picture = box->visiblePart().copy();
        }
        pictures << picture;
    }
    return pictures;
}

void drawMyLayoutCopy(EditorContext& ctx, GeneralEditor& window, const QVector<QImage>& pictures,
                          PrintSurface& sheet, const PrintJob& job)
{
    const double s = job.printScale;
    // The child's own page always has its ring of tiles.
    if (window.borderTile)
        drawBorderTiles(sheet, window.borderTile->visiblePart().copy(),
                        borderRingTiles(sheet.printableSize(), s, job.pageZoom, printedBorder(ctx.page)));

    // Every picture before any text, so the texts always print over them.
    for (int i = 0; i < window.pictureBoxes.size() && i < pictures.size(); ++i) {
        if (!pictures[i].isNull())
            sheet.drawImage(scaledRect(window.pictureBoxes[i]->geometry(), s), pictures[i]);
    }
    writeRichTexts(window, CopyMark::Kept, sheet, job, ctx.print.printTextScalePercent / 100.0f);
}

}  // namespace

bool printMyLayoutPage(EditorContext& ctx, GeneralEditor& window, PrintSurface& surface)
{
    // The pictures are read once for all the copies.
    const QVector<QImage> pictures = myLayoutPictures(window);
    return printPageCopies(ctx, window.paper->size(), surface, [&](PrintSurface& sheet, const PrintJob& job) {
        drawMyLayoutCopy(ctx, window, pictures, sheet, job);
    });
}

}  // namespace quilla
