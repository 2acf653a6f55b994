// The printer questions asked on a worker thread: the answers come back on
// the asking thread, later, once for a question asked twice, and never to a
// receiver that has gone.
#include "shell/printer_query.h"
#include "support/fake_system.h"

#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

using namespace quilla;
using namespace quilla::test;

namespace {

// Notes the threads the paper is asked on.
class ThreadNotingSystem : public FakeSystem {
public:
    QSizeF printerPaperSize(const QString& name) const override
    {
        {
            const QMutexLocker lock(&mutex);
            threads.insert(QThread::currentThread());
        }
        ++paperQuestions;
        return FakeSystem::printerPaperSize(name);
    }
    mutable QMutex mutex;
    mutable QSet<QThread*> threads;
    mutable std::atomic<int> paperQuestions = 0;
};

}  // namespace

TEST(PrinterQuery, AnswersComeLaterOnTheAskingThreadOncePerQuestionOut)
{
    ThreadNotingSystem sys;
    sys.printers = {QStringLiteral("Classroom"), QStringLiteral("Office Letter")};
    sys.defaultPrinter = QStringLiteral("Office Letter");
    sys.paperSizes[QStringLiteral("Office Letter")] = QSizeF(215.9, 279.4);
    PrinterQueryRunner runner(sys);
    QObject first, second;
    auto* gone = new QObject;
    std::vector<PrinterAnswer> answers;
    bool goneAnswered = false;
    const PrinterQuestion question{true, QStringLiteral("Gone")};
    const auto note = [&answers](const PrinterAnswer& a) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        answers.push_back(a);
    };
    runner.ask(question, &first, note);
    runner.ask(question, &second, note);
    runner.ask(question, gone, [&goneAnswered](const PrinterAnswer&) { goneAnswered = true; });
    delete gone;
    EXPECT_TRUE(answers.empty()) << "no answer inside the asking";
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.size() == 2; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(goneAnswered);
    EXPECT_EQ(sys.printerQueries, 1) << "the question out is asked once";
    for (const PrinterAnswer& a : answers) {
        EXPECT_EQ(a.names, sys.printers);
        EXPECT_EQ(a.printer, QStringLiteral("Office Letter")) << "resolved to the default";
        EXPECT_EQ(a.paper, QSizeF(215.9, 279.4));
    }

    // Many questions at once go one after another on one worker thread.
    int paperAnswers = 0;
    for (int i = 0; i < 8; ++i)
        runner.ask({false, sys.printers[i % 2] + QString::number(i)}, &first,
                   [&paperAnswers](const PrinterAnswer&) { ++paperAnswers; });
    ASSERT_TRUE(QTest::qWaitFor([&paperAnswers] { return paperAnswers == 8; }, 5000));
    const QMutexLocker lock(&sys.mutex);
    EXPECT_EQ(sys.threads.size(), 1);
    EXPECT_FALSE(sys.threads.contains(qApp->thread()));
}
