/*
 * Builds a modal two-choice window that draws one picture fitted both ways, and turns what was
 * pressed into a PictureFit. The constructor renders both previews into images the dialog keeps,
 * lays them over two large panel buttons, and wires panels, previews and captions so that the left
 * side answers Yes and the right side No. askPictureFit is the way in for callers: it has the
 * dialog made, runs it modally, unloads it and then maps the answer.
 */
#include "painting/fit_picture_dialog.h"

#include "common/numbers.h"
#include "painting/picture_fit.h"
#include "shell/picture_image.h"
#include "shell/shell_context.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace quilla {

namespace {

// The left panel covers x 20 to 240 and the right one x 258 to 478, both y 100 to 356. The preview
// centres in the header are the panels' middles (20 + 110 = 130, 258 + 110 = 368), so a panel that
// moves needs its centre moved too.
constexpr QSize kPanelSize(221, 257);
constexpr QPoint kLetterboxPanel(20, 100);
constexpr QPoint kCropPanel(258, 100);
constexpr QPoint kHeadingPlace(20, 48);
constexpr QSize kHeadingSize(117, 29);

QFont captionFont()
{
    QFont font(QStringLiteral("Arial"));
    // The size is fractional, and the QFont constructor takes whole points only.
    font.setPointSizeF(15.75);
    return font;
}

QPushButton* makePanel(QWidget* parent, const QString& name, const QString& whatItDoes, QPoint place)
{
    auto* panel = new QPushButton(parent);
    panel->setObjectName(name);
    panel->setAccessibleName(whatItDoes);
    panel->setGeometry(QRect(place, kPanelSize));
    panel->setCursor(Qt::PointingHandCursor);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Button, DialogFrame::kBody);
    pal.setColor(QPalette::Window, DialogFrame::kBody);
    panel->setPalette(pal);
    return panel;
}

}  // namespace

FitCaption::FitCaption(const QString& text, QWidget* parent) : MouseReportingWidget(parent), text_(text)
{
    setFont(captionFont());
}

