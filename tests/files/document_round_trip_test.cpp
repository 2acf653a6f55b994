// Documents saved as packages and opened again in their own editors: a page
// with pictures, a mask, texts, rich text and a border pattern; the
// Anywhere page with its free texts; a package another program wrote;
// and the files that are refused, which leave the document in hand alone.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "app/startup.h"
#include "common/text_files.h"
#include "editor/border_editor.h"
#include "files/document_files.h"
#include "files/package_archive.h"
#include "files/page_document.h"
#include "kinds/anywhere/anywhere_editor.h"
#include "kinds/anywhere/free_text_boxes.h"
#include "kinds/general_page/general_editor.h"
#include "page_items/page_widgets.h"
#include "shell/document_kind.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"
#include "support/file_size_limit.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

// Ends each item with CR LF, the last one too, so an empty item becomes a blank line: {"a", ""}
// gives "a\r\n\r\n".
QByteArray crlfLines(std::initializer_list<const char*> items)
{
    QByteArray out;
    for (const char* line : items)
        out += QByteArray(line) + "\r\n";
    return out;
}

// Zips the members into a package at path with Python's zipfile, as another
// program would; false when Python is not there.
bool zipWithPython(const QString& path, const QList<PackageMember>& members)
{
    // findExecutable gives an empty string when python3 is not on the search path.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return false;
    // With -c, argv[0] is "-c" itself, so the package path is argv[1] and the name and file pairs
    // start at argv[2]. Two members make six arguments, and the loop takes i = 2 and 4.
    QStringList arguments = {QStringLiteral("-c"),
                             QStringLiteral("import sys, zipfile\n"
                                            "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                            "for i in range(2, len(sys.argv), 2):\n"
                                            "    z.writestr(sys.argv[i], open(sys.argv[i + 1], 'rb').read())\n"
                                            "z.close()\n"),
                             path};
    int n = 0;
    for (const PackageMember& m : members) {
        // The bytes travel through files beside the package, work.qwp.member0 and so on, because a
        // bitmap's zero bytes cannot go on a command line. The member's name goes separately, so
        // it may be one that could not be used as a file name here, such as "../x".
        const QString file = path + QStringLiteral(".member%1").arg(n++);
        writeFile(file, m.bytes);
        arguments << m.name << file;
    }
    QProcess zip;
    zip.start(python, arguments);
    // A zip that does not finish within 20 seconds counts as a failure, and the exit code is read
    // only after the process has ended.
    return zip.waitForFinished(20000) && zip.exitCode() == 0;
}

