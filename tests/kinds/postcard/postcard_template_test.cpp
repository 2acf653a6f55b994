// The postcard's shipped writing-side template and stamp frame: the template
// read line by line as the postcard reads it (no clearing, no page fit, the
// card's own scale), its boxes where a postcard needs them at the scales
// real screens give, and the stamp picture fit to be stretched round the stamp.
#include "common/text_files.h"
#include "page_items/layout_loader.h"
#include "page_items/line_xml.h"
#include "page_items/page_items.h"
#include "support/fake_system.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

const QString kTemplate = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/postcard/page0.xml");
const QString kStamp = QStringLiteral(QUILLA_DATA_FOLDER "/layouts/postcard/stamp.png");

constexpr int kStampMarginMm = 3;  // the stamp frame's margin round the stamp's painting

// The writing side of a card, on a widget nobody sees.
class CardSide : public PageItems {
public:
    explicit CardSide(QSize card) : PageItems(EditorType::Postcard)
    {
        paper = new PaperSheet(&host_);
        paper->resize(card);
    }

private:
    QWidget host_;
};

struct Declared {
    int textBoxes = -1, pictureBoxes = -1;
};

// The three elements the postcard takes from its template; other lines are
// passed over.
Declared readCardTemplate(PageContext& ctx, PageItems& side, const QByteArray& bytes)
{
    Declared declared;
    for (const QString& line : lineXmlLines(bytes)) {
        const QString tag = getXmlTag(line);
        if (tag == QStringLiteral("layout")) {
            declared.textBoxes = getXmlAttrInt(line, u"NumTextBoxes");
            declared.pictureBoxes = getXmlAttrInt(line, u"NumPicBoxes");
            ctx.page.layoutWidthMm = getXmlAttrInt(line, u"width");
            ctx.page.layoutHeightMm = getXmlAttrInt(line, u"height");
        } else if (tag == QStringLiteral("textbox")) {
            loadLayoutTextBox(ctx, side, itemIndexOf(line), line);
        } else if (tag == QStringLiteral("picbox")) {
            loadLayoutPictureBox(ctx, side, itemIndexOf(line), line);
        }
    }
    return declared;
}

QRect grown(const QRect& r, int by) { return r.adjusted(-by, -by, by, by); }

}  // namespace

TEST(PostcardTemplate, TheWritingSideHasItsBoxesApartOnEitherSideOfTheCentreLine)
{
    const auto bytes = readWholeFile(kTemplate);
    ASSERT_TRUE(bytes) << "the postcard's template is missing from the data folder";
    EXPECT_TRUE(checkLayoutFile(*bytes)) << checkLayoutFile(*bytes).problem.toStdString();

    // The card's scale on a 1024 x 768, a 1280 x 1024 and a 1920 x 1080 screen.
    struct Screen {
        QSize card;
        float scale;
    } screens[] = {{{693, 490}, 693.0f / 297}, {{885, 625}, 885.0f / 297}, {{1035, 732}, 732.0f / 210}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.card.width());
        FakeDesktop desk;
        PageContext& ctx = *desk.ctx;
        ctx.page.pageScale = screen.scale;
        CardSide side(screen.card);
        const Declared declared = readCardTemplate(ctx, side, *bytes);
        EXPECT_EQ(ctx.page.layoutWidthMm, 297);
        EXPECT_EQ(ctx.page.layoutHeightMm, 210);
        ASSERT_EQ(declared.textBoxes, 6);
        ASSERT_EQ(declared.pictureBoxes, 1);
        ASSERT_EQ(side.textBoxCount(), 6);
        ASSERT_EQ(side.pictureBoxCount(), 1);

        const float mm = screen.scale;
        const QRect card(QPoint(0, 0), screen.card);
        const int centre = screen.card.width() / 2;
        const int clearOfCentre = static_cast<int>(5 * mm);  // room either side of the centre line
        const QRect message = side.textBoxes[0]->geometry();
        const QRect stamp = side.pictureBoxes[0]->geometry();
        const QRect stampFrame = grown(stamp, static_cast<int>(std::ceil(kStampMarginMm * mm)));

        // Message left of the centre line; stamp frame and address lines right of it, all on the card.
        EXPECT_LT(message.right(), centre - clearOfCentre);
        EXPECT_GT(stampFrame.left(), centre + clearOfCentre);
        EXPECT_TRUE(card.contains(message));
        EXPECT_TRUE(card.adjusted(1, 1, -1, -1).contains(stampFrame)) << "the frame is 3 mm bigger all round";
        EXPECT_GE(message.height(), 100 * mm) << "the message takes most of its half";
        EXPECT_GE(stamp.width(), 20 * mm);
        EXPECT_GE(stamp.height(), 20 * mm);

        QVector<QRect> taken = {message, stampFrame};
        int gap = -1;
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE(i);
            const QRect line = side.textBoxes[i]->geometry();
            EXPECT_GT(line.left(), centre + clearOfCentre);
            EXPECT_TRUE(card.contains(line));
            EXPECT_GE(line.width(), 100 * mm) << "a line long enough for an address";
            EXPECT_EQ(line.left(), side.textBoxes[1]->x());
            EXPECT_EQ(line.width(), side.textBoxes[1]->width());
            // Its rule, one pixel below, touches nothing either.
            const QRect withRule = line.adjusted(0, 0, 0, 2);
            for (const QRect& other : std::as_const(taken))
                EXPECT_FALSE(withRule.intersects(other)) << "overlaps a box above it";
            if (i > 1) {
                const int thisGap = line.top() - side.textBoxes[i - 1]->geometry().top();
                EXPECT_GT(thisGap, line.height() + 2);
                if (gap >= 0) {
                    EXPECT_NEAR(thisGap, gap, 1) << "evenly spaced";
                }
                gap = thisGap;
            }
            taken << withRule;
        }
        EXPECT_LT(stampFrame.bottom(), side.textBoxes[1]->y()) << "the stamp above the address";
    }
}

