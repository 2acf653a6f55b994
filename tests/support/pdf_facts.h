// Reading a printed PDF back with poppler's pdfinfo and pdftotext.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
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

// True when the CUPS queue "PDF" of cups-pdf is there (scripts/test.sh sets it up).
inline bool cupsPdfQueueReady()
{
    return !output(QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("PDF")}).isEmpty()
           && !QPrinterInfo::printerInfo(QStringLiteral("PDF")).isNull();
}

inline const char* kNoCupsPdfQueue =
    "No CUPS queue \"PDF\" (cupsd with printer-driver-cups-pdf); scripts/test.sh sets it up.";

// A job name no other test uses; cups-pdf names its file after the job.
inline QString uniqueJobName(const char* what)
{
    return QStringLiteral("quilla%1%2x%3")
        .arg(QString::fromLatin1(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

// The PDF cups-pdf wrote for the job, once it is whole, or "" after 60 s.
// It looks where scripts/test.sh says cups-pdf writes, in the user's PDF
// folder and in the spool for unknown users.
inline QString waitForCupsPdf(const QString& jobName)
{
    QStringList folders{QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
    if (const QString named = qEnvironmentVariable("QUILLA_CUPS_PDF_OUT"); !named.isEmpty())
        folders.prepend(named);
    for (int tries = 0; tries < 120; ++tries) {
        QThread::msleep(500);
        for (const QString& folder : folders) {
            const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*%1*.pdf").arg(jobName)}, QDir::Files);
            // No pages while cups-pdf is still writing it.
            if (!files.isEmpty() && readPdf(files.first().absoluteFilePath()).pages > 0)
                return files.first().absoluteFilePath();
        }
    }
    return {};
}

// Page 1 of a PDF drawn by pdftoppm at dpi dots per inch, or a null picture.
inline QImage pdfPagePicture(const QString& pdf, int dpi, const QString& folder)
{
    const QString stem = folder + QStringLiteral("/page");
    output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                        QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace quilla::test
