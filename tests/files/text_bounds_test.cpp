// Every kind's texts at the most their boxes take, line breaks and all,
// saved on a large screen and opened on smaller ones: the open takes what
// the editor let in, whatever the screen, and a save on the small screen
// opens again on the large one. A text longer than its box takes, in a file
// another program wrote, is cut to it rather than refused.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "kinds/banner/banner_document.h"
#include "kinds/banner/banner_editor.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/comic_strip/comic_bubble.h"
#include "kinds/comic_strip/comic_strip_editor.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "kinds/postcard/postcard_editor.h"
#include "kinds/table/table_document.h"
#include "kinds/table/table_editor.h"
#include "page_items/page_widgets.h"
#include "page_items/text_limit.h"
#include "shell/document_kind.h"
#include "support/editor_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Texts are made and first saved at the large size. The small sizes are walked in order, each a
// full round of opening, saving and opening again.
const QSize kLargeScreen(1920, 1080);
const QSize kSmallScreens[] = {QSize(1024, 768), QSize(800, 600)};

// A text of exactly limit characters, as many of them line breaks as can be:
// "a", Enter, Enter, ..., "b".
QString linesText(int limit) { return QStringLiteral("a") + QString(limit - 2, u'\n') + QStringLiteral("b"); }

// Letters only, for the boxes that take one line.
QString lettersText(int limit)
{
    // The letters run through the alphabet and start over, so a limit of 28 gives a to z and then
    // "ab". There is no line break in it, and because neighbouring letters differ, a piece lost or
    // moved shows up in a comparison.
    QString text;
    for (int i = 0; i < limit; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

// The tests work on whatever editor is open in ctx. A kind's make opens a new document and fills
// it, and its texts function reads the boxes back. Nothing is remembered between the two but the
// document itself, so the same reader serves after making, after opening and after opening again.
class TextBoundsTest : public EditorFixture {
protected:
    void onScreen(QSize screen)
    {
        // The screen size is held in two places, the desk's system and the program's settings, and
        // both have to agree. Call this before a document is made or opened, since the test means
        // that step to happen at the new size. The settings hold 16-bit numbers, so a side must
        // stay within 32767.
        desk.system.screen = screen;
        ctx.program.screenWidthPx = static_cast<qint16>(screen.width());
        ctx.program.screenHeightPx = static_cast<qint16>(screen.height());
    }
    template <typename Window>
    Window* window(EditorType type)
    {
        // The cast is unchecked, so Window must be the class that goes with the type. The editor
        // is looked up afresh at each call, so callers get the one open now and not one left from
        // before a document was opened.
        auto* w = static_cast<Window*>(findEditor(ctx, type));
        EXPECT_NE(w, nullptr);
        return w;
    }

    // A page template with a text box and a rich-text box, chosen on the start screen.
    void startTextPage()
    {
        // The template lives in the desk's own folder, so the test doesn't depend on a layout that
        // ships with the program.
        const QString path = desk.path(QStringLiteral("layouts/texts.xml"));
        // The counts in the layout tag match the elements below it: one textbox and one rtb, the
        // rest zero. The general page reads box 0 of each sort, so both must be there.
        writeFile(path, "<layout name='texts' width='210' height='297' numtextboxes='1' numrtbs='1' numpicboxes='0' "
                        "numhandles='0' numLines='0' numBoxes='0'>\r\n"
                        "<textbox name='tb0' x='20' y='20' width='60' height='15' size='12' font='Arial' colour='0' />\r\n"
                        "<rtb name='rt0' x='20' y='60' width='60' height='15' size='10' colour='0' />\r\n"
                        "</layout>\r\n");
        // The path has to be set before the document starts, as it stands in for the choice a user
        // makes on the start screen.
        ctx.program.chosenLayoutPath = path;
        startNewDocument(ctx, kindLayouts);
    }

    static void fillRich(RichTextItem& box, const QString& text)
    {
        // The text goes in through a cursor rather than as plain text so that it carries a
        // character format. Qt turns each line break into a new paragraph, and toPlainText gives
        // it back as a line break, so the comparison still works on plain strings.
        box.clear();
        QTextCursor cursor(box.document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(text, bold);
    }

    // Each kind: how it is made with its texts at their bounds, and what its
    // texts are once made or opened.
    struct Kind {
        const char* name;
        // Leaves an editor of this kind open with its boxes filled; texts relies on that.
        std::function<void()> make;
        // Gives the texts in a fixed order, as lists from before and after an open are compared
        // place by place.
        std::function<QStringList()> texts;
    };
    // Building the list opens nothing; the work waits until a make is called. The functions hold
    // on to this fixture, so they can't outlive the test.
    std::vector<Kind> kinds()
    {
        std::vector<Kind> all;
        all.push_back({"general page",
                       [this] {
                           startTextPage();
                           auto* w = window<GeneralEditor>(EditorType::General);
                           // Longer than the box takes: the box keeps what it takes.
                           w->textBoxes[0]->setPlainText(linesText(kMaxBoxTextCharacters + 40));
                           // The text offered begins with "a" and then has only line breaks until
                           // its last letter, so the cut drops the closing "b" along with the
                           // surplus breaks.
                           EXPECT_EQ(w->textBoxes[0]->toPlainText().size(), kMaxBoxTextCharacters);
                           fillRich(*w->richTextBoxes[0], linesText(kMaxBoxTextCharacters));
                       },
                       [this] {
                           auto* w = window<GeneralEditor>(EditorType::General);
                           return QStringList{w->textBoxes[0]->toPlainText(), w->richTextBoxes[0]->toPlainText()};
                       }});
        all.push_back({"table",
                       [this] {
                           startNewDocument(ctx, kindTable);
                           auto* t = window<TableEditor>(EditorType::Table);
                           t->titleBox()->setPlainText(linesText(kMaxTableTextCharacters));
                           // One character over the bound. What is expected later is read back
                           // from the cell and not taken from this string, so it is the text the
                           // cell really kept.
                           t->cellText(0, 0)->setPlainText(linesText(kMaxTableTextCharacters + 1));
                           // The cell in the opposite corner, last row and last column, gets
                           // letters without a break, so both ends of the grid are covered.
                           t->cellText(t->rowCount() - 1, t->columnCount() - 1)
                               ->setPlainText(lettersText(kMaxTableTextCharacters));
                       },
                       [this] {
                           auto* t = window<TableEditor>(EditorType::Table);
                           return QStringList{t->titleBox()->toPlainText(), t->cellText(0, 0)->toPlainText(),
                                              t->cellText(t->rowCount() - 1, t->columnCount() - 1)->toPlainText()};
                       }});
        all.push_back({"circle",
                       [this] {
                           startNewDocument(ctx, kindCircle);
                           auto* c = window<CircleEditor>(EditorType::Circle);
                           // Segments take turns: 0, 2 and so on get line breaks, 1, 3 and so on
                           // get letters.
                           for (int i = 0; i < c->segmentCount(); ++i)
                               c->segmentText(i)->setPlainText(i % 2 ? lettersText(kMaxSegmentTextCharacters)
                                                                     : linesText(kMaxSegmentTextCharacters));
                       },
                       [this] {
                           auto* c = window<CircleEditor>(EditorType::Circle);
                           QStringList texts;
                           for (int i = 0; i < c->segmentCount(); ++i)
                               texts << c->segmentText(i)->toPlainText();
                           return texts;
                       }});
        all.push_back({"postcard",
                       [this] {
                           startNewDocument(ctx, kindPostcard);
                           auto* p = window<PostcardEditor>(EditorType::Postcard);
                           // Line breaks go into the first box alone; the others get letters only.
                           for (int i = 0; i < PostcardEditor::kTextLines; ++i)
                               p->textBoxes[i]->setPlainText(i == 0 ? linesText(kMaxBoxTextCharacters)
                                                                    : lettersText(kMaxBoxTextCharacters));
                       },
                       [this] {
                           auto* p = window<PostcardEditor>(EditorType::Postcard);
                           QStringList texts;
                           for (int i = 0; i < PostcardEditor::kTextLines; ++i)
                               texts << p->textBoxes[i]->toPlainText();
                           return texts;
                       }});
        all.push_back({"comic strip",
                       [this] {
                           // As for the general page, the layout is chosen before the document
                           // starts. This one comes from the program's data folder.
                           ctx.program.chosenLayoutPath =
                               ctx.program.dataFolder + QStringLiteral("/layouts/cartoon/3 panels.xml");
                           startNewDocument(ctx, kindComicStrip);
                           auto* s = window<ComicStripEditor>(EditorType::ComicStrip);
                           // The point is worked out from the first picture box and used for both
                           // drops.
                           const QPoint middle(s->pictureBoxes[0]->width() / 2, s->pictureBoxes[0]->height() / 2);
                           s->bubbleIconDropped(0, middle, BubbleType::Speech);
                           // Bubbles are fetched by numbers from 1 in the order they were dropped,
                           // while the drops themselves pass 0 and 1.
                           s->bubble(1)->setText(linesText(BubbleWidget::kMaxTypedCharacters));
                           s->bubbleIconDropped(1, middle, BubbleType::Caption);
                           s->bubble(2)->setText(lettersText(BubbleWidget::kMaxTypedCharacters));
                       },
                       [this] {
                           auto* s = window<ComicStripEditor>(EditorType::ComicStrip);
                           return QStringList{s->bubble(1)->text(), s->bubble(2)->text()};
                       }});
        // Both leaflet sizes run through the same code. The choice is captured by value because
        // the function runs long after this loop has ended.
        for (const int choice : {0, 1}) {
            all.push_back({choice == 0 ? "large leaflet" : "small leaflet",
                           [this, choice] {
                               // Read when the document starts, so it must be set first.
                               ctx.program.layoutChoiceIndex = static_cast<qint16>(choice);
                               startNewDocument(ctx, kindLeaflet);
                               auto* l = window<LeafletEditor>(EditorType::Leaflet);
                               for (TextItem* box : l->textBoxes)
                                   box->setPlainText(linesText(kMaxBoxTextCharacters));
                               for (RichTextItem* box : l->richTextBoxes)
                                   fillRich(*box, linesText(kMaxBoxTextCharacters));
                           },
                           [this] {
                               auto* l = window<LeafletEditor>(EditorType::Leaflet);
                               // Plain boxes come first and rich ones after them, the same way at
                               // each reading.
                               QStringList texts;
                               for (TextItem* box : l->textBoxes)
                                   texts << box->toPlainText();
                               for (RichTextItem* box : l->richTextBoxes)
                                   texts << box->toPlainText();
                               return texts;
                           }});
        }
        // A booklet is started as its own kind but opens in the leaflet's editor, hence the same
        // window type. Its plain text boxes alone are filled and compared.
        all.push_back({"booklet",
                       [this] {
                           startNewDocument(ctx, kindBooklet);
                           auto* l = window<LeafletEditor>(EditorType::Leaflet);
                           for (TextItem* box : l->textBoxes)
                               box->setPlainText(linesText(kMaxBoxTextCharacters));
                       },
                       [this] {
                           QStringList texts;
                           for (TextItem* box : window<LeafletEditor>(EditorType::Leaflet)->textBoxes)
                               texts << box->toPlainText();
                           return texts;
                       }});
        all.push_back({"banner",
                       [this] {
                           // The choice index is one below the banner's own constant for
                           // lettering.
                           ctx.program.layoutChoiceIndex = static_cast<qint16>(BannerDocument::kLettering - 1);
                           startNewDocument(ctx, kindDisplay);
                           auto* b = window<BannerEditor>(EditorType::Banner);
                           // Narrow letters, so the box takes all fifty.
                           const QString text(BannerDocument::kMaxTextLength, u'i');
                           b->bannerText->setText(text);
                           // Qt sends textEdited for typing but not for setText, so it is sent by
                           // hand to let the editor react as if the user had typed the text.
                           Q_EMIT b->bannerText->textEdited(text);
                       },
                       [this] { return QStringList{window<BannerEditor>(EditorType::Banner)->bannerText->text()}; }});
        all.push_back({"Anywhere page",
                       [this] {
                           startNewDocument(ctx, kindAnywhere);
                           auto* f = window<AnywhereEditor>(EditorType::Anywhere);
                           FreeTextLook look;
                           // Ten characters over the bound here and exactly at it in the next box,
                           // so both the cut and the full length go through saving and opening.
                           f->addStoredTextBox(20, 20, lettersText(FreeTextEdit::kMaxLength + 10), look);
                           f->addStoredTextBox(20, 200, lettersText(FreeTextEdit::kMaxLength), look);
                           // Boxes are numbered from 1, so -1 names none of them.
                           f->showLabelsExcept(-1);
                       },
                       [this] {
                           auto* f = window<AnywhereEditor>(EditorType::Anywhere);
                           QStringList texts;
                           // Numbers run from 1 up to and including the count, and a number whose
                           // box is not on the page is passed over.
                           for (int i = 1; i <= f->numTextBoxes(); ++i)
                               if (f->textBoxOnPage(i))
                                   texts << f->textEditors[i]->text();
                           return texts;
                       }});
        return all;
    }
};

}  // namespace

TEST_F(TextBoundsTest, EveryKindsTextsAtTheirBoundsOpenOnEveryScreenAndSaveAgain)
{
    for (Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        onScreen(kLargeScreen);
        kind.make();
        // The yardstick is what the boxes hold after filling, not what was offered to them, since
        // some kinds are deliberately given too much.
        const QStringList made = kind.texts();
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(made.isEmpty());
        // The same file name serves each kind in turn, so a kind's save replaces the file of the
        // one before.
        const QString large = desk.path(QStringLiteral("large.qwp"));
        ASSERT_EQ(saveDocumentTo(ctx, large), SaveOutcome::Saved) << desk.infos.join(u'\n').toStdString();

        for (const QSize screen : kSmallScreens) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()).toStdString());
            onScreen(screen);
            // Clears earlier messages, so a failure prints those of this open and save round.
            desk.infos.clear();
            // Each small screen starts from the large screen's file, which the loop never writes
            // to. The second size is therefore not fed the output of the first.
            ASSERT_TRUE(openDocumentAt(ctx, large)) << desk.infos.join(u'\n').toStdString();
            EXPECT_EQ(kind.texts(), made);
            // Saved on the small screen, it opens on the large one.
            const QString small = desk.path(QStringLiteral("small.qwp"));
            ASSERT_EQ(saveDocumentTo(ctx, small), SaveOutcome::Saved) << desk.infos.join(u'\n').toStdString();
            // The switch comes after the save, so that small.qwp really is written while the small
            // size is set.
            onScreen(kLargeScreen);
            ASSERT_TRUE(openDocumentAt(ctx, small)) << desk.infos.join(u'\n').toStdString();
            EXPECT_EQ(kind.texts(), made);
        }
    }
}

