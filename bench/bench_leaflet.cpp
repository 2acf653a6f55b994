// The folded sheet's page store, on the large leaflet fitted to a 1280 x 1024
// screen (3.6507936 pixels per millimetre, slots of 361 x 766), each beside
// its floor in the same run:
//   - the refresh before a page turn or a print with all six pages marked,
//     each cleared and drawn from its painted picture and its two rich texts:
//     target under 60 ms; the floor is six plain copies of the page pictures
//     into their page pictures.
//   - one frame of a page turn: the holder's background with the still page,
//     and the turning page (361 x 766) in its parallelogram at 45 degrees:
//     target under 6 ms; the floor is one affine drawImage of the page.
#include "kinds/leaflet/leaflet_geometry.h"
#include "kinds/leaflet/leaflet_page_store.h"
#include "kinds/leaflet/leaflet_turn.h"
#include "page_items/page_widgets.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QVector>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using quilla::LeafletStyle;
using quilla::ObjectKind;

// The six pages of a large leaflet: their page pictures, their painted
// pictures and their rich texts, as the editor holds them.
struct LargeLeaflet {
    quilla::LeafletHolderFit fit;
    QVector<QImage> store;
    QVector<quilla::LeafletPageParts> parts;
    std::vector<std::unique_ptr<quilla::RichTextItem>> texts;

    LargeLeaflet() : fit(quilla::fitLeafletHolder(LeafletStyle::LargeLeaflet, QSize(1280, 1024), 0))
    {
        const quilla::LeafletStyleLayout& fold = quilla::leafletStyleLayout(LeafletStyle::LargeLeaflet);
        const QString words = QStringLiteral(
            "<p><span style=\"font-size:20pt; color:#c03020\"><b>Our trip</b></span></p>"
            "<p><span style=\"font-size:14pt\">We went to the seaside and built a big castle "
            "with a moat, and then the sea came in and filled it up.</span></p>");
        for (int page = 0; page < fold.pageCount; ++page) {
            store << QImage(fit.pageSlots[quilla::leafletSlotOfPage(page)].size(), QImage::Format_RGB32);
            store.back().fill(Qt::white);
            quilla::LeafletPageParts p;
            p.pictureRect = quilla::leafletBoxRect(*fold.box(ObjectKind::PictureBox, page), fit);
            p.picture = QImage(p.pictureRect.size(), QImage::Format_RGB32);
            p.picture.fill(QColor::fromHsv(page * 60, 90, 250));
            QPainter(&p.picture).fillRect(QRect(0, p.picture.height() / 3, p.picture.width(), 40),
                                          QColor::fromHsv(page * 60, 200, 160));
            for (const int index : {page, page + 6}) {
                const QRect rect = quilla::leafletBoxRect(*fold.box(ObjectKind::RichTextBox, index), fit);
                auto item = std::make_unique<quilla::RichTextItem>();
                item->setGeometry(rect);
                item->setHtml(words);
                (index == page ? p.upperText : p.lowerText) = {item.get(), rect};
                texts.push_back(std::move(item));
            }
            parts << p;
        }
    }
};

void BM_LeafletRefreshSixPages(benchmark::State& state)
{
    LargeLeaflet leaflet;
    quilla::LeafletPageMarks marks(LeafletStyle::LargeLeaflet);
    for (auto _ : state) {
        marks.markAll();
        marks.refresh([&](int page) {
            quilla::drawLeafletPage(leaflet.store[page], LeafletStyle::LargeLeaflet, page, leaflet.parts[page],
                                    leaflet.fit.pageScale);
        });
        benchmark::DoNotOptimize(leaflet.store[5].constBits());
    }
    state.counters["slot_w"] = leaflet.store[0].width();
    state.counters["slot_h"] = leaflet.store[0].height();
}
BENCHMARK(BM_LeafletRefreshSixPages)->Unit(benchmark::kMillisecond);

// The floor: each page's picture copied into its page picture, nothing else.
void BM_LeafletRefreshSixPagesFloor(benchmark::State& state)
{
    LargeLeaflet leaflet;
    for (auto _ : state) {
        for (int page = 0; page < leaflet.store.size(); ++page) {
            QPainter painter(&leaflet.store[page]);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(37, leaflet.parts[page].pictureRect.top()), leaflet.parts[page].picture);
        }
        benchmark::DoNotOptimize(leaflet.store[5].constBits());
    }
}
BENCHMARK(BM_LeafletRefreshSixPagesFloor)->Unit(benchmark::kMillisecond);

// One turn frame: background copied, page drawn into its parallelogram.
void BM_LeafletTurnFrame(benchmark::State& state)
{
    LargeLeaflet leaflet;
    QImage background(leaflet.fit.holder.size().toSize(), QImage::Format_RGB32);
    background.fill(QColor(192, 192, 192));
    const QImage& page = leaflet.store[0];
    const QPoint hinge = leaflet.fit.pageSlots[1].topLeft();
    const quilla::LeafletTurnCorners corners = quilla::leafletTurnCorners(page.size(), hinge, 3.141592654f / 4, true);
    QImage frame;
    for (auto _ : state) {
        quilla::drawLeafletTurnFrame(frame, background, page, corners);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["page_w"] = page.width();
    state.counters["page_h"] = page.height();
}
BENCHMARK(BM_LeafletTurnFrame)->Unit(benchmark::kMillisecond);

// The floor: the page drawn once through the same transform onto a frame that is reused.
void BM_LeafletTurnFrameFloor(benchmark::State& state)
{
    LargeLeaflet leaflet;
    QImage frame(leaflet.fit.holder.size().toSize(), QImage::Format_RGB32);
    frame.fill(QColor(192, 192, 192));
    const QImage& page = leaflet.store[0];
    const QPoint hinge = leaflet.fit.pageSlots[1].topLeft();
    const quilla::LeafletTurnCorners c = quilla::leafletTurnCorners(page.size(), hinge, 3.141592654f / 4, true);
    const QPoint across = c.upperRight - c.upperLeft, down = c.lowerLeft - c.upperLeft;
    const QTransform t(across.x() / double(page.width()), across.y() / double(page.width()), down.x() / double(page.height()),
                       down.y() / double(page.height()), c.upperLeft.x(), c.upperLeft.y());
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setTransform(t);
        painter.drawImage(0, 0, page);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_LeafletTurnFrameFloor)->Unit(benchmark::kMillisecond);

}  // namespace
