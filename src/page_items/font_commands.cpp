/*
 * Steps the text size of the page's current object and works out the largest size at which a box's
 * text still fits. The selected kind and item index in the page context choose the path: a plain
 * text box changes its whole font, a rich-text box only its selection, and other kinds are handed
 * to the window. An index with no box changes nothing.
 */
#include "page_items/font_commands.h"

#include "common/numbers.h"
#include "page_items/page_widgets.h"
#include "page_items/rtb_toolbar.h"
#include "page_items/text_fitting.h"
#include "shell/app_context.h"
#include "shell/editor_form.h"
#include "shell/modal_dialogs.h"

#include <QFontMetricsF>
#include <QTextCursor>

namespace quilla {

namespace {

template <class T>
T* itemAt(const QVector<T*>& items, int i)
{
    return i >= 0 && i < items.size() ? items[i] : nullptr;
}

void setSize(QWidget& w, double size)
{
    QFont f = w.font();
    f.setPointSizeF(size);
    w.setFont(f);
}

// The selection's size steps by delta within [8, 72]; a selection of mixed sizes stays.
void stepRichSelection(RichTextItem& box, int delta)
{
    if (!box.textCursor().hasSelection())
        return;
    const auto size = selectionFormat(box).fontSize;
    if (!size)
        return;
    QTextCharFormat f;
    // Only the limit in the step's direction applies: 71 goes up to 72, and 9 goes down to 8. The
    // format carries nothing but the size, so merging it leaves the selection's other attributes
    // alone.
    f.setFontPointSize(delta > 0 ? std::min(72, nearestInt(*size + delta)) : std::max(8, nearestInt(*size + delta)));
    box.mergeCurrentCharFormat(f);
    box.setFocus();
}

}  // namespace

void makeTextBigger(AppContext& ctx, EditorForm& window)
{
    const QString& kind = ctx.page.selKind;
    const int i = ctx.page.currentItem;
    if (kind == QStringLiteral("t")) {
        if (TextItem* box = itemAt(window.TextBox, i)) {
            setSize(*box, box->font().pointSizeF() + 2);
            // Comes after the step, so that the fit works from the new size.
            adjustTextBoxFontSize(*box);
            box->setFocus();
        }
    } else if (kind == QStringLiteral("r")) {
        if (RichTextItem* box = itemAt(window.RTB, i))
            stepRichSelection(*box, +2);
    } else {
        window.stepOwnTextSize(kind, +2);
    }
}

void makeTextSmaller(AppContext& ctx, EditorForm& window)
{
    const QString& kind = ctx.page.selKind;
    const int i = ctx.page.currentItem;
    if (kind == QStringLiteral("t")) {
        if (TextItem* box = itemAt(window.TextBox, i)) {
            // Rounds to whole points: 14.25 becomes 12, while 9 stops at 8.
            setSize(*box, std::max(8, nearestInt(box->font().pointSizeF() - 2)));
            box->setFocus();
        }
    } else if (kind == QStringLiteral("r")) {
        if (RichTextItem* box = itemAt(window.RTB, i))
            stepRichSelection(*box, -2);
    } else {
        window.stepOwnTextSize(kind, -2);
    }
}

void fontButtonReleased(AppContext& ctx, EditorForm& window)
{
    // The font dialog comes with the program's dialogs; until then the button says so.
    Q_UNUSED(window);
    showInfo(ctx, ctx.lang.translate(QStringLiteral("Sorry. The font window is not ready yet.")));
}

int largestFittingSize(const QTextEdit& box)
{
    // Two line breaks make three lines, and an empty text still counts as one.
    const int lines = std::max<int>(1, box.toPlainText().count(u'\n') + 1);
    QFont font = box.font();
    int s = 7;
    // Climbs until the lines are as high as the box, so the answer is one less: stopping at 20
    // gives 19. If no size is too tall, s leaves the loop at 98 and the answer is 97.
    for (; s <= 97; ++s) {
        font.setPointSizeF(s);
        if (lines * QFontMetricsF(font).height() >= box.height())
            break;
    }
    return s - 1;
}

}  // namespace quilla
