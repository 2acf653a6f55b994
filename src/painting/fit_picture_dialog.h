// The window that asks how a picture goes into a picture box of another
// shape. It shows the picture fitted both ways at the box's proportions,
// letterboxed on the left and cropped on the right, and the child presses the
// one they want.
#pragma once

#include "shell/dialog_frame.h"
#include "shell/mouse_reporting_widget.h"

#include <QImage>
#include <QSize>

class QPushButton;

namespace quilla {

// A caption under a preview: its text centred in Arial 15.75 pt, reporting
// the mouse like any other part of the window. It is not a label, so the
// window's translation leaves its text as it is.
class FitCaption : public MouseReportingWidget {
    Q_OBJECT
public:
    FitCaption(const QString& text, QWidget* parent);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// The fit dialog, 501 x 387 inside. Its answer is a DialogAnswer, so callers
// and tests go through the DialogService like every other dialog:
//   DialogAnswer::Yes       letterbox: the letterbox panel, its preview or caption;
//   DialogAnswer::No        crop: the crop panel, its preview or caption;
//   DialogAnswer::Cancelled the close box, or the window closed any other way.
// A press on a preview or its caption gives the preview the pressed look, and
// the release answers wherever the pointer then is, whichever button it was.
// askPictureFit below turns the answer into a PictureFit.
class FitPictureDialog : public DialogFrame {
    Q_OBJECT
public:
    // target is the size of the picture box the picture will fill.
    FitPictureDialog(ShellContext& ctx, const QImage& picture, QSize target);

    static constexpr QSize kClientSize{501, 387};
    // The points the two previews are centred on.
    static constexpr QPoint kLetterboxCentre{130, 212};
    static constexpr QPoint kCropCentre{368, 212};

    QLabel* headingLabel = nullptr;  // "Fit picture"
    QPushButton* letterboxButton = nullptr;
    QPushButton* cropButton = nullptr;
    PictureImage* letterboxPreview = nullptr;
    PictureImage* cropPreview = nullptr;
    FitCaption* letterboxCaption = nullptr;
    FitCaption* cropCaption = nullptr;

    // The previews' pixels as drawn: white, with the picture fitted in.
    const QImage& letterboxPicture() const { return letterboxPicture_; }
    const QImage& cropPicture() const { return cropPicture_; }

private:
    PictureImage* addPreview(const QString& name, const QImage& picture, QPoint centre);
    FitCaption* addCaption(const QString& name, const QString& text, const QRect& geometry);
    // Presses on the preview and on its caption press the preview; their release answers.
    void answerOnRelease(PictureImage* preview, FitCaption* caption, DialogAnswer answer);

    QImage letterboxPicture_;
    QImage cropPicture_;
};

enum class PictureFit { Letterbox, Crop, Cancel };

// Shows a fresh fit dialog modally for the picture and a box of size target,
// and gives the child's choice once it has closed.
PictureFit askPictureFit(ShellContext& ctx, const QImage& picture, QSize target);

}  // namespace quilla
