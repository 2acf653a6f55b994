// A postcard saved as a document and opened again through the program's own
// save and open: its texts with their styles, its stamp and its picture come
// back at the template's places; its layout file is the page writer's.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/package_members.h"
#include "files/page_layout_file.h"
#include "kinds/postcard/postcard_editor.h"
#include "page_items/page_widgets.h"
#include "support/editor_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Sets up a postcard editor on a desk of fixed screen size, saves it through the program and
// checks the result from three directions. One test reopens the file and compares texts, styles,
// box places and pixels with what was put in. Another lets an outside zip reader list the members,
// and the last compares the layout member byte for byte with a hand-built golden. All of them work
// through the shared context, so the screen size has to be in place before a document is started,
// and the editor is looked up afresh after each start or open.
class PostcardDocumentTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Set after the base set-up, and the same for saving and reopening: box places are in
        // screen pixels, so they can be compared only while the card keeps its size.
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    PostcardEditor* card()
    {
        // The cast is unchecked and relies on the lookup by editor type. A function that returns a
        // value cannot use ASSERT, so a missing editor is recorded as a failure and the null is
        // still returned.
        auto* window = static_cast<PostcardEditor*>(findEditor(ctx, EditorType::Postcard));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A bold, centred, blue message, three address lines, a painted stamp and picture.
    void makeCard()
    {
        startNewDocument(ctx, kindPostcard);
        PostcardEditor* c = card();
        TextItem* message = c->line(0);
        message->setPlainText(QStringLiteral("Dear Sam,\nthe sea is warm."));
        // A copy is changed and handed back, since the item's own font cannot be altered through
        // the getter.
        QFont font = message->font();
        font.setBold(true);
        message->setFont(font);
        message->setTextAlignment(2);
        message->setTextColour(Qt::blue);
        c->line(1)->setPlainText(QStringLiteral("Sam Lee"));
        c->line(2)->setPlainText(QStringLiteral("2 Mill Lane"));
        c->line(3)->setPlainText(QStringLiteral("Leeds"));
        c->stampBox()->image().fill(Qt::red);
        c->pictureSideBox()->image().fill(Qt::green);
    }
};

}  // namespace

TEST_F(PostcardDocumentTest, ACardComesBackWithItsTextsStylesAndPaintingsAtTheTemplatesPlaces)
{
    makeCard();
    // Taken from the fresh card before saving, so the reopened boxes are measured against the
    // template's own places.
    QList<QRect> places;
    for (const TextItem* text : card()->textBoxes)
        places << text->geometry();
    const QString path = desk.path(QStringLiteral("card.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);

    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "from the command line" : "from the open");
        // A simple document comes first in each pass, so the card left from before cannot satisfy
        // the checks if the opening does nothing.
        startNewDocument(ctx, kindSimple);
        if (commandLine) {
            startProgram(ctx, {path});
        } else {
            // On failure the messages the desk collected are printed, which tell why the file was
            // refused.
            ASSERT_TRUE(openDocumentAt(ctx, path)) << desk.infos.join(u'\n').toStdString();
        }
        ASSERT_EQ(ctx.program.documentKind, kindPostcard);
        PostcardEditor* c = card();
        TextItem* message = c->line(0);
        EXPECT_EQ(message->toPlainText(), QStringLiteral("Dear Sam,\nthe sea is warm."));
        EXPECT_TRUE(message->font().bold());
        EXPECT_EQ(message->textAlignment(), 2);
        EXPECT_EQ(message->textColour(), QColor(Qt::blue));
        EXPECT_EQ(c->line(1)->toPlainText(), QStringLiteral("Sam Lee"));
        EXPECT_EQ(c->line(3)->toPlainText(), QStringLiteral("Leeds"));
        EXPECT_TRUE(c->line(4)->toPlainText().isEmpty());
        QList<QRect> placesNow;
        for (const TextItem* text : c->textBoxes)
            placesNow << text->geometry();
        EXPECT_EQ(placesNow, places);
        EXPECT_EQ(c->stampBox()->image().pixel(2, 2), qRgb(255, 0, 0));
        EXPECT_EQ(c->pictureSideBox()->image().pixel(2, 2), qRgb(0, 255, 0));
        EXPECT_EQ(c->sideShowing(), 0);
    }
}

