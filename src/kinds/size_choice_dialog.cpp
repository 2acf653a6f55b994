/*
 * Asks how large a new circle, table or leaflet should be and hands the answer back as plain
 * values. askDocumentSize builds a fresh dialog, runs it modally and copies its values out before
 * unloading it. The constructor makes the controls of one page, and a change of any count goes
 * through setCounts, which clamps the counts, rewrites the labels, redraws the preview and settles
 * which count buttons show. Controls of the other pages stay null, so the shared methods test each
 * pointer first.
 */
#include "kinds/size_choice_dialog.h"

#include "common/numbers.h"
#include "kinds/circle/circle_geometry.h"
#include "kinds/table/table_document.h"
#include "shell/picture_image.h"
#include "shell/shell_context.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <numbers>

namespace quilla {

namespace {

constexpr QSize kPreviewSize(120, 120);
constexpr QPoint kPreviewPlace(20, 48);

}  // namespace

// The radius comes from the height alone, so the circle fills a square picture: 120 x 120 gives
// the centre (60, 60) and a radius of 60. A narrower picture would cut the rim at its sides.
QImage circleChoicePreview(QSize size, int segments)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const int n = std::max(1, segments);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const int radius = nearestInt(size.height() / 2.0);
    const QPointF centre(size.width() / 2.0, radius);
    painter.drawEllipse(centre, radius, radius);
    // One radius per boundary; the loop runs past a full turn, as the screen's did.
    for (int k = 0;; ++k) {
        const double angle = segmentBoundaryAngle(k, n);
        // This is the loop's only way out, so it relies on the angles growing with k. The limit is
        // 2 pi plus 0.01, which leaves room for a boundary that rounds to slightly more than a
        // full turn.
        if (angle > 6.293185308)
            break;
        painter.drawLine(centre, centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return picture;
}

QImage tableChoicePreview(QSize size, int rows, int columns)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const float rowStep = static_cast<float>(size.height()) / rows;
    const float columnStep = static_cast<float>(size.width()) / columns;
    for (int i = 0; i < rows; ++i)
        painter.drawLine(QPointF(0, i * rowStep), QPointF(size.width(), i * rowStep));
    // The loop draws the top edge of each row. The closing edge would fall at y = height, one
    // pixel below the picture, so it is drawn on the last pixel row.
    painter.drawLine(QPointF(0, size.height() - 1), QPointF(size.width(), size.height() - 1));
    for (int j = 0; j < columns; ++j)
        painter.drawLine(QPointF(j * columnStep, 0), QPointF(j * columnStep, size.height()));
    painter.drawLine(QPointF(size.width() - 1, 0), QPointF(size.width() - 1, size.height()));
    return picture;
}

SizeChoiceDialog::SizeChoiceDialog(ShellContext& ctx, SizeChoicePage page)
    : DialogFrame(ctx, QStringLiteral("choiceForm"), kClientSize), page_(page)
{
    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("OK"), QRect(170, 190, 110, 60));
    connect(okButton, &QToolButton::clicked, this, [this] { answer(DialogAnswer::Yes); });

    previewPicture_ = new PictureImage(this);
    previewPicture_->setObjectName(page == SizeChoicePage::Circle ? QStringLiteral("circEg") : QStringLiteral("tableEg"));
    previewPicture_->setGeometry(QRect(kPreviewPlace, kPreviewSize));
    switch (page) {
    case SizeChoicePage::Circle:
        makeDialogLabel(this, QStringLiteral("Label3"), QStringLiteral("Segments"), QRect(160, 48, 130, 24), 12, true);
        segmentsLabel_ = makeDialogLabel(this, QStringLiteral("numSegs"), QString(), QRect(200, 84, 40, 30), 16, true);
        // The slot numbers must match the order of the flags in showButtonsWithinLimits; a page
        // fills its own slots and leaves the rest null.
        countButtons_[0] = addCountButton(QStringLiteral("addSegsBut"), QStringLiteral("count_more"), {160, 130},
                                          &SizeChoiceDialog::addSegment);
        countButtons_[1] = addCountButton(QStringLiteral("remSegsBut"), QStringLiteral("count_fewer"), {205, 130},
                                          &SizeChoiceDialog::removeSegment);
        break;
    case SizeChoicePage::Table:
        makeDialogLabel(this, QStringLiteral("Label2"), QStringLiteral("Table size"), QRect(160, 40, 130, 24), 12, true);
        rowsLabel_ = makeDialogLabel(this, QStringLiteral("numRowLab"), QString(), QRect(160, 72, 40, 30), 16, true);
        columnsLabel_ = makeDialogLabel(this, QStringLiteral("numColLab"), QString(), QRect(160, 128, 40, 30), 16, true);
        countButtons_[2] = addCountButton(QStringLiteral("addRowBut"), QStringLiteral("table_add_row"), {200, 68},
                                          &SizeChoiceDialog::addRow);
        countButtons_[3] = addCountButton(QStringLiteral("remRowBut"), QStringLiteral("table_remove_row"), {242, 68},
                                          &SizeChoiceDialog::removeRow);
        countButtons_[4] = addCountButton(QStringLiteral("addColBut"), QStringLiteral("table_add_column"), {200, 124},
                                          &SizeChoiceDialog::addColumn);
        countButtons_[5] = addCountButton(QStringLiteral("remColBut"), QStringLiteral("table_remove_column"), {242, 124},
                                          &SizeChoiceDialog::removeColumn);
        break;
    case SizeChoicePage::Leaflet: {
        previewPicture_->hide();
        makeDialogLabel(this, QStringLiteral("SizeLab"), QStringLiteral("Size?"), QRect(20, 44, 200, 24), 12, true);
        static const char* const names[] = {"Large", "Small"};
        static const char* const art[] = {"leaflet_large", "leaflet_small"};
        for (int i = 0; i < 2; ++i) {
            auto* option = new QRadioButton(QString::fromLatin1(names[i]), this);
            option->setObjectName(QStringLiteral("leafSzOp%1").arg(i));
            option->setGeometry(20, 80 + 52 * i, 90, 24);
            // Radio buttons under one parent exclude each other in Qt, so with Large checked at
            // the start one of the two is checked from then on.
            option->setChecked(i == 0);
            auto* picture = new PictureImage(this);
            picture->setObjectName(QStringLiteral("leafSzPic%1").arg(i));
            picture->setPicture(ctx.art.picture(QString::fromLatin1(art[i]), QSize(64, 48)));
            picture->setGeometry(115, 68 + 52 * i, 64, 48);
            picture->setCursor(Qt::PointingHandCursor);
            connect(picture, &PictureImage::clicked, this, [this, i] { chooseSmallLeaflet(i == 1); });
            leafletSizes_[static_cast<std::size_t>(i)] = option;
        }
        break;
    }
    }
    // This has to follow the page's controls, so that the starting counts of 4, 4 and 6 reach the
    // labels, the first preview and the buttons.
    setCounts(segments_, rows_, columns_);
    localise();
}

