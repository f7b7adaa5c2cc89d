// What a phone's macro holds down on the desktop is let go when the program ends: the program's own binary on an X
// server of the test's own, a paired phone on loopback taps a control whose macro holds the left Alt key and the middle
// pointer button down for an hour, and the program ends meanwhile, by a signal (as a service manager or the end of a
// desktop session sends it) or by the tray menu's Quit, clicked as a user does (the test is the desktop's tray). Once
// the program has ended, neither the key nor the button is down on the display, as a connection of the test's own
// reads it (the X server would forget a key left down if the program's connections were its last). A key left down
// turns every later click and key of the session into an Alt chord.
#include "tests/common/xserver.h"
#include "tests/shell/ownprogram.h"
#include "tests/shell/tappingphone.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/testtray.h"

class TestHeldInput : public QObject {
    Q_OBJECT

private slots:
    void letGoAtTheEnd_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("language");
        QTest::newRow("SIGTERM") << "signal"
                                 << "en";
        QTest::newRow("the tray menu's Quit, in German") << "quit"
                                                         << "de";
    }
    void letGoAtTheEnd() {
        QFETCH(QString, end);
        QFETCH(QString, language);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        PrivateXServer server;
        QVERIFY(server.Started());
        // Kept through the end.
        DisplayKeys keys(server.Display());
        QVERIFY(keys.Connected());
        TestTray tray(server.Display().toLatin1().constData());
        const bool quit = end == QLatin1String("quit");
        if (quit)
            QVERIFY(tray.Take());

        Folders folders;
        QVERIFY(PairPhone(folders, kHeldGrid, kHeldGridJson));
        const QString errors = folders.runtime.filePath(QStringLiteral("stderr.txt"));
        const QString go = folders.runtime.filePath(QStringLiteral("go"));
        QProcessEnvironment hand;
        hand.insert(QStringLiteral("MERVEX_HAND_GO"), go);
        hand.insert(QStringLiteral("MERVEX_HAND_SHOT"),
                    QStringLiteral("%1/held_input_tray_menu_%2.png")
                        .arg(qEnvironmentVariable("MERVEX_SCREEN_DIR", QDir::tempPath()), language));
        Start start;
        start.Run(server.Display(), folders, errors, quit ? QStringLiteral("quit") : QString(),
                  {QStringLiteral("-lang"), language}, hand);
        QVERIFY(start.process.waitForStarted());

        const quint16 port = PhonePort(start, folders);
        QVERIFY2(port, qPrintable(Lines(errors).join('\n')));
        TappingPhone phone(port);
        const QString failure = phone.Find(kHeldGrid, QStringLiteral("Hold"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The user's hand rests on the tray, beside the program's icon, where it goes on to quit.
        if (quit)
            QVERIFY(QTest::qWaitFor([&] { return tray.DockRequests(true) > 0; }, 120000));
        const QString held = TapUntilMacroHolds(phone, keys, quit ? tray.Beside() : QPoint(1, 1));
        QVERIFY2(held.isEmpty(), qPrintable(held));

        if (quit) {
            QFile made(go);
            QVERIFY(made.open(QIODevice::WriteOnly));
        } else {
            QCOMPARE(::kill(pid_t(start.process.processId()), SIGTERM), 0);
        }
        // The phone stays, answering the program's pings, until the program ends.
        QVERIFY2(QTest::qWaitFor([&] { return start.process.state() == QProcess::NotRunning; }, 300000),
                 qPrintable(QStringLiteral("the program still runs five minutes after it was ended; the hand: %1\n%2")
                                .arg(HandReport(folders),
                                     Lines(folders.Program() + QStringLiteral("/log.txt")).mid(-40).join('\n'))));
        QCOMPARE(start.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.process.exitCode(), 0);
        if (quit)
            QVERIFY2(HandReport(folders).startsWith(QStringLiteral("done quit: ")), qPrintable(HandReport(folders)));

        QVERIFY2(!keys.Down({kLeftAltKey}), "the left Alt key is still down after the program's end");
        QVERIFY2(!keys.ButtonDown(kMiddleButton), "the middle button is still down after the program's end");
        const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
        QVERIFY2(!log.filter(QStringLiteral("macros still playing stopped")).isEmpty(), qPrintable(log.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestHeldInput)
#include "test_heldinput.moc"