// The card is left untouched, so this also shows that unpainted pictures and unedited texts still
// get their members. Python's zipfile serves as a reader independent of the program's own archive
// code.
TEST_F(PostcardDocumentTest, ThePackageHoldsBothPaintingsSixTextsAndTheLayout)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    startNewDocument(ctx, kindPostcard);
    const QString path = desk.path(QStringLiteral("card.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    QProcess zip;
    zip.start(python, {QStringLiteral("-c"),
                       QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                                      "assert z.testzip() is None\nprint(' '.join(sorted(z.namelist())))"),
                       path});
    // False both when python fails to start and when it runs past 30 seconds.
    ASSERT_TRUE(zip.waitForFinished(30000));
    // A failed assert in the script, such as a member with a bad checksum, ends python with a
    // nonzero code and its trace on stderr.
    EXPECT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(zip.readAllStandardOutput()).trimmed(),
              QStringLiteral("fileinfo.xml layout.xml pic0.bmp pic1.bmp text0.txt text1.txt text2.txt text3.txt "
                             "text4.txt text5.txt"));
}

TEST_F(PostcardDocumentTest, ItsLayoutFileIsThePageWritersAtTheCardsScale)
{
    // On this screen the card is 891 x 630, three pixels a millimetre.
    ctx.program.screenWidthPx = 1288;
    // Both sizes replace those from SetUp and must precede the new document, whose paper is sized
    // from them.
    ctx.program.screenHeightPx = 1024;
    startNewDocument(ctx, kindPostcard);
    // 891 / 297 and 630 / 210 are both exactly 3, so pixels turn back into whole millimetres and
    // the golden needs no rounding.
    ASSERT_EQ(card()->paper->size(), QSize(891, 630));
    card()->line(1)->setTextColour(Qt::red);
    const QString path = desk.path(QStringLiteral("card.qwp"));
    ASSERT_EQ(saveDocumentTo(ctx, path), SaveOutcome::Saved);
    const auto text = [](const char* t) { return QByteArray(t) + "\r\n"; };
    // Each element is followed by an empty line, so it ends in two CR LF pairs.
    const auto spaced = [&](const char* t) { return text(t) + "\r\n"; };
    QByteArray golden =
        spaced("<layout name='usermade' width='297' height='210' numtextboxes='6' numrtbs='0' numpicboxes='2' "
               "numhandles='0' numLines='0' numBoxes='0'>")
        + spaced("<picbox name='pb0' x='252' y='14' width='24' height='30' symmType='0' reptType='0' copyTo='0' />")
        + spaced("<picbox name='pb1' x='10' y='10' width='277' height='190' symmType='0' reptType='0' copyTo='0' />")
        + spaced("<textbox name='tb0' x='12' y='20' width='128' height='170' size='6' bold='F' italic='F' "
                 "underline='F' font='Arial'  align='0' colour='0'/>");
    // The address lines stand 20 mm apart: y runs 95, 115, 135, 155, 175. Only the first was
    // coloured, so it alone has FF where the others have 0.
    for (int i = 1; i <= 5; ++i) {
        const QByteArray line = "<textbox name='tb" + QByteArray::number(i) + "' x='160' y='"
                                + QByteArray::number(75 + 20 * i)
                                + "' width='125' height='12' size='6' bold='F' italic='F' underline='F' font='Arial'  "
                                  "align='0' colour='"
                                + (i == 1 ? "FF" : "0") + "'/>";
        golden += spaced(line.constData());
    }
    golden += spaced("</layout>");
    // The comparison is exact, down to the double space after the font name; a member that is
    // absent reads as empty bytes and fails too.
    EXPECT_EQ(readPackage(path).members.value(QString::fromLatin1(kLayoutMember)), golden);
}
