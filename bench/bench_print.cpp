// Printing a page of four A4 picture boxes to the recording surface, one
// copy per iteration, beside its floor, drawing the same four pictures
// stretched onto a sheet of the same size. A copy should take under 200 ms.
#include "four_picture_page.h"
#include "kinds/general_page/general_page_print.h"
#include "printing/print_surface.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PrintFourPicturePageCopy(benchmark::State& state)
{
    FourPicturePage page;
    auto& window = *static_cast<quilla::GeneralEditor*>(quilla::findEditor(page.ctx, quilla::EditorType::General));
    page.ctx.print.numCopies = 1;
    for (auto _ : state) {
        quilla::RecordingSurface sheet;
        benchmark::DoNotOptimize(quilla::printGeneralPage(page.ctx, window, sheet));
    }
}
BENCHMARK(BM_PrintFourPicturePageCopy)->Unit(benchmark::kMillisecond);

void BM_PrintFourPicturePageFloor(benchmark::State& state)
{
    FourPicturePage page;
    auto& window = *static_cast<quilla::GeneralEditor*>(quilla::findEditor(page.ctx, quilla::EditorType::General));
    const QSize sheetSize = quilla::RecordingSurface().printableSize().toSize();
    const double scale = sheetSize.width() / static_cast<double>(window.paper->width());
    for (auto _ : state) {
        QImage sheet(sheetSize, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter paper(&sheet);
        for (quilla::PictureBox* box : window.pictureBoxes) {
            const QRect r = box->geometry();
            paper.drawImage(QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale),
                            box->visiblePart());
        }
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_PrintFourPicturePageFloor)->Unit(benchmark::kMillisecond);

}  // namespace
