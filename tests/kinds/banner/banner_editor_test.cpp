// The display banner as a child meets it: the two modes and their controls,
// the text kept narrower than its box, the palette and the felt pens, the
// hint, and the preview of both modes with its sheets, tiles and letters.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/border_editor.h"
#include "editor/left_panel.h"
#include "kinds/banner/banner_drawing.h"
#include "kinds/banner/banner_editor.h"
#include "painting/border_magnifier.h"
#include "painting/felt_pens.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class BannerEditorTest : public EditorFixture {
protected:
    BannerEditor* banner = nullptr;

    void SetUp() override
    {
        EditorFixture::SetUp();
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
    }
    void start(int mode)
    {
        ctx.program.layoutChoiceIndex = static_cast<qint16>(mode - 1);
        startNewDocument(ctx, kindDisplay);
        banner = static_cast<BannerEditor*>(findEditor(ctx, EditorType::Banner));
        ASSERT_NE(banner, nullptr);
    }
    void type(const QString& text)
    {
        banner->bannerText->setFocus();
        QTest::keyClicks(banner->bannerText, text);
    }
    // Presses felt pen pen with button; its colour.
    QColor pickPen(int pen, Qt::MouseButton button)
    {
        FeltPens* pens = banner->leftPanel->feltPens;
        sendMouse(pens, QEvent::MouseButtonPress, QPoint(5, pen * pens->penHeight() + pens->penHeight() / 2), button,
                  button);
        return pens->penColour(pen);
    }
    // The preview as shown.
    QImage preview() const { return banner->paper->borderPicture(); }
};

// A letter a millimetre wide in each unit: widths given per character.
double fixedWidth(const QString& c) { return c == QStringLiteral("W") ? 200 : 40; }

}  // namespace

TEST(BorderedBannerPlan, TheFrameFollowsTheLettersAcrossTheSheets)
{
    // At one unit a millimetre, letters 40 mm wide.
    const BorderedBannerPlan shortWord = planBorderedBanner(bannerLetters(QStringLiteral("Hi")), 1, fixedWidth, true);
    // The left column of five tiles at 10 mm on the first sheet.
    QVector<double> left;
    for (const BannerTilePiece& t : shortWord.tiles)
        if (t.x == 10 && t.sheet == 0)
            left << t.y;
    EXPECT_EQ(left, (QVector<double>{10, 48, 86, 124, 162}));
    ASSERT_EQ(shortWord.letters.size(), 2);
    EXPECT_EQ(shortWord.letters[0].x, 67);
    EXPECT_EQ(shortWord.letters[1].x, 107);
    // Rows from 48: 48 and 86 fit before the letters end at 147, 124 reaches past, then the right column.
    EXPECT_EQ(shortWord.sheets, 1);
    EXPECT_EQ(shortWord.tiles.last().x, 124 + 38);

    // Six letters of 40 from 67 end at 307: the sixth starts the next sheet at 10.
    const BorderedBannerPlan longWord = planBorderedBanner(bannerLetters(QStringLiteral("abcdef")), 1, fixedWidth, true);
    EXPECT_EQ(longWord.letters[5].sheet, 1);
    EXPECT_EQ(longWord.letters[5].x, 10);
    // The rows end where the fifth letter does (267): whole tiles 48..200, a cut one from 238.
    const double f = (267.0 - 238) / 38;
    EXPECT_TRUE(longWord.tiles.contains(BannerTilePiece{0, 238, 10, 0, f}));
    EXPECT_TRUE(longWord.tiles.contains(BannerTilePiece{1, 10, 162, f, 1})) << "its rest starts the next sheet";
    // The count starts at 48 mm: five letters of 40 end at 248, a sixth would pass 287.
    EXPECT_EQ(borderedSheetsForLetters(bannerLetters(QStringLiteral("abcdef")), fixedWidth), 2);
    EXPECT_EQ(borderedSheetsForLetters(bannerLetters(QStringLiteral("abcde")), fixedWidth), 1);
    EXPECT_EQ(borderedSheetsForLetters(bannerLetters(QStringLiteral("abcdefghijklm")), fixedWidth), 3);
}

