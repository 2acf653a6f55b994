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

namespace quilla {

void adjustTextBoxFontSize(TextItem& box)
{
    while (textOverflowsBox(box)) {
        QFont f = box.font();
        const double size = f.pointSizeF();
        if (!(size > kSmallestFittedSize))
            return;  // as small as it goes, or a font not sized in points
        f.setPointSizeF(std::max(kSmallestFittedSize, size - 1));
        box.setFont(f);
        if (!(box.font().pointSizeF() < size))
            return;  // the size was refused: stop rather than try again
    }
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
