#include "files/page_content.h"

#include "app/app_context.h"
#include "editor/editor_window.h"

#include <QPainter>

namespace quilla {

PageContent storeForm1Content(const AppContext& ctx, const EditorForm& window)
{
    PageContent content;
    const PageItemModel& page = ctx.page;
    for (int i = 0; i < page.numPicBoxes && i < window.PicBox.size(); ++i)
        content.pictures << window.PicBox[i]->image().copy(0, 0, window.PicBox[i]->width(), window.PicBox[i]->height());
    for (int i = 0; i < page.numTextBoxes && i < window.TextBox.size(); ++i)
        content.texts << window.TextBox[i]->toPlainText();
    for (int i = 0; i < page.numRTBs && i < window.RTB.size(); ++i)
        content.richTexts << window.RTB[i]->toHtml();
    return content;
}

void restoreForm1Content(const AppContext& ctx, EditorForm& window, const PageContent& content)
{
    const PageItemModel& page = ctx.page;
    for (int i = 0; i < content.pictures.size() && i < page.numPicBoxes && i < window.PicBox.size(); ++i) {
        PictureBox* box = window.PicBox[i];
        QPainter painter(&box->image());
        painter.drawImage(0, 0, content.pictures[i]);
        painter.end();
        box->update();
    }
    for (int i = 0; i < content.texts.size() && i < page.numTextBoxes && i < window.TextBox.size(); ++i)
        window.TextBox[i]->setPlainText(content.texts[i]);
    for (int i = 0; i < content.richTexts.size() && i < page.numRTBs && i < window.RTB.size(); ++i)
        window.RTB[i]->setHtml(content.richTexts[i]);
}

}  // namespace quilla
