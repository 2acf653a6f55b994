// The page border on an editor window: the border stamped on the page from
// the tile the child paints, and the editor the tile is painted in (the
// magnifying-glass frame with the enlarged tile in its lens). The general
// editor, the leaflet window (the card's cover) and the banner have one.
//
// Stamping clears the page picture first: it holds nothing but the border.
// Closing the editor through applyAndHide() or close() stamps the latest
// tile; hide() alone does not.
#pragma once

#include "painting/page_border.h"

#include <QCursor>
#include <QObject>

namespace quilla {

struct EditorContext;
struct PageItemModel;
class BorderMagnifier;
class PictureBox;
class PageItems;

// The page's border settings as stamping takes them.
BorderGeometry borderGeometry(const PageItemModel& page);

// How the border editor stands and behaves on its window.
struct BorderEditorRules {
    // Where its frame stands: beside the page at the right (below the title
    // bar on small screens), at the top right (the banner), or left of the
    // screen's middle at the page's top (the leaflet).
    enum class Place { BesidePage, TopRight, LeftOfMiddle };
    Place place = Place::BesidePage;
    // A press on the frame makes the border tile the current object.
    bool pressMakesTileCurrent = false;
    // Closing stamps the border and keeps the editor open (the banner's
    // preview takes the ring at once).
    bool staysOpen = false;
};

class BorderEditor : public QObject {
    Q_OBJECT
public:
    // Builds the frame and the tile (the page's borderTile) on window, both hidden.
    BorderEditor(EditorContext& ctx, QWidget& window, PageItems& page, BorderEditorRules rules = {});

    // The frame, dragged by its rim; the tile follows it, in its lens.
    BorderMagnifier* frame = nullptr;
    // The pointer over the page's border bands, and its working point.
    QCursor pointer;
    static constexpr QPoint kPointerHotSpot{12, 12};

    bool isShowing() const;
    // Shows or hides the frame and the tile (the frame first); no stamping.
    void show();
    void hide();
    // A showing editor is hidden and the border stamped from its tile; a
    // hidden one is left alone.
    void applyAndHide();
    // A hidden editor is shown. A showing one stamps the border: the banner
    // redraws its preview with it and keeps the editor; the other windows hide it.
    void close();
    // Puts the frame where the window keeps it, and the tile in its lens.
    void place();

    // The ring of tiles round the window's page. A tile width or height of 0
    // is stamped as 1, and the setting keeps the 1.
    void repeatTile();
    // The same ring stamped into picture box target instead of the page: its
    // picture is replaced by a white one of its size with the ring of tiles.
    void repeatTileOn(PictureBox& target);
    // The tile at every black pixel of the window's border map.
    void drawMappedBorder();
    // The border the page's settings ask for (ring, map, or none), as a newly
    // loaded page or document needs it.
    void restamp();
    // Whether page point (x, y) lies in the border's bands.
    bool isInZone(int x, int y) const;

signals:
    // The banner's border was stamped and its editor stays open: the banner
    // draws its preview again.
    void restampedWhileOpen();

private:
    void stampByMode();
    QImage ringOfTiles(QSize size);
    EditorContext& ctx_;
    PageItems& page_;
    BorderEditorRules rules_;
};

}  // namespace quilla
