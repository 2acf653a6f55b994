// The general editor's panel of the sheet of several copies: its controls,
// their places, and the preview drawn through several_copies.h.
#include "kinds/general_page/general_editor.h"

#include "common/misc.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "kinds/general_page/several_copies.h"
#include "painting/border_magnifier.h"
#include "shell/picture_image.h"
#include "shell/system_services.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

namespace quilla {

namespace {

const QColor kPanelGrey(0xC0, 0xC0, 0xC0);

}  // namespace

void GeneralEditor::buildCopiesPanel()
{
    copiesPanel = new QWidget(this);
    copiesPanel->setObjectName(QStringLiteral("multiPrev"));
    fillBackground(*copiesPanel, kPanelGrey);
    copiesPanel->hide();

    // The shadow first, so the sheet lies over it.
    copiesSheetShadow = new QWidget(copiesPanel);
    copiesSheetShadow->setObjectName(QStringLiteral("multiiShadow"));
    fillBackground(*copiesSheetShadow, Qt::black);
    copiesSheetShadow->setGeometry(12, 0, kPreviewSheetSize.width() + 4, kPreviewSheetSize.height());

    copiesSheet = new PictureImage(copiesPanel);
    copiesSheet->setObjectName(QStringLiteral("multiPaper"));
    copiesSheet->setGeometry(QRect(QPoint(8, 0), kPreviewSheetSize));
    copiesPreview = QImage(kPreviewSheetSize, QImage::Format_RGB32);
    copiesPreview.fill(Qt::white);
    copiesSheet->setPicture(QPixmap::fromImage(copiesPreview));
    // A click on the sheet brings it up to date, "Auto" or not.
    connect(copiesSheet, &PictureImage::clicked, this, &GeneralEditor::updateCopiesGrid);

    copiesControls = new QWidget(copiesPanel);
    copiesControls->setObjectName(QStringLiteral("repControls"));
    fillBackground(*copiesControls, kPanelGrey);
    copiesControls->setGeometry(8, 0, 305, 41);

    auto pictureButton = [this](const QString& name, const QString& art, int x) {
        PictureImage* button = addArtPicture(ctx_.art, copiesControls, name, art, QRect(x, 12, 17, 17));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
        return button;
    };
    fewestCopiesButton = pictureButton(QStringLiteral("fewRepsBut"), QStringLiteral("count_fewer"), 0);
    mostCopiesButton = pictureButton(QStringLiteral("LotsRepsBut"), QStringLiteral("count_more"), 188);

    copiesPerSideScroll = new QScrollBar(Qt::Horizontal, copiesControls);
    copiesPerSideScroll->setObjectName(QStringLiteral("numRepScroll"));
    copiesPerSideScroll->setGeometry(20, 8, 165, 25);
    copiesPerSideScroll->setRange(kFewestCopiesPerSide, kMostCopiesPerSide);
    copiesPerSideScroll->setSingleStep(1);
    copiesPerSideScroll->setPageStep(2);
    copiesPerSideScroll->setValue(kFewestCopiesPerSide);
    // A new sheet starts at the scroll bar's first value; its layout may set another.
    ctx_.page.sheetCopiesPerSide = static_cast<qint16>(kFewestCopiesPerSide);
    connect(copiesPerSideScroll, &QScrollBar::valueChanged, this, &GeneralEditor::copiesPerSideChanged);

    // Each button sets the scroll bar, which redraws only when its value changes.
    connect(fewestCopiesButton, &PictureImage::released, this, [this] {
        ctx_.pressed.releaseButton(*fewestCopiesButton);
        copiesPerSideScroll->setValue(copiesPerSideScroll->minimum());
    });
    connect(mostCopiesButton, &PictureImage::released, this, [this] {
        ctx_.pressed.releaseButton(*mostCopiesButton);
        copiesPerSideScroll->setValue(copiesPerSideScroll->maximum());
    });

    autoRefreshCheck = new QCheckBox(QStringLiteral("Auto"), copiesControls);
    autoRefreshCheck->setObjectName(QStringLiteral("autoCheck"));
    autoRefreshCheck->setGeometry(240, 8, 65, 25);
    autoRefreshCheck->setAutoFillBackground(true);
    QPalette checkPalette = autoRefreshCheck->palette();
    checkPalette.setColor(QPalette::Window, kPanelGrey);
    autoRefreshCheck->setPalette(checkPalette);
    autoRefreshCheck->setChecked(false);
}

void GeneralEditor::copiesPerSideChanged(int value)
{
    ctx_.page.sheetCopiesPerSide = static_cast<qint16>(value);
    // Many copies take long to draw at every keystroke: "Auto" goes off from 5 on.
    autoRefreshCheck->setChecked(value < kAutoRefreshBelow);
    updateCopiesGrid();
}

void GeneralEditor::placeSeveralCopiesPanel()
{
    const int screenW = ctx_.program.screenWidthPx, screenH = ctx_.program.screenHeightPx;
    copiesPanel->setGeometry(screenW - kCopiesPanelWidth, kToolbarHeight, kCopiesPanelWidth, screenH - kToolbarHeight);
    // The sheet's top lines up with the page's on the screen.
    const int sheetTop = paper->y() - copiesPanel->y();
    copiesSheet->move(copiesSheet->x(), sheetTop);
    copiesSheetShadow->move(copiesSheetShadow->x(), sheetTop + 8);
    copiesControls->move(copiesControls->x(), sheetTop + copiesSheet->height() + 24);
    copiesPanel->show();
    copiesPanel->raise();

    // The scroll bar takes the copies a side the page's layout asked for;
    // a change ticks "Auto" as every change does.
    copiesPerSideScroll->setValue(ctx_.page.sheetCopiesPerSide);

    // The border tile's editor at the panel's top left corner.
    if (borderEditor) {
        const QPoint frameAt(copiesPanel->x() - 8, 56);
        borderEditor->frame->move(frameAt);
        if (borderTile)
            borderTile->move(frameAt + QPoint(48, 48));
    }
    // The logo and the program's name left of the panel.
    logoPicture->move(screenW - kCopiesPanelWidth - logoPicture->width() - 4, screenH - logoPicture->height() - 4);
    programNameLabel->move(logoPicture->x() - programNameLabel->width() - 4, screenH - programNameLabel->height() - 8);
    logoPicture->raise();
    programNameLabel->raise();
}

void GeneralEditor::updateCopiesGrid()
{
    if (!copiesSheet || !paper)
        return;
    BusyPointer busy(ctx_.sys);
    SheetOfCopies drawn;
    try {
        drawn = drawSheetOfCopies(copiesPreview, pageForCopies(ctx_, *this), ctx_.page.sheetCopiesPerSide);
    } catch (const std::exception&) {
        // A mask picture that cannot be read: the preview stays as it was.
        return;
    }
    copiesSheet->setPicture(QPixmap::fromImage(copiesPreview));
    dimensionsLabel->setText(copySizeReadout(drawn.grid));
    placeDimensionsLabel();
    dimensionsLabel->show();
}

void GeneralEditor::refreshCopiesAfterEdit()
{
    if (ctx_.program.documentKind == kindMulti && autoRefreshCheck && autoRefreshCheck->isChecked())
        updateCopiesGrid();
}

}  // namespace quilla
