// The small window that asks for the size of a new document: the segments
// of a circle, the rows and columns of a table, or the panel size of a
// six-panel leaflet. Each count stays within 2 to 12: its add button shows
// only below 12 and its remove button only above 2. A page is closed only by
// OK; the window starts from its first values every time it opens.
#pragma once

#include "shell/dialog_frame.h"

#include <QImage>
#include <QString>
#include <array>

class QLabel;
class QRadioButton;

namespace quilla {

class PictureImage;

enum class SizeChoicePage { Circle, Table, Leaflet };

// The preview of a circle of segments in a picture of size: its rim and the
// radii between the segments, one segment centred straight up.
QImage circleChoicePreview(QSize size, int segments);
// The preview of a table: rows + 1 lines across and columns + 1 down, the
// last ones on the picture's last row and column.
QImage tableChoicePreview(QSize size, int rows, int columns);

class SizeChoiceDialog : public DialogFrame {
    Q_OBJECT
public:
    SizeChoiceDialog(ShellContext& ctx, SizeChoicePage page);

    static constexpr QSize kClientSize{300, 262};

    int segments() const { return segments_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // "6b" for the large panels, "6s" for the small ones.
    QString leafletStyle() const;

    // The count buttons' commands, as their releases run them.
    void addSegment() { setCounts(segments_ + 1, rows_, columns_); }
    void removeSegment() { setCounts(segments_ - 1, rows_, columns_); }
    void addRow() { setCounts(segments_, rows_ + 1, columns_); }
    void removeRow() { setCounts(segments_, rows_ - 1, columns_); }
    void addColumn() { setCounts(segments_, rows_, columns_ + 1); }
    void removeColumn() { setCounts(segments_, rows_, columns_ - 1); }
    // The small leaflet's picture was clicked (or the large one's).
    void chooseSmallLeaflet(bool small);

    const QImage& preview() const { return preview_; }

protected:
    // Only OK closes the window: Escape does nothing.
    void reject() override {}

private:
    PictureImage* addCountButton(const QString& name, const QString& art, QPoint place, void (SizeChoiceDialog::*command)());
    void setCounts(int segments, int rows, int columns);
    void showButtonsWithinLimits();

    SizeChoicePage page_;
    int segments_ = 4;
    int rows_ = 4;
    int columns_ = 6;
    QImage preview_;
    PictureImage* previewPicture_ = nullptr;
    QLabel* segmentsLabel_ = nullptr;
    QLabel* rowsLabel_ = nullptr;
    QLabel* columnsLabel_ = nullptr;
    // Add and remove segments; add and remove rows; add and remove columns.
    std::array<PictureImage*, 6> countButtons_{};
    std::array<QRadioButton*, 2> leafletSizes_{};  // "Large", "Small"
};

// What the child chose, as the window answered it.
struct SizeChoice {
    DialogAnswer answer = DialogAnswer::Cancelled;
    int segments = 4;
    int rows = 4;
    int columns = 6;
    QString leafletStyle;
};

// Shows a fresh size-choice window on page and waits for its answer.
SizeChoice askDocumentSize(ShellContext& ctx, SizeChoicePage page);

}  // namespace quilla
