// The left panel every editor window paints with: the column of felt pens or
// the paint tools palette in its place, and under it the button that
// switches to the other. The choice outlives the window: the next window
// opens on the side chosen last.
#pragma once

#include <QObject>

namespace quilla {

struct EditorContext;
class EditorWindow;
class FeltPens;
class PaintToolsPalette;
class PictureImage;

class LeftPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel on window, below its title bar, on the felt pens.
    LeftPanel(EditorContext& ctx, EditorWindow& window);

    FeltPens* feltPens = nullptr;
    PaintToolsPalette* paintTools = nullptr;
    QWidget* switchButtonsHolder = nullptr;
    PictureImage* showFeltPensButton = nullptr;
    PictureImage* showPaintToolsButton = nullptr;
    static constexpr int kSwitchHolderHeight = 64;

    // Sizes and shows the felt pens: pen 0 (red) chosen and the painting colour red.
    void setUpFeltPens();
    // Sizes and shows the paint tools: swatch 2 (red) chosen.
    void setUpPaintTools();
    // The panel shows the felt pens; the tool and size stay.
    void switchToFeltPens();
    // The panel shows the paint tools, with the brush chosen.
    void switchToPaintTools();
    // The pen sizer of the tools palette shows the size.
    void showToolSize(int size);
    bool feltPensShowing() const;

private:
    EditorContext& ctx_;
    EditorWindow& window_;
};

}  // namespace quilla
