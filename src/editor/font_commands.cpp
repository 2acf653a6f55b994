/*
 * Steps the text size of the current page object by two points and runs the editor's font button.
 * The size commands branch on the object's kind: text boxes and rich-text selections are handled
 * here, other kinds are passed to the window. The font button picks a box by the window's rules,
 * shows the font window modally and may then refit the box, with undo steps around this when the
 * rules want them. The context carries the shared state: the current kind and index, and the font
 * choice with its target box and apply-to-all flag.
 */
#include "editor/font_commands.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/editor_window.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "page_items/font_window.h"
#include "page_items/page_items.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>
#include <map>

namespace quilla {

namespace {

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
    // The format carries nothing but a size, so the merge leaves the selection's family, weight
    // and colour alone.
    QTextCharFormat f;
    // Each direction needs just one bound: 71 stepped by +2 gives 73 and is held to 72, while 9
    // stepped by -2 gives 7 and is raised to 8.
    f.setFontPointSize(delta > 0 ? std::min(72, nearestInt(*size + delta)) : std::max(8, nearestInt(*size + delta)));
    box.mergeCurrentCharFormat(f);
    box.setFocus();
}

}  // namespace

void makeTextBigger(EditorContext& ctx, EditorWindow& window)
{
    // The picture menu closes first, whatever the size step then does.
    window.closePictureMenu();
    const ObjectKind kind = ctx.page.currentKind;
    const int i = ctx.page.currentIndex;
    if (kind == ObjectKind::TextBox) {
        if (TextItem* box = itemAt(window.textBoxes, i)) {
            // No upper bound is set here; the fit comes after the new size because it works on the
            // enlarged font.
            setSize(*box, box->font().pointSizeF() + 2);
            adjustTextBoxFontSize(*box);
            box->setFocus();
        }
    } else if (kind == ObjectKind::RichTextBox) {
        if (RichTextItem* box = itemAt(window.richTextBoxes, i))
            stepRichSelection(*box, +2);
    } else {
        window.stepOwnTextSize(kind, +2);
    }
}

void makeTextSmaller(EditorContext& ctx, EditorWindow& window)
{
    // The picture menu closes first, whatever the size step then does.
    window.closePictureMenu();
    const ObjectKind kind = ctx.page.currentKind;
    const int i = ctx.page.currentIndex;
    if (kind == ObjectKind::TextBox) {
        if (TextItem* box = itemAt(window.textBoxes, i)) {
            // Going down has a floor instead of a refit: 9 points gives 7, which becomes 8.
            setSize(*box, std::max(8, nearestInt(box->font().pointSizeF() - 2)));
            box->setFocus();
        }
    } else if (kind == ObjectKind::RichTextBox) {
        if (RichTextItem* box = itemAt(window.richTextBoxes, i))
            stepRichSelection(*box, -2);
    } else {
        window.stepOwnTextSize(kind, -2);
    }
}

namespace {

// The text box the window's font button works on, with its index in the
// window's text boxes (-1 for the comic strip's scratch box).
struct FontButtonTarget {
    TextItem* box = nullptr;
    int index = -1;
};

FontButtonTarget fontButtonTarget(EditorContext& ctx, EditorWindow& window, EditorWindow::FontButtonTarget target)
{
    switch (target) {
    case EditorWindow::FontButtonTarget::ScratchBox:
        return {window.findChild<TextItem*>(QStringLiteral("dumText")), -1};
    case EditorWindow::FontButtonTarget::SelectedOrLastEdited: {
        // An index counts within its own kind, so a current object that is not a text box gives -1
        // here rather than picking an unrelated text box.
        const int selected = ctx.page.currentKind == ObjectKind::TextBox ? ctx.page.currentIndex : -1;
        if (TextItem* box = itemAt(window.textBoxes, selected))
            return {box, selected};
        const int last = ctx.program.lastTextIndex;
        return {itemAt(window.textBoxes, last), last};
    }
    case EditorWindow::FontButtonTarget::CurrentBox:
        break;
    }
    return {itemAt(window.textBoxes, ctx.page.currentIndex), ctx.page.currentIndex};
}

// An undo step of text box index, which need not be the current object:
// steps take their object's index from the current index.
void recordTextBoxStep(EditorContext& ctx, EditorWindow& window, int index, TextItem* box)
{
    // The current index is borrowed for the one call and put back, so the user's selection is the
    // same after the step.
    const qint16 current = ctx.page.currentIndex;
    ctx.page.currentIndex = static_cast<qint16>(index);
    recordUndoStep(ctx, window, UndoKind::Text, box);
    ctx.page.currentIndex = current;
}

}  // namespace

