// Under a translation table, the controls the editor windows make after
// their own first controls (their kind's panels, the rich-text row, the
// pull-down string) show the table's words, each translated once.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/editor_window.h"
#include "editor/left_panel.h"
#include "editor/pull_down_string.h"
#include "editor/rich_text_toolbar.h"
#include "editor/whiteboard_aids.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/my_layout/selection_frame.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QCheckBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class TranslatedControlsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.lang.loadLanguage(QStringLiteral(QUILLA_FIXTURES "/language/lang.txt"));
        ASSERT_TRUE(ctx.lang.isLoaded());
        ASSERT_EQ(ctx.lang.translate(QStringLiteral("New")), QStringLiteral("Nouveau"));
    }
    EditorWindow* start(int kind, const QString& layout = QStringLiteral("news/front page.xml"))
    {
        ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/") + layout;
        desk.infos.clear();
        startNewDocument(ctx, kind);
        EXPECT_TRUE(desk.infos.isEmpty()) << kind << ": " << desk.infos.join(u'|').toStdString();
        return currentEditor(ctx);
    }
};

}  // namespace

TEST_F(TranslatedControlsTest, EveryWindowsOwnControlsAreTranslatedOnceAsItLoads)
{
    // The table turns "New" into "Nouveau" and "Nouveau" into something else:
    // a control translated twice would show that.
    const int kinds[] = {kindSimple, kindCircle, kindTable, kindPostcard, kindComicStrip, kindBooklet, kindDisplay,
                         kindAnywhere, kindMyLayout, kindMulti};
    for (int kind : kinds) {
        EditorWindow* window =
            start(kind, kind == kindComicStrip ? QStringLiteral("cartoon/3 panels.xml")
                        : kind == kindMulti    ? QStringLiteral("multi/badge.xml")
                                               : QStringLiteral("news/front page.xml"));
        ASSERT_NE(window, nullptr) << kind;
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->newButton->toolTip(), QStringLiteral("Nouveau"));
        EXPECT_EQ(window->leftPanel->showFeltPensButton->toolTip(), QStringLiteral("Feutres"));
        // The cord and handle of the pull-down string come after the window's first controls.
        for (QWidget* part : {static_cast<QWidget*>(window->whiteboardAids->pullString->cord),
                              static_cast<QWidget*>(window->whiteboardAids->pullString->handle)})
            EXPECT_EQ(part->toolTip(), QStringLiteral("Tire !"));
    }

    auto* anywhere = static_cast<AnywhereEditor*>(start(kindAnywhere));
    EXPECT_EQ(anywhere->typingButton->toolTip(), QString::fromUtf8("\u00c9crire des mots"));

    auto* copies = static_cast<GeneralEditor*>(start(kindMulti, QStringLiteral("multi/badge.xml")));
    EXPECT_EQ(copies->autoRefreshCheck->text(), QStringLiteral("Automatique"));
    EXPECT_GE(copies->autoRefreshCheck->width(), 65);

    auto* own = static_cast<GeneralEditor*>(start(kindMyLayout));
    EXPECT_EQ(own->selectionFrame->allowPaintingButton->toolTip(), QStringLiteral("Peindre sur cette image"));
    EXPECT_EQ(own->dragHintLabel->text(), QStringLiteral("Glisse des choses sur la page !"));
}

TEST_F(TranslatedControlsTest, TheRichTextRowMadeForAPageShowsTheTablesWords)
{
    // The news page with rich text, and the leaflet's large page.
    for (int kind : {kindNews, kindLeaflet}) {
        EditorWindow* window = start(kind);
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        if (kind == kindLeaflet && !window->richTextToolbar)
            continue;  // the small leaflet has no rich text
        RichTextToolbar* row = window->richTextToolbar;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->boldCheck->text(), QStringLiteral("Gras"));
        EXPECT_EQ(row->italicCheck->text(), QStringLiteral("Italique"));
        EXPECT_EQ(row->underlineCheck->text(), QString::fromUtf8("Soulign\u00e9"));
        EXPECT_EQ(row->bulletButton->toolTip(), QStringLiteral("Puces"));
        const char* tips[3] = {"Gauche", "Droite", "Centr\u00e9"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row->alignButtons[i]->toolTip(), QString::fromUtf8(tips[i]));
        // Each caption has the room it needs.
        for (QCheckBox* check : {row->boldCheck, row->italicCheck, row->underlineCheck})
            EXPECT_GE(check->width(), check->sizeHint().width()) << check->text().toStdString();

        window->show();
        showRichTextToolbar(*window);
        const QImage shot = screenshot(*window, QStringLiteral("rich_text_row_translated_%1").arg(kind));
        // The row is drawn: its check boxes' captions put dark ink on its grey.
        const QRect caption = row->boldCheck->geometry().translated(row->pos());
        int ink = 0;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 80;
        EXPECT_GT(ink, 10);
    }
}
