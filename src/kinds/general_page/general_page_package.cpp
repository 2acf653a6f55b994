/*
 * Carries a general editor page between its widgets and plain document data, and takes its
 * picture. Writing starts from a layout description of the whole page, then drops unwanted
 * pictures and rich-text boxes from the layout and the contents together, so that equal positions
 * still mean the same item. Filling runs the other way: layout first, then the items, then the
 * border tile, since each step needs the widgets the one before it made ready.
 */
#include "kinds/general_page/general_page_package.h"

#include "common/text_files.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "files/page_export.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/layout_options.h"
#include "kinds/my_layout/selection_frame.h"
#include "page_items/drag_handles.h"
#include "page_items/item_frames.h"
#include "page_items/layout_loader.h"
#include "page_items/rtf.h"

#include <QLabel>
#include <stdexcept>

namespace quilla {

PageDocument generalPageDocument(const EditorContext& ctx, const GeneralEditor& window, bool shownItemsOnly)
{
    PageDocument document;
    document.layout = pageLayoutOf(ctx.page, window);
    PageLayout& layout = document.layout;
    // isHidden is true for an item itself hidden, not for one whose parent merely is not on the
    // screen.
    const auto kept = [shownItemsOnly](const QWidget& item) { return !shownItemsOnly || !item.isHidden(); };
    QVector<PageLayout::Picture> keptPictures;
    for (int i = 0; i < window.pictureBoxes.size(); ++i) {
        if (!kept(*window.pictureBoxes[i]))
            continue;
        // The index i serves both the window's boxes and the layout's entries, so the layout's
        // list is replaced only after the loop.
        keptPictures << layout.pictures[i];
        document.pictures << window.pictureBoxes[i]->visiblePart().copy();
        if (!layout.pictures[i].hasMask)
            continue;
        // The mask pictures go with the page: the loader finds them beside its layout file.
        const auto mask = readWholeFile(maskPicturePath(ctx.program.layoutPath, i));
        // The file is looked up by the box's number on the window, not by its number in the
        // document.
        if (!mask)
            throw std::runtime_error("the mask picture of a picture box is missing");
        // Keyed by the new number. With boxes 0, 1 and 2, where 1 is hidden and dropped and 2 has
        // a mask, the mask of 2 is read, the list then holds two pictures, and the key is 1.
        document.maskFiles.insert(static_cast<int>(document.pictures.size()) - 1, *mask);
    }
    layout.pictures = keptPictures;
    QVector<PageLayout::RichText> keptRichTexts;
    for (int i = 0; i < window.richTextBoxes.size(); ++i) {
        if (!kept(*window.richTextBoxes[i]))
            continue;
        keptRichTexts << layout.richTexts[i];
        document.richTexts << writeRtf(*window.richTextBoxes[i]->document());
    }
    layout.richTexts = keptRichTexts;
    // Plain text boxes are not filtered, so they keep the window's numbering.
    for (const TextItem* box : window.textBoxes)
        document.texts << box->toPlainText();
    if (window.borderTile)
        document.borderTile = window.borderTile->visiblePart().copy();
    document.borderMap = window.borderShapeMap;
    return document;
}

GeneralEditor& fillGeneralPage(EditorContext& ctx, const CheckedDocument& document)
{
    ctx.files.documentFolder = document.folder;
    // The check built this layout on a page of its own: it loads here too.
    if (const LayoutResult loaded = placeGeneralLayout(ctx, document.layoutPath); !loaded)
        throw std::runtime_error(loaded.problem.toStdString());
    // placeGeneralLayout has just loaded this editor, so the lookup is dereferenced without a
    // test.
    GeneralEditor& window = static_cast<GeneralEditor&>(*ctx.editors->find(EditorType::General));
    fillPageItems(ctx, window, document);
    // The layout load stamped the border with its own tile. A saved tile replaces that one, and
    // the border has to be stamped again to show it.
    if ((ctx.page.borderMode == 1 || ctx.page.borderMode == 2) && window.borderTile) {
        if (!document.borderTile.isNull())
            window.borderTile->setImage(document.borderTile);
        window.borderEditor->restamp();
    }
    return window;
}


QImage generalPagePicture(EditorContext& ctx, GeneralEditor& window)
{
    // A page shown with its border editor open gets the border it was
    // painting: the newest tile is stamped before the picture is taken.
    if (window.borderEditor && window.borderEditor->isShowing())
        window.borderEditor->applyAndHide();
    HiddenForPicture aids;
    aids.hide(window.editTargetFrame);
    aids.hide(window.selectionFrame);
    aids.hide(window.dimensionsLabel);
    for (HandleLine* line : window.handleLines)
        aids.hide(line);
    // Paired with restoreHandles below; the grab must stay between the two.
    hideHandles(ctx, window);
    // No caret in the picture.
    window.paper->setFocus();
    // Grabs the paper and its child widgets only, so panels standing beside the page stay out of
    // the picture.
    const QImage picture = window.paper->grab().toImage();
    restoreHandles(ctx, window);
    return picture;
}

}  // namespace quilla
