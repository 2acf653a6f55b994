// Sizes and counts a document file asks for are held to what the kind's
// editor makes: each kind's largest document (written by
// tools/make_hostile_documents.py into tests/fixtures/files/largest/, text
// sizes far beyond any box, a several-copies page stretched to 10 x 2000 mm)
// opens over the work in hand with its sizes clipped to their bounds.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "files/document_files.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/general_page/several_copies.h"
#include "page_items/layout_loader.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QString kFixtures = QStringLiteral(QUILLA_FIXTURES "/files/");

struct Largest {
    const char* file;
    DocumentKind kind;
};
const Largest kLargest[] = {
    {"anywhere-79-texts-size-32767", kindAnywhere},
    {"postcard-text-size-2000", kindPostcard},
    {"postcard-text-size-5000", kindPostcard},
    {"postcard-text-size-32767", kindPostcard},
    {"booklet-text-size-32767", kindBooklet},
    {"card-text-size-32767", kindCard},
    {"leaflet-text-size-32767", kindLeaflet},
    {"circle-text-size-32767", kindCircle},
    {"page-text-size-32767", kindLayouts},
    {"page-rich-text-size-32767", kindLayouts},
    {"several-copies-10-by-2000-mm-numbered", kindMulti},
    {"several-copies-2000-by-10-mm-numbered", kindMulti},
};

class DocumentBoundsTest : public EditorFixture {};

}  // namespace

TEST_F(DocumentBoundsTest, EveryKindsLargestDocumentOpensWithItsSizesHeldToItsBoxes)
{
    startNewDocument(ctx, kindSimple);
    QStringList listed;
    for (const Largest& l : kLargest) {
        SCOPED_TRACE(l.file);
        const QString path = kFixtures + QStringLiteral("largest/") + QString::fromLatin1(l.file) + QStringLiteral(".qwp");
        listed << QFileInfo(path).fileName();
        desk.infos.clear();
        ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
        EXPECT_TRUE(desk.infos.isEmpty());
        EXPECT_EQ(ctx.program.documentKind, l.kind);
        EditorWindow* window = currentEditor(ctx);
        ASSERT_NE(window, nullptr);
        // The free page's texts are labels of their own, sized to their words.
        ASSERT_TRUE(l.kind == kindAnywhere || !window->textBoxes.isEmpty());
        // No text is larger than its box keeps one, however large the file's.
        for (const TextItem* box : window->textBoxes) {
            EXPECT_LE(box->font().pointSizeF(), largestBoxTextPoints(box->height())) << box->height();
            EXPECT_GE(box->font().pointSizeF(), 1);
        }
        // What the child sees: the texts at their held sizes within their boxes.
        screenshot(*window, QStringLiteral("largest_") + QString::fromLatin1(l.file));
        if (l.kind == kindAnywhere) {
            // Every free text at no more than the editor fits one to.
            const auto* page = static_cast<AnywhereEditor*>(window);
            for (const FreeTextEdit* text : page->textEditors)
                EXPECT_LE(text->font().pointSizeF(), kLargestFittedSize);
            EXPECT_GE(page->textEditors.size(), 79);
        }
        if (l.kind == kindMulti) {
            const auto* page = static_cast<GeneralEditor*>(window);
            const CopiesGrid grid = copiesGrid(ctx.page.sheetCopiesPerSide, QSizeF(kPreviewSheetSize), kSheetMarginPx,
                                               QSizeF(page->paper->size()));
            EXPECT_EQ(ctx.page.sheetCopiesPerSide, 15);
            EXPECT_EQ(grid.count(), 15 * kMostCopiesAlong);
        }
    }
    // Every package the script writes there is in the table.
    EXPECT_EQ(QDir(kFixtures + QStringLiteral("largest")).entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name),
              [&] { listed.sort(); return listed; }());
}

TEST_F(DocumentBoundsTest, EachKindsWellFormedDocumentOpensInItsOwnKind)
{
    QStringList listed;
    const std::pair<const char*, DocumentKind> kinds[] = {
        {"anywhere", kindAnywhere}, {"banner", kindDisplay},     {"booklet", kindBooklet},
        {"card", kindCard},         {"circle", kindCircle},      {"comic-strip", kindComicStrip},
        {"leaflet", kindLeaflet},   {"my-layout", kindMyLayout}, {"postcard", kindPostcard},
        {"several-copies", kindMulti}, {"table", kindTable},
    };
    for (const auto& [file, kind] : kinds) {
        SCOPED_TRACE(file);
        desk.infos.clear();
        EXPECT_TRUE(openDocumentAt(ctx, kFixtures + QStringLiteral("kinds/") + QString::fromLatin1(file) + QStringLiteral(".qwp")))
            << desk.infos.join(u'\n').toStdString();
        EXPECT_EQ(ctx.program.documentKind, kind);
        EXPECT_NE(currentEditor(ctx), nullptr);
        listed << QString::fromLatin1(file) + QStringLiteral(".qwp");
    }
    // Every kind's document the script writes is in the table.
    EXPECT_EQ(QDir(kFixtures + QStringLiteral("kinds")).entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name),
              [&] { listed.sort(); return listed; }());
}

TEST_F(DocumentBoundsTest, APostcardIsRefusedBeforeTheWorkGoesWhenItsCardCannotBeSetUp)
{
    // A painted page in hand, and a program whose postcard template is gone.
    startNewDocument(ctx, kindSimple);
    auto* page = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_NE(page, nullptr);
    page->pictureBoxes[0]->visiblePart().fill(qRgb(10, 160, 60));
    ctx.program.countChange();
    QTemporaryDir emptyData;
    ctx.program.dataFolder = emptyData.path();

    desk.infos.clear();
    EXPECT_FALSE(openDocumentAt(ctx, kFixtures + QStringLiteral("kinds/postcard.qwp")));
    ASSERT_EQ(desk.infos.size(), 1) << desk.infos.join(u'\n').toStdString();
    EXPECT_TRUE(desk.infos[0].startsWith(QStringLiteral("Sorry. This file couldn't be opened. [DoOpenFile]")));
    EXPECT_TRUE(desk.infos[0].contains(QStringLiteral("the postcard's template cannot be read")));
    EXPECT_TRUE(ctx.dialogs.messages().isEmpty());
    // The page as the child left it.
    EXPECT_EQ(ctx.program.documentKind, kindSimple);
    ASSERT_EQ(findEditor(ctx, EditorType::General), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(QColor(page->pictureBoxes[0]->image().pixel(5, 5)), QColor(10, 160, 60));
    EXPECT_EQ(ctx.program.changeCount, 1);
}
