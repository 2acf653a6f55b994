// Painting on the general editor's picture boxes with the mouse, the way a
// child does: which press paints, the tool pointers, the dotted rubber band
// on screen, the particle timer, and a page painted with every tool.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/my_layout/my_layout_page.h"
#include "kinds/my_layout/selection_frame.h"
#include "page_items/undo_store.h"
#include "painting/paint_controls.h"
#include "support/fake_system.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

class EditorPainting : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;

    void SetUp() override { ctx.program.dataFolder = QStringLiteral(QUILLA_DATA_FOLDER); }

    GeneralEditor* open(int kind, const QString& layout = QString())
    {
        if (!layout.isEmpty())
            ctx.program.chosenLayoutPath = ctx.program.dataFolder + QStringLiteral("/layouts/") + layout;
        startNewDocument(ctx, kind);
        auto* f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
        return f;
    }

    static void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                     Qt::KeyboardModifiers keys)
    {
        QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, keys);
        QCoreApplication::sendEvent(w, &event);
    }
    static void press(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        send(w, QEvent::MouseButtonPress, p, button, button, keys);
    }
    static void moveTo(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        send(w, QEvent::MouseMove, p, Qt::NoButton, button, keys);
    }
    static void release(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        send(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton, keys);
    }
    // Press at the first point, drag through the others, release at the last.
    static void stroke(QWidget* w, const QVector<QPoint>& points, Qt::KeyboardModifiers keys = {})
    {
        press(w, points.first(), keys);
        for (int i = 1; i < points.size(); ++i)
            moveTo(w, points[i], keys);
        release(w, points.last(), keys);
    }

    static int countNotWhite(const QImage& image, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) != kWhite;
        return n;
    }
    static QRgb colourOf(quint32 paintColour) { return rgbFromPaintColour(paintColour); }
};

}  // namespace

TEST_F(EditorPainting, ASinglePictureBoxPaintsFromTheFirstPressAndSeveralNeedASelectingPress)
{
    GeneralEditor* f = open(kindSimple);
    ASSERT_EQ(f->pictureBoxCount(), 1);
    PictureBox* only = f->pictureBoxes[0];
    const int changes = ctx.program.changeCount;
    stroke(only, {{40, 60}, {120, 60}});
    EXPECT_EQ(only->image().pixel(80, 60), qRgb(255, 0, 0)) << "the first stroke paints";
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
    EXPECT_EQ(ctx.undo.currentStep, 2) << "the step before and the step after the stroke";

    f = open(kindLayouts, QStringLiteral("layouts/four pics.xml"));
    ASSERT_EQ(f->pictureBoxCount(), 4);
    PictureBox* second = f->pictureBoxes[1];
    stroke(second, {{20, 20}, {60, 20}});
    EXPECT_EQ(countNotWhite(second->image(), second->image().rect()), 0) << "the selecting press paints nothing";
    EXPECT_EQ(ctx.page.currentIndex, 1);
    EXPECT_EQ(ctx.undo.currentStep, 1) << "only the step before the first stroke";
    stroke(second, {{20, 20}, {60, 20}});
    EXPECT_EQ(second->image().pixel(40, 20), qRgb(255, 0, 0));
    EXPECT_EQ(ctx.undo.currentStep, 2);
}

TEST_F(EditorPainting, ARightPressWithThePaletteShowingPaintsNothingButCounts)
{
    GeneralEditor* f = open(kindSimple);
    PictureBox* box = f->pictureBoxes[0];
    stroke(box, {{5, 5}});
    const QImage before = box->image();
    ctx.paintEngine.setFeltPensVisible(false);
    const int changes = ctx.program.changeCount;
    press(box, {40, 40}, {}, Qt::RightButton);
    moveTo(box, {90, 40}, {}, Qt::RightButton);
    release(box, {90, 40}, {}, Qt::RightButton);
    EXPECT_EQ(box->image(), before);
    EXPECT_EQ(ctx.program.changeCount, changes + 1);

    ctx.paintEngine.setFeltPensVisible(true);
    stroke(box, {{40, 40}}, {});
    press(box, {40, 80}, {}, Qt::RightButton);
    release(box, {40, 80}, {}, Qt::RightButton);
    EXPECT_EQ(box->image().pixel(40, 80), qRgb(255, 0, 0)) << "with the felt pens the right button paints";
}

