// A page of four A4 picture boxes, painted all over with a grainy wash, in an
// editor built offscreen: what the document and print benchmarks work on.
#pragma once

#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "kinds/general_page/general_editor.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Builds a document from a four-box layout file written into a temporary folder, then fills the
// boxes' images with a gradient and repeatable noise. The layout has to be on disk and its path
// set in the context before the new document starts, and the editor is looked up only after that.
// The folder is declared first, so it is destroyed last, after the context that uses it for
// temporary files.
struct FourPicturePage {
    QTemporaryDir folder;
    quilla::QtSystemServices system;
    quilla::AppContext ctx{system};
    QString path;

    FourPicturePage()
    {
        ctx.dialogs.setInteractive(false);
        ctx.program.screenWidthPx = 1024;
        ctx.program.screenHeightPx = 768;
        ctx.settings.tempFolder = folder.path();
        QFile layout(folder.filePath(QStringLiteral("four.xml")));
        layout.open(QIODevice::WriteOnly);
        layout.write("<layout name='four' width='210' height='297' numtextboxes='0' numrtbs='0' numpicboxes='4' "
                     "numhandles='0' numLines='0' numBoxes='0'>\r\n");
        for (int i = 0; i < 4; ++i)
            layout.write(QStringLiteral("<picbox name='pb%1' x='0' y='0' width='210' height='297' />\r\n").arg(i).toLatin1());
        layout.write("</layout>\r\n");
        // Closing flushes the buffered writes, so the layout is complete on disk before
        // startNewDocument runs.
        layout.close();
        ctx.program.chosenLayoutPath = layout.fileName();
        quilla::startNewDocument(ctx, quilla::kindLayouts);
        auto* page = static_cast<quilla::GeneralEditor*>(quilla::findEditor(ctx, quilla::EditorType::General));
        for (int i = 0; i < page->pictureBoxes.size(); ++i) {
            QImage shown = page->pictureBoxes[i]->visiblePart();
            QPainter painter(&shown);
            QLinearGradient wash(0, 0, shown.width(), shown.height());
            // Hues run from 0 to 40 for the first box up to 240 to 280 for the fourth, within the
            // 0 to 359 that fromHsv accepts.
            wash.setColorAt(0, QColor::fromHsv(i * 80, 180, 240));
            wash.setColorAt(1, QColor::fromHsv(i * 80 + 40, 220, 160));
            painter.fillRect(shown.rect(), wash);
            painter.end();
            // A little grain over everything, so the pictures pack like paintings, not like plain washes.
            QRandomGenerator random(static_cast<quint32>(i + 1));
            for (int y = 0; y < shown.height(); ++y) {
                // The cast needs an image of 32 bits a pixel.
                auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
                for (int x = 0; x < shown.width(); ++x) {
                    // bounded(9) gives 0 to 8, so the grain is -4 to 4.
                    const int grain = static_cast<int>(random.bounded(9)) - 4;
                    const QRgb c = line[x];
                    line[x] = qRgb(qBound(0, qRed(c) + grain, 255), qBound(0, qGreen(c) + grain, 255),
                                   qBound(0, qBlue(c) + grain, 255));
                }
            }
        }
        // Only the name is set here; no file is written to it.
        path = folder.filePath(QStringLiteral("four.qwp"));
    }
};

}  // namespace
