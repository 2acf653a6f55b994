// The long display banner's editor: the text panel (the banner's text, its
// font, the bordered banner's colour palette or the lettering's outline
// thickness), the preview of every sheet below it, and for the bordered
// banner the tile editor at the top right. The banner itself is a
// BannerDocument; the controls mirror it and every change draws the
// preview again.
#pragma once

#include "editor/editor_window.h"
#include "kinds/banner/banner_document.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;

namespace quilla {

class BannerEditor : public EditorWindow {
    Q_OBJECT
public:
    // The undo steps it puts back: its border tile.
    explicit BannerEditor(EditorContext& ctx);

    // The text panel and what it holds.
    QWidget* textPanel = nullptr;
    QLineEdit* bannerText = nullptr;
    QComboBox* fontList = nullptr;
    PictureImage* palette = nullptr;  // the bordered banner's letter colours
    QScrollBar* thicknessBar = nullptr;  // the lettering's outline, 1 to 4 mm
    PictureImage* thinButton = nullptr;
    PictureImage* thickButton = nullptr;
    // The "Type in here!" hint that slides towards the text.
    QWidget* hintBox = nullptr;
    QTimer* hintTimer = nullptr;
    static constexpr QPoint kTextPanelAt{112, 52};
    static constexpr QPoint kHintAt{354, 88};
    static constexpr int kHintTicks = 25;
    static constexpr int kHintInterval = 32;

    // A new banner in the mode the start screen's choice gives (its first
    // layout bordered, its second lettering), drawn, the text focused.
    void setUpBanner();
    // A banner that was saved: its settings on the controls, its mode, drawn
    // (a stored tile is put on the border tile first).
    void openBanner(const BannerDocument& stored);
    // Switches the controls to mode (the palette and the tile editor with
    // its painting, or the thickness and the felt pens alone) and draws.
    void setBannerMode(int mode);
    // Draws the preview afresh from the banner; an empty text leaves it blank.
    void redrawBanner();

    // The banner in hand, with the tile as painted.
    BannerDocument document() const;
    bool bordered() const { return banner_.mode != BannerDocument::kLettering; }

    // The hint: a beep, the box at its start, and 25 one-pixel steps left.
    void pointOverThere();
    void hintTick();
    // A press on the palette at point (the palette's pixels): a swatch's
    // colour colours the letters; the white between them changes nothing.
    void paletteTouched(QPoint point);
    // The colours the palette offers, in its two rows.
    static QImage palettePicture();

    bool offersWebcam() const override { return bordered(); }
    bool feltPenSetsPaintColour() const override { return bordered(); }
    void feltColourChanged() override;
    void webcamCommand() override;
    PictureBox* particleSurface(int owner) override;
    void borderRestamped() override { redrawBanner(); }
    bool refocusOwnText() override;
    ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void buildTextPanel();
    void placePreview();
    void showFontName();
    void textEdited();
    void previewPressed();
    // The printer's page width over its height, for the lettering; asked of
    // the printing system once per printer, off the window's thread, and the
    // banner drawn again when the answer comes. Nothing until then, or when
    // the printer cannot be asked.
    std::optional<double> printerPageRatio();

    BannerDocument banner_;
    // Set when a letter was refused for want of room; whatever would lengthen
    // the text is refused too until something is taken out.
    bool textFull_ = false;
    std::optional<QString> paperAskedOf_;  // the printer whose paper was asked for
    std::optional<double> pageRatio_;
    bool askingPaper_ = false;
    int hintStep_ = 0;
};

}  // namespace quilla
