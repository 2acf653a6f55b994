// The printing system's answers about its printers, asked away from the
// windows: the installed printers, the default, and the paper of one of them.
// The question can take a while (it loads the printing support and talks to
// the print server), so the program asks it on a worker thread and goes on.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <QThreadPool>

#include <functional>
#include <vector>

namespace quilla {

class SystemServices;

// What is asked. With withNames the installed printers and the default are
// asked too, and the paper asked for is that of the printer printer resolves
// to (resolvedPrinter); without, the paper of printer as it is.
struct PrinterQuestion {
    bool withNames = true;
    QString printer;

    bool operator==(const PrinterQuestion&) const = default;
};

struct PrinterAnswer {
    bool withNames = true;
    QStringList names;     // installed printers, when asked
    QString defaultName;   // the system default ("" for none), when asked
    QString printer;       // the printer whose paper this is
    QSizeF paper;          // its paper in millimetres; empty when it could not be asked
};

// The printer the program prints on: wanted when it is installed, else the
// system default, else the first installed one; wanted as it is when there
// is no printer at all.
QString resolvedPrinter(const QString& wanted, const QStringList& names, const QString& defaultName);

// Answers question by asking sys's printer questions in turn (which block).
PrinterAnswer answerPrinterQuestion(const SystemServices& sys, const PrinterQuestion& question);

using PrinterAnswered = std::function<void(const PrinterAnswer&)>;

// Asks sys's printer questions on one worker thread and hands the answers
// back on the thread it lives on (the GUI thread), to receivers still there.
// sys must outlive it; it waits, on going, for a question out.
class PrinterQueryRunner : public QObject {
public:
    explicit PrinterQueryRunner(const SystemServices& sys);
    ~PrinterQueryRunner() override;

    // A question already out is not asked again: its answer goes to every
    // receiver that asked it.
    void ask(const PrinterQuestion& question, QObject* receiver, PrinterAnswered answered);

private:
    struct Waiter {
        QPointer<QObject> receiver;
        PrinterAnswered answered;
    };
    struct Question {
        PrinterQuestion question;
        std::vector<Waiter> waiters;
    };
    void deliver(const PrinterQuestion& question, const PrinterAnswer& answer);

    const SystemServices& sys_;
    QThreadPool pool_;
    std::vector<Question> out_;
};

}  // namespace quilla