TEST(PostcardTemplate, TheAddressLinesHoldOneLineOfTheirFontAndTheMessageMany)
{
    const auto bytes = readWholeFile(kTemplate);
    ASSERT_TRUE(bytes);
    for (float scale : {693.0f / 297, 732.0f / 210}) {
        SCOPED_TRACE(scale);
        FakeDesktop desk;
        PageContext& ctx = *desk.ctx;
        ctx.page.pageScale = scale;
        CardSide side(QSize(static_cast<int>(297 * scale), static_cast<int>(210 * scale)));
        readCardTemplate(ctx, side, *bytes);
        ASSERT_EQ(side.textBoxCount(), 6);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const TextItem& box = *side.textBoxes[i];
            EXPECT_EQ(QFontInfo(box.font()).family(), QStringLiteral("Liberation Sans")) << "Arial, as set up";
            EXPECT_EQ(box.textAlignment(), 0) << "left aligned";
            EXPECT_EQ(box.toPlainText(), QStringLiteral("Abc")) << "the placeholder shows";
            const QFontMetricsF metrics(box.font());
            const double margins = 2 * box.document()->documentMargin();
            const double oneLine = metrics.lineSpacing() + margins;
            EXPECT_GE(box.height(), oneLine) << "a line of its text fits";
            if (i == 0) {
                EXPECT_GE(box.height(), 12 * metrics.lineSpacing() + margins) << "room for a message";
                EXPECT_GE(box.width(), metrics.horizontalAdvance(QStringLiteral("Dear Granny, we went to the")));
            } else {
                EXPECT_LT(box.height(), 2 * metrics.lineSpacing() + margins) << "an address line is single";
                EXPECT_GE(box.width(), metrics.horizontalAdvance(QStringLiteral("12 Long Meadow Road, Little")));
            }
        }
    }
}