TEST_F(TextBoundsTest, ATableCellWithFiftyLineBreaksShowsItsTextOnTheSmallestScreen)
{
    onScreen(kLargeScreen);
    startNewDocument(ctx, kindTable);
    // 52 characters in all: one letter, 50 line breaks, one letter.
    const QString text = QStringLiteral("a") + QString(50, u'\n') + QStringLiteral("b");
    window<TableEditor>(EditorType::Table)->cellText(0, 0)->setPlainText(text);
    window<TableEditor>(EditorType::Table)->titleBox()->setPlainText(text);
    // Kept beside the screenshots, for opening in the program itself.
    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    // The macro must be a string literal, as it is joined to the file name when compiled.
    const QString path = QStringLiteral(QUILLA_SCREENSHOTS "/table_fifty_line_breaks.qwp");
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    onScreen(QSize(800, 600));
    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    // Fetched after the open, so the pointer is to the editor that shows the opened file.
    TableEditor* t = window<TableEditor>(EditorType::Table);
    EXPECT_EQ(t->cellText(0, 0)->toPlainText(), text);
    EXPECT_EQ(t->titleBox()->toPlainText(), text);
    // Shrunk as far as fitting goes; the "a" on its first line shows.
    TextItem& cell = *t->cellText(0, 0);
    EXPECT_LE(cell.font().pointSizeF(), 4.0);
    const QImage shown = screenshot(*t, QStringLiteral("table_fifty_line_breaks_800x600"));
    // (Letters of 4 points are a few grey pixels.)
    const QRect first = QRect(cell.mapTo(t, QPoint(0, 0)), QSize(cell.width(), 10));
    // Counts pixels darker than grey 200; each comparison adds 1 or 0. QRect's bottom and right
    // are the last pixels inside, so the loops include them: a strip from 100 that is 10 high ends
    // at 109.
    int ink = 0;
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x)
            ink += qGray(shown.pixel(x, y)) < 200;
    EXPECT_GE(ink, 2) << "the cell's first line shows";
}

