// What the package tests share: a package's member names, and outside
// programs run on what the program wrote.
#pragma once

#include "files/package_archive.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quilla::test {

inline QStringList namesOf(const QList<PackageMember>& members)
{
    QStringList names;
    for (const PackageMember& m : members)
        names << m.name;
    return names;
}

// What tool printed, trimmed; exitCode is -1 when it did not end normally.
inline QString runTool(const QString& tool, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(20000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The member names of the zip file at path as Python's zipfile lists them,
// after it has tested every member, one blank between them.
inline QString zipfileMemberNames(const QString& python, const QString& path, int* exitCode)
{
    return runTool(python,
                   {QStringLiteral("-c"), QStringLiteral("import sys, zipfile\n"
                                                         "z = zipfile.ZipFile(sys.argv[1])\n"
                                                         "assert z.testzip() is None\n"
                                                         "print(' '.join(z.namelist()))\n"),
                    path},
                   exitCode);
}

}  // namespace quilla::test
