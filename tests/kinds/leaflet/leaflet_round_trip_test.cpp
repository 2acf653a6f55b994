// Booklets, cards and leaflets saved as a document and opened again through
// the program's own save and open and from the command line: each comes back
// in its kind and fold, on its front view, with its pictures, texts, rich
// texts, moved handles and the card's tile; its layout file is the page
// writer's with the fold; a file without a fold, or one the fold cannot
// hold, is refused and the sheet in hand stays.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "files/page_layout_file.h"
#include "kinds/leaflet/leaflet_editor.h"
#include "page_items/page_widgets.h"
#include "page_items/rtf.h"
#include "support/editor_fixture.h"
#include "support/package_tools.h"

#include <QStandardPaths>
#include <QTextCursor>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Fixture for driving the whole program through one shared ctx: start() puts up a new sheet,
// sheet() finds the leaflet window currently registered, and the tests change its boxes directly
// or through dragHandle(). Saving goes to a path under desk, and whatever the program tells the
// user collects in desk.infos, which the tests read for failure reasons. Pointers from sheet()
// belong to the document that was open at the time, so ask again after each start or successful
// open.
class LeafletDocumentTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the screen size is fixed before a document is started.
        // The holder's size and the pixels per millimetre follow from it, so the millimetre
        // figures in the expected layout hold only for 1024 x 768.
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    LeafletEditor* sheet()
    {
        auto* window = static_cast<LeafletEditor*>(findEditor(ctx, EditorType::Leaflet));
        // An EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value. A
        // missing window is reported here but null is still returned.
        EXPECT_NE(window, nullptr);
        return window;
    }
    void start(int kind, int choice = 0)
    {
        // The choice has to be in place before the document starts, because it selects the fold
        // within a kind: for kindLeaflet, 0 gives style 6b and 1 gives 6s.
        ctx.program.layoutChoiceIndex = static_cast<qint16>(choice);
        startNewDocument(ctx, kind);
    }
    // Drags handle index down by dy pixels.
    void dragHandle(int index, int dy)
    {
        DragHandle* handle = sheet()->handles[index];
        // Positions are in the handle's own coordinates, so only the distance from 8 to 8 + dy
        // counts. The move names no changed button but the left one as held, and the release names
        // the left one with none held, as Qt reports a real drag.
        sendMouse(handle, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, {8, 8 + dy}, Qt::NoButton, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseButtonRelease, {8, 8 + dy}, Qt::LeftButton, Qt::NoButton);
    }
    // Gives the indexes of the items not hidden, so views of two different windows can be compared
    // as plain lists. isHidden() asks about the item's own state, so the answer does not depend on
    // whether the window itself is on screen.
    static QVector<int> visible(const auto& items)
    {
        QVector<int> shown;
        for (int i = 0; i < items.size(); ++i)
            if (!items[i]->isHidden())
                shown << i;
        return shown;
    }
};

// The layout file ends its lines with CR LF. spaced() adds an empty line after the text, which
// follows the layout, picbox and textbox lines; leaflet and handle lines have none.
QByteArray line(const QByteArray& text) { return text + "\r\n"; }
QByteArray spaced(const QByteArray& text) { return line(text) + "\r\n"; }

// What a sheet of one kind holds when it is saved.
struct Sheet {
    const char* what;
    int kind;
    int choice;
    const char* style;
    const char* members;
};

}  // namespace

