/*
 * Copies the contents of the picture, text and rich text boxes out of the window by index, and
 * later writes them into the boxes of the same index. Both ways stop at the shortest count
 * involved, so content without a matching box is dropped and extra boxes are left as they are.
 */
#include "files/page_content.h"

#include "app/app_context.h"
#include "editor/editor_window.h"

#include <QPainter>

namespace quilla {

PageContent keepPageContent(const AppContext& ctx, const EditorWindow& window)
{
    PageContent content;
    const PageItemModel& page = ctx.page;
    // The copy is cut to the box's own size, since the image behind it need not have that size.
    for (int i = 0; i < page.pictureBoxCount && i < window.pictureBoxes.size(); ++i)
        content.pictures << window.pictureBoxes[i]->image().copy(0, 0, window.pictureBoxes[i]->width(), window.pictureBoxes[i]->height());
    for (int i = 0; i < page.textBoxCount && i < window.textBoxes.size(); ++i)
        content.texts << window.textBoxes[i]->toPlainText();
    for (int i = 0; i < page.richTextBoxCount && i < window.richTextBoxes.size(); ++i)
        content.richTexts << window.richTextBoxes[i]->toHtml();
    return content;
}

void restorePageContent(const AppContext& ctx, EditorWindow& window, const PageContent& content)
{
    const PageItemModel& page = ctx.page;
    // Painting from the top left corner keeps the box's own image and its size: a smaller box
    // crops the kept picture, a larger one keeps its pixels beyond it.
    for (int i = 0; i < content.pictures.size() && i < page.pictureBoxCount && i < window.pictureBoxes.size(); ++i) {
        PictureBox* box = window.pictureBoxes[i];
        QPainter painter(&box->image());
        painter.drawImage(0, 0, content.pictures[i]);
        painter.end();
        box->update();
    }
    for (int i = 0; i < content.texts.size() && i < page.textBoxCount && i < window.textBoxes.size(); ++i)
        window.textBoxes[i]->setPlainText(content.texts[i]);
    for (int i = 0; i < content.richTexts.size() && i < page.richTextBoxCount && i < window.richTextBoxes.size(); ++i)
        window.richTextBoxes[i]->setHtml(content.richTexts[i]);
}

}  // namespace quilla
