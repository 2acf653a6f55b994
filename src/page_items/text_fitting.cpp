#include "page_items/text_fitting.h"

#include "common/numbers.h"
#include "page_items/page_widgets.h"
#include "page_items/rtf.h"
#include "page_items/page_context.h"
#include "shell/draw_helpers.h"
#include "page_items/page_items.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

namespace quilla {

namespace {

// The k-th size the fitting tries below top: a point smaller each time, the
// last one the smallest.
double fittingSize(double top, int k) { return std::max(kSmallestFittedSize, top - k); }

// Gives the box the size; false when the font refuses it.
bool trySize(TextItem& box, double size)
{
    QFont f = box.font();
    f.setPointSizeF(size);
    box.setFont(f);
    return box.font().pointSizeF() == size;
}

}  // namespace

void adjustTextBoxFontSize(TextItem& box)
{
    if (!textOverflowsBox(box))
        return;
    const double top = box.font().pointSizeF();
    if (!(top > kSmallestFittedSize))
        return;  // as small as it goes, or a font not sized in points
    // The box takes the first of top - 1, top - 2, ... (the smallest last)
    // that fits. A larger size never fits where a smaller one does not (its
    // letters are no narrower and its lines no lower), so the first that
    // fits is found by halving the run: the size at `overflows` does not
    // fit, the one at `fits` does, or is the smallest, which the box takes
    // whether it fits or not.
    const int last = static_cast<int>(std::min(std::ceil(top - kSmallestFittedSize), 1e9));
    int overflows = 0, fits = last;
    while (fits - overflows > 1) {
        const int middle = overflows + (fits - overflows) / 2;
        if (!trySize(box, fittingSize(top, middle)))
            return;  // the size was refused: stop rather than try again
        if (textOverflowsBox(box))
            overflows = middle;
        else
            fits = middle;
    }
    trySize(box, fittingSize(top, fits));
}

bool richTextOverflows(const RichTextItem& box)
{
    // The box's text laid out at the box's width, measured against its height.
    std::unique_ptr<QTextDocument> copy(box.document()->clone());
    copy->setTextWidth(textLayoutWidth(box));
    const double textHeight = copy->documentLayout()->documentSize().height();
    return textHeight > box.height() - 2 * box.frameWidth();
}

void shrinkRichTextOnePoint(RichTextItem& box)
{
    QTextDocument* doc = box.document();
    const double defaultSize = doc->defaultFont().pointSizeF();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const double size = fragment.charFormat().fontPointSize() > 0 ? fragment.charFormat().fontPointSize() : defaultSize;
            QTextCharFormat smaller;
            smaller.setFontPointSize(std::max(4, nearestInt(size - 1)));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(smaller);
        }
    }
    cursor.endEditBlock();
}

void fitRichTextToBox(PageContext& ctx, PageItems& window, RichTextItem& box)
{
    Q_UNUSED(window);
    if (ctx.files.isLoadingFile)
        return;
    const QString plain = box.toPlainText();
    if (plain.isEmpty())
        return;
    QByteArray rtf = writeRtf(*box.document());
    const double ratio = static_cast<double>(rtf.size()) / plain.size();
    if (ratio > kMaxRtfPerCharacter) {
        // Far too large for its characters: back to the last accepted text.
        const int caret = box.textCursor().position();
        ctx.files.isLoadingFile = true;
        if (!box.acceptedRtf.isEmpty())
            readRtf(box.acceptedRtf, *box.document());
        else if (box.document()->isUndoAvailable())
            box.undo();  // nothing accepted yet: the change itself is taken back
        else
            box.clear();
        ctx.files.isLoadingFile = false;
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(std::min(caret, box.document()->characterCount() - 1));
        box.setTextCursor(cursor);
        box.acceptedRtf = writeRtf(*box.document());
        return;
    }
    if (plain.size() >= 2 && !box.acceptedRtf.isEmpty() && richTextOverflows(box)) {
        ctx.files.isLoadingFile = true;
        const int caret = box.textCursor().position();
        for (int step = 0; step < kMaxShrinkSteps && box.toPlainText().size() > 1 && richTextOverflows(box); ++step)
            shrinkRichTextOnePoint(box);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(std::min(caret, box.document()->characterCount() - 1));
        box.setTextCursor(cursor);
        ctx.files.isLoadingFile = false;
        rtf = writeRtf(*box.document());
    }
    box.acceptedRtf = rtf;
}

void scrollRichTextToTop(RichTextItem& box)
{
    if (box.verticalScrollBar()->value() != 0) {
        box.verticalScrollBar()->setValue(0);
        box.horizontalScrollBar()->setValue(0);
    }
}

void deselectOtherRichTextBoxes(int keep, PageItems& window)
{
    for (int i = 0; i < window.richTextBoxes.size(); ++i) {
        if (i == keep || !window.richTextBoxes[i])
            continue;
        QTextCursor cursor = window.richTextBoxes[i]->textCursor();
        if (cursor.hasSelection()) {
            cursor.clearSelection();
            window.richTextBoxes[i]->setTextCursor(cursor);
        }
    }
}

bool keyWouldOverfill(const QTextEdit& text, const QKeyEvent& key, int limit)
{
    if (key.text().isEmpty() || !key.text().at(0).isPrint() || text.textCursor().hasSelection())
        return false;
    return text.toPlainText().size() >= limit;
}

void clearPlaceholder(TextItem& box)
{
    if (box.toPlainText() != QStringView(kTextPlaceholder))
        return;
    QTextCursor all(box.document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
}

void clearPlaceholder(RichTextItem& box)
{
    if (box.toPlainText() != QStringView(kTextPlaceholder))
        return;
    QTextCursor probe(box.document());
    probe.setPosition(1);
    const QTextCharFormat look = probe.charFormat();
    const QTextBlockFormat paragraph = probe.blockFormat();
    box.clear();
    QTextCursor(box.document()).setBlockFormat(paragraph);
    box.setCurrentCharFormat(look);
}

}  // namespace quilla