TEST_F(EditorPainting, ADoubleClickPaintsOnceAndLeavesTheSelectionAlone)
{
    GeneralEditor* f = open(kindMyLayout);
    ASSERT_TRUE(addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox));
    PictureBox* box = f->pictureBoxes[ctx.page.currentIndex];
    stroke(box, {{10, 10}});  // the selecting press
    ASSERT_TRUE(f->selectionFrame->isVisible());
    const int changes = ctx.program.changeCount;
    press(box, {30, 30});
    release(box, {30, 30});
    send(box, QEvent::MouseButtonDblClick, {60, 30}, Qt::LeftButton, Qt::LeftButton, {});
    release(box, {60, 30});
    EXPECT_EQ(ctx.program.changeCount, changes + 1);
    EXPECT_EQ(box->image().pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(box->image().pixel(60, 30), kWhite);
    EXPECT_TRUE(f->selectionFrame->isVisible());
}

TEST_F(EditorPainting, APressOrReleaseIsTheButtonThatChanged)
{
    GeneralEditor* f = open(kindSimple);
    PictureBox* box = f->pictureBoxes[0];
    stroke(box, {{5, 5}});
    ctx.paintEngine.setFeltPensVisible(false);  // the tools palette shows
    selectPaintTool(ctx, toolRectangle);
    press(box, {16, 16});
    moveTo(box, {64, 64});
    // A right press and release while the left is held are the picture menu's:
    // the rectangle being dragged keeps its anchor.
    send(box, QEvent::MouseButtonPress, {64, 64}, Qt::RightButton, Qt::LeftButton | Qt::RightButton, {});
    send(box, QEvent::MouseButtonRelease, {64, 64}, Qt::RightButton, Qt::LeftButton, {});
    EXPECT_EQ(box->image().pixel(16, 40), kWhite);
    release(box, {64, 64});
    EXPECT_EQ(box->image().pixel(16, 40), qRgb(255, 0, 0)) << "the left release draws the rectangle";
}

