/*
 * Works out the largest page of a given shape, in millimetres, that fits the screen, and where it
 * and its shadow go. computePaperFit only calculates; fitPaperToWindow records the size, calls it
 * with the window's present page and applies the result to the window and the context.
 */
#include "kinds/paper_fitting.h"

#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_window.h"

namespace quilla {

PaperFit computePaperFit(DocumentKind kind, int screenWidthPx, int screenHeightPx, int widthMm, int heightMm,
                         const QRectF& current)
{
    PaperFit fit;
    fit.paper = current;
    int availW = 0;
    const int availH = screenHeightPx - 104;  // title bar 44, margins 32 and 28
    switch (kind) {
    case kindAnywhere:
    case kindCircle:
        availW = screenWidthPx - 134;
        break;
    case kindTable:
        availW = screenWidthPx - 187;
        break;
    case kindComicStrip:
        availW = screenWidthPx - 222;
        break;
    default:
        fit.shadow = QRectF(current.left() + 8, current.top() + 8, current.width(), current.height());
        return fit;
    }
    // Keeps the divisions below from meeting a zero; the page stays and only the shadow is set.
    if (availW <= 0 || availH <= 0 || widthMm <= 0 || heightMm <= 0) {
        fit.shadow = QRectF(current.left() + 8, current.top() + 8, current.width(), current.height());
        return fit;
    }

    double width = 0, height = 0, top = current.top();
    // A page narrower in shape than the free area is bounded by height. On a 1024 by 768 screen
    // kindAnywhere has 890 by 664 free; a 210 by 297 page gives 0.707 against 1.340, so it becomes
    // 664 high and about 469 wide.
    const bool heightLimits = static_cast<double>(widthMm) / heightMm < static_cast<double>(availW) / availH;
    if (heightLimits) {
        height = availH;
        width = wholePart(height * (static_cast<double>(widthMm) / heightMm));
    } else {
        width = availW;
        height = wholePart(width * (static_cast<double>(heightMm) / widthMm));
    }
    const double left = 120 + (availW - width) / 2.0;
    if (kind != kindCircle)
        top = (availH - height) / 2.0 + 44 + (heightLimits ? 14 : 0);
    fit.fitted = true;
    fit.pageScale = heightLimits ? static_cast<float>(static_cast<double>(availH) / heightMm)
                                 : static_cast<float>(static_cast<double>(availW) / widthMm);
    fit.paper = QRectF(left, top, width, height);
    fit.shadow = fit.paper.translated(8, 8);
    return fit;
}

void fitPaperToWindow(EditorContext& ctx, EditorWindow& window, int widthMm, int heightMm)
{
    ctx.page.layoutWidthMm = static_cast<qint16>(widthMm);
    ctx.page.layoutHeightMm = static_cast<qint16>(heightMm);
    const PaperFit fit = computePaperFit(static_cast<DocumentKind>(ctx.program.documentKind), ctx.program.screenWidthPx, ctx.program.screenHeightPx,
                                         widthMm, heightMm, window.paperRect());
    // An unfitted result carries a pageScale of 0, which must not reach the context.
    if (fit.fitted) {
        window.setPaperRect(fit.paper);
        ctx.page.pageScale = fit.pageScale;
    }
    window.setShadowRect(fit.shadow);
}

}  // namespace quilla
