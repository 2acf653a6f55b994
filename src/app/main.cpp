#include "app/app_context.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quilla"));
    QApplication::setOrganizationName(QStringLiteral("quilla"));

    quilla::QtSystemServices system;
    quilla::AppContext ctx(system);
    return quilla::runProgram(ctx, QApplication::arguments().mid(1));
}
