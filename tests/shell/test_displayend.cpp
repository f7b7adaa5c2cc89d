// The program and its display: when the X server goes away under it (a logout), the program saves what a close
// saves and ends within seconds with 1, without a crash record: the user configuration, and every kind of unsaved
// edit a hand inside the program made with real presses (a tab removed from the bar, a control added to a grid, a
// placed control's label typed anew, a setting, a new macro). The display may also end while a package is being
// unpacked: the unpacking stops, and what it wrote goes; or while a phone's shortcut holds keys down, whose release
// cannot reach the display any more: the end still stops the platform layer whole, and the program's input sink
// outlives its display's connection. A new start on another display runs as the first instance; a start on a display
// that went away says so in a line and ends with 1, without a crash record; one that ends otherwise while the toolkit
// starts (a missing platform plugin, an abort, a crash) has what the toolkit said until then on the error stream.
// Shown with "-display" on another display than DISPLAY's (or with DISPLAY unset), the program sends its keys to the
// display it shows on, and lives and ends with that one alone. An exit() that a thread of the program's process calls
// (a plug-in's library may) ends it as an exit() of its event loop does, with that code, what a close saves saved; one
// made while the program starts waits for the start.
#include "foundation/json.h"
#include "functions/pal/inputsink.h"
#include "tests/common/logcapture.h"
#include "tests/common/screenshots.h"
#include "tests/common/testzip.h"
#include "tests/common/xserver.h"
#include "tests/shell/ownprogram.h"
#include "tests/shell/tappingphone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <initializer_list>
#include <memory>
#include <sys/syscall.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {
QVariantMap JsonFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? JsonParse(QString::fromUtf8(f.readAll())).toMap() : QVariantMap();
}

// The names of a list of named records ("Tabs", "Macros", a grid's "Elements"), by the key given.
QStringList Names(const QVariant& list, const QString& key = QStringLiteral("Name")) {
    QStringList names;
    for (const QVariant& entry : list.toList())
        names << entry.toMap().value(key).toString();
    return names;
}

// The program ends by itself once its display is gone, within milliseconds on a quiet machine; the limit only tells
// a hang from a slow sanitizer build on a busy one. It ends as the toolkit ends it, with 1, and without a crash, and
// its log says why.
void EndsWithTheDisplay(Start& start, PrivateXServer& server, const Folders& folders) {
    server.Stop();
    QVERIFY2(start.process.waitForFinished(60000), "the program still runs a minute after its display went away");
    QCOMPARE(start.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.process.exitCode(), 1);
    QVERIFY2(!QFile::exists(folders.Program() + QStringLiteral("/crashlog.txt")),
             qPrintable(Lines(folders.Program() + QStringLiteral("/crashlog.txt")).mid(0, 30).join('\n')));
    const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
    QVERIFY2(!log.filter(QStringLiteral("TellWhatEnds: the display went away (the connection to the X server broke, "
                                        "and exit() was called with the code 1): the program ends without questions"))
                  .isEmpty(),
             qPrintable(log.join('\n')));
}

// The program's end stopped the platform layer whole: its log has each step of that end. `where` leads a failure's
// message.
void StoppedThePlatform(const Folders& folders, const QString& where) {
    const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
    const QStringList steps = {
        QStringLiteral("PAL::Exit: stopping the statistics, media player and sound threads"),
        QStringLiteral("StopPlatform: platform layer stopped"),
        QStringLiteral("ending with exit code 1"),
    };
    for (const QString& step : steps)
        QVERIFY2(!log.filter(step).isEmpty(), qPrintable(where + step + '\n' + log.join('\n')));
}

// The X key codes of the keys the Shortcuts grid's Copy (Ctrl+C) presses: left Ctrl and C.
constexpr int kLeftCtrlKey = 37;
constexpr int kCKey = 54;

// The grid of the phone's tab: its Copy presses Ctrl+C.
const QString kShortcuts = QStringLiteral("[MERVEX]:Shortcuts");