void FitCaption::paintEvent(QPaintEvent*)
{
    // A painter opened on a widget starts with that widget's font, so the one set in the
    // constructor applies here.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

FitPictureDialog::FitPictureDialog(ShellContext& ctx, const QImage& picture, QSize target)
    : DialogFrame(ctx, QStringLiteral("impOpsForm"), kClientSize, 8)
{
    addCloseBox(5);

    headingLabel = new QLabel(QStringLiteral("Fit picture"), this);
    headingLabel->setObjectName(QStringLiteral("Label2"));
    QFont headingFont(QStringLiteral("Arial"), 18);
    headingFont.setBold(true);
    headingLabel->setFont(headingFont);
    headingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headingLabel->setGeometry(QRect(kHeadingPlace, kHeadingSize));

    // The panels first, so the previews and captions lie on top of them.
    letterboxButton = makePanel(this, QStringLiteral("lettBut"), QStringLiteral("Letterbox"), kLetterboxPanel);
    cropButton = makePanel(this, QStringLiteral("cropBut"), QStringLiteral("Crop"), kCropPanel);
    // A panel answers on clicked, so letting go outside it gives no answer, unlike the previews
    // and captions.
    connect(letterboxButton, &QPushButton::clicked, this, [this] { answer(DialogAnswer::Yes); });
    connect(cropButton, &QPushButton::clicked, this, [this] { answer(DialogAnswer::No); });

    // Both previews have the box's proportions and start white; the letterbox
    // preview is always centred, whatever the box's own kind does.
    const QSize previewSize = fitPreviewSize(target);
    // A new QImage holds uninitialised pixels, so the white fill has to come before the fitted
    // picture is drawn.
    letterboxPicture_ = QImage(previewSize, QImage::Format_RGB32);
    letterboxPicture_.fill(Qt::white);
    drawLetterboxed(letterboxPicture_, picture, true);
    cropPicture_ = QImage(previewSize, QImage::Format_RGB32);
    cropPicture_.fill(Qt::white);
    drawCropped(cropPicture_, picture);
    letterboxPreview = addPreview(QStringLiteral("prevLett"), letterboxPicture_, kLetterboxCentre);
    cropPreview = addPreview(QStringLiteral("prevCrop"), cropPicture_, kCropCentre);

    // The captions cover part of the panels (y 320 to 348), so a press there does not reach the
    // button below and is wired separately.
    letterboxCaption = addCaption(QStringLiteral("lettText"), QStringLiteral("Letterbox"), QRect(32, 320, 197, 29));
    cropCaption = addCaption(QStringLiteral("croptext"), QStringLiteral("Crop"), QRect(268, 320, 197, 29));
    answerOnRelease(letterboxPreview, letterboxCaption, DialogAnswer::Yes);
    answerOnRelease(cropPreview, cropCaption, DialogAnswer::No);

    localise();
    // A translated heading longer than its place widens it, up to the window's margin.
    const int headingWidth = headingLabel->sizeHint().width();
    // The heading is measured after localise, once its text is final. It only ever grows: 300
    // pixels are granted in full, 600 are held to 501 - 2 * 20 = 461.
    if (headingWidth > kHeadingSize.width())
        headingLabel->resize(qMin(headingWidth, kClientSize.width() - 2 * kHeadingPlace.x()), kHeadingSize.height());
}

PictureImage* FitPictureDialog::addPreview(const QString& name, const QImage& picture, QPoint centre)
{
    auto* preview = new PictureImage(this);
    preview->setObjectName(name);
    preview->setPicture(QPixmap::fromImage(picture));
    // Centred on its point; a half pixel goes to the even neighbour.
    const QSize size = picture.size();
    // A height of 125 round y 212 starts at 149.5 and is placed at 150; a height of 127 starts at
    // 148.5 and is placed at 148.
    preview->setGeometry(nearestInt(centre.x() - size.width() / 2.0), nearestInt(centre.y() - size.height() / 2.0),
                         size.width(), size.height());
    preview->setCursor(Qt::PointingHandCursor);
    return preview;
}

FitCaption* FitPictureDialog::addCaption(const QString& name, const QString& text, const QRect& geometry)
{
    auto* caption = new FitCaption(text, this);
    caption->setObjectName(name);
    caption->setGeometry(geometry);
    caption->setCursor(Qt::PointingHandCursor);
    return caption;
}

void FitPictureDialog::answerOnRelease(PictureImage* preview, FitCaption* caption, DialogAnswer choice)
{
    // The caption's signals use these same lambdas, so pressing the caption changes the look of
    // the preview and not of the caption.
    auto press = [this, preview] { ctx_.pressed.pressButton(*preview); };
    auto release = [this, preview, choice] {
        ctx_.pressed.releaseButton(*preview);
        answer(choice);
    };
    connect(preview, &PictureImage::pressed, this, press);
    connect(preview, &PictureImage::released, this, release);
    connect(caption, &FitCaption::mousePressed, this, press);
    connect(caption, &FitCaption::mouseReleased, this, release);
}

PictureFit askPictureFit(ShellContext& ctx, const QImage& picture, QSize target)
{
    // A fresh window for every picture, unloaded once it has answered.
    ctx.forms.unload<FitPictureDialog>();
    FitPictureDialog& dialog
        = ctx.forms.get<FitPictureDialog>([&] { return new FitPictureDialog(ctx, picture, target); });
    const DialogAnswer answer = ctx.dialogs.runModal(dialog);
    // The answer is held by value, so the dialog reference is no longer needed once the form is
    // unloaded.
    ctx.forms.unload<FitPictureDialog>();
    switch (answer) {
    case DialogAnswer::Yes: return PictureFit::Letterbox;
    case DialogAnswer::No: return PictureFit::Crop;
    // Closing the window without a choice ends here.
    default: return PictureFit::Cancel;
    }
}

}  // namespace quilla