// Builds one known page, fills it with known content and reads it back. The tests call
// startTestPage before fillTestPage, since filling reaches straight into the boxes the template
// makes.
class DocumentTest : public EditorFixture {
protected:
    // Looked up on every call instead of being kept, because starting or opening a document can
    // put another editor in its place. A null result stays null through the cast, so tests assert
    // on it before they use it.
    GeneralEditor* page() { return static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General)); }

    // A page template with two picture boxes (the second masked), a text
    // box, a rich-text box and a border pattern, chosen on the start screen.
    void startTestPage()
    {
        const QString folder = desk.path(QStringLiteral("layouts"));
        // The counts in the first line agree with the items below: two picture boxes, one text
        // box, one rich-text box. Change them together. Positions and sizes are in millimetres on
        // a 210 x 297 page.
        writeFile(folder + QStringLiteral("/test.xml"),
                  crlfLines({"<layout name='test' width='210' height='297' numtextboxes='1' numrtbs='1' "
                             "numpicboxes='2' numhandles='0' numLines='0' numBoxes='0'>",
                             "<picbox name='pb0' x='20' y='20' width='80' height='60' />",
                             "<picbox name='pb1' x='110' y='20' width='80' height='60' hasMaskPic='t' />",
                             "<textbox name='tb0' x='20' y='100' width='170' height='40' size='12' font='Arial' "
                             "colour='0' />",
                             "<rtb name='rt0' x='20' y='160' width='170' height='60' size='10' colour='0' />",
                             "<borderpattern edgeW='10' edgeH='10' width='10' height='10' />", "</layout>"}));
        // The mask: a see-through middle in a white ring.
        QImage mask(80, 60, QImage::Format_RGB32);
        mask.fill(Qt::white);
        // The mask has the box's 80 x 60 proportions, and leaving 10 pixels on each side makes the
        // see-through middle 60 x 40. The painter is a temporary, so it has finished with the
        // image before the save below.
        QPainter(&mask).fillRect(10, 10, 60, 40, MaskOverlay::kSeeThrough);
        // The mask file bears the layout's name and the index of its box: test1.png belongs to pb1
        // of test.xml.
        ASSERT_TRUE(mask.save(folder + QStringLiteral("/test1.png"), "PNG"));
        // The path has to be set before the document starts, because a kindLayouts page is built
        // from it.
        ctx.program.chosenLayoutPath = folder + QStringLiteral("/test.xml");
        startNewDocument(ctx, kindLayouts);
        ASSERT_NE(page(), nullptr);
        ASSERT_EQ(page()->pictureBoxes.size(), 2);
    }

    // Paints, writes and formats everything on the test page.
    void fillTestPage()
    {
        GeneralEditor& w = *page();
        // visiblePart gives an image over the box's own pixels, so filling it paints the box.
        w.pictureBoxes[0]->visiblePart().fill(qRgb(200, 30, 40));
        // The painter needs a named image to work on, yet its strokes still land in the box. The
        // left half turns blue and the right half stays white, so the tests can tell a picture in
        // its place from one moved or stretched.
        QImage second = w.pictureBoxes[1]->visiblePart();
        QPainter(&second).fillRect(0, 0, second.width() / 2, second.height(), QColor(20, 90, 200));
        // The quotes and the line break are there to be carried through the text member, where the
        // break is stored as CR LF and has to come back as a single "\n".
        w.textBoxes[0]->setPlainText(QStringLiteral("It's a \"test\"\nline two"));
        RichTextItem& rich = *w.richTextBoxes[0];
        rich.clear();
        QTextCursor cursor(rich.document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setForeground(QColor(0, 128, 0));
        cursor.insertText(QStringLiteral("Big "), bold);
        // The empty format is passed on purpose: without it the text would go on in bold green.
        // The euro sign is in Windows-1252 but not in Latin-1, so mixing up the two would show.
        cursor.insertText(QStringLiteral("é £ €"), QTextCharFormat());
        w.borderTile->visiblePart().fill(qRgb(250, 200, 0));
        // The tile was painted directly, without the border editor taking part, so the border has
        // to be stamped again to show the new colour.
        w.borderEditor->restamp();
        // Marks the work as unsaved, which the tests of failed saves rely on.
        ctx.program.countChange();
    }

    QString savePath() const { return desk.path(QStringLiteral("home/Documents/work.qwp")); }

    QRgb pictureAt(int box, QPoint p) { return page()->pictureBoxes[box]->image().pixel(p); }
};

}  // namespace

// Saves the filled page, then opens it by both routes and compares every item with what was noted
// before the save.
TEST_F(DocumentTest, APageComesBackWithItsKindItemsTextsRichTextMaskAndTile)
{
    startTestPage();
    fillTestPage();
    // Taken before the save, as the page it comes from is gone once another document starts.
    const QImage border = page()->paper->borderPicture();
    ASSERT_FALSE(border.isNull());
    // The order, pictures, text, rich text, has to match that of the list built after the open,
    // since the two are compared index by index.
    const QVector<QRect> rects = {page()->pictureBoxes[0]->geometry(), page()->pictureBoxes[1]->geometry(),
                                  page()->textBoxes[0]->geometry(), page()->richTextBoxes[0]->geometry()};
    ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
    EXPECT_FALSE(ctx.program.workIsUnsaved());

    // Opened over a different document, and once more from the command line.
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "command line" : "open");
        // Another kind of document comes in between, so nothing found afterwards can be a leftover
        // of the page that was saved.
        startNewDocument(ctx, kindSimple);
        if (commandLine)
            startProgram(ctx, {savePath()});
        else
            ASSERT_TRUE(openDocumentAt(ctx, savePath()));
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
        EXPECT_EQ(ctx.program.documentKind, kindLayouts);
        GeneralEditor& w = *page();
        ASSERT_EQ(w.pictureBoxes.size(), 2);
        const QVector<QRect> now = {w.pictureBoxes[0]->geometry(), w.pictureBoxes[1]->geometry(),
                                    w.textBoxes[0]->geometry(), w.richTextBoxes[0]->geometry()};
        // Places are stored in whole millimetres, so an item may come back up to one millimetre
        // off. The tolerance is that millimetre in pixels, rounded up: a scale of 2.5 allows 3
        // pixels.
        const int mm = static_cast<int>(std::ceil(ctx.page.pageScale));
        for (int i = 0; i < rects.size(); ++i) {
            EXPECT_NEAR(now[i].x(), rects[i].x(), mm) << i;
            EXPECT_NEAR(now[i].width(), rects[i].width(), mm) << i;
        }
        EXPECT_EQ(QColor(pictureAt(0, {5, 5})), QColor(200, 30, 40));
        // The blue left half and the white right half together show that the second picture kept
        // its layout. The pixels come from the picture itself, not from the mask lying over it.
        EXPECT_EQ(QColor(pictureAt(1, {5, 5})), QColor(20, 90, 200));
        EXPECT_EQ(QColor(pictureAt(1, {w.pictureBoxes[1]->width() - 5, 5})), QColor(Qt::white));
        EXPECT_EQ(w.textBoxes[0]->toPlainText(), QStringLiteral("It's a \"test\"\nline two"));
        const QTextDocument& rich = *w.richTextBoxes[0]->document();
        EXPECT_EQ(rich.toPlainText(), QStringLiteral("Big é £ €"));
        // The first block's first fragment is the run "Big ", as a fragment ends where the format
        // changes.
        const QTextCharFormat first = rich.begin().begin().fragment().charFormat();
        EXPECT_EQ(first.fontWeight(), QFont::Bold);
        EXPECT_EQ(first.foreground().color(), QColor(0, 128, 0));
        EXPECT_TRUE(ctx.page.hasMaskPicture[1]);
        ASSERT_NE(w.pictureMask(1), nullptr);
        EXPECT_FALSE(w.pictureMask(1)->isHidden());
        EXPECT_EQ(ctx.page.borderMode, 1);
        EXPECT_EQ(QColor(w.borderTile->image().pixel(3, 3)), QColor(250, 200, 0));
        // Compares the whole picture, so the border must match in size as well as in every pixel.
        EXPECT_EQ(w.paper->borderPicture(), border) << "the border is stamped as it was";
    }

    // Saved again, the opened page carries its mask along.
    ASSERT_EQ(saveDocumentTo(ctx, desk.path(QStringLiteral("again.qwp"))), SaveOutcome::Saved);
    // Read as a package this time, because a mask lost on the second save would not show on the
    // page now open.
    const PackageReadResult again = readPackage(desk.path(QStringLiteral("again.qwp")));
    ASSERT_TRUE(again.ok);
    // Mask members carry the index of their box. Box 1 has a mask and box 0 has none, so
    // layout0.png must not appear.
    EXPECT_TRUE(again.members.contains(QStringLiteral("layout1.png")));
    EXPECT_FALSE(again.members.contains(QStringLiteral("layout0.png")));
}