// Taps until the shortcut's keys are down on the display: their release then waits in the program, which sends it
// 25 ms after them. A tap is watched without pause (the keys are down only that long) until its keys show or long
// after the program would have taken it in, then tapped again. `elsewhere`, when given, is a display the keys must
// not reach, watched as closely: either key down there ends the tapping. Empty once held, else what happened.
QString TapUntilHeld(TappingPhone& phone, DisplayKeys& keys, DisplayKeys* elsewhere = nullptr) {
    for (int tap = 0; tap < 60 && keys.Connected(); ++tap) {
        phone.Tap();
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < 3000 && keys.Connected()) {
            if (keys.Down({kLeftCtrlKey, kCKey}))
                return QString();
            if (elsewhere && (elsewhere->Down({kLeftCtrlKey}) || elsewhere->Down({kCKey})))
                return QStringLiteral("the keys went down on the other display");
        }
        QCoreApplication::processEvents();
    }
    return QStringLiteral("the keys never went down");
}

// The state of a thread of this process as the kernel shows it: asleep in poll() (x86_64's poll and ppoll).
bool AsleepInPoll(long thread) {
    QFile syscallFile(QStringLiteral("/proc/self/task/%1/syscall").arg(thread));
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!syscallFile.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray number = syscallFile.readAll().split(' ').value(0).trimmed();
    const QByteArray state = stat.readAll();
    // The state follows the name, which is in parentheses.
    const int close = state.lastIndexOf(')');
    return close > 0 && state.mid(close + 2, 1) == "S" && (number == "7" || number == "271");
}
} // namespace

