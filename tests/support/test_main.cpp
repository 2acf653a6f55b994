// Every test program starts a QApplication on the offscreen platform at 96 dpi,
// so tests need no display and pixel figures hold exactly.
#include "app/startup.h"
#include "common/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quilla::registerFontSubstitutions();
    return RUN_ALL_TESTS();
}