TEST_F(TextBoundsTest, TextsLongerThanTheirBoxesTakeAreCutWhenOpened)
{
    // A table written by another program: a title and a cell far longer
    // than the editor takes, and a circle segment's text member likewise.
    onScreen(QSize(1024, 768));
    startNewDocument(ctx, kindTable);
    const QString path = desk.path(QStringLiteral("table.qwp"));
    // An ordinary save gives a valid package, which is then altered member by member and written
    // back under the same name.
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    PackageReadResult read = readPackage(path);
    ASSERT_TRUE(read.ok);
    // A reference into read.members, so the edits below change the very bytes that are packed
    // again.
    QByteArray& layout = read.members[QString::fromLatin1(kLayoutMember)];
    // 8 bytes repeated 300 times make 2400 in the file. Each {ENTER} is opened as one line break,
    // so the text comes to 600 characters.
    const QByteArray longText = QByteArray("x{ENTER}").repeated(300);
    const int title = layout.indexOf("title='");
    ASSERT_GT(title, 0);
    // title=' is 7 bytes, so the search for the closing quote starts at the value's first byte.
    // With the attribute at 100 and an empty value, the quote is at 107 and 107 + 1 - 100 = 8
    // bytes are replaced, both quotes included.
    layout.replace(title, layout.indexOf('\'', title + 7) + 1 - title, "title='" + longText + "'");
    ASSERT_TRUE(layout.contains(longText));
    // Searched for after the title has changed, since that moved everything behind it. The first
    // empty text is taken, which the check below expects in the cell at row 0, column 0; the 7 is
    // the length of text=''.
    const int cell = layout.indexOf("text=''");
    ASSERT_GT(cell, 0);
    layout.replace(cell, 7, "text='" + longText + "'");
    QList<PackageMember> members;
    for (auto it = read.members.begin(); it != read.members.end(); ++it)
        members.push_back({it.key(), it.value()});
    ASSERT_TRUE(writePackage(path, members));

    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    TableEditor* t = window<TableEditor>(EditorType::Table);
    // The cut counts characters of the opened text, not bytes of the file: "x" and its line break
    // are two, so a limit of 100 would keep 50 pairs.
    const QString kept = QStringLiteral("x\n").repeated(kMaxTableTextCharacters / 2);
    EXPECT_EQ(t->titleBox()->toPlainText(), kept);
    EXPECT_EQ(t->cellText(0, 0)->toPlainText(), kept);

    startNewDocument(ctx, kindCircle);
    const QString circlePath = desk.path(QStringLiteral("circle.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, circlePath), SaveOutcome::Saved);
    // This replaces the members that layout refers to, so layout must not be used from here on.
    read = readPackage(circlePath);
    ASSERT_TRUE(read.ok);
    // Each line ends in two bytes here but is expected back with a single line break, so the 15000
    // bytes stand for 10000 characters.
    read.members[textMemberName(0)] = QByteArray("y\r\n").repeated(5000);
    // Without this the table's members would be packed into the circle's file as well.
    members.clear();
    for (auto it = read.members.begin(); it != read.members.end(); ++it)
        members.push_back({it.key(), it.value()});
    ASSERT_TRUE(writePackage(circlePath, members));
    ASSERT_TRUE(openDocumentAt(ctx, circlePath)) << desk.infos.join(u'\n').toStdString();
    // The same halving as for the table, with the segment's own limit.
    EXPECT_EQ(window<CircleEditor>(EditorType::Circle)->segmentText(0)->toPlainText(),
              QStringLiteral("y\n").repeated(kMaxSegmentTextCharacters / 2));
}