TEST_F(DocumentTest, OutsideProgramsReadThePackageAndItsMembers)
{
    startTestPage();
    fillTestPage();
    ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess zipCheck;
    // testzip checks every member's checksum and returns None when all are right. A failed assert
    // ends Python with a non-zero exit code, and its message goes to the error output shown below.
    zipCheck.start(python, {QStringLiteral("-c"),
                            QStringLiteral("import sys, zipfile\n"
                                           "z = zipfile.ZipFile(sys.argv[1])\n"
                                           "assert z.testzip() is None\n"
                                           "print(' '.join(z.namelist()))\n"),
                            savePath()});
    ASSERT_TRUE(zipCheck.waitForFinished(20000));
    EXPECT_EQ(zipCheck.exitCode(), 0) << zipCheck.readAllStandardError().toStdString();
    // This fixes the order of the members as well as their names: pictures, texts, rich text,
    // border tile, masks, then the layout and the file information. The names hold no spaces, so
    // joining them with spaces is unambiguous.
    EXPECT_EQ(QString::fromLatin1(zipCheck.readAllStandardOutput()).trimmed(),
              QStringLiteral("pic0.bmp pic1.bmp text0.txt rtb0.rtf border.bmp layout1.png layout.xml fileinfo.xml"));

    // Every bitmap at its box's size, read by ImageMagick where it is installed.
    const PackageReadResult read = readPackage(savePath());
    ASSERT_TRUE(read.ok);
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    for (int i = 0; i < 2; ++i) {
        const QString member = QStringLiteral("pic%1.bmp").arg(i);
        const QSize box = page()->pictureBoxes[i]->size();
        EXPECT_EQ(QImage::fromData(read.members.value(member)).size(), box) << i;
        // Without ImageMagick the loop goes on to the next picture, and the size as Qt reads it
        // has still been checked.
        if (identify.isEmpty())
            continue;
        const QString file = desk.path(member);
        writeFile(file, read.members.value(member));
        QProcess magick;
        magick.start(identify, {QStringLiteral("-format"), QStringLiteral("%w %h"), file});
        ASSERT_TRUE(magick.waitForFinished(20000));
        EXPECT_EQ(QString::fromLatin1(magick.readAllStandardOutput()),
                  QStringLiteral("%1 %2").arg(box.width()).arg(box.height()));
    }
    // The text member in Windows-1252 with CR LF.
    EXPECT_EQ(read.members.value(QStringLiteral("text0.txt")), QByteArray("It's a \"test\"\r\nline two\r\n"));

    // The rich text, turned into plain text by LibreOffice where it is installed.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Skipping here comes after the checks above have run, so a failure among them is still
    // reported.
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString rtf = desk.path(QStringLiteral("office/rtb0.rtf"));
    writeFile(rtf, read.members.value(QStringLiteral("rtb0.rtf")));
    QProcess convert;
    // A profile folder of its own keeps the conversion apart from the user's settings and from a
    // LibreOffice that is already running.
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") + desk.path(QStringLiteral("office/profile")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                           desk.path(QStringLiteral("office")), rtf});
    // The wait is far longer than for the other tools because LibreOffice sets up a new profile on
    // this start.
    ASSERT_TRUE(convert.waitForFinished(120000));
    // The output takes its name from the input, rtb0.rtf to rtb0.txt. A byte order mark at its
    // start is removed, as it would otherwise count as a letter in the comparison, and
    // simplified() then takes off the closing line break.
    const QString words = QString::fromUtf8(readFile(desk.path(QStringLiteral("office/rtb0.txt")))).remove(QChar(0xFEFF));
    EXPECT_EQ(words.simplified(), QStringLiteral("Big é £ €"));
}

