// The font window: the child picks one of five fonts, one of fourteen sizes
// and one of seven felt-pen colours for a text box, sees them on an example
// text, and answers Yes or No. Its three drop-down lists are drawn here.
#pragma once

#include "shell/dialog_frame.h"

#include <QColor>
#include <QRect>
#include <QVector>
#include <array>

class QCheckBox;
class QLabel;
class QScrollBar;
class QTextEdit;

namespace quilla {

class PictureImage;
struct PageContext;
class TextItem;

class FontWindow : public DialogFrame {
    Q_OBJECT
public:
    // offersAll: the "All" tick box shows, to give the font to every text box
    // of the page.
    explicit FontWindow(PageContext& ctx, bool offersAll = false);

    static constexpr int kSizeCount = 14;
    static constexpr int kPenCount = 7;
    static constexpr int kFontCount = 5;
    // The pen colours, top to bottom: red, yellow, green, blue, magenta, brown, black.
    static const std::array<QColor, kPenCount>& penColours();
    // Top of each size entry in the column of sizes.
    static int sizeEntryTop(int index);

    PictureImage* letterPicture = nullptr;

    // Fonts: the closed list, its button, the open list, its names and highlight.
    QWidget* fontBox = nullptr;
    QLabel* chosenFontLabel = nullptr;
    PictureImage* fontDropButton = nullptr;
    QWidget* fontDropList = nullptr;
    QVector<QLabel*> fontNameLabels;
    QWidget* fontHighlightBar = nullptr;

    // Sizes: the closed list, its button, the open list, its column and scroll bar.
    QWidget* sizeBox = nullptr;
    QLabel* sizeLabel = nullptr;
    PictureImage* sizeDropButton = nullptr;
    QWidget* sizeDropList = nullptr;
    QWidget* sizeColumn = nullptr;
    QVector<QLabel*> sizeEntryLabels;
    QScrollBar* sizeScrollBar = nullptr;

    // Pens: the closed list, its button, the open list with pens and lids.
    QWidget* penBox = nullptr;
    PictureImage* chosenPenPicture = nullptr;
    PictureImage* penDropButton = nullptr;
    QWidget* penDropList = nullptr;
    QVector<PictureImage*> penPictures;
    QVector<PictureImage*> penLids;

    QCheckBox* applyToAllCheck = nullptr;
    QWidget* exampleArea = nullptr;
    QLabel* exampleLabel = nullptr;
    QTimer* answerFaceTimer = nullptr;  // drives the faces of Yes and No

    bool fontListOpen() const;
    bool sizeListOpen() const;
    bool penListOpen() const;

    // The list actions, as the mouse does them.
    void toggleFontList();
    void chooseFont(int index);
    void toggleSizeList();
    void chooseSize(int index);
    void highlightSizeEntry(int index);
    void togglePenList();
    void showPenTip(int index);
    void choosePen(int index);
    void closeAllLists();
    // The number a size entry stands for ("8 " is 8).
    int sizeEntryNumber(int index) const;
    // The colour the example text is written in.
    QColor exampleColour() const;
    void setExampleColour(const QColor& colour);
    // The example keeps its top-left corner and takes the size of its text.
    void fitExampleToText();
    // The open size list takes the room of the sizes offered: all of them
    // need the whole 175 x 173 list with its scroll bar; a few small ones
    // hang in a list as wide as the size box, as tall as they are, without
    // a scroll bar, so less of the example is covered. Its right edge stays.
    void fitSizeListToEntries();
    static constexpr QRect kSizeListArea{152, 128, 175, 173};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void closeLists(bool font, bool size, bool pen);
    void scrollSizesTo(int value);

    PageContext& pageContext_;
};

// The window's choice (example font name, size and colour) given to box.
// Every text box the program makes is a multi-line one, which takes any size
// (its editor fits it to its text afterwards).
void applyFontChoice(PageContext& ctx, FontWindow& form, TextItem& box);
// The font name, size and colour of source given to box; bold, italic and underline stay.
void takeFontAndColour(TextItem& box, const QFont& source, const QColor& colour);
// Shows the window's size entries up to limit and hides the others; the size
// scroll bar then reaches the last one shown (kept within 1 to 13).
void showFittingSizes(FontWindow& form, int limit);
// The window's size becomes the entry nearest to size (the smaller of two as near).
void selectNearestSize(FontWindow& form, int size);

// The largest whole size from 7 to 97 at which the box's whole text (line
// breaks counted, no wrapping) is lower than the box; 6 when even 7 is too tall.
int largestFittingSize(const QTextEdit& box);

}  // namespace quilla