TEST_F(EditorPainting, SelectingAToolGivesEverySurfaceItsPointerAndRunsTheParticleTimerForParticlesOnly)
{
    GeneralEditor* f = open(kindLayouts, QStringLiteral("layouts/four pics.xml"));
    f->pictureBoxes[3]->hide();
    struct Case {
        qint16 tool;
        bool timer;
    };
    const Case cases[] = {{toolRectangle, false}, {toolParticleSpray, true}, {toolBrush, false},
                          {toolParticleBurst, true}, {toolTyping, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        selectPaintTool(ctx, c.tool);
        const qint64 key = f->toolCursors[c.tool].pixmap().cacheKey();
        for (PictureBox* box : f->pictureBoxes) {
            EXPECT_EQ(box->cursor().shape(), Qt::BitmapCursor);
            EXPECT_EQ(box->cursor().pixmap().cacheKey(), key) << box->objectName().toStdString();
        }
        EXPECT_EQ(f->particleTimer->isActive(), c.timer);
    }
    EXPECT_EQ(f->particleTimer->interval(), 25);
    EXPECT_EQ(f->toolCursors[toolBrush].hotSpot(), QPoint(2, 30));
    // Every tool has a picture of its own.
    for (int i = 0; i < 14; ++i) {
        const QImage shape = f->toolCursors[i].pixmap().toImage();
        EXPECT_EQ(shape.size(), QSize(32, 32)) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(shape, f->toolCursors[j].pixmap().toImage()) << i << " and " << j;
    }
}

TEST_F(EditorPainting, TheRubberBandShowsInTheBoxWhileDraggingAndTheShapeLandsOnRelease)
{
    GeneralEditor* f = open(kindSimple);
    PictureBox* box = f->pictureBoxes[0];
    stroke(box, {{5, 5}});
    const QImage before = box->image();

    selectPaintTool(ctx, toolEllipse);
    press(box, {13, 21});
    moveTo(box, {50, 43});
    ASSERT_TRUE(f->shapeBand->isVisible());
    EXPECT_EQ(f->shapeBand->parentWidget(), box);
    EXPECT_EQ(f->shapeBand->shape(), BandShape::Oval);
    EXPECT_EQ(f->shapeBand->outline(), QRect(16, 24, 32, 16)) << "snapped to the grid of 8";
    EXPECT_EQ(box->image(), before) << "nothing is painted before the release";
    const QImage shot = screenshot(*f, QStringLiteral("rubber_band_ellipse"));
    const QRect bandOnScreen(box->mapTo(f, QPoint(16, 24)), QSize(33, 17));
    EXPECT_GT(countNotWhite(shot, bandOnScreen), 20) << "the dotted outline is on screen";
    release(box, {50, 43});
    EXPECT_FALSE(f->shapeBand->isVisible());
    EXPECT_EQ(box->image().pixel(32, 24), qRgb(255, 0, 0)) << "the ellipse's top";
    EXPECT_EQ(box->image().pixel(32, 32), kWhite) << "an outline only";

    selectPaintTool(ctx, toolLine);
    press(box, {100, 100});
    moveTo(box, {180, 140});
    ASSERT_TRUE(f->lineBand->isVisible());
    EXPECT_EQ(f->lineBand->start(), QPointF(104, 104));
    EXPECT_EQ(f->lineBand->end(), QPointF(184, 144));
    screenshot(*f, QStringLiteral("rubber_band_line"));
    release(box, {180, 140});
    EXPECT_FALSE(f->lineBand->isVisible());
    EXPECT_EQ(box->image().pixel(144, 124), qRgb(255, 0, 0));
}

TEST_F(EditorPainting, TheParticleTimerDrawsIntoTheBoxThatOwnsTheParticles)
{
    GeneralEditor* f = open(kindLayouts, QStringLiteral("layouts/four pics.xml"));
    PictureBox* first = f->pictureBoxes[0];
    PictureBox* second = f->pictureBoxes[1];
    selectPaintTool(ctx, toolParticleSpray);
    ASSERT_TRUE(f->particleTimer->isActive());
    stroke(first, {{5, 5}});  // selects
    stroke(first, {{60, 40}, {64, 40}, {68, 40}, {72, 40}});
    EXPECT_EQ(ctx.paintEngine.particles().spray().owner(), 0);
    EXPECT_EQ(ctx.paintEngine.particles().spray().liveCount(), 4);
    const int afterStroke = countNotWhite(first->image(), first->image().rect());
    for (int i = 0; i < 10; ++i)
        f->particleTimerTick();
    EXPECT_GT(countNotWhite(first->image(), first->image().rect()), afterStroke) << "the particles fly on";

    // The timer also runs on its own.
    const QImage beforeWait = first->image();
    QTest::qWait(120);
    EXPECT_NE(first->image(), beforeWait);

    // Spraying in another box leaves the first box's particles behind.
    stroke(second, {{5, 5}});
    stroke(second, {{30, 30}});
    EXPECT_EQ(ctx.paintEngine.particles().spray().owner(), 1);
    EXPECT_EQ(ctx.paintEngine.particles().spray().liveCount(), 1);
    const QImage firstNow = first->image();
    for (int i = 0; i < 5; ++i)
        f->particleTimerTick();
    EXPECT_EQ(first->image(), firstNow);

    // The burst: a press starts it in the current box and the ticks finish it.
    selectPaintTool(ctx, toolParticleBurst);
    const QImage secondBefore = second->image();
    stroke(second, {{80, 50}});
    EXPECT_EQ(second->image(), secondBefore) << "the burst draws on the ticks";
    int ticks = 0;
    while (ctx.paintEngine.particles().burst().hasLiveParticles() && ticks < 500) {
        f->particleTimerTick();
        ++ticks;
    }
    EXPECT_LT(ticks, 500);
    EXPECT_GT(countNotWhite(second->image(), QRect(40, 10, 80, 80)), 100);

    // Another tool stops the timer; a tick that finds another tool stops it too.
    selectPaintTool(ctx, toolBrush);
    EXPECT_FALSE(f->particleTimer->isActive());
    f->particleTimer->start();
    f->particleTimerTick();
    EXPECT_FALSE(f->particleTimer->isActive());
}

// The particle timer runs only while the chosen particle tool's particles
// move: an idle editor wakes no timer. A press or drag that adds particles
// starts it; it stops itself once they are all still (for the burst, after
// the repaint that follows its last particle).
TEST_F(EditorPainting, TheParticleTimerRestsWhenNoParticleMoves)
{
    GeneralEditor* f = open(kindSimple);
    PictureBox* box = f->pictureBoxes[0];
    stroke(box, {{5, 5}});  // selects the box
    struct Case {
        qint16 tool;
        QVector<QPoint> stroke;
    } cases[] = {{toolParticleSpray, {{60, 40}, {64, 40}, {68, 40}}}, {toolParticleBurst, {{80, 50}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        selectPaintTool(ctx, c.tool);
        f->particleTimerTick();
        EXPECT_FALSE(f->particleTimer->isActive()) << "nothing to move";

        // A drag keeps the running timer's beat instead of restarting it.
        press(box, c.stroke.first());
        EXPECT_TRUE(f->particleTimer->isActive());
        for (int i = 1; i < c.stroke.size(); ++i)
            moveTo(box, c.stroke[i]);
        release(box, c.stroke.last());
        EXPECT_TRUE(f->particleTimer->isActive());

        int ticks = 0;
        while (f->particleTimer->isActive() && ticks < 1000) {
            f->particleTimerTick();
            ++ticks;
        }
        EXPECT_FALSE(f->particleTimer->isActive());
        EXPECT_GT(ticks, 5);
        EXPECT_LT(ticks, 1000);
        EXPECT_EQ(ctx.paintEngine.particles().spray().liveCount(), 0);
        EXPECT_FALSE(ctx.paintEngine.particles().burst().hasLiveParticles());
        EXPECT_FALSE(ctx.paintEngine.particles().burst().active()) << "the burst's last repaint was not skipped";
    }

    // On its own, the timer runs the spray's particles out and then rests.
    selectPaintTool(ctx, toolParticleSpray);
    stroke(box, {{60, 90}, {70, 90}});
    const QImage before = box->image();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->particleTimer->isActive(); }, 10000));
    EXPECT_NE(box->image(), before);
}

