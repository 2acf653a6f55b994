/*
 * Checks the translation table and its use on windows. The first test splits quoted and bare text
 * into a flat list of fields; the others load tables of source and translation pairs into
 * Localisation, from bytes or from a file on a fake desktop, and compare captions and tips by
 * exact text. The order of entries in a table matters, and so does what was translated before:
 * localiseWindow may run again on the same window, and a control already done keeps its text.
 */
#include "shell/localisation.h"
#include "common/text_files.h"

#include "shell/picture_image.h"
#include "support/fake_system.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

TEST(CommaFields, QuotedAndUnquotedFieldsOverLines)
{
    // The list does not show where a line ended. Bare fields lose the spaces round them and blank
    // lines give nothing, yet a quoted empty field counts. What follows a closing quote is
    // dropped, so "x"junk gives x, while commas and line breaks inside quotes stay.
    const QStringList fields = readCommaFields(
        u"\"Cancel\", \"Annuler\"\r\n  Yes ,  Oui  \r\n\r\n\"a, b\",\"x\"junk\n\"\",\"empty\"\r\n\"two\r\nlines\",\"deux\"");
    EXPECT_EQ(fields, (QStringList{"Cancel", "Annuler", "Yes", "Oui", "a, b", "x", "", "empty", "two\r\nlines", "deux"}));
    EXPECT_TRUE(readCommaFields(u"").isEmpty());
    EXPECT_TRUE(readCommaFields(u"\r\n \r\n").isEmpty());
}

TEST(Localisation, LookupIsExactAndTheFirstNonEmptyTranslationWins)
{
    Localisation lang;
    lang.loadFromBytes("\"Cancel\",\"Annuler\"\r\n"
                       "\"Open\",\"\"\r\n"
                       "\"Open\",\"Ouvrir\"\r\n"
                       "\"Open\",\"Second\"\r\n"
                       "\"&Save\",\"&Enregistrer\"\r\n"
                       "\"orphan\"\r\n");
    EXPECT_TRUE(lang.isLoaded());
    // Entries are counted as read: the empty translation and the repeats of "Open" are among the
    // five.
    EXPECT_EQ(lang.entryCount(), 5) << "the incomplete last record is dropped";
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Cancel", "Annuler"}, {"cancel", "cancel"},   {"Cancel ", "Cancel "}, {"Open", "Ouvrir"},
        {"&Save", "&Enregistrer"}, {"Save", "Save"}, {"", ""},               {"orphan", "orphan"},
    };
    // "Open" passes over its empty translation, takes "Ouvrir" and ignores "Second". Case, a
    // trailing space and the ampersand all count in the comparison, and text without an entry
    // comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(lang.translate(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(Localisation, FileIsFoundAboveTheProgramFolderInEitherEncoding)
{
    FakeDesktop desk;
    // The slash added at the end of the program folder must not change which folder counts as the
    // one above it.
    const QString path = Localisation::tablePath(desk.system.program + QStringLiteral("/"));
    EXPECT_EQ(path, desk.path("app/language/lang.txt"));

    Localisation lang;
    lang.loadLanguage(path);
    EXPECT_FALSE(lang.isLoaded()) << "no file";

    writeFile(path, QByteArray());
    lang.loadLanguage(path);
    EXPECT_TRUE(lang.isLoaded()) << "an empty file still counts as loaded";
    EXPECT_EQ(lang.entryCount(), 0);

    writeFile(path, "\"Exit\",\"Beenden \x96 jetzt\"\r\n");  // Windows-1252 en dash
    // A byte 0x96 standing alone is not valid UTF-8, so this text can only be read in the one-byte
    // encoding.
    lang.loadLanguage(path);
    EXPECT_EQ(lang.translate("Exit"), QString::fromUtf8("Beenden – jetzt"));

    writeFile(path, "\xEF\xBB\xBF\"Exit\",\"\xE7\xB5\x82\xE4\xBA\x86\"\r\n");  // UTF-8 with byte-order mark
    // Loading replaces the table. Were entries added instead, the first translation of "Exit"
    // would win and the old text would come back.
    lang.loadLanguage(path);
    EXPECT_EQ(lang.translate("Exit"), QString::fromUtf8("終了"));
}