void fontButtonReleased(EditorContext& ctx, EditorWindow& window)
{
    if (window.runOwnFontCommand())
        return;
    const EditorWindow::FontButtonRules rules = window.fontButtonRules();
    const FontButtonTarget target = fontButtonTarget(ctx, window, rules.target);
    TextItem* box = target.box;
    if (!box)
        return;
    // The modal font window runs its own event loop, during which the box can be destroyed; the
    // QPointer then turns null, while the raw pointer would dangle.
    const QPointer<TextItem> guard(box);

    if (rules.recordsUndo)
        recordTextBoxStep(ctx, window, target.index, box);
    const bool yes = openFontWindow(ctx, *box) == DialogAnswer::Yes;
    if (!guard)
        return;
    // With fitsWhateverTheAnswer set, an answer other than Yes also leads to the fit and, if undo
    // is recorded, to the second step.
    if (yes || rules.fitsWhateverTheAnswer) {
        adjustTextBoxFontSize(*box);
        if (rules.recordsUndo)
            recordTextBoxStep(ctx, window, target.index, box);
    }
    // Spreading needs a real Yes, and comes after the fit so that the other boxes get the fitted
    // font.
    if (rules.offersAllBoxes && yes && ctx.fontChoice.fontApplyToAll) {
        ctx.sys.setBusyPointer(true);
        window.giveFontToAllTextBoxes(box->font(), box->textColour());
        ctx.sys.setBusyPointer(false);
    }
    if (rules.closesPictureMenu)
        window.closePictureMenu();
}

DialogAnswer openFontWindow(EditorContext& ctx, TextItem& box)
{
    const auto* owner = qobject_cast<const EditorWindow*>(box.window());
    const bool offersAll = owner && owner->fontButtonRules().offersAllBoxes;
    // A form left from an earlier call would keep its old offersAll, so it is dropped before the
    // new one is asked for.
    ctx.forms.unload<FontWindow>();
    FontWindow& form = ctx.forms.get<FontWindow>([&ctx, offersAll] { return new FontWindow(ctx, offersAll); });

    FontChoiceState& state = ctx.fontChoice;
    state.fontTarget = &box;
    // Cleared on each opening, so fontButtonReleased cannot act on an apply-to-all left from an
    // earlier use.
    state.fontApplyToAll = false;

    QFont eg = form.exampleLabel->font();
    eg.setFamily(box.font().family());
    eg.setPointSizeF(box.font().pointSizeF());
    form.exampleLabel->setFont(eg);
    form.setExampleColour(box.textColour());
    form.exampleLabel->setText(box.toPlainText().left(20));
    form.fitExampleToText();

    form.chosenFontLabel->setText(eg.family());
    QFont chosen = form.chosenFontLabel->font();
    chosen.setFamily(eg.family());
    form.chosenFontLabel->setFont(chosen);

    selectNearestSize(form, nearestInt(eg.pointSizeF()));
    // A text colour that matches no pen leaves the chosen-pen picture as the form set it up.
    for (int i = 0; i < FontWindow::kPenCount; ++i)
        if (FontWindow::penColours()[static_cast<std::size_t>(i)] == box.textColour())
            form.chosenPenPicture->setPicture(form.penPictures[i]->picture());
    showFittingSizes(form, largestFittingSize(box) - 1);

    const DialogAnswer answer = ctx.dialogs.runModal(form);
    ctx.forms.unload<FontWindow>();
    return answer;
}

}  // namespace quilla
