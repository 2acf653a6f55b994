// The free text boxes of the Anywhere page. Each box is a pair: a
// one-line editor, shown while the child writes in it, and a see-through label
// with the same text, font and colour, shown otherwise, so the page looks like
// finished lettering while the painting goes on round it. The editor is the
// master copy; the label only shows it.
//
// Here too are the selection frame's parts (the dotted outline and the resize
// handle) and the rules for fitting a box to its text and its text to the frame.
#pragma once

#include "shell/mouse_reporting_widget.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace quilla {

// How a free text box writes: the font by the name documents store, its size
// in points, boldness, underline and colour.
struct FreeTextLook {
    QString fontName = QStringLiteral("Arial");
    qreal fontSize = 20.25;
    bool bold = false;
    bool underline = false;
    QColor colour = Qt::black;

    // The font that draws the look: Arial Black is Arial at its heaviest.
    QFont font() const;
    bool operator==(const FreeTextLook&) const = default;
};

// The editor of a free text box: one line of at most 100 characters on
// white, drawn from its top left like its label.
class FreeTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FreeTextEdit(QWidget* parent = nullptr);

    static constexpr int kMaxLength = 100;

    const FreeTextLook& look() const { return look_; }
    void setLook(const FreeTextLook& look);

    // True while the box holds the placeholder it was made with and the child
    // has changed nothing about it: such a box is freed when the child moves on.
    bool untouched = false;

private:
    FreeTextLook look_;
};

// The label a free text box is shown as: see-through, sized to its text, its
// letters exactly where the editor draws them.
class FreeTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit FreeTextLabel(QWidget* parent = nullptr);
    // Takes the editor's place, text and look, and sizes itself to the text.
    void copyFrom(const FreeTextEdit& edit);
    const FreeTextLook& look() const { return look_; }

private:
    FreeTextLook look_;
};

// The dotted blue outline round the selected box; the mouse passes through it.
class DottedOutline : public QWidget {
    Q_OBJECT
public:
    explicit DottedOutline(QWidget* parent = nullptr);
    static const QColor kColour;  // RGB (0, 0, 255)

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The dark blue square at the frame's lower right corner that stretches the box.
class TextResizeHandle : public MouseReportingWidget {
    Q_OBJECT
public:
    explicit TextResizeHandle(QWidget* parent = nullptr);
    static const QColor kColour;  // RGB (0, 0, 192)

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Sides of the handle and of the font button, pixels.
inline constexpr int kFrameButtonSize = 21;
// How far the handle and the font button reach into the frame's corner.
inline constexpr int kFrameButtonInset = 10;
// A new box's size in points and its height in pixels; all boxes start so.
inline constexpr qreal kNewTextSize = 20.25;
inline constexpr int kNewTextBoxHeight = 36;
// The biggest and smallest sizes the handle fits a text to.
inline constexpr int kLargestFittedSize = 143;
inline constexpr int kSmallestFreeTextSize = 7;

// The frame round a box and the places of its handle and font button, all in
// the painting box's pixels.
struct TextBoxFrame {
    QRect frame;
    QPoint handle;
    QPoint fontButton;
};
TextBoxFrame frameAroundTextBox(const QRect& box);

// A box's width for its text: the text's width with five spaces before it,
// room for the caret and the next letters.
int fittedTextBoxWidth(const FreeTextLook& look, const QString& text);

// The largest whole size from 8 to 143 points at which text stays narrower and
// lower than frame; 7 when even 8 does not fit.
int largestFittingFontSize(const FreeTextLook& look, const QString& text, QSize frame);

// Where the handle goes when dragged by displacement: never closer than 10
// pixels to the frame's top left corner, not beyond the page's width at the
// right nor the painting box's height at the bottom (the far bound wins when
// the two cross).
QPoint draggedResizeHandle(QPoint handle, QPoint displacement, const QRect& frame, int pageWidth,
                           int paintingBoxHeight);

}  // namespace quilla
