// What a phone's macro holds down on the desktop is let go when the program ends: the program's own binary on an X
// server of the test's own, a paired phone on loopback taps a control whose macro holds the left Alt key and the middle
// pointer button down for an hour, and the program ends meanwhile, by a signal (as a service manager or the end of a
// desktop session sends it) or by the tray menu's Quit, clicked as a user does (the test is the desktop's tray). Once
// the program has ended, neither the key nor the button is down on the display, as a connection of the test's own
// reads it (the X server would forget a key left down if the program's connections were its last). A key left down
// turns every later click and key of the session into an Alt chord. A key that a control's script sends down
// without its up is let go the same way, by the program's input sink itself.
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

namespace {
// The custom grid whose control a plug-in brings: its script sends the left Alt key down without its up (a shortcut's
// downs only) at a press. No macro holds the key: only the input sink's own release at the end lets it go.
const QString kPressedGrid = QStringLiteral("CustomGrid:Pressed");

bool PairWithScriptThatPressesAlt(const Folders& folders) {
    if (!PairPhone(folders, kPressedGrid,
                   R"({"Name": "Pressed", "Elements": [{"Control": "PR:Hold", "Left": 0, "Top": 0}]})"))
        return false;
    const QString plugin = folders.user.filePath(QStringLiteral("Plugins/Press"));
    QFile script(plugin + QStringLiteral("/press.js"));
    QFile description(plugin + QStringLiteral("/plugin.json"));
    return QDir().mkpath(plugin) && script.open(QIODevice::WriteOnly) &&
           script.write(
               "function HoldAlt(skin, layout) { this.CallFunc(\"DFP:SendShortcut\", [\"LALT\", \"down\"]); }\n") > 0 &&
           description.open(QIODevice::WriteOnly) && description.write(R"({"Name": "PR",
            "Scripts": [{"Name": "Press", "Rsc": "press.js", "Functions": ["HoldAlt"]}],
            "Skins": [{"Name": "Hold", "Width": 160, "Height": 160, "Layouts": [{"Name": "Label", "Type": "Text",
                "Text": "Alt down", "Left": 0, "Top": 0, "Width": 160, "Height": 160, "OnMousePress": "HoldAlt"}]}],
            "Controls": [{"Name": "Hold", "Width": 1, "Height": 1, "Skins": ["Hold"]}]})") > 0;
}
} // namespace

class TestHeldInput : public QObject {
    Q_OBJECT

private slots:
    void letGoAtTheEnd_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("script"); // a script's key is down, else a macro holds the key and the button
        QTest::newRow("SIGTERM") << "signal"
                                 << "en" << false;
        QTest::newRow("the tray menu's Quit, in German") << "quit"
                                                         << "de" << false;
        QTest::newRow("SIGTERM, a script's key") << "signal"
                                                 << "en" << true;
    }
    void letGoAtTheEnd() {
        QFETCH(QString, end);
        QFETCH(QString, language);
        QFETCH(bool, script);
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
        QVERIFY(script ? PairWithScriptThatPressesAlt(folders) : PairPhone(folders, kHeldGrid, kHeldGridJson));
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
        const QString failure = script ? phone.Find(kPressedGrid, QStringLiteral("Alt down"))
                                       : phone.Find(kHeldGrid, QStringLiteral("Hold"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The user's hand rests on the tray, beside the program's icon, where it goes on to quit.
        if (quit)
            QVERIFY(QTest::qWaitFor([&] { return tray.DockRequests(true) > 0; }, 120000));
        if (script) {
            phone.Tap();
            QVERIFY2(QTest::qWaitFor([&] { return keys.Down({kLeftAltKey}); }, 60000),
                     "the script's key never went down");
        } else {
            const QString held = TapUntilMacroHolds(phone, keys, quit ? tray.Beside() : QPoint(1, 1));
            QVERIFY2(held.isEmpty(), qPrintable(held));
        }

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
        const QString told =
            script ? QStringLiteral("let go of what the program held down on the X display: k%1").arg(kLeftAltKey)
                   : QStringLiteral("macros still playing stopped");
        QVERIFY2(!log.filter(told).isEmpty(), qPrintable(log.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestHeldInput)
#include "test_heldinput.moc"
