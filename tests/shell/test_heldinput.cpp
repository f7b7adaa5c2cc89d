// What a phone's macro holds down on the desktop is let go when the program ends: the program's own binary on an X
// server of the test's own, a paired phone on loopback taps a control whose macro holds the left Alt key and the middle
// pointer button down for an hour, and the program ends meanwhile, by a signal (as a service manager or the end of a
// desktop session sends it) or by the tray menu's Quit, clicked as a user does (the test is the desktop's tray). Once
// the program has ended, neither the key nor the button is down on the display, as a connection of the test's own
// reads it (the X server would forget a key left down if the program's connections were its last). A key left down
// turns every later click and key of the session into an Alt chord. Keys that a control's script sends down
// without their up are let go the same way, by the program's input sink itself, also when a second signal comes
// while the program ends, as late as where the platform layer's stop begins.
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
// The custom grid whose control a plug-in brings: its script sends a shortcut's keys down without their up (its downs
// only) at a press. No macro holds them: only the input sink's own release at the end lets them go.
const QString kPressedGrid = QStringLiteral("CustomGrid:Pressed");

bool PairWithScriptThatPresses(const Folders& folders, const QString& shortcut) {
    if (!PairPhone(folders, kPressedGrid,
                   R"({"Name": "Pressed", "Elements": [{"Control": "PR:Hold", "Left": 0, "Top": 0}]})"))
        return false;
    const QString plugin = folders.user.filePath(QStringLiteral("Plugins/Press"));
    QFile script(plugin + QStringLiteral("/press.js"));
    QFile description(plugin + QStringLiteral("/plugin.json"));
    const QByteArray press =
        QStringLiteral("function Hold(skin, layout) { this.CallFunc(\"DFP:SendShortcut\", [\"%1\", \"down\"]); }\n")
            .arg(shortcut)
            .toUtf8();
    return QDir().mkpath(plugin) && script.open(QIODevice::WriteOnly) && script.write(press) == press.size() &&
           description.open(QIODevice::WriteOnly) && description.write(R"({"Name": "PR",
            "Scripts": [{"Name": "Press", "Rsc": "press.js", "Functions": ["Hold"]}],
            "Skins": [{"Name": "Hold", "Width": 160, "Height": 160, "Layouts": [{"Name": "Label", "Type": "Text",
                "Text": "Keys down", "Left": 0, "Top": 0, "Width": 160, "Height": 160, "OnMousePress": "Hold"}]}],
            "Controls": [{"Name": "Hold", "Width": 1, "Height": 1, "Skins": ["Hold"]}]})") > 0;
}

// How many of these X key codes are down on the display.
int DownOf(DisplayKeys& keys, const QList<int>& codes) {
    int down = 0;
    for (int code : codes)
        down += keys.Down({code}) ? 1 : 0;
    return down;
}

// X key codes of the test's X server (its default keyboard map).
constexpr int kLeftCtrlKey = 37;
constexpr int kLeftShiftKey = 50;
constexpr int kF5Key = 71;
} // namespace