TEST_F(BannerEditorTest, TheBorderedPreviewDrawsItsSheetsTilesAndLettersAtMostTwoPixelsAMillimetre)
{
    const struct {
        int screenWidth;
        QString text;
        int sheetsDrawn;
        double scale;
    } cases[] = {
        {1024, QStringLiteral("Hi"), 2, (1024 - 16 - 112 - 20) / (297.0 * 2)},
        {2560, QStringLiteral("Hi"), 2, 2.0},  // a wide window keeps the scale at 2
        {1024, QStringLiteral("WWWWWWWW"), 0, 0},  // more sheets, each smaller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " on " + std::to_string(c.screenWidth));
        BannerDocument doc;
        doc.text = c.text;
        doc.tile = QImage(160, 160, QImage::Format_RGB32);
        doc.tile.fill(Qt::red);
        const std::optional<BannerPreview> p = drawBorderedPreview(doc, c.screenWidth - 16 - 112);
        ASSERT_TRUE(p.has_value());
        if (c.sheetsDrawn) {
            EXPECT_EQ(p->sheetsDrawn, c.sheetsDrawn);
            EXPECT_NEAR(p->scale, c.scale, 1e-9);
        } else {
            EXPECT_GT(p->sheetsDrawn, 3);
            EXPECT_NEAR(p->scale, (c.screenWidth - 16 - 112 - 20) / (297.0 * p->sheetsDrawn), 1e-9);
        }
        EXPECT_EQ(p->picture.height(), qRound(210 * p->scale + 2));
        // The left column's middle tile, red, and the white sheet beyond the frame.
        EXPECT_EQ(p->picture.pixelColor(qRound(29 * p->scale), qRound(105 * p->scale)), QColor(Qt::red));
        EXPECT_EQ(p->picture.pixelColor(qRound(5 * p->scale), qRound(105 * p->scale)), QColor(Qt::white));
        EXPECT_EQ(p->picture.pixelColor(0, 0), QColor(Qt::black)) << "the sheet's outline";
    }
    BannerDocument empty;
    empty.text.clear();
    EXPECT_FALSE(drawBorderedPreview(empty, 800).has_value()) << "an empty text draws nothing";
}

TEST_F(BannerEditorTest, TheLetteringCellsFollowTheCountOfCharactersAndTheScreen)
{
    const struct {
        int characters, width, screenHeight;
        int gap, base, cellWidth, cellHeight;
    } cases[] = {
        {3, 896, 768, 15, 0, 210, 297},              // a few letters: at most a pixel a millimetre
        {11, 896, 768, 10, 0, 71, 100},              // more than ten: the gap is 10
        {11, 896, 600, 5, 3, 76, 107},               // a small screen: 5, and 3 more below
        {4, 600, 768, 15, 0, 135, 191},
    };
    for (const auto& c : cases) {
        const LetteringLayout l = letteringLayout(c.characters, c.width, c.screenHeight);
        EXPECT_EQ(l.gap, c.gap) << c.characters;
        EXPECT_EQ(l.base, c.base) << c.characters;
        EXPECT_EQ(l.cellWidth, c.cellWidth) << c.characters;
        EXPECT_EQ(l.cellHeight, c.cellHeight) << c.characters;
    }
    // "A B": three places, the middle one with no sheet and no shadow.
    BannerDocument doc;
    doc.mode = BannerDocument::kLettering;
    doc.text = QStringLiteral("A B");
    const std::optional<BannerPreview> p = drawLetteringPreview(doc, 896, 768, std::nullopt);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->sheetsDrawn, 2);
    const LetteringLayout l = letteringLayout(3, 896, 768);
    const int middle = l.cellWidth + l.gap + l.cellWidth / 2;
    EXPECT_EQ(p->picture.pixelColor(middle, 5), QColor(Qt::white));
    EXPECT_EQ(p->picture.pixelColor(l.cellWidth + l.gap, 0), QColor(Qt::white)) << "no outline";
    EXPECT_EQ(p->picture.pixelColor(0, 0), QColor(Qt::black)) << "the first sheet's outline";
}

