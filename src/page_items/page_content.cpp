/*
 * Copies pictures, texts and rich texts out of a page's widgets by index and later writes them
 * back by index, so keeping must come before the page is rebuilt and restoring after it.
 */
#include "page_items/page_content.h"

#include "page_items/page_items.h"

#include <QPainter>

namespace quilla {

PageContent keepPageContent(const PageItems& window)
{
    PageContent content;
    // Each copy owns its pixels, cut to the box's size, so it outlives the box.
    for (int i = 0; i < window.pictureBoxes.size(); ++i)
        content.pictures << window.pictureBoxes[i]->image().copy(0, 0, window.pictureBoxes[i]->width(), window.pictureBoxes[i]->height());
    for (int i = 0; i < window.textBoxes.size(); ++i)
        content.texts << window.textBoxes[i]->toPlainText();
    for (int i = 0; i < window.richTextBoxes.size(); ++i)
        content.richTexts << window.richTextBoxes[i]->toHtml();
    return content;
}

void restorePageContent(PageItems& window, const PageContent& content)
{
    for (int i = 0; i < content.pictures.size() && i < window.pictureBoxes.size(); ++i) {
        PictureBox* box = window.pictureBoxes[i];
        // Paints unscaled from the top left corner over the image already there; whatever reaches
        // beyond that image is cut off.
        QPainter painter(&box->image());
        painter.drawImage(0, 0, content.pictures[i]);
        painter.end();
        box->update();
    }
    for (int i = 0; i < content.texts.size() && i < window.textBoxes.size(); ++i)
        window.textBoxes[i]->setPlainText(content.texts[i]);
    for (int i = 0; i < content.richTexts.size() && i < window.richTextBoxes.size(); ++i)
        window.richTextBoxes[i]->setHtml(content.richTexts[i]);
}

}  // namespace quilla