TEST(PostcardTemplate, TheStampFrameIsPerforatedCreamPaperWithItsBorderOutsideThePainting)
{
    const QImage stamp(kStamp);
    ASSERT_FALSE(stamp.isNull()) << "stamp.png does not load";
    ASSERT_TRUE(stamp.hasAlphaChannel());
    // Drawn at the frame's proportions so stretching does not squash it:
    // the template's 24 x 30 mm stamp grown by 3 mm on every side, 8 px a millimetre.
    EXPECT_EQ(stamp.size(), QSize(240, 288));
    const int margin = kStampMarginMm * 8;

    EXPECT_EQ(qAlpha(stamp.pixel(0, 0)), 0) << "see-through outside the paper";
    const QColor paper = stamp.pixelColor(stamp.width() / 2, stamp.height() / 2);
    EXPECT_EQ(paper.alpha(), 255);
    EXPECT_GT(paper.lightness(), 230) << "pale paper";
    EXPECT_GT(paper.red(), paper.blue()) << "cream, not white";

    // The painting hides the middle; what lies under it is plain paper.
    int notPaper = 0;
    for (int y = margin; y < stamp.height() - margin; ++y)
        for (int x = margin; x < stamp.width() - margin; ++x)
            notPaper += stamp.pixelColor(x, y) != paper ? 1 : 0;
    EXPECT_EQ(notPaper, 0);

    // In the margin, across from the middle of each side: the perforations
    // first (holes and paper by turns along the edge), then the coloured border.
    int holes = 0;
    bool inHole = false;
    for (int x = 0; x < stamp.width(); ++x) {
        const bool hole = qAlpha(stamp.pixel(x, 4)) < 128;
        holes += hole && !inHole ? 1 : 0;
        inHole = hole;
    }
    EXPECT_GE(holes, 10) << "a perforated top edge";
    const auto isBorder = [](QColor c) { return c.alpha() == 255 && c.saturation() > 120; };
    for (const QPoint& edge : {QPoint(0, 1), QPoint(1, 0), QPoint(0, -1), QPoint(-1, 0)}) {
        SCOPED_TRACE(edge.x() * 10 + edge.y());
        const QPoint mid(stamp.width() / 2, stamp.height() / 2);
        const QPoint step(-edge.x(), -edge.y());
        QPoint from(edge.x() == 0 ? mid.x() : (edge.x() < 0 ? 0 : stamp.width() - 1),
                    edge.y() == 0 ? mid.y() : (edge.y() < 0 ? 0 : stamp.height() - 1));
        int border = 0;
        for (int k = 0; k < margin; ++k)
            border += isBorder(stamp.pixelColor(from + k * step)) ? 1 : 0;
        EXPECT_GE(border, 2) << "a coloured border within the margin";
    }
}

TEST(PostcardTemplate, TheWritingSideAsDrawn)
{
    // The writing side at the scale of a 1280 x 1024 screen: its boxes, the
    // stamp frame round the stamp, the address rules and the centre line.
    const auto bytes = readWholeFile(kTemplate);
    ASSERT_TRUE(bytes);
    FakeDesktop desk;
    PageContext& ctx = *desk.ctx;
    const QSize card(885, 625);
    ctx.page.pageScale = 885.0f / 297;
    CardSide side(card);
    readCardTemplate(ctx, side, *bytes);
    ASSERT_EQ(side.textBoxCount(), 6);
    ASSERT_EQ(side.pictureBoxCount(), 1);

    QImage shot = side.paper->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), card);
    {
        QPainter p(&shot);
        const float mm = ctx.page.pageScale;
        const QRect stamp = side.pictureBoxes[0]->geometry();
        const QRect frame = grown(stamp, static_cast<int>(std::round(kStampMarginMm * mm)));
        p.drawImage(frame, QImage(kStamp));
        p.fillRect(stamp, QColor(220, 235, 255));
        p.setPen(QColor(128, 128, 128));
        p.drawLine(QPointF(card.width() / 2.0, 5 * mm), QPointF(card.width() / 2.0, 205 * mm));
        for (int i = 1; i <= 5; ++i) {
            const QRect line = side.textBoxes[i]->geometry();
            p.drawLine(line.left(), line.bottom() + 2, line.right() + 1, line.bottom() + 2);
        }
        p.setPen(QColor(255, 160, 0));
        for (const TextItem* box : std::as_const(side.textBoxes))
            p.drawRect(box->geometry().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawRect(QRect(QPoint(0, 0), card).adjusted(0, 0, -1, -1));
    }
    QDir().mkpath(QStringLiteral(QUILLA_SCREENSHOTS));
    shot.save(QStringLiteral(QUILLA_SCREENSHOTS "/postcard_template.png"));

    // The placeholder's letters show near the top left of the message.
    const QRect message = side.textBoxes[0]->geometry();
    int dark = 0;
    for (int y = message.top() + 2; y < message.top() + 40; ++y)
        for (int x = message.left() + 2; x < message.left() + 80; ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // The stamp frame's coloured border shows round the stamp.
    const QRect stamp = side.pictureBoxes[0]->geometry();
    int border = 0;
    for (int x = stamp.left() - 9; x < stamp.left(); ++x) {
        const QColor c = shot.pixelColor(x, stamp.center().y());
        border += c.red() > 150 && c.green() < 120 ? 1 : 0;
    }
    EXPECT_GE(border, 1);
}
