// A box's text stays within the characters the box takes, whatever brings
// text in: typed letters and line breaks, a paste in the middle, the
// program's own filling, a rich paste.
#include "page_items/text_limit.h"

#include "page_items/page_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace quilla;

namespace {

void caretAt(QTextEdit& box, int position)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(position);
    box.setTextCursor(cursor);
}

}  // namespace

TEST(TextLimitTest, AFullBoxTakesNoMoreLettersNorLineBreaksFromTheKeyboard)
{
    TextItem box;
    box.setCharacterLimit(10);
    box.setPlainText(QStringLiteral("a"));
    caretAt(box, 1);
    // Enter 50 times, then letters: the line breaks count as characters.
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("bc"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a") + QString(9, u'\n'));
    EXPECT_EQ(box.textCursor().position(), 10);
    // A key that replaces a selection still works.
    caretAt(box, 0);
    QTextCursor select = box.textCursor();
    select.setPosition(1, QTextCursor::KeepAnchor);
    box.setTextCursor(select);
    QTest::keyClick(&box, Qt::Key_Z);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("z") + QString(9, u'\n'));
}

TEST(TextLimitTest, APasteKeepsWhatFitsAtTheCaretAndTheRestOfTheText)
{
    TextItem box;
    box.setCharacterLimit(12);
    box.setPlainText(QStringLiteral("Hello world"));
    caretAt(box, 5);
    QApplication::clipboard()->setText(QStringLiteral(",\r\nbig\nwide"));
    box.paste();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Hello, world"));
    EXPECT_EQ(box.textCursor().position(), 6);
    // Undone in one step, the paste and the cut together.
    box.undo();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Hello world"));
}

TEST(TextLimitTest, TextsSetByTheProgramAreCutWithoutSplittingALetter)
{
    const QString smile = QString::fromUcs4(U"\U0001F600");
    ASSERT_EQ(smile.size(), 2);
    const struct {
        const char* what;
        QString text;
        int limit;
        QString kept;
    } cases[] = {
        {"within", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {"longer", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"line breaks", QStringLiteral("a\n\n\n\nb"), 3, QStringLiteral("a\n\n")},
        {"a pair at the end", QStringLiteral("ab") + smile, 3, QStringLiteral("ab")},
        {"a pair within", QStringLiteral("a") + smile + QStringLiteral("b"), 3, QStringLiteral("a") + smile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textWithin(c.text, c.limit), c.kept);
        TextItem box;
        box.setCharacterLimit(c.limit);
        box.setPlainText(c.text);
        EXPECT_EQ(box.toPlainText(), c.kept);
        // A lower limit cuts at once.
        TextItem wide;
        wide.setPlainText(c.text);
        EXPECT_EQ(wide.toPlainText(), c.text);
        wide.setCharacterLimit(c.limit);
        EXPECT_EQ(wide.toPlainText(), c.kept);
    }
    // Every box of a page takes the same, on every screen.
    EXPECT_EQ(TextItem().characterLimit(), kMaxBoxTextCharacters);
    EXPECT_EQ(RichTextItem().characterLimit(), kMaxBoxTextCharacters);
}

TEST(TextLimitTest, ARichPasteIsCutAndKeepsItsLook)
{
    RichTextItem box;
    box.setPlainText(QString(kMaxBoxTextCharacters - 3, u'x'));
    caretAt(box, 0);
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>Bold</b><i>slanted</i>"));
    QApplication::clipboard()->setMimeData(rich);
    box.paste();
    EXPECT_EQ(CharacterLimit::length(box), kMaxBoxTextCharacters);
    EXPECT_TRUE(box.toPlainText().startsWith(QStringLiteral("Bolx"))) << box.toPlainText().left(12).toStdString();
    QTextCursor bold(box.document());
    bold.setPosition(1);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
}
