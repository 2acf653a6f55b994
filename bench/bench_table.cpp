// The table growing to its largest: adding the twelfth row to a table of 12
// columns (144 cells, each text fitted), target under 100 ms, beside its
// floor, laying out 144 bare cell widgets.
#include "app/app_context.h"
#include "app/editors.h"
#include "kinds/table/table_editor.h"
#include "page_items/page_widgets.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Table {
    quilla::QtSystemServices system;
    quilla::AppContext ctx{system};
    quilla::TableEditor* table = nullptr;

    Table()
    {
        ctx.dialogs.setInteractive(false);
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.program.documentKind = quilla::kindTable;
        table = static_cast<quilla::TableEditor*>(&quilla::loadEditor(ctx, quilla::EditorType::Table));
        table->newTable();
        table->resizeTable(12, 12);  // every row and cell made once, each with a text to fit
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                table->cellText(r, c)->setPlainText(QStringLiteral("My best friend"));
        table->resizeTable(12, 11);
    }
};

void BM_TableAddTwelfthRow(benchmark::State& state)
{
    Table t;
    for (auto _ : state) {
        t.table->addRow();
        state.PauseTiming();
        t.table->removeRow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableAddTwelfthRow)->Unit(benchmark::kMillisecond);

// The floor: 144 picture and text parts placed on a page, with nothing fitted.
void BM_TableBareCellLayout(benchmark::State& state)
{
    QWidget page;
    page.resize(837, 591);
    std::vector<std::pair<quilla::PictureBox*, quilla::TextItem*>> cells;
    for (int i = 0; i < 144; ++i)
        cells.emplace_back(new quilla::PictureBox(&page), new quilla::TextItem(&page));
    int shift = 0;
    for (auto _ : state) {
        shift = 1 - shift;
        for (int i = 0; i < 144; ++i) {
            const int x = 28 + (i % 12) * 65 + shift, y = 84 + (i / 12) * 40;
            cells[i].first->setGeometry(x, y, 63, 24);
            cells[i].second->setGeometry(x, y + 25, 63, 13);
            cells[i].first->show();
            cells[i].second->show();
        }
    }
}
BENCHMARK(BM_TableBareCellLayout)->Unit(benchmark::kMillisecond);

}  // namespace