class TestDisplayEnd : public QObject {
    Q_OBJECT

private slots:
    void endsWithItsDisplay() {
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        const QString log = folders.Program() + QStringLiteral("/log.txt");
        const QString userCfg = folders.user.path() + QStringLiteral("/userCfg.json");

        auto server = std::make_unique<PrivateXServer>();
        QVERIFY(server->Started());
        Start first;
        first.Run(server->Display(), folders);
        QVERIFY(first.process.waitForStarted());
        // Running: its phone server listens (a first start then asks for a phone to pair).
        QTRY_VERIFY_WITH_TIMEOUT(
            !Lines(log).filter(QStringLiteral("ProgramStart::OpenProgram: phone server listening")).isEmpty(), 120000);
        QVERIFY(!QFile::exists(userCfg));

        // The display goes away under it.
        EndsWithTheDisplay(first, *server, folders);
        if (QTest::currentTestFailed())
            return;
        // What a close saves is saved: the user configuration a first start had not written yet.
        const QStringList lines = Lines(log);
        QVERIFY2(!lines.filter(QStringLiteral("MervexWnd::SaveAtExit: user configuration saved")).isEmpty(),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(userCfg));

        // A new start on a new display is the first instance again: it runs, and ends by its close sequence.
        server = std::make_unique<PrivateXServer>();
        QVERIFY(server->Started());
        QFile::remove(log);
        Start second;
        second.Run(server->Display(), folders);
        QVERIFY(second.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !Lines(log).filter(QStringLiteral("ProgramStart::OpenProgram: start-up finished")).isEmpty() ||
                second.process.state() == QProcess::NotRunning,
            120000);
        QCOMPARE(second.process.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(second.process.processId()), SIGTERM), 0);
        QVERIFY(second.process.waitForFinished(60000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
    }

    // One kind of unsaved edit a run, made by the hand inside the program; the display goes away, and the edit is in
    // the files the program saved. One run in German: the hand finds its way by the widgets, not their texts.
    void keepsEveryKindOfUnsavedEdit_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("language");
        QTest::newRow("tab list") << "tabs"
                                  << "en";
        QTest::newRow("grid") << "grid"
                              << "en";
        QTest::newRow("control on a grid") << "control"
                                           << "de";
        QTest::newRow("settings") << "settings"
                                  << "en";
        QTest::newRow("macro") << "macro"
                               << "en";
    }
    void keepsEveryKindOfUnsavedEdit() {
        QFETCH(QString, edit);
        QFETCH(QString, language);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        PrivateXServer server;
        QVERIFY(server.Started());
        QProcessEnvironment shot;
        shot.insert(QStringLiteral("MERVEX_HAND_SHOT"),
                    QStringLiteral("%1/display_end_%2_%3.png").arg(Screenshots::Folder(), edit, language));
        Start start;
        start.Run(server.Display(), folders, QString(), edit, {QStringLiteral("-lang"), language}, shot);
        QVERIFY(start.process.waitForStarted());
        const QString report = WaitForHandReport(start, folders);
        QVERIFY2(report.startsWith(QStringLiteral("done %1: ").arg(edit)), qPrintable(report));
        const QString what = report.section(QStringLiteral(": "), 1);

        EndsWithTheDisplay(start, server, folders);
        if (QTest::currentTestFailed())
            return;
        const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
        QVERIFY2(!log.filter(QStringLiteral("MervexWnd::SaveAtExit: user configuration saved")).isEmpty(),
                 qPrintable(log.join('\n')));
        const QVariantMap user = JsonFile(folders.user.filePath(QStringLiteral("userCfg.json")));
        const QVariantMap grid = JsonFile(folders.user.filePath(QStringLiteral("CustomGrids/Custom Grid 1.json")));
        const QVariantList placed = grid.value(QStringLiteral("Elements")).toList();
        if (edit == QLatin1String("tabs")) {
            const QString removed = what.section(QLatin1Char(' '), 2);
            QVERIFY(!removed.isEmpty());
            const QStringList tabs = Names(user.value(QStringLiteral("Tabs")));
            QVERIFY2(!tabs.contains(removed) && tabs.contains(QStringLiteral("[MERVEX]:AppSettings")),
                     qPrintable(tabs.join(QLatin1Char(','))));
        } else if (edit == QLatin1String("grid")) {
            QCOMPARE(placed.size(), 1);
            QVERIFY2(what.endsWith(placed.first().toMap().value(QStringLiteral("Control")).toString()),
                     qPrintable(what));
        } else if (edit == QLatin1String("control")) {
            QCOMPARE(placed.size(), 1);
            QCOMPARE(
                placed.first().toMap().value(QStringLiteral("Config")).toMap().value(QStringLiteral("LE_txt/Label")),
                QVariant(QStringLiteral("Display End")));
        } else if (edit == QLatin1String("settings")) {
            QCOMPARE(
                user.value(QStringLiteral("CfgBase")).toMap().value(QStringLiteral("ActivateBottonSounds")).toString(),
                what.section(QLatin1Char(' '), 1));
        } else if (edit == QLatin1String("macro")) {
            QVERIFY2(Names(user.value(QStringLiteral("Macros")), QStringLiteral("Category"))
                         .contains(QStringLiteral("Ends")),
                     qPrintable(user.value(QStringLiteral("Macros")).toList().size() ? "another macro" : "no macro"));
        }
    }