TEST_F(BannerEditorTest, AnOutlinedLetterIsStampedOncePerMillimetreOfThicknessEachWayAndFilledOnce)
{
    QImage canvas(200, 200, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setFont(QFont(QStringLiteral("Arial"), 60));
    EXPECT_EQ(stampOutlinedLetter(painter, QStringLiteral("A"), QPointF(20, 20), 1, 2, Qt::blue, Qt::red), 9 + 1);
    EXPECT_EQ(stampOutlinedLetter(painter, QStringLiteral("A"), QPointF(20, 20), 4, 2, Qt::blue, Qt::red), 81 + 1);
}

TEST_F(BannerEditorTest, EachModeShowsItsOwnControls)
{
    ctx.editor.useWebCam = true;
    start(BannerDocument::kBordered);
    EXPECT_FALSE(banner->palette->isHidden());
    EXPECT_FALSE(banner->borderTile->isHidden());
    EXPECT_FALSE(banner->borderEditor->frame->isHidden());
    EXPECT_FALSE(banner->webcamButton->isHidden());
    EXPECT_FALSE(banner->leftPanel->switchButtonsHolder->isHidden());
    EXPECT_TRUE(banner->fontButton->isHidden());

    start(BannerDocument::kLettering);
    EXPECT_TRUE(banner->palette->isHidden()) << "the thickness shows in its place";
    EXPECT_FALSE(banner->thicknessBar->isHidden());
    EXPECT_TRUE(banner->borderTile->isHidden());
    EXPECT_TRUE(banner->borderEditor->frame->isHidden());
    EXPECT_TRUE(banner->undoButton->isHidden());
    EXPECT_TRUE(banner->redoButton->isHidden());
    EXPECT_TRUE(banner->webcamButton->isHidden()) << "no photo without a tile";
    EXPECT_TRUE(banner->leftPanel->switchButtonsHolder->isHidden());
    EXPECT_TRUE(banner->leftPanel->feltPensShowing());

    // The webcam button follows the setting too.
    ctx.editor.useWebCam = false;
    start(BannerDocument::kBordered);
    EXPECT_TRUE(banner->webcamButton->isHidden());
}

TEST_F(BannerEditorTest, TypingPastTheBoxLeavesTheTextNarrowerThanTheBox)
{
    start(BannerDocument::kBordered);
    banner->show();
    QTest::mouseClick(banner->bannerText, Qt::LeftButton);
    EXPECT_EQ(banner->bannerText->text(), QString()) << "the placeholder goes at the first click";
    type(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    const QString kept = banner->bannerText->text();
    EXPECT_LT(kept.size(), 26);
    EXPECT_LT(QFontMetricsF(font).horizontalAdvance(kept), banner->bannerText->width());
    EXPECT_EQ(banner->document().text, kept);
    EXPECT_GE(QFontMetricsF(font).horizontalAdvance(kept + u'W'), banner->bannerText->width());
    EXPECT_GT(ctx.program.changeCount, 0) << "every key counts";
}

TEST_F(BannerEditorTest, PensColourTheLetteringAndThePaletteTheBorderedLetters)
{
    start(BannerDocument::kLettering);
    const quint32 painting = ctx.paint.paintColour;
    FeltPens* pens = banner->leftPanel->feltPens;
    ASSERT_NE(pens, nullptr);
    const QColor fill = pickPen(0, Qt::LeftButton);
    const QColor outline = pickPen(6, Qt::RightButton);
    EXPECT_EQ(banner->document().fillColour, fill) << "a left pen fills";
    EXPECT_EQ(banner->document().outlineColour, outline) << "a right pen outlines";
    EXPECT_EQ(ctx.paint.paintColour, painting) << "the painting colour stays";

    start(BannerDocument::kBordered);
    banner->paletteTouched(QPoint(17 * 3 + 6, 7));  // the orange swatch
    EXPECT_EQ(banner->document().letterColour, QColor(0xFF, 0x80, 0x00));
    banner->paletteTouched(QPoint(15, 7));  // the white gap after the first swatch
    banner->paletteTouched(QPoint(100, 16));  // between the rows
    EXPECT_EQ(banner->document().letterColour, QColor(0xFF, 0x80, 0x00)) << "a gap keeps the colour";
}

TEST_F(BannerEditorTest, APressOnThePreviewWithNoWordsBeepsAndSlidesTheHint)
{
    start(BannerDocument::kLettering);
    const struct {
        QString text;
        bool hint;
    } cases[] = {{QStringLiteral("Abc"), true}, {QString(), true}, {QStringLiteral("Hi"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        banner->bannerText->setText(c.text);
        Q_EMIT banner->bannerText->textEdited(c.text);
        const int beeps = desk.system.beeps;
        banner->hintBox->hide();
        sendMouse(banner->paper, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(desk.system.beeps, beeps + (c.hint ? 1 : 0));
        EXPECT_EQ(!banner->hintBox->isHidden(), c.hint);
        if (!c.hint)
            continue;
        EXPECT_EQ(banner->hintBox->pos(), BannerEditor::kHintAt);
        for (int tick = 0; tick < 24; ++tick)
            banner->hintTick();
        EXPECT_EQ(banner->hintBox->x(), BannerEditor::kHintAt.x() - 24);
        EXPECT_FALSE(banner->hintBox->isHidden());
        banner->hintTick();
        EXPECT_TRUE(banner->hintBox->isHidden()) << "gone after 25 steps";
        EXPECT_FALSE(banner->hintTimer->isActive());
    }
}

TEST_F(BannerEditorTest, ABorderedHelloAndARedLetteringHiLookRight)
{
    start(BannerDocument::kBordered);
    banner->show();
    // A tile of yellow with a green diamond.
    QImage& tile = banner->borderTile->image();
    tile.fill(Qt::yellow);
    {
        QPainter painter(&tile);
        painter.setBrush(QColor(0, 160, 0));
        painter.setPen(Qt::NoPen);
        const QPointF diamond[4] = {{80, 10}, {150, 80}, {80, 150}, {10, 80}};
        painter.drawPolygon(diamond, 4);
    }
    banner->bannerText->setText(QStringLiteral("HELLO"));
    Q_EMIT banner->bannerText->textEdited(QStringLiteral("HELLO"));
    const QImage bordered = screenshot(*banner, QStringLiteral("banner_bordered_hello"));
    const QPoint at = banner->paper->pos();
    const double s = drawBorderedPreview(banner->document(), banner->paper->width())->scale;
    EXPECT_EQ(bordered.pixelColor(at + QPoint(qRound(11 * s), qRound(11 * s))), QColor(Qt::yellow));

    start(BannerDocument::kLettering);
    banner->show();
    const QColor fill = pickPen(0, Qt::LeftButton);
    const QColor outline = pickPen(6, Qt::RightButton);
    banner->bannerText->setText(QStringLiteral("Hi!"));
    Q_EMIT banner->bannerText->textEdited(QStringLiteral("Hi!"));
    const QImage lettering = screenshot(*banner, QStringLiteral("banner_lettering_hi"));
    int red = 0, blue = 0;
    const QRect area(banner->paper->pos(), banner->paper->size());
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            const QColor p = lettering.pixelColor(x, y);
            red += p == fill;
            blue += p == outline;
        }
    EXPECT_GT(red, 100) << "the bodies";
    EXPECT_GT(blue, 100) << "the outlines";
}

TEST_F(BannerEditorTest, OnASmallScreenTheLetteringStandsUnderTheTextPanel)
{
    const struct {
        int screenHeight;
        bool underPanel;
    } cases[] = {{600, true}, {768, false}};
    for (const auto& c : cases) {
        ctx.program.screenWidthPx = 800;
        ctx.program.screenHeightPx = c.screenHeight;
        start(BannerDocument::kLettering);
        const int panelBottom = banner->textPanel->y() + banner->textPanel->height();
        EXPECT_EQ(banner->paper->y() == panelBottom + 16, c.underPanel) << c.screenHeight;
        EXPECT_EQ(banner->paper->y() == banner->borderEditor->frame->height(), !c.underPanel) << c.screenHeight;
    }
}

TEST_F(BannerEditorTest, TheHintSlidesOnItsOwnTimer)
{
    start(BannerDocument::kBordered);
    banner->show();
    banner->pointOverThere();
    ASSERT_FALSE(banner->hintBox->isHidden());
    for (int wait = 0; wait < 200 && !banner->hintBox->isHidden(); ++wait)
        QTest::qWait(10);
    EXPECT_TRUE(banner->hintBox->isHidden()) << "25 ticks of 32 ms";
    EXPECT_EQ(banner->hintBox->x(), BannerEditor::kHintAt.x() - BannerEditor::kHintTicks);
}

TEST_F(BannerEditorTest, OnceALetterIsRefusedWhatFollowsIsRefusedWithABeepUntilTheTextIsShortened)
{
    start(BannerDocument::kBordered);
    banner->show();
    QTest::mouseClick(banner->bannerText, Qt::LeftButton);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    const QFontMetricsF metrics(font);
    // Wide and narrow letters by turns: past the box's edge a narrow one
    // would still fit after a wide one is refused.
    const QString typed = QStringLiteral("WELCOMEABCDEFGHIJWIWIWIWI");
    type(typed);
    const QString kept = banner->bannerText->text();
    ASSERT_LT(kept.size(), typed.size()) << "the box fills";
    EXPECT_TRUE(typed.startsWith(kept)) << kept.toStdString() << ": what was typed up to the point it filled";
    EXPECT_LT(metrics.horizontalAdvance(kept), banner->bannerText->width());
    EXPECT_EQ(banner->document().text, kept);
    EXPECT_EQ(desk.system.beeps, typed.size() - kept.size()) << "each refused letter beeps";

    // A narrow letter that would fit is refused too, with a beep.
    const int beeps = desk.system.beeps;
    type(QStringLiteral("i"));
    EXPECT_EQ(banner->bannerText->text(), kept);
    EXPECT_EQ(desk.system.beeps, beeps + 1);
    // Once a letter is taken away, letters that fit are taken again.
    QTest::keyClick(banner->bannerText, Qt::Key_Backspace);
    type(QStringLiteral("i"));
    EXPECT_EQ(banner->bannerText->text(), kept.chopped(1) + u'i');
    EXPECT_EQ(banner->document().text, kept.chopped(1) + u'i');
    EXPECT_EQ(desk.system.beeps, beeps + 1);
}

TEST_F(BannerEditorTest, TheLetteringAsksForThePrintersPaperOnceAwayFromTheWindowAndRedrawsWithTheAnswer)
{
    desk.system.printers = {QStringLiteral("Slow")};
    desk.system.defaultPrinter = QStringLiteral("Slow");
    // A landscape page: the "W" fills the cell's height once the answer is in.
    desk.system.paperSizes[QStringLiteral("Slow")] = QSizeF(297, 210);
    desk.system.printerTiming = FakeSystem::PrinterTiming::Later;
    ctx.print.printerName = QStringLiteral("Slow");
    start(BannerDocument::kLettering);
    banner->show();
    QTest::mouseClick(banner->bannerText, Qt::LeftButton);
    type(QStringLiteral("Hello"));
    EXPECT_EQ(desk.system.printerAsks, 1) << "the paper is asked for once, away from the window";
    const int width = banner->paper->width();
    const std::optional<BannerPreview> unknown =
        drawLetteringPreview(banner->document(), width, ctx.program.screenHeightPx, std::nullopt);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(preview(), unknown->picture) << "until the answer comes the letters fit the cell's width";

    EXPECT_EQ(desk.system.answerPrinters(), 1);
    const std::optional<BannerPreview> answered =
        drawLetteringPreview(banner->document(), width, ctx.program.screenHeightPx, 297.0 / 210.0);
    ASSERT_TRUE(answered.has_value());
    ASSERT_NE(answered->picture, unknown->picture);
    EXPECT_EQ(preview(), answered->picture) << "the answer redraws the banner";
    screenshot(*banner, QStringLiteral("banner_lettering_printer_answered"));

    // More typing asks nothing more of the printing system.
    type(QStringLiteral("!"));
    EXPECT_EQ(desk.system.printerAsks, 1);
    EXPECT_TRUE(desk.system.printersAsked.empty());
}