PictureImage* SizeChoiceDialog::addCountButton(const QString& name, const QString& art, QPoint place,
                                               void (SizeChoiceDialog::*command)())
{
    auto* button = new PictureImage(this);
    button->setObjectName(name);
    button->setPicture(ctx_.art.picture(art, QSize(37, 37)));
    button->setGeometry(QRect(place, QSize(37, 37)));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
    // The button is released before the command runs, because the command can hide that same
    // button: adding a row at 11 makes 12, the limit.
    connect(button, &PictureImage::released, this, [this, button, command] {
        ctx_.pressed.releaseButton(*button);
        (this->*command)();
    });
    return button;
}

QString SizeChoiceDialog::leafletStyle() const
{
    return leafletSizes_[0] && !leafletSizes_[0]->isChecked() ? QStringLiteral("6s") : QStringLiteral("6b");
}

void SizeChoiceDialog::chooseSmallLeaflet(bool small)
{
    if (leafletSizes_[small ? 1 : 0])
        leafletSizes_[small ? 1 : 0]->setChecked(true);
}

// Callers pass the current value for each count they do not change. Clamping here means a command
// need not check its own limits: 13 rows become 12 again.
void SizeChoiceDialog::setCounts(int segments, int rows, int columns)
{
    segments_ = std::clamp(segments, kMinSegments, kMaxSegments);
    rows_ = std::clamp(rows, kMinTableSide, kMaxTableSide);
    columns_ = std::clamp(columns, kMinTableSide, kMaxTableSide);
    if (segmentsLabel_)
        segmentsLabel_->setText(QString::number(segments_));
    if (rowsLabel_)
        rowsLabel_->setText(QString::number(rows_));
    if (columnsLabel_)
        columnsLabel_->setText(QString::number(columns_));
    if (page_ == SizeChoicePage::Circle)
        preview_ = circleChoicePreview(kPreviewSize, segments_);
    else if (page_ == SizeChoicePage::Table)
        preview_ = tableChoicePreview(kPreviewSize, rows_, columns_);
    if (!preview_.isNull())
        previewPicture_->setPicture(QPixmap::fromImage(preview_));
    showButtonsWithinLimits();
}

void SizeChoiceDialog::showButtonsWithinLimits()
{
    // Same order as countButtons_. At 2 rows the third flag is true and the fourth false, so rows
    // can be added but not removed.
    const std::array<bool, 6> shown = {segments_ < kMaxSegments, segments_ > kMinSegments, rows_ < kMaxTableSide,
                                       rows_ > kMinTableSide,    columns_ < kMaxTableSide, columns_ > kMinTableSide};
    for (std::size_t i = 0; i < countButtons_.size(); ++i)
        if (countButtons_[i])
            countButtons_[i]->setVisible(shown[i]);
}

SizeChoice askDocumentSize(ShellContext& ctx, SizeChoicePage page)
{
    ctx.forms.unload<SizeChoiceDialog>();
    SizeChoiceDialog& dialog = ctx.forms.get<SizeChoiceDialog>([&] { return new SizeChoiceDialog(ctx, page); });
    SizeChoice choice;
    choice.answer = ctx.dialogs.runModal(dialog);
    // The values are read whatever the answer was, so callers must look at answer before using
    // them. They have to be copied before the unload below, after which dialog must not be
    // touched.
    choice.segments = dialog.segments();
    choice.rows = dialog.rows();
    choice.columns = dialog.columns();
    choice.leafletStyle = dialog.leafletStyle();
    ctx.forms.unload<SizeChoiceDialog>();
    return choice;
}

}  // namespace quilla