// Compares the whole layout member byte by byte, so the order of the items, the spacing of
// attributes and the line ends are all part of what is checked.
TEST_F(LeafletDocumentTest, ANewBookletsLayoutFileIsThePageWritersWithItsFold)
{
    // At 1024 x 768 the booklet's holder is 785 x 664 for 210 x 178 mm:
    // 3.7303371 pixels a millimetre, its slots at 1 and 393. Picture box 0
    // (page 0, right slot) stands at 430, 168, 317 x 180 pixels: 115, 45, 85
    // x 48 mm; picture box 1 (page 1, left slot) at 38: 10 mm. The upper text
    // boxes stand at 38 pixels (10 mm), 111 high (30 mm); the lower ones at
    // 368 (99 mm), 149 high (40 mm). A text's 19.58 points are 20 pixels: 5 mm.
    // The handles' centres: 588 (158 mm) over the right slot and 196 (53 mm)
    // over the left; 158 pixels (42 mm) down for the upper ones, 359 (96 mm)
    // for the lower.
    start(kindBooklet);
    const QString path = desk.path(QStringLiteral("booklet.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);

    QByteArray golden = spaced("<layout name='usermade' width='210' height='178' numtextboxes='8' numrtbs='0' "
                               "numpicboxes='4' numhandles='8' numLines='0' numBoxes='0'>")
                        + line("<leaflet style='4p' />");
    // Even numbers stand in the right slot and odd ones in the left: box 0 gets x 115, box 1 gets
    // x 10, box 2 gets 115 again.
    const QByteArray right = "115", left = "10";
    for (int i = 0; i < 4; ++i)
        golden += spaced("<picbox name='pb" + QByteArray::number(i) + "' x='" + (i % 2 == 0 ? right : left)
                         + "' y='45' width='85' height='48' symmType='0' reptType='0' copyTo='0' />");
    // Texts 0 to 3 are the upper boxes of the four pages and 4 to 7 the lower ones, so text 5 is
    // at x 10, y 99 and 40 mm high.
    for (int i = 0; i < 8; ++i)
        golden += spaced("<textbox name='tb" + QByteArray::number(i) + "' x='" + (i % 2 == 0 ? right : left) + "' y='"
                         + (i < 4 ? "10' width='85' height='30'" : "99' width='85' height='40'")
                         + " size='5' bold='F' italic='F' underline='F' font='Arial'  align='0' colour='0'/>");
    // Handles 0 to 3 part a page's upper text from its picture: handle 2 has t02 above and p02
    // below.
    for (int i = 0; i < 4; ++i)
        golden += line("<handle name='hn" + QByteArray::number(i) + "' ixmm='" + (i % 2 == 0 ? "158" : "53")
                       + "' iymm='42' maxymm='65' minymm='30' boxesabove='t0" + QByteArray::number(i)
                       + "' boxesbelow='p0" + QByteArray::number(i) + "' />");
    // Handles 4 to 7 part the picture from the lower text, so the picture's number is four less:
    // handle 6 has p02 above and t06 below.
    for (int i = 4; i < 8; ++i)
        golden += line("<handle name='hn" + QByteArray::number(i) + "' ixmm='" + (i % 2 == 0 ? "158" : "53")
                       + "' iymm='96' maxymm='120' minymm='80' boxesabove='p0" + QByteArray::number(i - 4)
                       + "' boxesbelow='t0" + QByteArray::number(i) + "' />");
    golden += spaced("</layout>");
    EXPECT_EQ(readPackage(path).members.value(QString::fromLatin1(kLayoutMember)).toStdString(), golden.toStdString());
}

// Each fold is made, changed, saved once and opened twice. Everything to compare is copied out
// before the first reopening, since the window it was made in is not relied on after another
// document starts.
TEST_F(LeafletDocumentTest, EachFoldComesBackInItsKindOnItsFrontViewWithWhatWasMadeOnIt)
{
    const Sheet sheets[] = {
        {"booklet", kindBooklet, 0, "4p",
         "pic0.bmp pic1.bmp pic2.bmp pic3.bmp text0.txt text1.txt text2.txt text3.txt text4.txt text5.txt text6.txt "
         "text7.txt layout.xml fileinfo.xml"},
        {"card", kindCard, 0, "4c",
         "pic0.bmp pic1.bmp pic2.bmp pic3.bmp text0.txt text1.txt text2.txt text3.txt border.bmp layout.xml "
         "fileinfo.xml"},
        {"small leaflet", kindLeaflet, 1, "6s",
         "pic0.bmp pic1.bmp pic2.bmp pic3.bmp pic4.bmp pic5.bmp text0.txt text1.txt text2.txt text3.txt text4.txt "
         "text5.txt layout.xml fileinfo.xml"},
        {"large leaflet", kindLeaflet, 0, "6b",
         "pic0.bmp pic1.bmp pic2.bmp pic3.bmp pic4.bmp pic5.bmp rtb0.rtf rtb1.rtf rtb2.rtf rtb3.rtf rtb4.rtf rtb5.rtf "
         "rtb6.rtf rtb7.rtf rtb8.rtf rtb9.rtf rtb10.rtf rtb11.rtf layout.xml fileinfo.xml"},
    };
    // Python's zipfile reads the archive independently of the program's own reader. Where python3
    // is not found, only this listing is skipped.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.what);
        start(s.kind, s.choice);
        LeafletEditor* made = sheet();
        ASSERT_EQ(made->state.leafletStyle, QString::fromLatin1(s.style));
        // A picture on the last page, a text or rich text on the first and a
        // moved handle of the first page.
        const int lastPicture = made->pictureBoxCount() - 1;
        // Red and green go to different boxes, so swapped pictures would show. Box 1 is left alone
        // and must come back white.
        made->pictureBoxes[lastPicture]->image().fill(Qt::red);
        made->pictureBoxes[0]->image().fill(Qt::green);
        // The line break is deliberate: it has to survive in the text member.
        const QString text = QStringLiteral("Our day\nat the sea");
        if (made->textBoxCount() > 0)
            made->textBoxes[0]->setPlainText(text);
        // The booklet and the small leaflet have a fifth text box; the card has four and the large
        // leaflet none.
        if (made->textBoxCount() > 4)
            made->textBoxes[4]->setPlainText(QStringLiteral("The end"));
        if (made->richTextBoxCount() > 0) {
            // The box is emptied so that the text is exactly "Big waves". The second insert is
            // given its own plain format, as otherwise it would go on in bold.
            made->richTextBoxes[6]->clear();
            QTextCursor cursor(made->richTextBoxes[6]->document());
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            cursor.insertText(QStringLiteral("Big"), bold);
            cursor.insertText(QStringLiteral(" waves"), QTextCharFormat());
        }
        if (s.kind == kindCard) {
            QImage tile(made->borderTile->size(), QImage::Format_RGB32);
            tile.fill(Qt::blue);
            made->borderTile->setImage(tile);
        }
        // The drag comes before the places are read, so they include whatever moved with the
        // handle.
        dragHandle(0, 12);
        // Pictures, then texts, then rich texts: the list after opening is built in the same
        // order, as the two are compared index by index.
        QList<QRect> places;
        for (const QWidget* box : made->pictureBoxes)
            places << box->geometry();
        for (const QWidget* box : made->textBoxes)
            places << box->geometry();
        for (const QWidget* box : made->richTextBoxes)
            places << box->geometry();
        // Kept as RTF, so that formatting is compared as well as wording.
        QList<QByteArray> richTexts;
        for (const RichTextItem* box : made->richTextBoxes)
            richTexts << writeRtf(*box->document());
        const QPoint handleAt = made->handles[0]->geometry().center();
        const QVector<int> frontPictures = visible(made->pictureBoxes), frontTexts = visible(made->textBoxes),
                           frontRichTexts = visible(made->richTextBoxes), frontHandles = visible(made->handles);
        // Without this, two empty lists would match below and say nothing about the handles.
        ASSERT_FALSE(frontHandles.isEmpty());

        const QString path = desk.path(QString::fromLatin1(s.style) + QStringLiteral(".qwp"));
        ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved) << desk.infos.join(u'\n').toStdString();
        if (!python.isEmpty()) {
            // Starts at -1, so a Python run that never sets it cannot pass for a success.
            int exitCode = -1;
            EXPECT_EQ(zipfileMemberNames(python, path, &exitCode), QString::fromLatin1(s.members));
            EXPECT_EQ(exitCode, 0);
        }

        for (const bool commandLine : {false, true}) {
            SCOPED_TRACE(commandLine ? "from the command line" : "from the open");
            // Another kind is put up first, so that the kind and the window found below can only
            // come from the opening, not from the sheet just saved.
            startNewDocument(ctx, kindSimple);
            if (commandLine)
                startProgram(ctx, {path});
            else
                ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
            // Also the test that the command line opened the file, as startProgram's outcome is
            // not looked at here.
            ASSERT_EQ(ctx.program.documentKind, s.kind);
            LeafletEditor* opened = sheet();
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(opened->isVisible());
            EXPECT_EQ(opened->state.leafletStyle, QString::fromLatin1(s.style));
            EXPECT_EQ(opened->currentView(), kLeafletFrontView);
            EXPECT_EQ(visible(opened->pictureBoxes), frontPictures);
            EXPECT_EQ(visible(opened->textBoxes), frontTexts);
            EXPECT_EQ(visible(opened->richTextBoxes), frontRichTexts);
            EXPECT_EQ(visible(opened->handles), frontHandles);
            EXPECT_EQ(visible(opened->handleLines), frontHandles) << "each line shows with its handle";

            // Every box within a millimetre of where it was saved; the
            // handle's centre too.
            QList<QRect> placesNow;
            for (const QWidget* box : opened->pictureBoxes)
                placesNow << box->geometry();
            for (const QWidget* box : opened->textBoxes)
                placesNow << box->geometry();
            for (const QWidget* box : opened->richTextBoxes)
                placesNow << box->geometry();
            // An ASSERT, because the loop below indexes both lists and would run past the end of a
            // shorter one.
            ASSERT_EQ(placesNow.size(), places.size());
            // The file keeps whole millimetres, so places shift a little. In the booklet, x 430 at
            // 3.7303 pixels a millimetre is 115.27, saved as 115, which is about 429 pixels. The
            // allowance there is 3.73 rounded up, 4 pixels.
            const int mm = static_cast<int>(std::ceil(ctx.page.pageScale));
            for (int i = 0; i < places.size(); ++i) {
                const QRect was = places[i], is = placesNow[i];
                EXPECT_LE(std::abs(is.x() - was.x()), mm) << i;
                EXPECT_LE(std::abs(is.y() - was.y()), mm) << i;
                EXPECT_LE(std::abs(is.width() - was.width()), mm) << i;
                EXPECT_LE(std::abs(is.height() - was.height()), mm) << i;
            }
            const QPoint handleNow = opened->handles[0]->geometry().center();
            EXPECT_LE(std::abs(handleNow.x() - handleAt.x()), mm);
            EXPECT_LE(std::abs(handleNow.y() - handleAt.y()), mm);
            // handleAt was taken after the drag, so handleAt.y() - 12 is where the handle began.
            // With an allowance of 4 it must lie more than 4 pixels below that start, which a
            // handle put back in its default place would fail.
            EXPECT_GT(handleNow.y(), handleAt.y() - 12 + mm) << "the handle keeps its move";

            PictureBox* picture = opened->pictureBoxes[lastPicture];
            EXPECT_EQ(picture->visiblePart().pixel(picture->width() / 2, picture->height() / 2), qRgb(255, 0, 0));
            EXPECT_EQ(opened->pictureBoxes[1]->visiblePart().pixel(5, 5), qRgb(255, 255, 255));
            if (!commandLine) {
                // On screen: the cover's picture over the cover's slot, the
                // inside out of view.
                opened->show();
                const QImage front =
                    screenshot(*opened, QStringLiteral("leaflet_opened_") + QString::fromLatin1(s.style));
                // The boxes' and slots' geometry is relative to the paper, while the screenshot is
                // of the whole window, so the paper's position is added.
                const QPoint holder = opened->paper->pos();
                EXPECT_EQ(front.pixel(opened->pictureBoxes[0]->geometry().center() + holder), qRgb(0, 255, 0));
                EXPECT_EQ(front.pixel(opened->pageSlots[0]->geometry().center() + holder), qRgb(192, 192, 192));
            }
            if (opened->textBoxCount() > 0) {
                EXPECT_EQ(opened->textBoxes[0]->toPlainText(), text);
            }
            if (opened->textBoxCount() > 4) {
                EXPECT_EQ(opened->textBoxes[4]->toPlainText(), QStringLiteral("The end"));
            }
            if (opened->richTextBoxCount() > 0) {
                RichTextItem* rich = opened->richTextBoxes[6];
                EXPECT_EQ(rich->toPlainText(), QStringLiteral("Big waves"));
                // charFormat() describes the character before the cursor: position 2 reads the "i"
                // of "Big", position 6 the "a" of "waves".
                QTextCursor at(rich->document());
                at.setPosition(2);
                EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
                at.setPosition(6);
                EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
                // The accepted copy must be that of the opened text, not of what the box held
                // before.
                EXPECT_EQ(rich->acceptedRtf, writeRtf(*rich->document()));
            }
            // Covers the untouched boxes too, so text landing in the wrong box is caught.
            for (int i = 0; i < opened->richTextBoxCount(); ++i)
                EXPECT_EQ(writeRtf(*opened->richTextBoxes[i]->document()), richTexts.value(i)) << "rich text " << i;
            if (s.kind == kindCard) {
                EXPECT_EQ(opened->borderTile->visiblePart().pixel(3, 3), qRgb(0, 0, 255));
                // The cover is bordered with the opened tile.
                const QImage cover = opened->pageSlots[1]->visiblePart();
                // Three pixels inside the border's edge falls on the tile, so blue there shows the
                // tile was drawn on the cover as well as loaded.
                EXPECT_EQ(cover.pixel(ctx.page.borderEdgeWidth + 3, ctx.page.borderEdgeHeight + 3), qRgb(0, 0, 255));
            }
            // Nothing of the opened sheet is in the page pictures yet.
            ASSERT_TRUE(opened->pageMarks().has_value());
            for (int page = 0; page < opened->pageCount(); ++page)
                EXPECT_TRUE(opened->pageMarks()->isMarked(page)) << page;
            // The loading flag must be down again after either way of opening.
            EXPECT_FALSE(ctx.files.isLoadingFile);
        }
    }
}