TEST(Localisation, FormTranslatesItsControlsByKindAndItsCaptionLast)
{
    Localisation lang;
    lang.loadFromBytes("\"OK\",\"D'accord\"\r\n\"Tip\",\"Astuce\"\r\n\"Title\",\"Titre\"\r\n"
                       "\"Frame\",\"Cadre\"\r\n\"Name\",\"Nom\"\r\n\"Big\",\"Grand\"\r\n\"Credits\",\"Auteurs\"\r\n");
    QWidget window;
    window.setWindowTitle("Title");
    auto* ok = new QPushButton("OK", &window);
    ok->setToolTip("Tip");
    auto* frame = new QGroupBox("Frame", &window);
    auto* label = new QLabel("Name", frame);
    auto* check = new QCheckBox("Big", &window);
    auto* option = new QRadioButton("OK", &window);
    auto* credits = new QLabel("Credits", &window);
    // A control with FIXLANG at the end of its object name keeps its caption, though the table has
    // an entry for it.
    credits->setObjectName("creditsFIXLANG");
    auto* fixedButton = new QPushButton("OK", &window);
    fixedButton->setObjectName("okFIXLANG");
    auto* picture = new PictureImage(&window);
    picture->setToolTip("Tip");
    QPixmap pixels(4, 4);
    pixels.fill(Qt::red);
    // The red pixels show later that translating the tip leaves the picture itself alone.
    picture->setPicture(pixels);
    auto* edit = new QLineEdit("OK", &window);
    edit->setToolTip("Tip");

    lang.localiseWindow(window);

    EXPECT_EQ(window.windowTitle(), "Titre");
    EXPECT_EQ(ok->text(), "D'accord");
    EXPECT_EQ(ok->toolTip(), "Astuce");
    EXPECT_EQ(frame->title(), "Cadre");
    EXPECT_EQ(label->text(), "Nom");
    EXPECT_EQ(check->text(), "Grand");
    EXPECT_EQ(option->text(), "D'accord");
    EXPECT_EQ(credits->text(), "Credits");
    EXPECT_EQ(fixedButton->text(), "OK");
    EXPECT_EQ(picture->toolTip(), "Astuce");
    EXPECT_EQ(picture->picture().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(edit->text(), "OK") << "text boxes are not translated";
    EXPECT_EQ(edit->toolTip(), "Tip");
}

TEST(Localisation, EmptySourceRecordTranslatesEmptyCaptionsAndTips)
{
    Localisation lang;
    // An empty source is a real key here, so empty captions, tips and titles are looked up too.
    // Without such an entry empty text stays empty.
    lang.loadFromBytes("\"\",\"?\"\r\n");
    QWidget window;
    auto* button = new QPushButton(&window);
    auto* picture = new PictureImage(&window);
    lang.localiseWindow(window);
    EXPECT_EQ(button->text(), "?");
    EXPECT_EQ(button->toolTip(), "?");
    EXPECT_EQ(picture->toolTip(), "?");
    EXPECT_EQ(window.windowTitle(), "?");
}

TEST(Localisation, EachControlIsTranslatedOnceAndControlsMadeLaterAsTheyCome)
{
    // "OK" becomes "D'accord", which the table would turn again.
    Localisation lang;
    // Each translation is itself a source, so a second pass over the same control would show up as
    // "twice".
    lang.loadFromBytes("\"OK\",\"D'accord\"\r\n\"D'accord\",\"twice\"\r\n\"Title\",\"Titre\"\r\n\"Titre\",\"twice\"\r\n");
    QWidget window;
    window.setWindowTitle("Title");
    auto* first = new QPushButton("OK", &window);
    lang.localiseWindow(window);
    auto* panel = new QWidget(&window);
    auto* later = new QCheckBox("OK", panel);
    auto* picture = new PictureImage(panel);
    picture->setToolTip("OK");
    // This pass must reach the controls inside the new panel and still leave the title and the
    // first button as they are.
    lang.localiseWindow(window);  // the window again, once its panel is made
    auto* row = new QLabel("OK", &window);
    lang.localiseControls(*row);
    // The repeated call checks that a control given directly is also remembered as done.
    lang.localiseControls(*row);

    EXPECT_EQ(window.windowTitle(), "Titre");
    EXPECT_EQ(first->text(), "D'accord");
    EXPECT_EQ(later->text(), "D'accord");
    EXPECT_EQ(picture->toolTip(), "D'accord");
    EXPECT_EQ(row->text(), "D'accord");
}