// The general editor takes every picture from the build's files: it draws
// nothing from SVG while the child waits.
TEST_F(EditorPainting, TheEditorsPicturesComeFromTheBuild)
{
    open(kindSimple);
    EXPECT_EQ(ctx.art.drawnFromSvg(), 0);
}

TEST_F(EditorPainting, ANewDocumentStopsEveryParticle)
{
    for (const qint16 tool : {toolParticleSpray, toolParticleBurst}) {
        SCOPED_TRACE(tool);
        GeneralEditor* f = open(kindSimple);
        selectPaintTool(ctx, tool);
        stroke(f->pictureBoxes[0], {{60, 40}, {70, 40}});
        ASSERT_TRUE(ctx.paintEngine.particlesLive());
        // Another tool keeps the particles in the engine; the new document must not.
        selectPaintTool(ctx, toolBrush);
        f = open(kindSimple);
        EXPECT_EQ(ctx.paintEngine.particles().spray().liveCount(), 0);
        EXPECT_FALSE(ctx.paintEngine.particles().burst().hasLiveParticles());
        EXPECT_EQ(ctx.program.currentTool, toolBrush);

        // Choosing the tool again on the new page paints nothing without a press.
        selectPaintTool(ctx, tool);
        const QImage before = f->pictureBoxes[0]->image().copy();
        for (int i = 0; i < 20; ++i)
            f->particleTimerTick();
        EXPECT_EQ(f->pictureBoxes[0]->image(), before);
    }
}

TEST_F(EditorPainting, UndoAndRedoGiveBackExactlyTheParticleTrailTheChildSaw)
{
    // On a general page and on the Anywhere page, whose painting has steps of its own kind.
    for (const int kind : {kindSimple, kindAnywhere})
    for (const qint16 tool : {toolParticleSpray, toolParticleBurst}) {
        SCOPED_TRACE(tool);
        SCOPED_TRACE(kind);
        startNewDocument(ctx, kind);
        EditorWindow* f = currentEditor(ctx);
        ASSERT_NE(f, nullptr);
        PictureBox* box = f->pictureBoxes[0];
        selectPaintTool(ctx, tool);
        const QImage blankPage = box->image().copy();

        // The trail goes on after the release; its step takes all of it once the particles die.
        stroke(box, {{60, 40}, {90, 50}});
        int ticks = 0;
        while (ctx.paintEngine.particlesLive() && ++ticks < 2000)
            f->particleTimerTick();
        ASSERT_FALSE(ctx.paintEngine.particlesLive());
        const QImage wholeTrail = box->image().copy();
        f->undo();
        EXPECT_EQ(box->image(), blankPage);
        f->redo();
        EXPECT_EQ(box->image(), wholeTrail);

        // An undo while particles still move stops them with the trail so far kept for redo.
        stroke(box, {{120, 80}, {140, 90}});
        for (int i = 0; i < 3; ++i)
            f->particleTimerTick();
        ASSERT_TRUE(ctx.paintEngine.particlesLive());
        const QImage trailSoFar = box->image().copy();
        f->undo();
        EXPECT_FALSE(ctx.paintEngine.particlesLive());
        EXPECT_EQ(box->image(), wholeTrail);
        for (int i = 0; i < 20; ++i)
            f->particleTimerTick();
        EXPECT_EQ(box->image(), wholeTrail) << "nothing draws on the picture put back";
        f->redo();
        EXPECT_EQ(box->image(), trailSoFar);
    }
}