// Covers texts that live in the layout file instead of members of their own, and what becomes of
// the slot numbers when one text has been thrown away.
TEST_F(DocumentTest, AAnywherePageComesBackWithItsTextsAtTheirPlaces)
{
    startNewDocument(ctx, kindAnywhere);
    auto* f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
    ASSERT_NE(f, nullptr);
    f->paintingBox->visiblePart().fill(qRgb(90, 200, 90));
    FreeTextLook look;
    look.fontName = QStringLiteral("Comic Sans MS");
    look.fontSize = 24;
    look.colour = QColor(200, 0, 0);
    // Texts in slots 1 and 3; slot 2 is thrown away.
    ASSERT_EQ(f->addStoredTextBox(100, 50, QStringLiteral("One"), look), 1);
    ASSERT_EQ(f->addStoredTextBox(300, 200, QStringLiteral("Two"), look), 2);
    ASSERT_EQ(f->addStoredTextBox(150, 400, QStringLiteral("Three"), FreeTextLook{}), 3);
    // A thrown-away text is one whose editor and label are both hidden; it keeps its slot until
    // the page is saved.
    f->textEditors[2]->hide();
    // No slot is numbered -1, so no label is left out. The label of slot 2 is hidden after this
    // call, so that the call cannot bring it back.
    f->showLabelsExcept(-1);
    f->textLabels[2]->hide();
    // Kept from before the save, because the page settings change when the next document starts.
    const float scale = ctx.page.pageScale;
    ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);

    startNewDocument(ctx, kindSimple);
    ASSERT_TRUE(openDocumentAt(ctx, savePath()));
    // The old pointer belongs to the editor that was replaced, so it has to be looked up again.
    f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ctx.program.documentKind, kindAnywhere);
    EXPECT_EQ(QColor(f->paintingBox->image().pixel(10, 10)), QColor(90, 200, 90));
    QStringList texts;
    // Slots count from 1, hence the start at 1 and the <= at the end.
    for (int i = 1; i <= f->numTextBoxes(); ++i)
        if (f->textBoxOnPage(i))
            texts << f->textEditors[i]->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("One"), QStringLiteral("Three")}));
    // Whole millimetres back: within a millimetre of where they were.
    const FreeTextEdit& one = *f->textEditors[1];
    // One millimetre for the rounding to whole millimetres, and one pixel more for the rounding
    // back.
    EXPECT_NEAR(one.x(), 100, scale + 1);
    EXPECT_NEAR(one.y(), 50, scale + 1);
    EXPECT_EQ(one.look().fontName, QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(one.look().colour, QColor(200, 0, 0));
    EXPECT_NEAR(one.look().fontSize, 24, scale);
    // "Three" was in slot 3 and is now in slot 2: the save leaves out the thrown-away text and the
    // rest close up. An x near 150, not 300, shows that it is not "Two".
    EXPECT_NEAR(f->textEditors[2]->x(), 150, scale + 1);
    // The opened page has a first undo step.
    EXPECT_TRUE(ctx.undo.lastStep >= 1);
}

