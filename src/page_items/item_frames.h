// Frames drawn one pixel outside the page's boxes, and the mask overlay that
// gives a picture box its shape.
#pragma once

#include <QImage>
#include <QString>

namespace quilla {

struct PageContext;
class PageItems;

void framePictureBox(PageItems& window, int index);
void frameTextBox(PageItems& window, int index);
void frameRichTextBox(PageItems& window, int index);

// The mask picture of picture box index: the template path less its last four
// characters, the index, the suffix and ".png".
QString maskPicturePath(const QString& templatePath, int index, const QString& suffix = QString());

// Loads the mask picture of picture box index, stretched to the box, and lays
// the box's own overlay over it: every masked box shows its shape. The
// painting below is never changed. Throws LayoutError when the picture cannot
// be read.
void loadPictureBoxMask(PageContext& ctx, PageItems& window, int index, const QString& templatePath,
                    const QString& suffix = QString());
// The same with the mask picture in hand.
void placePictureBoxMask(PageItems& window, int index, const QImage& picture);

// A copy of picture box index's picture (its size) with its mask picture
// drawn in, the box itself left as it is: what paper shows of a masked box.
// Throws LayoutError when the mask picture cannot be read.
QImage pictureWithMask(const PageContext& ctx, const PageItems& window, int index);

}  // namespace quilla