TEST_F(EditorPainting, TheMirrorPageCopiesEveryStrokeAcrossItsMiddle)
{
    GeneralEditor* f = open(kindLayouts, QStringLiteral("layouts/mirror.xml"));
    int mirrored = -1;
    for (int i = 0; i < f->pictureBoxCount(); ++i)
        if (ctx.page.symmetryTypes[i] == 1)
            mirrored = i;
    ASSERT_GE(mirrored, 0);
    PictureBox* box = f->pictureBoxes[mirrored];
    const int w = box->image().width();
    stroke(box, {{5, 5}});
    if (f->pictureBoxCount() > 1)
        stroke(box, {{5, 5}});
    ctx.paint.paintColour = 0xFF0000;  // blue
    stroke(box, {{30, 40}, {60, 90}, {90, 40}});
    EXPECT_EQ(box->image().pixel(60, 90), qRgb(0, 0, 255));
    EXPECT_EQ(box->image().pixel(w - 60, 90), qRgb(0, 0, 255));
    screenshot(*f, QStringLiteral("mirror_page"));

    // A box made narrower mirrors about its new middle and paints nothing in
    // the part of its picture it no longer shows; that part comes back with
    // its old paint when the box is widened again.
    const QImage wide = box->image();
    box->resize(w - 100, box->height());
    ctx.paint.paintColour = 0x00C000;
    stroke(box, {{20, 200}});
    EXPECT_EQ(box->image().pixel(20, 200), qRgb(0, 192, 0));
    EXPECT_EQ(box->image().pixel(w - 100 - 20, 200), qRgb(0, 192, 0));
    EXPECT_EQ(box->image().pixel(w - 20, 200), kWhite);
    EXPECT_EQ(box->image().pixel(w - 60, 90), qRgb(0, 0, 255)) << "the hidden part keeps its paint";
    box->resize(w, box->height());
    EXPECT_EQ(box->image().copy(QRect(w - 100, 0, 100, 150)), wide.copy(QRect(w - 100, 0, 100, 150)));

    // A picture smaller than its box (an older step put back) grows white to cover it.
    box->setImage(wide.copy(0, 0, 50, 50));
    EXPECT_GE(box->image().width(), box->width());
    EXPECT_GE(box->image().height(), box->height());
    EXPECT_EQ(box->image().pixel(49, 49), wide.pixel(49, 49));
    EXPECT_EQ(box->image().pixel(120, 120), kWhite);
}

