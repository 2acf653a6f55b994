/*
 * Answers printer questions on a worker thread. ask() records the question with its waiter and
 * starts a job, whose answer is queued back to the runner's own thread, where deliver() hands it
 * to the waiters whose receivers still exist. Since out_ has no lock, ask() must be called on that
 * same thread.
 */
#include "shell/printer_query.h"

#include "shell/system_services.h"

#include <algorithm>

namespace quilla {

QString resolvedPrinter(const QString& wanted, const QStringList& names, const QString& defaultName)
{
    if (names.isEmpty() || names.contains(wanted))
        return wanted;
    // With printers A and B and C wanted, a default of B gives B; a default not in the list gives
    // A.
    return names.contains(defaultName) ? defaultName : names.front();
}

PrinterAnswer answerPrinterQuestion(const SystemServices& sys, const PrinterQuestion& question)
{
    PrinterAnswer answer;
    answer.withNames = question.withNames;
    answer.printer = question.printer;
    if (question.withNames) {
        answer.names = sys.printerNames();
        if (answer.names.isEmpty())
            return answer;
        answer.defaultName = sys.defaultPrinterName();
        answer.printer = resolvedPrinter(question.printer, answer.names, answer.defaultName);
    }
    answer.paper = sys.printerPaperSize(answer.printer);
    return answer;
}

// One thread, so the jobs run one after another.
PrinterQueryRunner::PrinterQueryRunner(const SystemServices& sys) : sys_(sys) { pool_.setMaxThreadCount(1); }

// Running jobs use this and sys_, so both must outlast them.
PrinterQueryRunner::~PrinterQueryRunner() { pool_.waitForDone(); }

void PrinterQueryRunner::ask(const PrinterQuestion& question, QObject* receiver, PrinterAnswered answered)
{
    Waiter waiter{QPointer<QObject>(receiver), std::move(answered)};
    for (Question& out : out_) {
        // An equal question still out gains a waiter instead of a second job.
        if (out.question == question) {
            out.waiters.push_back(std::move(waiter));
            return;
        }
    }
    out_.push_back(Question{question, {}});
    out_.back().waiters.push_back(std::move(waiter));
    pool_.start([this, question] {
        const PrinterAnswer answer = answerPrinterQuestion(sys_, question);
        QMetaObject::invokeMethod(this, [this, question, answer] { deliver(question, answer); }, Qt::QueuedConnection);
    });
}

void PrinterQueryRunner::deliver(const PrinterQuestion& question, const PrinterAnswer& answer)
{
    const auto it = std::find_if(out_.begin(), out_.end(), [&](const Question& q) { return q.question == question; });
    if (it == out_.end())
        return;
    // The entry goes before the callbacks run, so one of them may ask the same question again and
    // start a new job without disturbing this loop.
    const std::vector<Waiter> waiters = std::move(it->waiters);
    out_.erase(it);
    for (const Waiter& waiter : waiters) {
        if (waiter.receiver)
            waiter.answered(answer);
    }
}

}  // namespace quilla