// Tries each text in both places a text can be stored, a text box's own member and the layout file
// of the Anywhere page, and checks the bytes as well as the text that comes back.
TEST_F(DocumentTest, LettersOfEveryScriptComeBackAndLatinTextsKeepTheirBytes)
{
    struct Case {
        const char* text;  // UTF-8
        bool utf8;         // written as UTF-8 behind its mark
    };
    // The first text fits Windows-1252 and stays in it; the others have letters it lacks. The last
    // has a character beyond the 16-bit range, which a QString holds as two units that must stay
    // together.
    const Case cases[] = {
        {"Caf\u00e9 \u00a35", false},
        {"\u041f\u0440\u0438\u0432\u0435\u0442", true},
        {"\u4f60\u597d", true},
        {"I \U0001F49A cats", true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);

        // A text box of a Simple page.
        startNewDocument(ctx, kindSimple);
        ASSERT_NE(page(), nullptr);
        page()->textBoxes[0]->setPlainText(text);
        ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
        const PackageReadResult read = readPackage(savePath());
        ASSERT_TRUE(read);
        const QByteArray member = read.members.value(textMemberName(0));
        // "Café £5" is 7 bytes in Windows-1252 and 9 with its CR LF. The six Cyrillic letters take
        // 12 bytes in UTF-8, so 17 with the 3-byte mark and the CR LF.
        EXPECT_EQ(member, c.utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() + "\r\n" : encodeCp1252(text) + "\r\n");
        startNewDocument(ctx, kindSimple);
        ASSERT_TRUE(openDocumentAt(ctx, savePath()));
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->textBoxes[0]->toPlainText(), text);

        // A free text of the Anywhere page, in its layout file.
        startNewDocument(ctx, kindAnywhere);
        auto* f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->addStoredTextBox(100, 50, text, FreeTextLook{}), 1);
        f->showLabelsExcept(-1);
        ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
        const QByteArray layout = readPackage(savePath()).members.value(QString::fromLatin1(kLayoutMember));
        // The choice is made for the layout file as a whole: one text that does not fit puts the
        // entire file into UTF-8 behind the mark.
        EXPECT_EQ(layout.startsWith("\xEF\xBB\xBF"), c.utf8);
        startNewDocument(ctx, kindSimple);
        ASSERT_TRUE(openDocumentAt(ctx, savePath()));
        f = static_cast<AnywhereEditor*>(findEditor(ctx, EditorType::Anywhere));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->textEditors[1]->text(), text);
    }
    // Nothing clears the messages during this test, so this one check covers every open and save
    // above.
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
}

TEST_F(DocumentTest, AFreshPageAndTheSamePageOpenedAgainOfferTheSameTextControls)
{
    // The font button for a page of plain text boxes, the rich-text row for a
    // page with rich text (and for the child's own layout, which gets it later).
    struct Case {
        int kind;
        const char* layout;
        // Whether the font button is expected. The rich-text row is expected exactly when the
        // button is not.
        bool fontButton;
    } cases[] = {
        {kindPosters, "posters/poster.xml", true},
        {kindPosters, "posters/show.xml", false},
        {kindNews, "news/school.xml", false},
        {kindMyLayout, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const QString layout = QString::fromLatin1(c.layout);
        // The child's own layout has no template, so the path is emptied; otherwise the one from
        // the case before would still be set.
        ctx.program.chosenLayoutPath = layout.isEmpty() ? QString() : ctx.program.dataFolder + QStringLiteral("/layouts/") + layout;
        startNewDocument(ctx, c.kind);
        ASSERT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        const int richTextBoxes = page()->richTextBoxCount();
        // The fresh pass has to come first, since the second pass saves the page that the first
        // one left open.
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "opened again" : "fresh");
            if (reopened) {
                ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
                startNewDocument(ctx, kindSimple);
                ASSERT_TRUE(openDocumentAt(ctx, savePath()));
                ASSERT_EQ(ctx.program.documentKind, c.kind);
                ASSERT_EQ(page()->richTextBoxCount(), richTextBoxes);
            }
            GeneralEditor& w = *page();
            // A child widget counts as hidden until its window is shown, so without this isHidden
            // would be true for the button in every case.
            w.show();
            EXPECT_EQ(!w.fontButton->isHidden(), c.fontButton);
            EXPECT_EQ(w.richTextToolbar != nullptr, !c.fontButton) << "the row is there instead";
            if (c.kind == kindPosters && c.fontButton) {
                const QImage bar = screenshot(*w.titleBar, reopened ? QStringLiteral("posters_toolbar_opened_again")
                                                                    : QStringLiteral("posters_toolbar_fresh"));
                // The button's own picture shows in the bar, not the bar's blue.
                const QPoint middle = w.fontButton->geometry().center();
                // Two pixels left of the button is bare bar at the same height. If the button's
                // picture were missing, both samples would have the same colour.
                EXPECT_NE(bar.pixel(middle), bar.pixel(w.fontButton->x() - 2, middle.y()));
            }
        }
    }
}

