#include "editor/font_commands.h"

#include "page_items/page_items.h"
#include "editor/undo_steps.h"
#include "common/misc.h"
#include "common/numbers.h"
#include "editor/general_editor.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "editor/rich_text_toolbar.h"
#include "page_items/text_fitting.h"
#include "editor/editor_context.h"
#include "shell/document_kind.h"
#include "editor/editor_window.h"
#include "editor/editor_directory.h"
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
    QTextCharFormat f;
    f.setFontPointSize(delta > 0 ? std::min(72, nearestInt(*size + delta)) : std::max(8, nearestInt(*size + delta)));
    box.mergeCurrentCharFormat(f);
    box.setFocus();
}

}  // namespace

void makeTextBigger(EditorContext& ctx, EditorWindow& window)
{
    const ObjectKind kind = ctx.page.currentKind;
    const int i = ctx.page.currentIndex;
    if (kind == ObjectKind::TextBox) {
        if (TextItem* box = itemAt(window.textBoxes, i)) {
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
    const ObjectKind kind = ctx.page.currentKind;
    const int i = ctx.page.currentIndex;
    if (kind == ObjectKind::TextBox) {
        if (TextItem* box = itemAt(window.textBoxes, i)) {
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

FontButtonTarget fontButtonTarget(EditorContext& ctx, EditorWindow& window)
{
    switch (window.editorType()) {
    case EditorType::ComicStrip:
        // The comic strip edits its bubbles through its hidden scratch box.
        return {window.findChild<TextItem*>(QStringLiteral("dumText")), -1};
    case EditorType::General: {
        // The selected text box; with something else selected, the text box
        // last edited while it is still on the page; else none.
        const int selected = ctx.page.currentKind == ObjectKind::TextBox ? ctx.page.currentIndex : -1;
        if (TextItem* box = itemAt(window.textBoxes, selected))
            return {box, selected};
        const int last = ctx.program.lastTextIndex;
        return {itemAt(window.textBoxes, last), last};
    }
    default:
        return {itemAt(window.textBoxes, ctx.page.currentIndex), ctx.page.currentIndex};
    }
}

// An undo step of text box index, which need not be the current object:
// steps take their object's index from the current index.
void recordTextBoxStep(EditorContext& ctx, EditorWindow& window, int index, TextItem* box)
{
    const qint16 current = ctx.page.currentIndex;
    ctx.page.currentIndex = static_cast<qint16>(index);
    recordUndoStep(ctx, window, UndoKind::Text, box);
    ctx.page.currentIndex = current;
}

// A circle segment's picture is drawn again from its text box. The circle
// window does not bake its segments yet; its baking is called from here.
void bakeSegmentText(EditorWindow& circle, int segment)
{
    Q_UNUSED(circle);
    Q_UNUSED(segment);
}

// The whole circle drawn again from its segments, once after they all changed.
void redrawWholeCircle(EditorWindow& circle) { Q_UNUSED(circle); }

}  // namespace

void fontButtonReleased(EditorContext& ctx, EditorWindow& window)
{
    const FontButtonTarget target = fontButtonTarget(ctx, window);
    TextItem* box = target.box;
    if (!box)
        return;
    const QPointer<TextItem> guard(box);
    const EditorType which = window.editorType();
    const bool cartoon = which == EditorType::ComicStrip;
    // The leaflet fits its box whatever the answer.
    const bool leaflet = which == EditorType::Leaflet;

    if (!cartoon)
        recordTextBoxStep(ctx, window, target.index, box);
    const bool yes = openFontWindow(ctx, *box) == DialogAnswer::Yes;
    if (!guard)
        return;
    if (yes || leaflet) {
        adjustTextBoxFontSize(*box);
        if (!cartoon)
            recordTextBoxStep(ctx, window, target.index, box);
    }
    const bool spreads = which == EditorType::Circle || which == EditorType::Postcard;
    if (spreads && yes && ctx.fontChoice.fontApplyToAll)
        applyFontToAllBoxes(ctx, *box);
    if (auto* form1 = qobject_cast<GeneralEditor*>(&window))
        form1->closePictureMenu();
}

DialogAnswer openFontWindow(EditorContext& ctx, TextItem& box)
{
    ctx.forms.unload<FontWindow>();
    FontWindow& form = ctx.forms.get<FontWindow>([&ctx] { return new FontWindow(ctx); });

    FontChoiceState& state = ctx.fontChoice;
    state.fontTarget = &box;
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
    for (int i = 0; i < FontWindow::kPenCount; ++i)
        if (FontWindow::penColours()[static_cast<std::size_t>(i)] == box.textColour())
            form.chosenPenPicture->setPicture(form.penPictures[i]->picture());
    showFittingSizes(form, largestFittingSize(box) - 1);

    const DialogAnswer answer = ctx.dialogs.runModal(form);
    ctx.forms.unload<FontWindow>();
    return answer;
}

void applyFontToAllBoxes(EditorContext& ctx, const TextItem& source)
{
    ctx.sys.setBusyPointer(true);
    const QFont font = source.font();
    const QColor colour = source.textColour();
    switch (ctx.program.documentKind) {
    case kindCircle:
        if (EditorWindow* circle = ctx.editors->find(EditorType::Circle)) {
            for (int i = 0; i < circle->textBoxes.size(); ++i) {
                TextItem* box = circle->textBoxes[i];
                takeFontAndColour(*box, font, colour);
                bakeSegmentText(*circle, i);
                adjustTextBoxFontSize(*box);
            }
            redrawWholeCircle(*circle);
        }
        break;
    case kindPostcard:
        if (EditorWindow* card = ctx.editors->find(EditorType::Postcard)) {
            for (TextItem* box : card->textBoxes) {
                takeFontAndColour(*box, font, colour);
                adjustTextBoxFontSize(*box);
            }
        }
        break;
    default:
        break;
    }
    ctx.sys.setBusyPointer(false);
}

}  // namespace quilla
