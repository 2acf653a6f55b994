#include "editor/border_editor.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "painting/border_magnifier.h"

#include <algorithm>

namespace quilla {

BorderGeometry borderGeometry(const PageItemModel& page)
{
    return BorderGeometry{page.borderEdgeWidth, page.borderEdgeHeight, page.borderTileWidth, page.borderTileHeight};
}

namespace {

// The busy pointer while a border is stamped.
class BusyWhileStamping {
public:
    explicit BusyWhileStamping(EditorContext& ctx) : ctx_(ctx) { ctx_.sys.setBusyPointer(true); }
    ~BusyWhileStamping() { ctx_.sys.setBusyPointer(false); }
    BusyWhileStamping(const BusyWhileStamping&) = delete;
    BusyWhileStamping& operator=(const BusyWhileStamping&) = delete;

private:
    EditorContext& ctx_;
};

QImage paintedTile(const EditorWindow& window)
{
    return window.borderTile ? window.borderTile->image() : QImage();
}

void stampByMode(EditorContext& ctx, EditorWindow& window)
{
    if (ctx.page.borderMode == 2)
        drawMappedBorder(ctx, window);
    else if (ctx.page.borderMode == 1)
        repeatBorderTile(ctx, window);
}

}  // namespace

void repeatBorderTile(EditorContext& ctx, EditorWindow& window)
{
    BusyWhileStamping busy(ctx);
    PageItemModel& page = ctx.page;
    page.borderTileWidth = std::max<qint16>(page.borderTileWidth, 1);
    page.borderTileHeight = std::max<qint16>(page.borderTileHeight, 1);
    window.paper->setBorderPicture(stampBorderRing(window.paper->size(), paintedTile(window), borderGeometry(page)));
}

void drawMappedBorder(EditorContext& ctx, EditorWindow& window)
{
    BusyWhileStamping busy(ctx);
    window.paper->setBorderPicture(
        stampMappedBorder(window.paper->size(), paintedTile(window), window.borderShapeMap, borderGeometry(ctx.page)));
}

void restampBorder(EditorContext& ctx, EditorWindow& window)
{
    if (ctx.page.borderMode == 1 || ctx.page.borderMode == 2)
        stampByMode(ctx, window);
    else
        window.paper->setBorderPicture(QImage());
}

bool isInBorderZone(const EditorContext& ctx, const EditorWindow& window, int x, int y)
{
    return isInBorderZone(window.paper->size(), borderGeometry(ctx.page), x, y);
}

bool borderEditorShowing(const EditorWindow& window)
{
    return window.borderMagnifier && window.borderMagnifier->isVisible();
}

void showBorderEditor(EditorWindow& window)
{
    if (!window.borderMagnifier || !window.borderTile)
        return;
    window.borderMagnifier->show();
    window.borderMagnifier->raise();
    window.borderTile->show();
    window.borderTile->raise();
}

void hideBorderEditor(EditorWindow& window)
{
    if (!window.borderMagnifier || !window.borderTile)
        return;
    window.borderMagnifier->hide();
    window.borderTile->hide();
}

void applyAndHideBorderEditor(EditorContext& ctx, EditorWindow& window)
{
    if (!borderEditorShowing(window))
        return;
    hideBorderEditor(window);
    stampByMode(ctx, window);
}

void closeBorderEditor(EditorContext& ctx, EditorWindow& window)
{
    if (!borderEditorShowing(window)) {
        showBorderEditor(window);
        return;
    }
    if (window.editorType() == EditorType::Banner) {
        // The banner keeps its editor open: the preview takes the ring at once.
        repeatBorderTile(ctx, window);
        window.borderRestamped();
        return;
    }
    stampByMode(ctx, window);
    hideBorderEditor(window);
}

void placeBorderEditor(EditorContext& ctx, EditorWindow& window)
{
    BorderMagnifier* frame = window.borderMagnifier;
    if (!frame || !window.borderTile)
        return;
    const int screenWidth = ctx.program.screenWidthPx;
    const int frameWidth = frame->width();
    QPoint place;
    switch (window.editorType()) {
    case EditorType::Banner:
        place = QPoint(screenWidth - frameWidth - 76, 56);
        break;
    case EditorType::Leaflet:
        place = QPoint(nearestInt(screenWidth / 2.0 - frameWidth - 8), window.paper->y() - 8);
        break;
    default:
        if (ctx.program.screenHeightPx > 600)
            place = QPoint(screenWidth - frameWidth - 76, window.paper->y() - 8);
        else
            place = QPoint(screenWidth - 260, 50);
        break;
    }
    frame->move(place);
    window.borderTile->move(place + QPoint(BorderMagnifier::kTileInset, BorderMagnifier::kTileInset));
}

}  // namespace quilla
