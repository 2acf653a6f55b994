// The row of text controls shown under an editor's title bar while a
// rich-text box is edited: font, size, bold, italic, underline, bullets,
// alignment and colour, kept in step with the selection.
//
// The row works on the current object only when that is a rich-text box of
// the window; with anything else current its controls change nothing.
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTextCharFormat;
class QToolButton;

namespace quilla {

struct EditorContext;
class EditorWindow;
class PictureImage;
class RichTextItem;

class RichTextToolbar : public QWidget {
    Q_OBJECT
public:
    RichTextToolbar(EditorContext& ctx, EditorWindow& window);

    QComboBox* fontNameDrop = nullptr;  // only its own entries
    QComboBox* fontSizeDrop = nullptr;  // any typed size too
    QCheckBox* boldCheck = nullptr;
    QCheckBox* italicCheck = nullptr;
    QCheckBox* underlineCheck = nullptr;
    QToolButton* bulletButton = nullptr;
    std::array<QToolButton*, 3> alignButtons{};  // left, right, centred
    // The colour controls: the pen picture and the colour block open and
    // close the colour drop-down as its button does; the block shows the
    // selection's colour.
    PictureImage* penPicture = nullptr;
    QLabel* currentColourSwatch = nullptr;
    QToolButton* colourDropButton = nullptr;

    static const QStringList& sizes();
    // A size typed into the size list is held within these.
    static constexpr int kSmallestTypedSize = 8;
    static constexpr int kLargestTypedSize = 99;

    // A colour picked in the drop-down: the selection takes it, an empty
    // box only on a window whose parts say so (for what is typed next); the
    // drop-down closes in any case.
    void colourChosen(const QColor& colour);
    void showColour(const QColor& colour);

protected:
    // Enter in the size list, and a click on the colour block.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What follows a change made on the row.
    struct After {
        bool undoStep = false;  // an undo step of the box
        bool refocus = false;   // the focus back to the box
    };
    // Runs change on the current rich-text box, then what after asks for.
    // Nothing happens while the row is being set from the selection, nor
    // when no rich-text box is current.
    void act(After after, const std::function<void(RichTextItem&)>& change);
    // A character format from the font list, size list or style boxes: on
    // an empty box it becomes the box's base font, so text typed later takes
    // it; otherwise it goes on the selection.
    void applyStyle(After after, const QTextCharFormat& style);
    void sizeTyped();

    EditorContext& ctx_;
    EditorWindow& window_;
};

// The twenty swatches of a colour drop-down and how they stand: swatches
// of width x height pixels, pitch pixels apart in rows of columns, the first
// margin pixels in from the panel's top left.
struct ColourSwatches {
    std::array<QColor, 20> colours;
    int columns = 4;
    int width = 24;
    int height = 22;
    int pitchX = 28;
    int pitchY = 24;
    int margin = 4;
    QSize panel;
    // The general page's colours, and the folded documents' own.
    static const ColourSwatches& general();
    static const ColourSwatches& leaflet();
};

// The colour drop-down of the row: twenty swatches.
class ColourDrop : public QWidget {
    Q_OBJECT
public:
    explicit ColourDrop(QWidget* parent, const ColourSwatches& swatches = ColourSwatches::general());
    const std::array<QColor, 20>& colours() const { return swatches_.colours; }
signals:
    void chosen(const QColor& colour);

private:
    const ColourSwatches& swatches_;
};

// What a rich-text selection holds; a value is empty where its characters differ.
struct SelectionFormat {
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<QColor> colour;
    std::optional<bool> bold, italic, underline, bullet;
    std::optional<int> alignment;  // 0 left, 1 right, 2 centred
};
SelectionFormat selectionFormat(const RichTextItem& box);

// Prepares the window's rich-text row, hidden; its colour drop-down takes
// swatches when it is first made.
void setUpRichTextToolbar(EditorContext& ctx, EditorWindow& window,
                          const ColourSwatches& swatches = ColourSwatches::general());
// A page's text controls once its items are built: the rich-text row (placed,
// and shown when a rich-text box is pressed) on a page with rich-text boxes,
// or on the child's own layout, which gets them later; else the font button,
// for the page's plain text boxes. A page made fresh from its template and the
// same page opened again come here alike, so they offer the same controls.
void setUpPageTextControls(EditorContext& ctx, EditorWindow& window);
void showRichTextToolbar(EditorWindow& window);
void hideRichTextToolbar(EditorWindow& window);
void syncRichTextToolbar(EditorContext& ctx, EditorWindow& window);
void toggleColourDrop(EditorContext& ctx, EditorWindow& window);

// Fills list with the scalable fonts and selects the list's own font.
void fillFontList(QComboBox& list);

}  // namespace quilla