// Each case spoils one good file in its layout only, then checks three things: the reason given,
// that the same window is still in hand, and that its contents and the change count are untouched.
TEST_F(LeafletDocumentTest, AFileWithoutAFoldOrWithItemsTheFoldCannotHoldIsRefusedAndTheSheetStays)
{
    start(kindBooklet);
    const QString path = desk.path(QStringLiteral("booklet.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const PackageReadResult good = readPackage(path);
    ASSERT_TRUE(good.ok);
    const QByteArray layout = good.members.value(QString::fromLatin1(kLayoutMember));
    // Works on a copy, so the cases do not add up. Every match is replaced: the width change hits
    // all four picture boxes, while pb3 occurs once. The check on from keeps a case from passing
    // on an unchanged layout if the writer's wording changes.
    const auto changed = [&layout](const QByteArray& from, const QByteArray& to) {
        QByteArray bad = layout;
        EXPECT_TRUE(bad.contains(from)) << from.constData();
        return bad.replace(from, to);
    };
    QByteArray withoutItems = changed("<leaflet style='4p' />\r\n", "");
    // Cuts at the first picture box and closes the layout again, leaving a file with neither fold
    // nor items. Merely dropping the leaflet line gives another reason, as an item is then met
    // first.
    withoutItems = withoutItems.left(withoutItems.indexOf("<picbox")) + "</layout>\r\n";
    struct Case {
        const char* what;
        QByteArray layout;
        const char* reason;
    };
    // Numbers count from 0, so pb4 and hn8 are the first beyond a booklet's four pictures and
    // eight handles. Against its 210 x 178 mm, x 3000 is far outside and a height of 300 cannot
    // fit. The reason is a part of the message, not all of it.
    const Case cases[] = {
        {"style zz", changed("style='4p'", "style='zz'"), "the leaflet style is unknown"},
        {"no leaflet line", changed("<leaflet style='4p' />\r\n", ""), "before the leaflet style"},
        {"no leaflet line nor items", withoutItems, "the file has no leaflet style"},
        {"picture box 4 of four", changed("name='pb3'", "name='pb4'"), "picbox the fold does not have (4)"},
        {"handle 8 of eight", changed("name='hn7'", "name='hn8'"), "handle the fold does not have (8)"},
        {"a box of no width", changed("width='85' height='48'", "width='0' height='48'"), "has no room"},
        {"a box beyond the holder", changed("x='115' y='45'", "x='3000' y='45'"), "has no room"},
        {"a box larger than the holder", changed("width='85' height='30'", "width='85' height='300'"), "has no room"},
        {"a handle off the sheet", changed("ixmm='158' iymm='42'", "ixmm='158' iymm='-900'"), "off the sheet"},
        {"a handle naming a box the fold lacks", changed("boxesbelow='t04'", "boxesbelow='t09'"),
         "names a box the fold does not have"},
        {"a mask on a picture", changed("height='48' symmType", "height='48' hasmaskpic='t' symmType"),
         "no mask pictures"},
    };

    // The sheet in hand: a booklet with a text and a picture on its cover.
    start(kindBooklet);
    LeafletEditor* inHand = sheet();
    inHand->textBoxes[0]->setPlainText(QStringLiteral("Mine"));
    inHand->pictureBoxes[0]->image().fill(Qt::green);
    // Taken after the edits above, so that any later difference comes from a refused opening.
    const int changes = ctx.program.changeCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that exactly one message can be demanded and an earlier reason
        // cannot satisfy a later case.
        desk.infos.clear();
        QList<PackageMember> members;
        // The other members are carried over as saved, which leaves the layout as the only cause
        // for refusal.
        for (auto it = good.members.begin(); it != good.members.end(); ++it)
            members.push_back({it.key(), it.key() == QString::fromLatin1(kLayoutMember) ? c.layout : *it});
        const QString bad = desk.path(QStringLiteral("bad.qwp"));
        ASSERT_TRUE(writePackage(bad, members));
        EXPECT_FALSE(openDocumentAt(ctx, bad));
        ASSERT_EQ(desk.infos.size(), 1);
        EXPECT_TRUE(desk.infos[0].startsWith(QString::fromLatin1(kOpenFailedMessage))) << desk.infos[0].toStdString();
        EXPECT_TRUE(desk.infos[0].contains(QString::fromLatin1(c.reason))) << desk.infos[0].toStdString();
        EXPECT_EQ(ctx.program.documentKind, kindBooklet);
        // Compares the window itself: a new booklet with the same contents would not do.
        ASSERT_EQ(sheet(), inHand);
        EXPECT_TRUE(inHand->isVisible());
        EXPECT_EQ(inHand->textBoxes[0]->toPlainText(), QStringLiteral("Mine"));
        EXPECT_EQ(inHand->pictureBoxes[0]->visiblePart().pixel(5, 5), qRgb(0, 255, 0));
        EXPECT_EQ(ctx.program.changeCount, changes);
    }
}

// The mask flags and border mode live in the shared ctx.page, not in the sheet, so they can
// outlast a page. Saving a fold has to leave them out; a layout with hasmaskpic on a fold's
// picture is refused on opening.
TEST_F(LeafletDocumentTest, AMaskOrBorderMapLeftByAnEarlierPageDoesNotGoWithTheFold)
{
    // A page opened before may leave a mask on its third picture box and a
    // shaped border behind; the fold has neither.
    start(kindBooklet);
    // Set after start(), so that starting the booklet cannot clear them before the save. Index 2
    // is also the box filled with red below.
    ctx.page.hasMaskPicture[2] = true;
    ctx.page.borderMode = 2;
    sheet()->pictureBoxes[2]->image().fill(Qt::red);
    const QString path = desk.path(QStringLiteral("booklet.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved) << desk.infos.join(u'\n').toStdString();
    const PackageReadResult saved = readPackage(path);
    EXPECT_FALSE(saved.members.value(QString::fromLatin1(kLayoutMember)).contains("hasmaskpic"));
    EXPECT_FALSE(saved.members.contains(QString::fromLatin1(kLayoutMapMember)));
    ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
    // Plain red shows that the picture came back unmasked although the flag was set when it was
    // saved.
    EXPECT_EQ(sheet()->pictureBoxes[2]->visiblePart().pixel(5, 5), qRgb(255, 0, 0));
}