    // A thread of the hand's own calls exit(3) after its unsaved grid edit: at once, while the event loop runs (the
    // end is handed over to the loop's thread: a line says so); once the event loop has ended after a SIGTERM; or
    // together with the main thread's exit(3). The program ends by itself with 3, without a crash record, and what a
    // close saves is saved, the edit included. A thread's exit(0) after which the user configuration could not be
    // saved ends with 1, as a lost save at the end of main does. A thread's exit(3) before the event loop runs waits
    // for it: made while the main window is built, the loop's thread ends the program for it through the same steps;
    // made while a start without a data folder shows its box, the start's end (the box answered) takes its code.
    void endsOnAnotherThreadsExit_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<QString>("edit");
        QTest::newRow("while the event loop runs") << "thread" << true << 3 << false << "grid";
        QTest::newRow("while the main thread closes") << "closing" << false << 3 << false << "grid";
        QTest::newRow("with the main thread's exit") << "both" << false << 3 << false << "grid";
        // The user configuration cannot be written: exit(0) does not end with success.
        QTest::newRow("exit(0), the save lost") << "thread" << true << 0 << true << "grid";
        QTest::newRow("while the main window is built") << "starting" << true << 3 << false << "start";
        QTest::newRow("before a start without a data folder ends") << "starting" << false << 3 << false << "box";
    }
    void endsOnAnotherThreadsExit() {
        QFETCH(QString, how);
        QFETCH(bool, handedOver);
        QFETCH(int, code);
        QFETCH(bool, saveFails);
        QFETCH(QString, edit);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        PrivateXServer server;
        QVERIFY(server.Started());
        QProcessEnvironment hand;
        hand.insert(QStringLiteral("MERVEX_HAND_EXIT"), how);
        hand.insert(QStringLiteral("MERVEX_HAND_EXIT_CODE"), QString::number(code));
        // Its temporary file's name taken by a folder.
        if (saveFails)
            QVERIFY(QDir().mkpath(folders.user.filePath(QStringLiteral("userCfg.jso_"))));
        // A data folder without a configuration.
        QTemporaryDir noData;
        if (edit == QLatin1String("box"))
            hand.insert(QStringLiteral("MERVEX_DATA_DIR"), noData.path());
        Start start;
        start.Run(server.Display(), folders, QString(), edit, QStringList(), hand);
        QVERIFY(start.process.waitForStarted());
        const QString report = WaitForHandReport(start, folders);
        QVERIFY2(report.startsWith(QStringLiteral("done %1: ").arg(edit)), qPrintable(report));
        if (how == QLatin1String("closing"))
            QCOMPARE(::kill(pid_t(start.process.processId()), SIGTERM), 0);

        // It may have ended while the test waited for the report.
        QVERIFY2(start.process.state() == QProcess::NotRunning || start.process.waitForFinished(120000),
                 "the program still runs two minutes after the exit()");
        const QString crashLog = folders.Program() + QStringLiteral("/crashlog.txt");
        QVERIFY2(!QFile::exists(crashLog), qPrintable(Lines(crashLog).mid(0, 30).join('\n')));
        QCOMPARE(start.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.process.exitCode(), saveFails ? 1 : code);
        const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
        const auto logged = [&log](const QString& pattern) {
            return !log.filter(QRegularExpression(pattern)).isEmpty();
        };
        if (edit == QLatin1String("box")) {
            // The start's own end ran, and said that the exit() waited for it.
            QVERIFY2(logged(QStringLiteral("StopPlatform: platform layer stopped")), qPrintable(log.join('\n')));
            QVERIFY2(logged(QStringLiteral("LoopExit::ReadHandOvers: exit\\(\\) was called on another thread \\(id "
                                           "[0-9]+\\) with the code 3 while the program ends: that thread waits")),
                     qPrintable(log.join('\n')));
            return;
        }
        // The steps ran to their end (a SIGTERM's close ends through main instead). A start whose configuration was
        // not loaded yet leaves the file as it is.
        if (how != QLatin1String("closing"))
            QVERIFY2(logged(QStringLiteral("ending with exit code %1").arg(saveFails ? 1 : code)),
                     qPrintable(log.join('\n')));
        QVERIFY2(logged(saveFails ? QStringLiteral("MervexWnd::SaveAtExit: the user configuration was not saved")
                        : edit == QLatin1String("start")
                            ? QStringLiteral("MervexWnd::SaveAtExit: (user configuration saved|the user configuration "
                                             "was not loaded)")
                            : QStringLiteral("MervexWnd::SaveAtExit: user configuration saved")),
                 qPrintable(log.join('\n')));
        // The end says what ended the program: the thread's exit() handed over, or the main thread's own.
        if (handedOver) {
            const QRegularExpressionMatch served =
                QRegularExpression(QStringLiteral("LoopExit::ReadHandOvers: exit\\(\\) was called on another thread "
                                                  "\\(id ([0-9]+)\\) with the code %1: the program ends on its event "
                                                  "loop's thread")
                                       .arg(code))
                    .match(log.join('\n'));
            QVERIFY2(served.hasMatch(), qPrintable(log.join('\n')));
            QVERIFY2(
                logged(QStringLiteral("TellWhatEnds: another thread's exit\\(\\) \\(thread id %1, code %2\\) ends the "
                                      "program, without questions")
                           .arg(served.captured(1))
                           .arg(code)),
                qPrintable(log.join('\n')));
        } else if (how == QLatin1String("both")) {
            QVERIFY2(logged(QStringLiteral("TellWhatEnds: exit\\(\\) was called inside the event loop with the code "
                                           "3: the program ends without questions")),
                     qPrintable(log.join('\n')));
        }
        if (edit != QLatin1String("grid"))
            return;
        const QVariantList placed = JsonFile(folders.user.filePath(QStringLiteral("CustomGrids/Custom Grid 1.json")))
                                        .value(QStringLiteral("Elements"))
                                        .toList();
        QCOMPARE(placed.size(), 1);
        QVERIFY2(report.endsWith(placed.first().toMap().value(QStringLiteral("Control")).toString()),
                 qPrintable(report));
    }

    // The display goes away while a grid package of many files is unpacked: the program's first turn of its event
    // loop after that is inside the unpacking's own (the hand opens the package as a drop does once the display is
    // gone). The unpacking stops, its worker ends before the program does, and what it wrote goes with the staging
    // folder; no grid is imported.
    void endsDuringTheUnpackingOfAPackage() {
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        const QString package = folders.runtime.filePath(QStringLiteral("many files.mvlp"));
        ZipEntries entries{{QStringLiteral("grid.json"), QByteArray("{\"Name\":\"Unpacked\",\"Elements\":[]}")}};
        QRandomGenerator random(7);
        QByteArray bytes(16 * 1024, Qt::Uninitialized);
        for (int i = 1; i < 2048; ++i) {
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            entries.append({QStringLiteral("rsc/%1.png").arg(i), bytes});
        }
        QVERIFY(MakeZip(package, entries));
        PrivateXServer server;
        QVERIFY(server.Started());
        QProcessEnvironment hand;
        const QString go = folders.runtime.filePath(QStringLiteral("go"));
        hand.insert(QStringLiteral("MERVEX_HAND_PACKAGE"), package);
        hand.insert(QStringLiteral("MERVEX_HAND_GO"), go);
        Start start;
        start.Run(server.Display(), folders, QString(), QStringLiteral("import"), QStringList(), hand);
        QVERIFY(start.process.waitForStarted());
        QCOMPARE(WaitForHandReport(start, folders), QStringLiteral("ready"));
        server.Stop();
        QFile(go).open(QIODevice::WriteOnly);

        EndsWithTheDisplay(start, server, folders);
        if (QTest::currentTestFailed())
            return;
        const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
        QVERIFY2(log.filter(QStringLiteral("UnzipDir(): stopped before all entries")).size() == 1,
                 qPrintable(log.join('\n')));
        QVERIFY(
            !log.filter(QStringLiteral("Composition::StopUnpacking: the program ends during the unpacking")).isEmpty());
        QVERIFY2(!QFileInfo::exists(folders.Staging()),
                 qPrintable(QStringLiteral("%1 files left").arg(QDir(folders.Staging() + "/rsc").count())));
        QVERIFY(!QFileInfo::exists(folders.user.filePath(QStringLiteral("CustomGrids/Unpacked.json"))));
        QCOMPARE(Lines(folders.Report()).value(1), QString());
    }

    // A phone taps Copy (Ctrl+C) of the Shortcuts grid until its keys are down on the display, and the display goes
    // away while their release waits: the program ends with 1, and its end stops the platform layer whole (the
    // release that cannot reach the display any more does not end it half-way). A few rounds, each a start of its
    // own: the toolkit and the release's timer race to meet the lost display first.
    void endsWhileAShortcutHoldsKeys() {
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        for (int round = 1; round <= 3; ++round) {
            const QString where = QStringLiteral("round %1: ").arg(round);
            Folders folders;
            QVERIFY(PairPhone(folders, kShortcuts));
            PrivateXServer server;
            QVERIFY(server.Started());
            Start start;
            start.Run(server.Display(), folders);
            QVERIFY(start.process.waitForStarted());
            const quint16 port = PhonePort(start, folders);
            QVERIFY2(port != 0, qPrintable(where + QStringLiteral("the phone server did not listen")));
            TappingPhone phone(port);
            const QString failure = phone.Find(kShortcuts, QStringLiteral("Copy"));
            QVERIFY2(failure.isEmpty(), qPrintable(where + failure));
            DisplayKeys keys(server.Display());
            QVERIFY(keys.Connected());
            const QString held = TapUntilHeld(phone, keys);
            QVERIFY2(held.isEmpty(), qPrintable(where + held));

            EndsWithTheDisplay(start, server, folders);
            if (QTest::currentTestFailed())
                return;
            StoppedThePlatform(folders, where);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The program shown with "-display" on one display while DISPLAY names another, or none: its own connections to
    // X (the input sink, the keyboard map, the tray watch) open the display of its window. A phone's tap of Copy
    // presses Ctrl and C there and never on the other display; the other display going away changes nothing (the
    // program still answers the phone, and its log says nothing of a display gone); the window's display going away
    // ends it as in endsWhileAShortcutHoldsKeys.
    void livesAndEndsWithTheDisplayItShowsOn_data() {
        QTest::addColumn<bool>("otherDisplay");
        QTest::newRow("DISPLAY names another display") << true;
        QTest::newRow("DISPLAY unset") << false;
    }
    void livesAndEndsWithTheDisplayItShowsOn() {
        QFETCH(bool, otherDisplay);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        QVERIFY(PairPhone(folders, kShortcuts));
        PrivateXServer shown;
        QVERIFY(shown.Started());
        std::unique_ptr<PrivateXServer> other;
        if (otherDisplay) {
            other = std::make_unique<PrivateXServer>();
            QVERIFY(other->Started());
        }
        Start start;
        start.Run(other ? other->Display() : QString(), folders, QString(), QString(),
                  {QStringLiteral("-display"), shown.Display()});
        QVERIFY(start.process.waitForStarted());
        const quint16 port = PhonePort(start, folders);
        QVERIFY2(port != 0, "the phone server did not listen");
        TappingPhone phone(port);
        const QString failure = phone.Find(kShortcuts, QStringLiteral("Copy"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        DisplayKeys keys(shown.Display());
        QVERIFY(keys.Connected());
        std::unique_ptr<DisplayKeys> otherKeys;
        if (other) {
            otherKeys = std::make_unique<DisplayKeys>(other->Display());
            QVERIFY(otherKeys->Connected());
        }
        const QString held = TapUntilHeld(phone, keys, otherKeys.get());
        QVERIFY2(held.isEmpty(), qPrintable(held));

        if (other) {
            otherKeys.reset();
            other->Stop();
            // Its end is readable on every connection to it before the first request goes: a program that ends on it
            // ends at the latest in the turn of its event loop that reads that request, and answers no second one.
            for (int request = 1; request <= 2; ++request)
                QVERIFY2(phone.Answers(start.process),
                         qPrintable(QStringLiteral("request %1 after the other display's end went unanswered; log:\n")
                                        .arg(request) +
                                    Lines(folders.Program() + QStringLiteral("/log.txt")).join('\n')));
            QCOMPARE(start.process.state(), QProcess::Running);
            const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
            QVERIFY2(log.filter(QStringLiteral("display went away")).isEmpty(), qPrintable(log.join('\n')));
        }

        EndsWithTheDisplay(start, shown, folders);
        if (QTest::currentTestFailed())
            return;
        StoppedThePlatform(folders, QString());
    }

    // The program's input sink on a display whose server stops, so that a long send waits in the connection, and is
    // then killed: the input or output error on the connection does not end the process from inside the send (the
    // toolkit's handler would end in Xlib's default one, which calls exit(), as this process's does). The sink says
    // once what may not have reached the display, then what it does not send, and reads every key as up.
    void inputSinkOutlivesItsDisplay() {
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        PrivateXServer server;
        QVERIFY(server.Started());
        std::unique_ptr<PAL_INT::InputSink> sink(PAL_INT::NewXTestInputSink(server.Display().toLatin1()));
        QVERIFY(sink);
        using PAL_INT::InputEvent;
        const InputEvent down = InputEvent::Key(0, 0x2E, PAL_INT::KEF_ScanCode);
        const InputEvent up = InputEvent::Key(0, 0x2E, PAL_INT::KEF_ScanCode | PAL_INT::KEF_KeyUp);
        sink->Send({down});
        QCOMPARE(sink->KeyState('C') & 0x8000, 0x8000);

        // More than the connection holds: the send waits for the stopped server, which is then killed.
        QVector<InputEvent> presses;
        for (int i = 0; i < 50000; ++i)
            presses << up << down;
        const pid_t xvfb = pid_t(server.ProcessId());
        QCOMPARE(::kill(xvfb, SIGSTOP), 0);
        LogCapture log;
        const long sending = syscall(SYS_gettid);
        std::atomic<bool> returned{false};
        bool waited = false;
        std::thread killer([&] {
            QElapsedTimer bound;
            bound.start();
            while (!returned && !(waited = AsleepInPoll(sending)) && bound.elapsed() < 120000)
                QThread::msleep(1);
            ::kill(xvfb, SIGKILL);
        });
        sink->Send(presses);
        returned = true;
        killer.join();
        QVERIFY2(waited, "the send did not wait for the stopped server");
        const QStringList lost = log.Lines().filter(QStringLiteral("the connection to the X display is lost"));
        QCOMPARE(lost.size(), 1);
        QVERIFY2(lost.first().contains(QStringLiteral("an input or output error on it")) &&
                     lost.first().contains(QStringLiteral("these may not have reached it: up 00/2e, dn 00/2e, ")),
                 qPrintable(lost.first()));

        sink->Send({up});
        QCOMPARE(sink->KeyState('C'), quint16(0));
        QCOMPARE(log.Lines().filter(QStringLiteral("the connection to the X display is lost")).size(), 1);
        QCOMPARE(log.Lines().filter(QStringLiteral("the X display's connection is lost; not sent: up 00/2e")).size(),
                 1);
    }

    // The gone display named by DISPLAY, or by "-display" (or "--display") while DISPLAY is unset or names a display
    // that runs: the line names the display the program was to show on.
    void startOnADisplayThatWentAway_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("displayRuns");
        QTest::addColumn<QString>("told");
        QTest::newRow("DISPLAY") << "" << false << "(DISPLAY=\"%1\"";
        QTest::newRow("-display, DISPLAY unset") << "-display" << false << "(-display \"%1\")";
        QTest::newRow("--display, DISPLAY runs") << "--display" << true << "(-display \"%1\")";
    }
    void startOnADisplayThatWentAway() {
        QFETCH(QString, option);
        QFETCH(bool, displayRuns);
        QFETCH(QString, told);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        GoneDisplay gone;
        const QString display = gone.Display();
        QVERIFY(!display.isEmpty());
        std::unique_ptr<PrivateXServer> running;
        if (displayRuns) {
            running = std::make_unique<PrivateXServer>();
            QVERIFY(running->Started());
        }
        const QString errors = folders.runtime.filePath(QStringLiteral("stderr.txt"));
        Start start;
        if (option.isEmpty())
            start.Run(display, folders, errors);
        else
            start.Run(running ? running->Display() : QString(), folders, errors, QString(), {option, display});
        QVERIFY(start.process.waitForFinished(60000));
        QCOMPARE(start.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.process.exitCode(), 1);
        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The program's line alone: the toolkit's own lines about the connection and its platform plugin go.
        const QByteArray text = file.readAll();
        QVERIFY2(text.startsWith(("vellichor: the display cannot be opened " + told.arg(display)).toUtf8()) &&
                     text.count('\n') == 1 && text.endsWith('\n'),
                 text.constData());
        QVERIFY(!QFile::exists(folders.Program() + QStringLiteral("/crashlog.txt")));
    }

    // A start that ends while the application object starts, otherwise than on a display that cannot be opened: what
    // the toolkit said until then reaches the error stream, each line once, before the end. A platform plugin that
    // does not exist: the toolkit's lines and its fatal message, then the program's line, and 1. A warning made fatal
    // by QT_FATAL_WARNINGS (an unknown style given with -style): the warning, then the crash record of its abort. A
    // crash while the toolkit's messages are held (the hand inside the program warns and runs an illegal instruction
    // there): the hand's warning, then the record. A crash once the start is through has what the toolkit said once,
    // handed on as the start went on, then the record. No display is needed.
    void startThatEndsOtherwise_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("hand");
        QTest::addColumn<bool>("fatalWarnings");
        QTest::addColumn<int>("signal");       // what ended it, 0: it exited with 1
        QTest::addColumn<QStringList>("told"); // in this order, each once
        QTest::newRow("a platform plugin that does not exist")
            << "nonesuch" << QStringList() << "" << false << 0
            << QStringList{"qt.qpa.plugin: Could not find the Qt platform plugin \"nonesuch\" in \"\"",
                           "This application failed to start because no Qt platform plugin could be initialized.",
                           "vellichor: the display cannot be opened"};
        QTest::newRow("a warning made fatal")
            << "offscreen" << QStringList{"-style", "nonesuch"} << "" << true << int(SIGABRT)
            << QStringList{"QApplication: invalid style override 'nonesuch' passed, ignoring it.",
                           "Assert: SIGABRT: the program called abort()"};
        QTest::newRow("a crash") << "offscreen" << QStringList() << "crash" << false << int(SIGILL)
                                 << QStringList{"the hand crashes the start", "Assert: SIGILL"};
        QTest::newRow("a crash once started")
            << "offscreen" << QStringList{"-style", "nonesuch"} << "crash-running" << false << int(SIGILL)
            << QStringList{"QApplication: invalid style override 'nonesuch' passed, ignoring it.", "Assert: SIGILL"};
    }
    void startThatEndsOtherwise() {
        QFETCH(QString, platform);
        QFETCH(QStringList, arguments);
        QFETCH(QString, hand);
        QFETCH(bool, fatalWarnings);
        QFETCH(int, signal);
        QFETCH(QStringList, told);
        Folders folders;
        const QString errors = folders.runtime.filePath(QStringLiteral("stderr.txt"));
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (fatalWarnings)
            extra.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
        Start start;
        start.Run(QString(), folders, errors, hand, arguments, extra);
        QVERIFY(start.process.waitForFinished(120000));
        QCOMPARE(start.process.exitStatus(), signal ? QProcess::CrashExit : QProcess::NormalExit);
        QCOMPARE(start.process.exitCode(), signal ? signal : 1);
        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        int from = 0;
        for (const QString& line : told) {
            QVERIFY2(text.count(line) == 1, qPrintable(line + QStringLiteral("\n---\n") + text));
            const int at = text.indexOf(line);
            QVERIFY2(at >= from, qPrintable(line + QStringLiteral(" comes too early\n---\n") + text));
            from = at + line.size();
        }
        // A crash record in the crash log too, and only then.
        QCOMPARE(QFile::exists(folders.Program() + QStringLiteral("/crashlog.txt")), signal != 0);
    }
};

QTEST_GUILESS_MAIN(TestDisplayEnd)
#include "test_displayend.moc"