// One page painted with every tool, a cell of the picture each, saved for a look.
TEST_F(EditorPainting, EveryToolOnOnePage)
{
    GeneralEditor* f = open(kindSimple);
    PictureBox* box = f->pictureBoxes[0];
    const QSize size = box->image().size();
    ASSERT_GT(size.width(), 300);
    ASSERT_GT(size.height(), 350);
    stroke(box, {{2, 2}});
    box->image().fill(kWhite);
    // Three columns, five rows; the middle cell is kept for the rotated dots,
    // which turn about the centre of the box.
    const int cw = size.width() / 3, ch = size.height() / 5;
    auto cell = [&](int col, int row) { return QRect(col * cw, row * ch, cw, ch); };
    auto at = [&](const QRect& c, double fx, double fy) {
        return QPoint(c.left() + int(c.width() * fx), c.top() + int(c.height() * fy));
    };
    auto use = [&](qint16 tool, quint32 colour) {
        selectPaintTool(ctx, tool);
        ctx.paint.paintColour = colour;
    };
    desk.system.altKeyHeld = true;  // shapes exactly where pressed

    struct Painted {
        QRect cell;
        QRgb colour;
        int atLeast;  // pixels of that colour (or close to it) in the cell
    };
    QVector<Painted> painted;

    // The tools that paint with one stroke: where, in which colour, through
    // which points of the cell, and how many pixels of that colour at least.
    struct OneStroke {
        int col, row;
        qint16 tool;
        quint32 colour;
        QVector<QPointF> points;
        int atLeast;
    };
    const OneStroke strokes[] = {
        {0, 0, toolBrush, 0x0000FF, {{.1, .5}, {.3, .2}, {.5, .8}, {.7, .2}, {.9, .5}}, 500},
        {1, 0, toolPencil, 0x000000, {{.1, .8}, {.3, .2}, {.5, .8}, {.7, .2}, {.9, .8}}, 100},
        {2, 0, toolRectangle, 0x00A000, {{.15, .15}, {.5, .5}, {.85, .85}}, 150},
        {0, 1, toolFilledRectangle, 0xFF8000, {{.15, .15}, {.85, .85}}, 2000},
        {1, 1, toolEllipse, 0x8000FF, {{.1, .15}, {.9, .85}}, 150},
        {2, 1, toolFilledEllipse, 0xFF00FF, {{.1, .15}, {.9, .85}}, 1500},
        {0, 2, toolLine, 0x404040, {{.1, .9}, {.9, .1}}, 100},
    };
    for (const OneStroke& s : strokes) {
        const QRect c = cell(s.col, s.row);
        use(s.tool, s.colour);
        QVector<QPoint> points;
        for (const QPointF& f : s.points)
            points.push_back(at(c, f.x(), f.y()));
        stroke(box, points);
        painted.push_back({c, colourOf(s.colour), s.atLeast});
    }

    QRect c = cell(2, 2);
    use(toolRectangle, 0x000000);
    stroke(box, {at(c, .15, .15), at(c, .85, .85)});
    use(toolFill, 0x00FFFF);
    stroke(box, {at(c, .5, .5)});
    painted.push_back({c, colourOf(0x00FFFF), 2000});

    c = cell(0, 3);
    use(toolEllipse, 0x0000FF);
    stroke(box, {at(c, .1, .1), at(c, .9, .9)});
    use(toolBrush, 0x80FF80);
    stroke(box, {at(c, .5, .5)}, Qt::ShiftModifier);  // the brush with Shift fills
    painted.push_back({c, colourOf(0x80FF80), 1500});

    c = cell(1, 3);
    use(toolBlendSpray, 0x800000);
    for (int pass = 0; pass < 6; ++pass)
        stroke(box, {at(c, .15, .5), at(c, .35, .45), at(c, .55, .55), at(c, .85, .5)});
    painted.push_back({c, 0, 300});

    c = cell(2, 3);
    use(toolStarburst, 0x00C0FF);
    stroke(box, {at(c, .3, .5), at(c, .5, .5), at(c, .7, .5)});
    painted.push_back({c, 0, 150});

    c = cell(0, 4);
    use(toolParticleSpray, 0x0080FF);
    ctx.program.toolSize = 12;
    QVector<QPoint> path;
    for (double fx = 0.1; fx <= 0.9; fx += 0.05)
        path.push_back(at(c, fx, .5));
    stroke(box, path);
    for (int i = 0; i < 60; ++i)
        f->particleTimerTick();
    painted.push_back({c, 0, 300});

    c = cell(1, 4);
    use(toolParticleBurst, 0xFF0000);
    ctx.program.toolSize = 8;
    stroke(box, {at(c, .5, .5)});
    for (int i = 0; i < 300 && ctx.paintEngine.particles().burst().hasLiveParticles(); ++i)
        f->particleTimerTick();
    painted.push_back({c, 0, 200});

    // The rotated dots: Alt with the brush puts 12 dots round the box's centre.
    use(toolBrush, 0x0060C0);
    ctx.program.toolSize = 8;
    const QPoint centre(size.width() / 2, size.height() / 2);
    stroke(box, {centre + QPoint(0, -40)}, Qt::AltModifier);
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * 3.14159265358979 / 12;
        const QPoint dot(centre.x() + qRound(40 * std::sin(a)), centre.y() - qRound(40 * std::cos(a)));
        EXPECT_EQ(box->image().pixel(dot), colourOf(0x0060C0)) << "rotated dot " << k;
    }
    desk.system.altKeyHeld = false;

    const QImage picture = box->image();
    for (const Painted& p : painted) {
        int n = 0;
        for (int y = p.cell.top(); y <= p.cell.bottom(); ++y)
            for (int x = p.cell.left(); x <= p.cell.right(); ++x) {
                const QRgb px = picture.pixel(x, y);
                n += p.colour ? px == p.colour : px != kWhite;
            }
        EXPECT_GE(n, p.atLeast) << "cell at " << p.cell.x() << "," << p.cell.y();
    }
    // The fill stays inside its rectangle.
    const QRect fillCell = cell(2, 2);
    EXPECT_EQ(picture.pixel(at(fillCell, .05, .05)), kWhite);
    selectPaintTool(ctx, toolBrush);
    screenshot(*f, QStringLiteral("every_tool"));
    picture.save(QStringLiteral(QUILLA_SCREENSHOTS) + QStringLiteral("/every_tool_picture.png"));
}
