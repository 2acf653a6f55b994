#include "files/page_export.h"

#include "common/text_files.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/free_placement_editor.h"
#include "editor/floating_text_menu.h"
#include "editor/free_text_boxes.h"
#include "editor/general_editor.h"
#include "editor/selection_frame.h"
#include "files/document_files.h"
#include "page_items/drag_handles.h"
#include "shell/document_kind.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QLabel>
#include <QBuffer>
#include <vector>

namespace quilla {

namespace {

// Hides widgets for the picture and shows those that were shown again after it.
class HiddenForPicture {
public:
    void hide(QWidget* widget)
    {
        if (widget && !widget->isHidden()) {
            widget->hide();
            hidden_.push_back(widget);
        }
    }
    ~HiddenForPicture()
    {
        for (QWidget* widget : hidden_)
            widget->show();
    }

private:
    std::vector<QWidget*> hidden_;
};

QImage generalPagePicture(EditorContext& ctx, GeneralEditor& window)
{
    HiddenForPicture aids;
    aids.hide(window.editTargetFrame);
    aids.hide(window.selectionFrame);
    aids.hide(window.dimensionsLabel);
    for (HandleLine* line : window.handleLines)
        aids.hide(line);
    hideHandles(ctx, window);
    // No caret in the picture.
    window.paper->setFocus();
    const QImage picture = window.paper->grab().toImage();
    restoreHandles(ctx, window);
    return picture;
}

QImage freePlacementPagePicture(FreePlacementEditor& page)
{
    page.showLabelsExcept(-1);
    HiddenForPicture aids;
    aids.hide(page.selectionOutline);
    aids.hide(page.resizeHandle);
    aids.hide(page.fontMenuButton);
    aids.hide(page.floatingMenu);
    page.paper->setFocus();
    return page.paper->grab().toImage();
}

}  // namespace

bool canExportPng(int kind)
{
    return kind != kindPostcard && kind != kindBooklet && kind != kindCard && kind != kindDisplay && kind != kindLeaflet;
}

QImage pagePicture(EditorContext& ctx)
{
    const std::optional<EditorType> type = editorForKind(ctx.program.documentKind);
    EditorWindow* window = type ? ctx.editors->find(*type) : nullptr;
    if (!window || !window->paper)
        return QImage();
    QImage picture;
    if (*type == EditorType::General)
        picture = generalPagePicture(ctx, static_cast<GeneralEditor&>(*window));
    else if (*type == EditorType::FreePlacement)
        picture = freePlacementPagePicture(static_cast<FreePlacementEditor&>(*window));
    else
        picture = window->paper->grab().toImage();
    // One picture pixel per screen pixel, whatever the screen's pixel ratio.
    if (!picture.isNull() && picture.size() != window->paper->size())
        picture = picture.scaled(window->paper->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

bool savePageAsPng(EditorContext& ctx, const QString& path)
{
    const int kind = ctx.program.documentKind;
    if (!canExportPng(kind)) {
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kPngRefusedMessage)));
        return false;
    }
    ctx.sys.setBusyPointer(true);
    // A page shown with its border editor open gets the border it was
    // painting: the newest tile is stamped before the picture is taken.
    if (editorForKind(kind) == EditorType::General) {
        auto* window = static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General));
        if (window && window->borderEditor && window->borderEditor->isShowing())
            window->borderEditor->applyAndHide();
    }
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
