// The long display banner.
#pragma once

#include "editor/editor_window.h"
#include "editor/webcam_command.h"

namespace quilla {

class BannerEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its border tile.
    explicit BannerEditor(EditorContext& ctx) : EditorWindow(ctx, EditorType::Banner, {UndoKind::BorderTile}) {}

protected:
    // The banner's photos always go into its border tile.
    void webcamCommand() override
    {
        if (borderTile)
            takePhotoInto(ctx_, *this, *borderTile);
    }
};

}  // namespace quilla
