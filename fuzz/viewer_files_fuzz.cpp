// The help-video viewer's readers of outside input: a movie's header, a
// description file and a window's translation file, each read from the same
// bytes, the translation then applied to a window like the viewer's.
#include "fuzz_support.h"

#include "videos/activity_list.h"
#include "videos/swf_header.h"
#include "videos/window_translation.h"

#include <QLabel>
#include <QToolButton>
#include <cstdint>

using namespace quilla;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startQt(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const auto header = videos::readSwfHeader(bytes)) {
        volatile int frames = header->frameCount.value_or(-1);
        (void)frames;
    }

    const videos::Description text = videos::descriptionFromBytes(bytes);
    (void)videos::textAfterFirstDot(text.title);

    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Reelview"));
    auto* button = new QToolButton(&window);
    button->setText(QStringLiteral("Video"));
    button->setToolTip(text.title);
    new QLabel(text.description, &window);
    auto* fixed = new QLabel(QStringLiteral("Show"), &window);
    fixed->setObjectName(QStringLiteral("captionFIXLANG"));
    videos::applyTranslations(window, videos::translationPairsFromBytes(bytes));
    return 0;
}
