/*
 * Turns the live page into package members and a package back into a page. Saving reads the text
 * editors and the painting box into a layout and a bitmap. Opening takes two stages: the check
 * parses and limits the stored data into a CheckedAnywherePage held by the document, and the open
 * casts that object back and rebuilds the page from it. The open therefore needs a document that
 * has been through the check, and throws before changing anything when it has not.
 */
#include "kinds/anywhere/anywhere_package.h"

#include "kinds/anywhere/free_text_boxes.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/undo_steps.h"
#include "files/package_members.h"
#include "files/page_document.h"
#include "files/page_layout_file.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/floating_text_menu.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "page_items/text_limit.h"
#include "shell/draw_helpers.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quilla {

namespace {

QString name(const char* member) { return QString::fromLatin1(member); }

// A font name read in lower case, spelt as the page's font menu spells it.
QString freeTextFontName(const QString& stored)
{
    // The spelling matters because FreeTextLook::font() compares with "Arial Black" exactly: a
    // stored "arial black" left as it is would lose its heavy weight. Arial is listed twice, but
    // the name alone is returned, so the first match will do.
    for (const auto& choice : FloatingTextMenu::fontChoices())
        if (QString(choice.name).compare(stored, Qt::CaseInsensitive) == 0)
            return QString(choice.name);
    return stored;
}

}  // namespace

QList<PackageMember> anywhereMembers(const EditorContext& ctx, AnywhereEditor& page)
{
    AnywhereLayout layout;
    layout.widthMm = ctx.page.layoutWidthMm;
    layout.heightMm = ctx.page.layoutHeightMm;
    layout.pageScale = ctx.page.pageScale;
    // Boxes count from 1 here, and a skipped box leaves a gap in the numbers written: with box 2
    // off the page, the texts keep the numbers 1 and 3.
    for (int i = 1; i <= page.numTextBoxes(); ++i) {
        if (!page.textBoxOnPage(i))
            continue;
        const FreeTextEdit* edit = page.textEditors[i];
        const FreeTextLook& look = edit->look();
        layout.texts.push_back(
            {i, edit->pos(), edit->text(), look.fontName, look.fontSize, bgrFromColour(look.colour)});
    }
    QList<PackageMember> members;
    members.push_back({name(kFreePagePictureMember), bitmapBytes(page.paintingBox->visiblePart())});
    members.push_back({name(kLayoutMember), writeAnywhereLayout(layout, localDecimalPoint())});
    return members;
}

void checkAnywherePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                          CheckedDocument& document)
{
    auto checked = std::make_shared<CheckedAnywherePage>();
    checked->page = readAnywhereLayout(layout);
    // A text longer than a free text box takes is cut to it.
    for (StoredAnywherePage::Text& t : checked->page.texts)
        t.text = textWithin(t.text, FreeTextEdit::kMaxLength);
    // The page's painting is never larger than the screen.
    const QSize screen(ctx.program.screenWidthPx, ctx.program.screenHeightPx);
    PictureBudget budget(screen);
    const QString member = name(kFreePagePictureMember);
    // The declared size is worked out as an argument, so it is held against the screen and the
    // budget before any decoding starts. Without the member the painting stays null.
    if (reader.contains(member))
        checked->painting = decodedPicture(reader, member, declaredPicture(reader, member, screen, budget), screen);
    // Stored last, so a throw above leaves the document without half-checked data.
    document.kindData = std::move(checked);
}

void openAnywherePage(EditorContext& ctx, const CheckedDocument& document)
{
    // The cast gives null both for an empty kindData and for another kind's data.
    const auto* checked = dynamic_cast<const CheckedAnywherePage*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the page was not checked");
    const StoredAnywherePage& stored = checked->page;
    ctx.program.layoutChoiceIndex = stored.portrait() ? 1 : 0;
    ctx.files.isLoadingFile = true;
    setUpAnywherePage(ctx);
    auto& page = static_cast<AnywhereEditor&>(*ctx.editors->find(EditorType::Anywhere));
    // Read after the set-up, so a scale changed there is the one that places the texts.
    const float scale = ctx.page.pageScale;
    for (const StoredAnywherePage::Text& t : stored.texts) {
        // Boldness and underline keep their defaults. A stored size of 10 at scale 2 becomes 20
        // points, while 100 would become 200 and is held to 143.
        FreeTextLook look;
        look.fontName = freeTextFontName(t.fontName);
        // No larger than the editor fits a free text to.
        look.fontSize = std::clamp(t.size * static_cast<double>(scale), 1.0, static_cast<double>(kLargestFittedSize));
        look.colour = colourFromBgr(t.colour);
        // A negative result means the box was not added; the remaining texts are then dropped, but
        // the painting is still loaded.
        if (page.addStoredTextBox(wholePart(t.xMm * static_cast<double>(scale)),
                                  wholePart(t.yMm * static_cast<double>(scale)), t.text, look) < 0)
            break;
    }
    loadPictureFit(*page.paintingBox, checked->painting);
    ctx.files.isLoadingFile = false;
    page.backToPainting();
    page.showLabelsExcept(-1);
    // The opened page is the first step of its undo store.
    ctx.undo.resetUndo(UndoStore::kDefaultLevels);
    recordUndoStep(ctx, page, UndoKind::AnywherePage, page.paintingBox);
}

}  // namespace quilla
