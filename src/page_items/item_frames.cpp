/*
 * Puts a one-pixel frame round a page box and lays a picture box's mask over it. A frame or mask
 * shares the index of its box and copies the box's geometry at the moment of the call, so it has
 * to be placed again after the box moves. On the screen the mask is a separate overlay above the
 * box; pictureWithMask instead paints the same mask file into a copy of the picture.
 */
#include "page_items/item_frames.h"

#include "common/numbers.h"
#include "page_items/layout_loader.h"
#include "page_items/page_context.h"
#include "page_items/page_items.h"

#include <QPainter>

namespace quilla {

namespace {

void frameItem(PageItems& window, QVector<BorderFrame*>& frames, const QWidget* item, int index)
{
    if (!item)
        return;
    BorderFrame* frame = window.frameAt(frames, index);
    if (!frame)
        return;
    frame->setColour(window.itemFrameColour());
    // One pixel outside on each side: a box at 10,20 of 100 x 50 gets a frame at 9,19 of 102 x 52.
    frame->setGeometry(item->geometry().adjusted(-1, -1, 1, 1));
    frame->raise();
    frame->show();
}

}  // namespace

void framePictureBox(PageItems& window, int index)
{
    if (index >= 0 && index < window.pictureBoxes.size())
        frameItem(window, window.pictureFrames, window.pictureBoxes[index], index);
}

void frameTextBox(PageItems& window, int index)
{
    if (index >= 0 && index < window.textBoxes.size())
        frameItem(window, window.textFrames, window.textBoxes[index], index);
}

void frameRichTextBox(PageItems& window, int index)
{
    if (index >= 0 && index < window.richTextBoxes.size())
        frameItem(window, window.richTextFrames, window.richTextBoxes[index], index);
}

QString maskPicturePath(const QString& templatePath, int index, const QString& suffix)
{
    // For "farm.txt", index 3 and suffix "b" this gives "farm3b.png".
    return templatePath.left(templatePath.size() - 4) + QString::number(index) + suffix + QStringLiteral(".png");
}

void loadPictureBoxMask(PageContext& ctx, PageItems& window, int index, const QString& templatePath, const QString& suffix)
{
    Q_UNUSED(ctx);
    if (index < 0 || index >= window.pictureBoxes.size())
        throw LayoutError("no picture box for the mask");
    placePictureBoxMask(window, index, readPictureFile(maskPicturePath(templatePath, index, suffix)));
}

void placePictureBoxMask(PageItems& window, int index, const QImage& picture)
{
    PictureBox* box = itemAt(window.pictureBoxes, index);
    MaskOverlay* mask = window.pictureMaskAt(index);
    if (!box || !mask)
        throw LayoutError("no picture box for the mask");
    // At least one pixel each way, since a template may give a box no width or height.
    const QSize size(std::max(1, box->width()), std::max(1, box->height()));
    mask->setGeometry(box->geometry());
    // Fast scaling copies pixels without blending them; smooth scaling would mix the see-through
    // colour with its neighbours, and the mixed pixels would no longer match it.
    mask->setPicture(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    mask->show();
    mask->raise();
}

namespace {

// Every pixel of mask that is not see-through covers the painting.
void drawMaskOver(QImage& painting, const QImage& mask, QSize box)
{
    // Alpha is forced to full here and on each pixel below, so only red, green and blue decide the
    // match.
    const QRgb key = MaskOverlay::kSeeThrough.rgb() | 0xFF000000u;
    // The smallest of the three sizes keeps every row and pixel index inside both pictures.
    const int w = std::min({mask.width(), painting.width(), box.width()});
    const int h = std::min({mask.height(), painting.height(), box.height()});
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(painting.scanLine(y));
        for (int x = 0; x < w; ++x)
            if ((from[x] | 0xFF000000u) != key)
                to[x] = from[x] | 0xFF000000u;
    }
}

}  // namespace

QImage pictureWithMask(const PageContext& ctx, const PageItems& window, int index)
{
    if (index < 0 || index >= window.pictureBoxes.size())
        throw LayoutError("no picture box for the mask");
    const PictureBox& box = *window.pictureBoxes[index];
    const QSize size(std::max(1, box.width()), std::max(1, box.height()));
    // drawMaskOver reads whole 32-bit pixels, so both pictures must be in RGB32 before it is
    // called.
    QImage painting = box.image().copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
    const QImage mask = readPictureFile(maskPicturePath(ctx.program.layoutPath, index))
                            .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    drawMaskOver(painting, mask, size);
    return painting;
}

}  // namespace quilla
