// The translation table: read from its bytes, then used to translate a
// window's texts.
#include "fuzz_support.h"

#include "common/text_files.h"
#include "shell/localisation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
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
    Localisation lang;
    lang.loadFromBytes(bytes);

    // The first source of the table is looked up, as a window's caption would be.
    const QStringList fields = readCommaFields(decodeCp1252OrUtf8Bom(bytes));
    QWidget window;
    window.setWindowTitle(fields.value(0, QStringLiteral("Options")));
    auto* button = new QPushButton(fields.value(2, QStringLiteral("Cancel")), &window);
    button->setToolTip(fields.value(4));
    new QLabel(fields.value(6, QStringLiteral("Name")), &window);
    new QCheckBox(QStringLiteral("OK"), &window);
    new QGroupBox(fields.value(8), &window);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, fields.value(10, QStringLiteral("Fonts")));
    lang.localiseWindow(window);
    return 0;
}
