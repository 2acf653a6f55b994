// The widgets a page is made of: picture boxes the child paints in, text
// boxes, rich-text boxes, the frames drawn round them, drag handles and the
// mask overlay that gives a picture box its shape.
#pragma once

#include "page_items/text_limit.h"
#include "painting/paint_engine.h"
#include "shell/mouse_reporting_widget.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace quilla {

// The page itself: white, with the page's border picture over it where the
// page has a border. The border picture's top left is the page's.
class PaperSheet : public QWidget {
    Q_OBJECT
public:
    explicit PaperSheet(QWidget* parent = nullptr);
    const QImage& borderPicture() const { return borderPicture_; }
    // A null picture leaves the page plain white.
    void setBorderPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage borderPicture_;
};

// A picture the child paints in; it keeps its picture as a 32-bit image.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    // Takes the picture (converted to 32 bits) and shows it at the box's top left.
    void setImage(const QImage& image);
    // Clears the drawing and removes the picture: the box is plain white.
    void clearPicture();
    // The part of the picture the box shows (its top left, the box's size),
    // sharing the picture's pixels: what is painted on it lands in the picture
    // and nothing falls outside the box. Valid until the picture is replaced.
    QImage visiblePart();

    // "" for an ordinary box; "file" and a path for a picture imported on the free page.
    QString importTag;
    // The box's own drawing settings, kept from one stroke to the next.
    SurfacePen pen;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The picture grows to cover the box; what lies beyond a smaller box is kept.
    void growToCover();
    QImage image_;
};

// The alignment codes of the page's texts: 0 left, 1 right, 2 centred.
int alignmentCode(Qt::Alignment alignment);
Qt::Alignment alignmentFromCode(int code);

// A plain text item: one font, one colour, one alignment, words wrapped.
// It takes at most kMaxBoxTextCharacters unless told otherwise.
class TextItem : public QTextEdit {
    Q_OBJECT
public:
    explicit TextItem(QWidget* parent = nullptr);
    // 0 left, 1 right, 2 centred.
    void setTextAlignment(int align);
    int textAlignment() const { return align_; }
    QColor textColour() const;
    void setTextColour(const QColor& colour);
    int characterLimit() const { return limit_->limit(); }
    void setCharacterLimit(int characters) { limit_->setLimit(characters); }

private:
    int align_ = 0;
    CharacterLimit* limit_;
};

// A rich-text item; it takes at most kMaxBoxTextCharacters.
class RichTextItem : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextItem(QWidget* parent = nullptr);
    // The rich text (RTF) last accepted for this box by the fitting.
    QByteArray acceptedRtf;
    int characterLimit() const { return limit_->limit(); }

private:
    CharacterLimit* limit_;
};

// The one-pixel outline drawn one pixel outside an item; clicks pass through.
class BorderFrame : public QWidget {
    Q_OBJECT
public:
    BorderFrame(QWidget* parent, const QColor& colour);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

class HandleLine;

// A small square on the seam between stacked boxes, dragged up and down.
// Its line, once given, shows and hides with it, whoever shows or hides it.
class DragHandle : public QWidget {
    Q_OBJECT
public:
    explicit DragHandle(QWidget* parent = nullptr);
    static const QColor kColour;

    // The line through the handle; it takes the handle's visibility at once.
    void setLine(HandleLine* line);
    void setVisible(bool visible) override;

signals:
    void pressed(int y);
    void moved(int y, bool buttonDown);
    void released(int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<HandleLine> line_;
};

// The line drawn through a handle, from two handle sides above it to two below.
class HandleLine : public QWidget {
    Q_OBJECT
public:
    explicit HandleLine(QWidget* parent = nullptr);
    QLineF line() const { return line_; }
    // Places the line (page pixels); the widget covers it one pixel wide.
    void setLine(const QLineF& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineF line_;
};

// Lies over a picture box and shows the mask picture: pixels of the see-through
// colour show the painting below and let the mouse through to it, every other
// pixel covers the painting.
class MaskOverlay : public MouseReportingWidget {
    Q_OBJECT
public:
    explicit MaskOverlay(QWidget* parent = nullptr);
    static const QColor kSeeThrough;  // RGB (1, 1, 255), exactly

    const QImage& picture() const { return picture_; }
    // Takes the picture; its see-through pixels become the window's holes.
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateShape();
    QImage picture_;
};

// The see-through pixels of a picture (exact colour) as a region, and the rest.
QRegion opaqueRegion(const QImage& picture, const QColor& seeThrough);

// A line or rectangle that only appears on paper.
struct PrintLine {
    QLineF line;   // page pixels
    int thickness = 1; // at least 1
    QString thicknessTag;  // the thickness as the layout gave it, written back unchanged
};

}  // namespace quilla
