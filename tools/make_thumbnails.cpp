// Draws the thumbnail <name>.bmp beside every layout template <name>.xml of a
// folder tree. The build runs it over the copied data folder, so the start
// screen's pictures always match the templates.
#include "page_items/template_thumbnail.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilla_make_thumbnails <layouts folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const quilla::ThumbnailRun run = quilla::writeTemplateThumbnails(root);
    for (const auto& failure : run.failures)
        std::fprintf(stderr, "quilla_make_thumbnails: %s: %s\n", qPrintable(failure.templatePath),
                     qPrintable(failure.reason));
    std::printf("Template thumbnails: %d written, %d unchanged, %d failed\n", run.written, run.unchanged,
                static_cast<int>(run.failures.size()));
    return run.failures.isEmpty() ? 0 : 1;
}