class TestHeldInput : public QObject {
    Q_OBJECT

private slots:
    void letGoAtTheEnd_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("language");
        // The shortcut a control's script sends down; none: a macro holds the left Alt key and the middle button.
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QList<int>>("keys"); // X key codes of what is held, in ascending order
        // Where another SIGTERM comes while the program ends, as a second Ctrl+C on a slow end; none when empty. The
        // hand inside the program holds the end there until the signal has been sent: "window", past the event loop
        // once the main window has been taken down; "platform", later, where the platform layer's stop begins, once
        // the program is down and main's RunProgram has returned.
        QTest::addColumn<QString>("secondSignal");
        QTest::newRow("SIGTERM") << "signal"
                                 << "en"
                                 << "" << QList<int>{kLeftAltKey} << "";
        QTest::newRow("the tray menu's Quit, in German") << "quit"
                                                         << "de"
                                                         << "" << QList<int>{kLeftAltKey} << "";
        QTest::newRow("SIGTERM, a script's key") << "signal"
                                                 << "en"
                                                 << "LALT" << QList<int>{kLeftAltKey} << "";
        QTest::newRow("two SIGTERMs, a script's keys")
            << "signal"
            << "en"
            << "LCTRL,LSHIFT+F5" << QList<int>{kLeftCtrlKey, kLeftShiftKey, kF5Key} << "window";
        QTest::newRow("two SIGTERMs, the second as the platform layer stops")
            << "signal"
            << "en"
            << "LCTRL,LSHIFT+F5" << QList<int>{kLeftCtrlKey, kLeftShiftKey, kF5Key} << "platform";
    }
    void letGoAtTheEnd() {
        QFETCH(QString, end);
        QFETCH(QString, language);
        QFETCH(QString, shortcut);
        QFETCH(QList<int>, keys);
        QFETCH(QString, secondSignal);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        PrivateXServer server;
        QVERIFY(server.Started());
        // Kept through the end.
        DisplayKeys display(server.Display());
        QVERIFY(display.Connected());
        TestTray tray(server.Display().toLatin1().constData());
        const bool quit = end == QLatin1String("quit");
        const bool script = !shortcut.isEmpty();
        if (quit)
            QVERIFY(tray.Take());

        Folders folders;
        QVERIFY(script ? PairWithScriptThatPresses(folders, shortcut) : PairPhone(folders, kHeldGrid, kHeldGridJson));
        const QString errors = folders.runtime.filePath(QStringLiteral("stderr.txt"));
        const QString go = folders.runtime.filePath(QStringLiteral("go"));
        QProcessEnvironment hand;
        hand.insert(QStringLiteral("MERVEX_HAND_GO"), go);
        hand.insert(QStringLiteral("MERVEX_HAND_HOLD"), secondSignal);
        hand.insert(QStringLiteral("MERVEX_HAND_SHOT"),
                    QStringLiteral("%1/held_input_tray_menu_%2.png")
                        .arg(qEnvironmentVariable("MERVEX_SCREEN_DIR", QDir::tempPath()), language));
        Start start;
        const QString edit = quit                      ? QStringLiteral("quit")
                             : !secondSignal.isEmpty() ? QStringLiteral("hold")
                                                       : QString();
        start.Run(server.Display(), folders, errors, edit, {QStringLiteral("-lang"), language}, hand);
        QVERIFY(start.process.waitForStarted());

        const quint16 port = PhonePort(start, folders);
        QVERIFY2(port, qPrintable(Lines(errors).join('\n')));
        TappingPhone phone(port);
        const QString failure = script ? phone.Find(kPressedGrid, QStringLiteral("Keys down"))
                                       : phone.Find(kHeldGrid, QStringLiteral("Hold"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The user's hand rests on the tray, beside the program's icon, where it goes on to quit.
        if (quit)
            QVERIFY(QTest::qWaitFor([&] { return tray.DockRequests(true) > 0; }, 120000));
        if (script) {
            phone.Tap();
            QVERIFY2(QTest::qWaitFor([&] { return DownOf(display, keys) == keys.size(); }, 60000),
                     "the script's keys never went down");
        } else {
            const QString held = TapUntilMacroHolds(phone, display, quit ? tray.Beside() : QPoint(1, 1));
            QVERIFY2(held.isEmpty(), qPrintable(held));
        }

        if (!quit)
            QCOMPARE(::kill(pid_t(start.process.processId()), SIGTERM), 0);
        if (!secondSignal.isEmpty()) {
            const auto heldOrEnded = [&] {
                return !HandReport(folders).isEmpty() || start.process.state() == QProcess::NotRunning;
            };
            QVERIFY(QTest::qWaitFor(heldOrEnded, 300000));
            QCOMPARE(HandReport(folders), QStringLiteral("held"));
            QCOMPARE(::kill(pid_t(start.process.processId()), SIGTERM), 0);
        }
        // The hand quits the program, or lets its end go on.
        if (!edit.isEmpty()) {
            QFile made(go);
            QVERIFY(made.open(QIODevice::WriteOnly));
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

        QVERIFY2(DownOf(display, keys) == 0, "a key is still down after the program's end");
        QVERIFY2(!display.ButtonDown(kMiddleButton), "the middle button is still down after the program's end");
        const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
        QStringList listed;
        for (int key : keys)
            listed << QStringLiteral("k%1").arg(key);
        const QString told =
            script ? QStringLiteral("let go of what the program held down on the X display: ") + listed.join(',')
                   : QStringLiteral("macros still playing stopped");
        QVERIFY2(!log.filter(told).isEmpty(), qPrintable(log.join('\n')));
        // Each signal has its line: the first ends the program, a second one during the end is waited out.
        QCOMPARE(log.filter(QStringLiteral("signal %1 received, closing").arg(SIGTERM)).size(), quit ? 0 : 1);
        QCOMPARE(log.filter(QStringLiteral("signal %1 received while the program ends").arg(SIGTERM)).size(),
                 secondSignal.isEmpty() ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestHeldInput)
#include "test_heldinput.moc"
