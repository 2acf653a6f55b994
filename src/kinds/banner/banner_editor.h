// The long display banner.
#pragma once

#include "editor/editor_window.h"
#include "editor/webcam_command.h"

namespace quilla {

class BannerEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its border tile.
    explicit BannerEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Banner, parts(), {UndoKind::BorderTile}) {}

private:
    // No text size buttons; the border editor at the top right stays open as
    // it stamps; the picture menu works on the border tile.
    static EditorParts parts()
    {
        EditorParts parts;
        parts.textSizeButtons = false;
        parts.borderEditor = true;
        parts.border.place = BorderEditorRules::Place::TopRight;
        parts.border.staysOpen = true;
        parts.pictureTarget = EditorParts::PictureTarget::BorderTile;
        parts.copiesWhateverIsCurrent = true;
        return parts;
    }

protected:
    // The banner's photos always go into its border tile.
    void webcamCommand() override
    {
        if (borderTile)
            takePhotoInto(ctx_, *this, *borderTile);
    }
};

}  // namespace quilla