TEST_F(DocumentTest, APackageWrittenByAnotherProgramOpensWithItsPictureFitted)
{
    // The members by the format's rules, written here by hand: a picture of
    // another size than its box but of its proportions.
    const QByteArray layout = crlfLines({"<layout name='usermade' width='210' height='297' numtextboxes='1' numrtbs='0' "
                                         "numpicboxes='1' numhandles='0' numLines='0' numBoxes='0'>",
                                         "", "<picbox name='pb0' x='20' y='20' width='100' height='50' symmType='0' "
                                         "reptType='0' copyTo='0' />", "",
                                         "<textbox name='tb0' x='20' y='100' width='100' height='30' size='6' "
                                         "bold='T' italic='F' underline='F' font='Arial'  align='2' colour='FF'/>",
                                         "", "</layout>", ""});
    // 40 x 20 is two to one, like the box of 100 x 50 millimetres, so the picture is to be
    // stretched instead of kept at its own size.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 200));
    const QString path = desk.path(QStringLiteral("other.qwp"));
    // The capitals in PIC0.BMP and FileInfo.xml, and in the attribute CurrentScreenNum, show that
    // names are matched whatever their case. The byte E9 is é in Windows-1252. This test needs
    // python3, as the result is asserted.
    ASSERT_TRUE(zipWithPython(path, {{QStringLiteral("PIC0.BMP"), bitmapBytes(picture)},
                                     {QStringLiteral("text0.txt"), QByteArray("Caf\xe9\r\nau lait\r\n")},
                                     {QStringLiteral("layout.xml"), layout},
                                     {QStringLiteral("FileInfo.xml"),
                                      QByteArray("<general CurrentScreenNum='16' appVer4Save='1-2-19' />\r\n")}}));
    // The path is handed over in quotation marks, which have to come off before the file can be
    // found.
    startProgram(ctx, {QStringLiteral("\"") + path + QStringLiteral("\"")});
    EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'\n').toStdString();
    EXPECT_EQ(ctx.program.documentKind, 16);
    GeneralEditor& w = *page();
    ASSERT_EQ(w.pictureBoxes.size(), 1);
    // Stretched over the whole box.
    const QSize box = w.pictureBoxes[0]->size();
    // A pixel near the far corner is blue only if the picture was stretched over the whole box.
    EXPECT_EQ(QColor(pictureAt(0, {box.width() - 2, box.height() - 2})), QColor(10, 20, 200));
    EXPECT_EQ(w.textBoxes[0]->toPlainText(), QStringLiteral("Café\nau lait"));
    EXPECT_TRUE(w.textBoxes[0]->font().bold());
    // The colour is a hexadecimal number with red in its lowest byte, so FF is pure red and not
    // blue.
    EXPECT_EQ(w.textBoxes[0]->textColour(), QColor(255, 0, 0));
}

TEST_F(DocumentTest, StoredPicturesFitByTheirProportions)
{
    PictureBox box;
    box.resize(100, 50);
    struct Case {
        QSize picture;
        // A white point of -1, -1 means that the picture covers the whole box and there is nothing
        // to check.
        QPoint filled, white;  // a point the picture covers, and one it does not
    };
    // The box is 100 / 50 = 2 wide for its height. 200 / 102 is about 1.96, only 0.04 off, so it
    // is stretched; 40 / 40 is 1, so it keeps its size and covers pixels 0 to 39, leaving (60, 10)
    // white.
    const Case cases[] = {
        {{100, 50}, {99, 49}, {-1, -1}},   // the box's own size, as it is
        {{200, 102}, {99, 49}, {-1, -1}},  // within 0.05: stretched over the box
        {{40, 40}, {39, 39}, {60, 10}},    // other proportions: own size at the top left
    };
    for (const Case& c : cases) {
        // The box is used for all the cases, so the colour of the one before has to go first, or
        // it would pass for the new picture.
        box.clearPicture();
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        loadPictureFit(box, picture);
        EXPECT_EQ(QColor(box.image().pixel(c.filled)), QColor(1, 2, 3)) << c.picture.width();
        if (c.white.x() >= 0) {
            EXPECT_EQ(QColor(box.image().pixel(c.white)), QColor(Qt::white)) << c.picture.width();
        }
    }
    box.clearPicture();
    // A picture that could not be read arrives as a null image and leaves the box blank.
    loadPictureFit(box, QImage());
    EXPECT_TRUE(isBlank(box.visiblePart()));
}

