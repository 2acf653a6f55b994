// The preview of the sheet of several copies, beside its floor in the same
// run, on a numbered portrait ticket (60 x 90 mm shown at 5.8 pixels a
// millimetre: a picture box and two text boxes, one saying "Ticket ^") at 4
// copies a side, 4 rows of 8 on the 297 x 210 preview sheet:
//   - the preview with every one of the 32 copies rendered with its number,
//     stretched into its cell, and the dotted cut lines: target under 40 ms;
//     the floor is one copy rendered and stretched into the 32 cells.
#include "common/numbers.h"
#include "kinds/general_page/several_copies.h"
#include "page_items/page_widgets.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct NumberedTicket {
    quilla::PageForCopies page;
    std::vector<std::unique_ptr<quilla::TextItem>> texts;

    NumberedTicket()
    {
        page.page = QSize(348, 522);
        QImage picture(290, 319, QImage::Format_RGB32);
        picture.fill(QColor(250, 200, 0));
        QPainter(&picture).fillRect(QRect(20, 40, 200, 120), QColor(200, 40, 40));
        page.pictures.push_back({QRect(29, 174, 290, 319), picture});
        const std::pair<const char*, QRect> boxes[] = {{"Ticket ^", QRect(17, 23, 313, 116)},
                                                       {"Come to my show", QRect(17, 145, 313, 24)}};
        for (const auto& [words, place] : boxes) {
            auto item = std::make_unique<quilla::TextItem>();
            item->setGeometry(place);
            item->setFont(QFont(QStringLiteral("Arial"), 24, QFont::Bold));
            item->setPlainText(QString::fromLatin1(words));
            page.texts.push_back(item.get());
            texts.push_back(std::move(item));
        }
        page.textScale = 0.96f;
    }
};

void BM_SeveralCopiesNumberedPreview(benchmark::State& state)
{
    NumberedTicket ticket;
    QImage sheet(quilla::kPreviewSheetSize, QImage::Format_RGB32);
    quilla::SheetOfCopies drawn;
    for (auto _ : state) {
        drawn = quilla::drawSheetOfCopies(sheet, ticket.page, 4);
        benchmark::DoNotOptimize(sheet.constBits());
    }
    state.counters["copies"] = drawn.grid.count();
    state.counters["rendered"] = drawn.copiesRendered;
}
BENCHMARK(BM_SeveralCopiesNumberedPreview)->Unit(benchmark::kMillisecond);

// The floor: one copy rendered and stretched into the same 32 cells.
void BM_SeveralCopiesNumberedPreviewFloor(benchmark::State& state)
{
    NumberedTicket ticket;
    QImage sheet(quilla::kPreviewSheetSize, QImage::Format_RGB32);
    const quilla::CopiesGrid grid =
        quilla::copiesGrid(4, QSizeF(quilla::kPreviewSheetSize), quilla::kSheetMarginPx, QSizeF(ticket.page.page));
    const QSize size(quilla::nearestInt(grid.copyWidth), quilla::nearestInt(grid.copyHeight));
    for (auto _ : state) {
        sheet.fill(Qt::white);
        const QImage copy = quilla::renderCopy(ticket.page, size, 1);
        QPainter painter(&sheet);
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c)
                painter.drawImage(grid.cell(r, c).toRect(), copy);
        painter.end();
        benchmark::DoNotOptimize(sheet.constBits());
    }
    state.counters["copies"] = grid.count();
}
BENCHMARK(BM_SeveralCopiesNumberedPreviewFloor)->Unit(benchmark::kMillisecond);

}  // namespace
