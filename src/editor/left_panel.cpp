/*
 * Keeps two ways of choosing what to paint with in one place at the left edge of an editor window,
 * one shown and the other hidden. The constructor creates both columns and the two switch buttons,
 * but the final sizes and the place of the button holder come from the setUp methods. A switch
 * button's release leads to switchToFeltPens or switchToPaintTools, which run the matching setUp,
 * hide the other column and bring the paint engine and the shared paint state in ctx_ into line.
 */
#include "editor/left_panel.h"

#include "common/misc.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"
#include "painting/felt_pens.h"
#include "painting/paint_tools_palette.h"
#include "shell/picture_image.h"

#include <QMouseEvent>

namespace quilla {

LeftPanel::LeftPanel(EditorContext& ctx, EditorWindow& window) : QObject(&window), ctx_(ctx), window_(window)
{
    const int top = EditorWindow::kToolbarHeight;
    feltPens = new FeltPens(&window);
    feltPens->move(0, top);
    // The shared paint state is written before the window hears of the change, so
    // feltColourChanged can read it. The colour is passed on only when the window allows it, while
    // the right-button flag is kept either way.
    connect(feltPens, &FeltPens::changedColour, this, [this] {
        if (window_.feltPenSetsPaintColour())
            ctx_.paint.paintColour = bgrFromColour(feltPens->currentColour());
        ctx_.paint.feltRightClick = feltPens->chosenWithRightButton();
        window_.feltColourChanged();
    });

    paintTools = new PaintToolsPalette(ctx.program, ctx.paint, ctx.art, ctx.pressed, &window);
    paintTools->move(0, top);
    paintTools->hide();
    connect(paintTools, &PaintToolsPalette::toolChosen, this, [this](qint16 tool) { selectPaintTool(ctx_, tool); });
    connect(paintTools, &PaintToolsPalette::pressed, this, [this] { window_.paintToolsPressed(); });

    switchButtonsHolder = new QWidget(&window);
    switchButtonsHolder->setObjectName(QStringLiteral("switchButsHolder"));
    switchButtonsHolder->resize(EditorWindow::kToolsPanelWidth, kSwitchHolderHeight);
    const auto addSwitch = [this](const QString& name, const QString& art, const QString& tip,
                                  EditorWindow::ToolbarButton which) {
        auto* button = new PictureImage(switchButtonsHolder);
        button->setObjectName(name);
        button->setStretch(true);
        // Small enough to stay clear of the text size buttons below it.
        button->setArtwork(ctx_.art, art, QSize(36, 36));
        button->setGeometry(4, 2, 36, 36);
        button->setToolTip(tip);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &PictureImage::pressed, this, [this, button, which] {
            ctx_.pressed.pressButton(*button);
            window_.tidyUpFor(which, true);
        });
        // Any mouse button switches the panel, on the release.
        connect(button, &PictureImage::released, this, [this, button, which] {
            // The button is let go before the switch, because the switch hides this very button.
            ctx_.pressed.releaseButton(*button);
            window_.tidyUpFor(which, false);
            if (which == EditorWindow::ToolbarButton::ShowFeltPens) {
                switchToFeltPens();
                window_.paintToolsPressed();
            } else {
                switchToPaintTools();
            }
        });
        return button;
    };
    showFeltPensButton = addSwitch(QStringLiteral("showFeltsBut"), QStringLiteral("switch_felt_pens"),
                                   QStringLiteral("Felt pens"), EditorWindow::ToolbarButton::ShowFeltPens);
    showPaintToolsButton = addSwitch(QStringLiteral("showToolsBut"), QStringLiteral("switch_paint_tools"),
                                     QStringLiteral("Paint tools"), EditorWindow::ToolbarButton::ShowPaintTools);
}

void LeftPanel::setUpFeltPens()
{
    feltPens->setPenSize(FeltPens::kBigPen);
    feltPens->resize(FeltPens::kWidth, feltPensHeight(ctx_.program.screenHeightPx));
    feltPens->show();
    feltPens->choosePen(0);
    // Red in blue-green-red order, where the lowest byte is red. It is set directly because the
    // changedColour handler writes a colour only when the window allows it.
    ctx_.paint.paintColour = 255;
    // Placed after the resize, since it hangs from the bottom edge of the pens.
    switchButtonsHolder->move(0, feltPens->y() + feltPens->height());
    showFeltPensButton->hide();
    showPaintToolsButton->show();
}

void LeftPanel::setUpPaintTools()
{
    paintTools->resize(EditorWindow::kToolsPanelWidth, 620);
    // A screen 600 pixels high or less gets the tightened palette at 501 pixels, and 601 or more
    // keeps 620. The holder is placed further down from whichever height results.
    if (ctx_.program.screenHeightPx < 601) {
        paintTools->tightenUpForLowRes();
        paintTools->resize(paintTools->width(), 501);
    }
    paintTools->chooseColour(2);
    paintTools->show();
    switchButtonsHolder->move(0, paintTools->y() + paintTools->height());
    showFeltPensButton->show();
    showPaintToolsButton->hide();
}

void LeftPanel::switchToFeltPens()
{
    setUpFeltPens();
    paintTools->hide();
    ctx_.paint.paintToolsShowing = false;
    ctx_.paintEngine.setFeltPensVisible(true);
}

void LeftPanel::switchToPaintTools()
{
    setUpPaintTools();
    feltPens->hide();
    ctx_.paintEngine.setFeltPensVisible(false);
    // The selection is worked out once and handed to both the engine and the window, so the two
    // agree on the brush. The palette's highlight does not follow from that and is moved
    // separately.
    const ToolSelection selection = selectPaintTool(ctx_.program, toolBrush);
    ctx_.paintEngine.apply(selection);
    window_.applyToolSelection(selection);
    paintTools->showToolHighlightAt(0);
    ctx_.paint.paintToolsShowing = true;
}

void LeftPanel::showToolSize(int size)
{
    paintTools->setToolSize(size);
}

bool LeftPanel::feltPensShowing() const
{
    // Asks for the column's own hidden flag, so pens that were shown count even while the window
    // itself is not yet on screen, when isVisible would say no.
    return !feltPens->isHidden();
}

}  // namespace quilla
