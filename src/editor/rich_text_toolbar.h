// The row of text controls shown under an editor's title bar while a
// rich-text box is edited: font, size, bold, italic, underline, bullets,
// alignment and colour, kept in step with the selection.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace quilla {

struct EditorContext;
class EditorWindow;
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
    QLabel* currentColourSwatch = nullptr;
    QToolButton* colourDropButton = nullptr;

    static const QStringList& sizes();

protected:
    // A click on the colour block opens and closes the colour drop-down, as its button does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyToSelection(const std::function<void(RichTextItem&)>& change);
    EditorContext& ctx_;
    EditorWindow& window_;
};

// The colour drop-down of the row: twenty swatches.
class ColourDrop : public QWidget {
    Q_OBJECT
public:
    explicit ColourDrop(QWidget* parent);
    static const std::array<QColor, 20>& colours();
signals:
    void chosen(const QColor& colour);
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

void setUpRichTextToolbar(EditorContext& ctx, EditorWindow& window);
void showRichTextToolbar(EditorWindow& window);
void hideRichTextToolbar(EditorWindow& window);
void syncRichTextToolbar(EditorContext& ctx, EditorWindow& window);
void toggleColourDrop(EditorContext& ctx, EditorWindow& window);

// Fills list with the scalable fonts and selects the list's own font.
void fillFontList(QComboBox& list);

}  // namespace quilla
