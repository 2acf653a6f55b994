// A desktop with a data folder of templates, whose information messages and
// dialogs are recorded instead of shown.
#pragma once

#include "app/app_context.h"
#include "shell/modal_dialogs.h"
#include "support/fake_system.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace quilla::test {

class ShellFixture : public ::testing::Test {
protected:
    FakeDesktop desk;
    AppContext& ctx = *desk.ctx;
    QStringList& infos = desk.infos;  // texts shown in the information window

    void SetUp() override
    {
        ctx.program.dataFolder = desk.path("data");
        ctx.settings.settingsPath = ctx.settings.settingsWritePath = desk.system.program + QStringLiteral("/quilla.ini");
        ctx.settings.tempFolder = desk.system.temp;
        for (const char* folder : {"simple/simple", "signs/1", "shaped borders/star", "layouts/two boxes",
                                   "news/front page", "multi/four", "certificate/award", "borders/flowers",
                                   "posters/big", "cartoon/three panels", "anywhere/free", "display/banner",
                                   "leaflets/folded", "advanced/own"})
            writeTemplate(path(QStringLiteral("layouts/") + QString::fromLatin1(folder) + QStringLiteral(".xml")),
                          QString::fromLatin1(folder).startsWith(QStringLiteral("cartoon")) ? 297 : 210,
                          QString::fromLatin1(folder).startsWith(QStringLiteral("cartoon")) ? 210 : 297);
        // The postcard is built from the program's own template and stamp frame.
        for (const char* file : {"layouts/postcard/page0.xml", "layouts/postcard/stamp.png"})
            writeFile(path(QString::fromLatin1(file)),
                      readFile(QStringLiteral(QUILLA_DATA_FOLDER "/") + QString::fromLatin1(file)));
    }

    QString path(const QString& inData) const { return desk.path(QStringLiteral("data/") + inData); }
    int shownCount(const QString& dialog) const { return ctx.dialogs.shownDialogs().count(dialog); }
};

}  // namespace quilla::test
