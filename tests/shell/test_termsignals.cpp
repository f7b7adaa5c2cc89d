// A signal that asks the program to end (SIGTERM, SIGINT, SIGHUP) ends it through its close sequence while the event
// loop runs; once the end is under way a further one is only logged, one that no event loop read is logged before the
// log closes, and after that one is told on the error stream and waited out until the process ends: a second Ctrl+C
// must not cut short the end, which lets go of the keys the program holds down on its display.
#include "shell/termsignals.h"
#include "tests/common/logcapture.h"

#include <QTemporaryFile>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
const QString kEnding = QStringLiteral("received while the program ends; the end goes on");
} // namespace

class TestTermSignals : public QObject {
    Q_OBJECT

    struct sigaction m_kept[3];

private slots:
    // The test's own handlers come back after each case: a closed log leaves the program's in place.
    void init() {
        for (int i = 0; i < 3; ++i)
            ::sigaction(kSignals[i], nullptr, &m_kept[i]);
    }
    void cleanup() {
        for (int i = 0; i < 3; ++i)
            ::sigaction(kSignals[i], &m_kept[i], nullptr);
    }

    void eachStageOfTheEnd_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("closes"); // the Qt signal comes, and the close sequence begins
        QTest::addColumn<QString>("logged");
        QTest::newRow("the event loop runs") << "running" << int(SIGTERM) << true << "received, closing";
        QTest::newRow("the end is under way, the event loop reads it") << "ending" << int(SIGINT) << false << kEnding;
        QTest::newRow("no event loop reads it, the log closes") << "unread" << int(SIGHUP) << false << kEnding;
    }
    void eachStageOfTheEnd() {
        QFETCH(QString, stage);
        QFETCH(int, signalNumber);
        QFETCH(bool, closes);
        QFETCH(QString, logged);
        LogCapture log;
        TermSignals termSignals;
        QVERIFY(termSignals.Install());
        int received = 0;
        connect(&termSignals, &TermSignals::Received, this, [&](int number) {
            QCOMPARE(number, signalNumber);
            ++received;
        });
        if (stage != QLatin1String("running"))
            termSignals.Ending();
        QCOMPARE(::raise(signalNumber), 0);
        const QString line = QStringLiteral("signal %1 %2").arg(signalNumber).arg(logged);
        if (stage == QLatin1String("unread")) {
            QVERIFY(!log.Has(line));
            termSignals.LogClosing();
            QCOMPARE(log.Count(line), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(log.Count(line), 1, 60000);
        }
        QCoreApplication::processEvents();
        QCOMPARE(received, closes ? 1 : 0);
    }

    // After the log has closed, until the process ends, the handlers stay although their object has gone.
    void afterTheLogOnTheErrorStream() {
        QTemporaryFile errors;
        QVERIFY(errors.open());
        {
            TermSignals termSignals;
            QVERIFY(termSignals.Install());
            termSignals.LogClosing();
        }
        const int kept = ::dup(STDERR_FILENO);
        QVERIFY(kept >= 0);
        ::dup2(errors.handle(), STDERR_FILENO);
        const int raised = ::raise(SIGTERM) + ::raise(SIGINT);
        ::dup2(kept, STDERR_FILENO);
        ::close(kept);
        QCOMPARE(raised, 0);
        QVERIFY(errors.seek(0));
        QCOMPARE(
            QString::fromLatin1(errors.readAll()),
            QStringLiteral("vellichor: signal %1 %3\nvellichor: signal %2 %3\n").arg(SIGTERM).arg(SIGINT).arg(kEnding));
    }
};

QTEST_GUILESS_MAIN(TestTermSignals)
#include "test_termsignals.moc"