// Makes packages that are each wrong in one way out of one good package, so that a refusal can be
// put down to that single change.
TEST_F(DocumentTest, ARefusedFileLeavesTheDocumentInHandAsItWas)
{
    startTestPage();
    fillTestPage();
    ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
    const PackageReadResult good = readPackage(savePath());
    ASSERT_TRUE(good.ok);
    // Gives the good package's members with one replaced, or left out when bytes is null. A
    // default QByteArray() is null while QByteArray("") is merely empty, so the two ask for
    // different things.
    const auto with = [&](const QString& member, const QByteArray& bytes) {
        QList<PackageMember> members;
        for (auto it = good.members.begin(); it != good.members.end(); ++it)
            if (it.key() != member)
                members.push_back({it.key(), *it});
        if (!bytes.isNull())
            members.push_back({member, bytes});
        return members;
    };
    QByteArray badLayout = good.members.value(QStringLiteral("layout.xml"));
    // Both replacements depend on the exact spelling the save writes. If that changes, nothing is
    // replaced, the package stays good and the refusal checked below does not come.
    badLayout.replace("numpicboxes='2'", "numpicboxes='82'");
    QByteArray index81 = good.members.value(QStringLiteral("layout.xml"));
    // The count stays at 2 and only the name changes, so a box's index is tried apart from the
    // number of boxes.
    index81.replace("name='pb1'", "name='pb81'");
    struct Case {
        const char* what;
        QList<PackageMember> members;
    };
    const Case cases[] = {
        {"kind 19", with(QStringLiteral("fileinfo.xml"), "<general currentscreennum='19' />\r\n")},
        {"kind -1", with(QStringLiteral("fileinfo.xml"), "<general currentscreennum='-1' />\r\n")},
        {"kind not built", with(QStringLiteral("fileinfo.xml"), "<general currentscreennum='2' />\r\n")},
        {"no file information", with(QStringLiteral("fileinfo.xml"), QByteArray())},
        {"no layout", with(QStringLiteral("layout.xml"), QByteArray())},
        {"82 picture boxes", with(QStringLiteral("layout.xml"), badLayout)},
        {"picture box 81", with(QStringLiteral("layout.xml"), index81)},
    };
    // A copy of its own, because the box's picture can be painted in place and would then change
    // along with it.
    const QImage before = page()->pictureBoxes[0]->image().copy();
    const int changes = ctx.program.changeCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desk.infos.clear();
        const QString path = desk.path(QStringLiteral("bad.qwp"));
        ASSERT_TRUE(writePackage(path, c.members));
        EXPECT_FALSE(openDocumentAt(ctx, path));
        ASSERT_EQ(desk.infos.size(), 1);
        EXPECT_TRUE(desk.infos[0].startsWith(QStringLiteral("Sorry. This file couldn't be opened. [DoOpenFile]")));
        EXPECT_EQ(ctx.program.documentKind, kindLayouts);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->pictureBoxes[0]->image(), before);
        EXPECT_EQ(page()->textBoxes[0]->toPlainText(), QStringLiteral("It's a \"test\"\nline two"));
        EXPECT_EQ(ctx.program.changeCount, changes);
        // The busy pointer must be taken away on the refused path as well.
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
    }
    // Unsafe member names, written by another program.
    for (const char* unsafe : {"../x", "/etc/x", "sub\\pic0.bmp"}) {
        SCOPED_TRACE(unsafe);
        desk.infos.clear();
        const QString path = desk.path(QStringLiteral("unsafe.qwp"));
        // One ordinary member is left out and the badly named one put in, with the rest of the
        // package as it was.
        QList<PackageMember> members = with(QStringLiteral("pic0.bmp"), QByteArray());
        members.push_back({QString::fromLatin1(unsafe), QByteArray("x")});
        ASSERT_TRUE(zipWithPython(path, members));
        EXPECT_FALSE(openDocumentAt(ctx, path));
        ASSERT_EQ(desk.infos.size(), 1);
        // The message has to name the member it objects to.
        EXPECT_TRUE(desk.infos[0].contains(QString::fromLatin1(unsafe))) << desk.infos[0].toStdString();
        EXPECT_EQ(page()->pictureBoxes[0]->image(), before);
    }
    // Not a zip at all, and a file that is not there.
    for (const QString& path : {savePath() + QStringLiteral(".missing"), desk.path(QStringLiteral("layouts/test.xml"))}) {
        // The first path does not exist. The second is the template startTestPage wrote, a real
        // file that is XML and no zip.
        desk.infos.clear();
        EXPECT_FALSE(openDocumentAt(ctx, path));
        EXPECT_EQ(desk.infos.size(), 1);
        EXPECT_EQ(ctx.program.documentKind, kindLayouts);
    }
}

TEST_F(DocumentTest, AFailedSaveKeepsTheOldFileAndTheWorkUnsaved)
{
    startTestPage();
    fillTestPage();
    ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
    const QByteArray old = readFile(savePath());
    // The page now differs from the saved file, so if either failing save wrote anything, the
    // comparison of bytes would show it.
    page()->pictureBoxes[0]->visiblePart().fill(qRgb(0, 0, 0));
    ctx.program.countChange();

    // A page with more picture boxes than a page may have cannot be written.
    ctx.program.documentKind = kindCircle;
    // The kind now says circle while the test page is in hand, and the save fails before the old
    // file is touched.
    EXPECT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Failed);
    // Put back before the next attempt, so that the absent folder is the only cause left for it to
    // fail.
    ctx.program.documentKind = kindLayouts;
    EXPECT_EQ(desk.infos.size(), 1);
    // A folder that is not there.
    EXPECT_EQ(saveDocumentTo(ctx, desk.path(QStringLiteral("no/such/folder/x.qwp"))), SaveOutcome::Failed);
    // The two failures are reported by different ways: the first through desk.infos, this one as a
    // dialog message.
    EXPECT_EQ(ctx.dialogs.messages().size(), 1);
    EXPECT_TRUE(ctx.dialogs.messages().value(0).startsWith(QStringLiteral("Sorry, the file couldn't be saved here.")));
    EXPECT_EQ(readFile(savePath()), old);
    EXPECT_TRUE(ctx.program.workIsUnsaved());
}

