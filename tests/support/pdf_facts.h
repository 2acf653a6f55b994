// Reading a printed PDF back with poppler's pdfinfo and pdftotext.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace quilla::test {

// What a program printed, or "" when it could not run, failed or took over 20 s.
inline QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfFacts {
    int pages = 0;
    QSizeF pageSize;  // points
    QString paperName;  // "A4"
    QString text;
};

inline PdfFacts readPdf(const QString& path)
{
    PdfFacts facts;
    const QString info = output(QStringLiteral("pdfinfo"), {path});
    facts.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts(?: \\((\\w+)\\))?")).match(info);
    facts.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    facts.paperName = size.captured(3);
    facts.text = output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    return facts;
}

}  // namespace quilla::test
