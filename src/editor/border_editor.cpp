/*
 * Shows a movable magnifier frame with the border tile in its lens, and stamps that tile onto the
 * page. Frame and tile are two separate widgets, so each step that shows, hides, places or drags
 * one does the same to the other. The page's settings come from the shared context, while the
 * tile's image, the paper and the shape map come from the page items. Stamping follows borderMode,
 * 1 for a ring and 2 for the map, and the finished picture is handed to the paper.
 */
#include "editor/border_editor.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "page_items/page_items.h"
#include "painting/border_magnifier.h"

#include <algorithm>

namespace quilla {

BorderGeometry borderGeometry(const PageItemModel& page)
{
    return BorderGeometry{page.borderEdgeWidth, page.borderEdgeHeight, page.borderTileWidth, page.borderTileHeight};
}

namespace {

constexpr QPoint kTileInLens(BorderMagnifier::kTileInset, BorderMagnifier::kTileInset);

}  // namespace

BorderEditor::BorderEditor(EditorContext& ctx, QWidget& window, PageItems& page, BorderEditorRules rules)
    : QObject(&window), ctx_(ctx), page_(page), rules_(rules)
{
    frame = new BorderMagnifier(ctx.art, &window);
    frame->hide();
    auto* tile = new PictureBox(&window);
    tile->setObjectName(QStringLiteral("BordPaper"));
    tile->resize(BorderMagnifier::kTileSize, BorderMagnifier::kTileSize);
    tile->hide();
    // From here on the tile is reached through the page items, so this pointer must stay valid as
    // long as the editor is used.
    page.borderTile = tile;
    pointer = ctx.art.pointer(QStringLiteral("cursor_border"), QSize(32, 32), kPointerHotSpot);

    // Dragging the rim moves the frame, and the tile stays in its lens.
    connect(frame, &BorderMagnifier::mousePressed, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
        ctx_.program.dragStartX = static_cast<qint16>(nearestInt(x));
        ctx_.program.dragStartY = static_cast<qint16>(nearestInt(y));
        if (rules_.pressMakesTileCurrent)
            ctx_.page.currentKind = ObjectKind::BorderTile;
    });
    connect(frame, &BorderMagnifier::mouseMoved, this, [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, float x, float y) {
        if (buttons == Qt::NoButton)
            return;
        // The press point stays fixed during the drag, and each event adds the pointer's distance
        // from it to the frame's position. A press at (10, 10) followed by a move to (15, 12)
        // shifts the frame by (5, 2).
        frame->move(frame->pos() + QPoint(nearestInt(x - ctx_.program.dragStartX), nearestInt(y - ctx_.program.dragStartY)));
        page_.borderTile->move(frame->pos() + kTileInLens);
    });
}

bool BorderEditor::isShowing() const
{
    return frame->isVisible();
}

void BorderEditor::show()
{
    frame->show();
    frame->raise();
    page_.borderTile->show();
    // Raised after the frame, so that the tile lies above the lens and not behind it.
    page_.borderTile->raise();
}

void BorderEditor::hide()
{
    frame->hide();
    page_.borderTile->hide();
}

void BorderEditor::applyAndHide()
{
    // Without this test, a call on a hidden editor would stamp the page again.
    if (!isShowing())
        return;
    hide();
    stampByMode();
}

void BorderEditor::close()
{
    if (!isShowing()) {
        show();
        return;
    }
    // This branch stamps the ring whatever borderMode says. The signal follows the stamping, so
    // its receivers find the new border on the paper.
    if (rules_.staysOpen) {
        // The banner keeps its editor open: the preview takes the ring at once.
        repeatTile();
        emit restampedWhileOpen();
        return;
    }
    stampByMode();
    hide();
}

void BorderEditor::place()
{
    const int screenWidth = ctx_.program.screenWidthPx;
    const int frameWidth = frame->width();
    QPoint at;
    switch (rules_.place) {
    case BorderEditorRules::Place::TopRight:
        at = QPoint(screenWidth - frameWidth - 76, 56);
        break;
    case BorderEditorRules::Place::LeftOfMiddle:
        // On a screen 1024 wide with a frame of 200, x is 512 - 200 - 8 = 304, which leaves 8
        // pixels between the frame and the middle.
        at = QPoint(nearestInt(screenWidth / 2.0 - frameWidth - 8), page_.paper->y() - 8);
        break;
    case BorderEditorRules::Place::BesidePage:
        if (ctx_.program.screenHeightPx > 600)
            at = QPoint(screenWidth - frameWidth - 76, page_.paper->y() - 8);
        else
            at = QPoint(screenWidth - 260, 50);
        break;
    }
    frame->move(at);
    page_.borderTile->move(at + kTileInLens);
}

QImage BorderEditor::ringOfTiles(QSize size)
{
    const BusyPointer busy(ctx_.sys);  // while the border is stamped
    PageItemModel& page = ctx_.page;
    // The raised values are written to the page model itself, and this must happen before
    // borderGeometry copies them for the stamping.
    page.borderTileWidth = std::max<qint16>(page.borderTileWidth, 1);
    page.borderTileHeight = std::max<qint16>(page.borderTileHeight, 1);
    return stampBorderRing(size, page_.borderTile->image(), borderGeometry(page));
}

void BorderEditor::repeatTile()
{
    page_.paper->setBorderPicture(ringOfTiles(page_.paper->size()));
}

void BorderEditor::repeatTileOn(PictureBox& target)
{
    target.setImage(ringOfTiles(target.size()));
}

void BorderEditor::drawMappedBorder()
{
    const BusyPointer busy(ctx_.sys);  // while the border is stamped
    page_.paper->setBorderPicture(stampMappedBorder(page_.paper->size(), page_.borderTile->image(),
                                                      page_.borderShapeMap, borderGeometry(ctx_.page)));
}

void BorderEditor::stampByMode()
{
    // Any other mode leaves the paper's picture untouched; restamp() is the one that removes it.
    if (ctx_.page.borderMode == 2)
        drawMappedBorder();
    else if (ctx_.page.borderMode == 1)
        repeatTile();
}

void BorderEditor::restamp()
{
    // A page without a border gets a null picture, so the border of the page shown before does not
    // remain.
    if (ctx_.page.borderMode == 1 || ctx_.page.borderMode == 2)
        stampByMode();
    else
        page_.paper->setBorderPicture(QImage());
}

bool BorderEditor::isInZone(int x, int y) const
{
    // Worked out from the current settings and paper size, not from the stamped picture, so it
    // follows a changed setting before the next stamping.
    return isInBorderZone(page_.paper->size(), borderGeometry(ctx_.page), x, y);
}

}  // namespace quilla