TEST_F(DocumentTest, AFullDiskKeepsTheOldFileAndTheWorkUnsaved)
{
    // A mostly blank page makes a package small enough to sit in a write
    // buffer; a page of noise one far larger.
    for (const bool noisy : {false, true}) {
        SCOPED_TRACE(noisy ? "large package" : "small package");
        startNewDocument(ctx, kindSimple);
        ASSERT_NE(page(), nullptr);
        page()->textBoxes[0]->setPlainText(QStringLiteral("old"));
        ctx.program.countChange();
        // Gives the old file that has to survive, and sets the document's path that is checked at
        // the end.
        ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
        const QByteArray old = readFile(savePath());

        page()->textBoxes[0]->setPlainText(QStringLiteral("new"));
        // The image lies over the box's own pixels, so setting pixels in it draws the noise on the
        // page.
        QImage picture = page()->pictureBoxes[0]->visiblePart();
        // The noise is the same on every run but hardly compresses, and the remainders keep each
        // colour below 256: pixel (1, 1) becomes 200, 1, 32.
        if (noisy) {
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + y * 31) % 241));
        }
        ctx.program.countChange();
        const QList<PackageMember> members = currentDocumentMembers(ctx);
        // Built in memory first, since the limit has to be chosen from the size before anything is
        // written.
        const qsizetype size = buildPackage(members).bytes.size();
        EXPECT_TRUE(noisy ? size > 100000 : size < 16000) << size;

        // Messages add up over both passes, so the new one is found by counting from here.
        const qsizetype messages = ctx.dialogs.messages().size();
        SaveOutcome outcome = SaveOutcome::Saved;
        {
            // Half the smaller of the new and old sizes, so the write runs into the limit well
            // before its end: 12000 and 10000 bytes give 5000. The limit lasts until the block
            // closes, which is why the outcome is declared outside it.
            FileSizeLimit disk(std::min<qsizetype>(size, old.size()) / 2);
            ASSERT_TRUE(disk.ok());
            outcome = saveDocumentTo(ctx, savePath());
        }
        EXPECT_EQ(outcome, SaveOutcome::Failed);
        // Compared inside EXPECT_TRUE so that a failure prints this sentence and not the bytes of
        // two packages.
        EXPECT_TRUE(readFile(savePath()) == old) << "the old document is kept byte for byte";
        ASSERT_EQ(ctx.dialogs.messages().size(), messages + 1);
        EXPECT_TRUE(ctx.dialogs.messages().last().startsWith(QStringLiteral("Sorry, the file couldn't be saved here.")));
        EXPECT_TRUE(ctx.program.workIsUnsaved()) << "Exit still offers to save";
        EXPECT_EQ(ctx.files.documentFilePath, savePath());
    }
}

// In the child's own layout, as on the Anywhere page, a thrown-away item is a hidden one, and the
// save has to leave it out.
TEST_F(DocumentTest, ThrownAwayItemsOfTheChildsOwnLayoutDoNotComeBack)
{
    startNewDocument(ctx, kindMyLayout);
    GeneralEditor& w = *page();
    // Three picture boxes made, the middle one thrown away.
    for (int i = 0; i < 3; ++i) {
        // The boxes are 50 wide and 60 apart, starting at 20, 80 and 140, so they do not overlap.
        PictureBox* box = w.pictureBoxAt(i);
        box->setGeometry(20 + 60 * i, 20, 50, 40);
        box->show();
        // The red value, 0, 10 or 20, tells later which box a picture came from.
        box->visiblePart().fill(qRgb(10 * i, 100, 100));
    }
    w.pictureBoxes[1]->hide();
    ASSERT_EQ(saveDocumentTo(ctx, savePath()), SaveOutcome::Saved);
    ASSERT_TRUE(openDocumentAt(ctx, savePath()));
    // The page is looked up again after the open, as w refers to the editor from before it.
    EXPECT_EQ(page()->pictureBoxes.size(), 2);
    // Red 20 is the mark of the third box, which has moved up to index 1 in place of the one
    // thrown away.
    EXPECT_EQ(QColor(page()->pictureBoxes[1]->image().pixel(5, 5)), QColor(20, 100, 100));
}
