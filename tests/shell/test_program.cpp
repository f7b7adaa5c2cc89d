// The program binary itself: a second start hands its command line to the first instance and ends; a
// headless start and stop runs its steps in order and saves the user configuration; a running program
// answers a phone's discovery datagram and its HTTP information request; a flood of malformed input from one
// local host leaves its log readable; a crash while something else ends the program leaves its whole record.
#include "config/datacfg.h"
#include "config/ziputils.h"
#include "shell/mervapp.h"
#include "tests/common/logcapture.h"

#include <QHostAddress>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {
// A private runtime folder for one run of the program: its lock, its log and its temporary files.
struct ProgramRun {
    QTemporaryDir runtime;
    QTemporaryDir user;
    QProcess process;

    ProgramRun() { QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    // stderrPath: a file for the program's standard error stream, else it goes to this test's. `unset` names
    // variables taken out of the environment.
    void Start(const QStringList& args, const QMap<QString, QString>& extra = {}, const QString& stderrPath = {},
               const QStringList& unset = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("MERVEX_USER_DIR"), user.path());
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), QStringLiteral("program-test"));
        env.insert(QStringLiteral("MERVEX_TCP_PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("MERVEX_UDP_PORT"), QStringLiteral("0"));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            env.insert(it.key(), it.value());
        for (const QString& name : unset)
            env.remove(name);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(stderrPath.isEmpty() ? QProcess::ForwardedErrorChannel
                                                           : QProcess::SeparateChannels);
        process.setStandardOutputFile(QProcess::nullDevice());
        if (!stderrPath.isEmpty())
            process.setStandardErrorFile(stderrPath);
        process.start(QStringLiteral(VELLICHOR_BINARY), args);
    }
    QString LogPath() const { return runtime.path() + QStringLiteral("/MERVEX/Velli-Chor/log.txt"); }
    QString CrashLogPath() const { return runtime.path() + QStringLiteral("/MERVEX/Velli-Chor/crashlog.txt"); }
    QStringList LogLines() const {
        QFile f(LogPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    // The ports the running program's phone server took: the program picks free ones itself (a port a test
    // picks and lets go can be taken by another program before this one binds it). Zero until it listens.
    bool WaitForPorts(quint16& tcp, quint16& udp, int timeoutMs = 60000) {
        static const QRegularExpression listening(QStringLiteral("phone server listening on (\\d+) (\\d+)"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs && process.state() != QProcess::NotRunning) {
            for (const QString& line : LogLines()) {
                const QRegularExpressionMatch m = listening.match(line);
                if (m.hasMatch()) {
                    tcp = m.captured(1).toUShort();
                    udp = m.captured(2).toUShort();
                    return tcp != 0 && udp != 0;
                }
            }
            QTest::qWait(50);
        }
        return false;
    }
    ~ProgramRun() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// Whether the thread waits in poll(), as the event loop's thread does between events (x86_64's poll and ppoll).
// seen: what the system said the thread was doing, for a failure's message.
bool WaitsInPoll(qint64 pid, long thread, QByteArray* seen) {
    QFile syscall(QStringLiteral("/proc/%1/task/%2/syscall").arg(pid).arg(thread));
    if (!syscall.open(QIODevice::ReadOnly)) {
        *seen = "no " + syscall.fileName().toLocal8Bit() + ": " + syscall.errorString().toLocal8Bit();
        return false;
    }
    *seen = syscall.readAll().trimmed();
    const QByteArray number = seen->split(' ').value(0);
    return number == "7" || number == "271";
}
} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void secondStartHandsOverItsArguments() {
        // This test process is the first instance of the name the program will use.
        MervApp* app = static_cast<MervApp*>(qApp);
        QVERIFY(!app->isRunning());
        QSignalSpy received(app, &MervApp::messageReceived);

        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), app->instanceName());
        second.setProcessEnvironment(env);
        // A package named relative to the folder the second start runs in reaches the first one whole.
        QTemporaryDir folder;
        second.setWorkingDirectory(folder.path());
        const QString where = QDir(folder.path()).canonicalPath();
        const QStringList args = QStringList() << QStringLiteral("/tmp/a grid.mvlp") << QStringLiteral("x.mvlp")
                                               << QStringLiteral("sub/y.mvlc") << QStringLiteral("-log")
                                               << QStringLiteral("-lang") << QStringLiteral("de");
        second.start(QStringLiteral(VELLICHOR_BINARY), args);
        QVERIFY(second.waitForStarted());
        // The messages arrive through this process's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // Each is acted on from the event loop, after its answer went out.
        QTRY_COMPARE(received.size(), 8);

        // Each says what it carries.
        QStringList messages;
        for (const QList<QVariant>& m : received)
            messages << QString::number(m.at(1).value<MervApp::MessageKind>()) + QLatin1Char(' ') + m.at(0).toString();
        const QString file = QString::number(MervApp::File) + QLatin1Char(' ');
        const QString option = QString::number(MervApp::Option) + QLatin1Char(' ');
        QCOMPARE(messages,
                 QStringList() << QString::number(MervApp::Activate) + QStringLiteral(" activate")
                               << QString::number(MervApp::ProgramPath) + QStringLiteral(" arg: " VELLICHOR_BINARY)
                               << file + QStringLiteral("arg: /tmp/a grid.mvlp")
                               << file + QStringLiteral("arg: ") + where + QStringLiteral("/x.mvlp")
                               << file + QStringLiteral("arg: ") + where + QStringLiteral("/sub/y.mvlc")
                               << option + QStringLiteral("arg: -log") << option + QStringLiteral("arg: -lang")
                               << QString::number(MervApp::LanguageCode) + QStringLiteral(" arg: de"));
    }

    void oversizedMessageIsRefused() {
        MervApp* app = static_cast<MervApp*>(qApp);
        QSignalSpy received(app, &MervApp::messageReceived);
        QLocalSocket socket;
        socket.connectToServer(MervApp::ServerName(app->instanceName()));
        QVERIFY(socket.waitForConnected(5000));
        const char head[] = {0x7f, 0, 0, 0}; // about 2 GB announced
        socket.write(head, 4);
        socket.flush();
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(received.size(), 0);
    }

    // Another process on the instance socket that does not speak as a start does: what it sends is refused with a
    // WARN line and nothing more is read from it; nothing reaches the program, above all nothing as a file to open.
    void aBadMessageIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        auto message = [](int kind, const QByteArray& text, int length = -1) {
            const quint32 head = quint32(kind) << 24 | quint32(length < 0 ? text.size() : length);
            return QByteArray(1, char(head >> 24)) + char(head >> 16) + char(head >> 8) + char(head) + text;
        };
        QTest::newRow("longer than the bound, never sent")
            << message(MervApp::File, QByteArray(), 0xffffff) << "longer than";
        QTest::newRow("no kind, as an older start sends a file")
            << message(0, "arg: /tmp/x.mvlp") << "does not say what it carries (kind 0)";
        QTest::newRow("an unknown kind") << message(9, "arg: /tmp/x.mvlp") << "does not say what it carries (kind 9)";
        QTest::newRow("a file that is no argument") << message(MervApp::File, "/tmp/x.mvlp") << "does not fit";
        QTest::newRow("activate with a file") << message(MervApp::Activate, "arg: /tmp/x.mvlp") << "does not fit";
        QTest::newRow("not UTF-8") << message(MervApp::File, "arg: /tmp/\xff.mvlp") << "not UTF-8";
        QTest::newRow("a NUL byte") << message(MervApp::File, QByteArray("arg: /tmp/x.mvlp") + '\0' + ".png")
                                    << "NUL byte";
    }
    void aBadMessageIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        MervApp* app = static_cast<MervApp*>(qApp);
        QVERIFY(!app->isRunning()); // this process listens as the running program
        QSignalSpy received(app, &MervApp::messageReceived);
        LogCapture log;
        QLocalSocket socket;
        socket.connectToServer(MervApp::ServerName(app->instanceName()));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(bytes);
        socket.flush();
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(socket.bytesAvailable(), qint64(0));
        QCOMPARE(received.size(), 0);
        const QStringList refused = log.Lines().filter(QStringLiteral("a message of another start refused"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().startsWith(QLatin1String(" WARN ")) && refused.first().contains(why),
                 qPrintable(refused.first()));
    }

    // Without a display the program says in one line which variable to set and ends with 1, without a crash
    // record; a platform that needs no display starts, and what the toolkit says as it starts (a style it does not
    // know) reaches the error stream.
    void startWithoutDisplay_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("starts");
        QTest::newRow("the toolkit's own choice") << QString() << QStringList() << false;
        QTest::newRow("X11") << "xcb" << QStringList() << false;
        QTest::newRow("Wayland, then X11") << "wayland;xcb" << QStringList() << false;
        QTest::newRow("X11 on the command line") << "offscreen" << QStringList{"-platform", "xcb"} << false;
        QTest::newRow("offscreen") << "offscreen" << QStringList{"--smoke", "-style", "nonesuch"} << true;
    }
    void startWithoutDisplay() {
        QFETCH(QString, platform);
        QFETCH(QStringList, args);
        QFETCH(bool, starts);
        ProgramRun run;
        const QString errors = run.runtime.filePath(QStringLiteral("stderr.txt"));
        QStringList unset{"DISPLAY", "WAYLAND_DISPLAY"};
        if (platform.isEmpty())
            unset << QStringLiteral("QT_QPA_PLATFORM");
        const QMap<QString, QString> extra =
            platform.isEmpty() ? QMap<QString, QString>() : QMap<QString, QString>{{"QT_QPA_PLATFORM", platform}};
        run.Start(args, extra, errors, unset);
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), starts ? 0 : 1);
        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        if (starts) {
            QVERIFY2(!text.contains("no display found"), text.constData());
            QVERIFY2(text.contains("invalid style override 'nonesuch'"), text.constData());
            return;
        }
        QCOMPARE(text.count('\n'), 1);
        QVERIFY2(text.startsWith("vellichor: no display found") && text.contains("DISPLAY (") &&
                     text.contains("WAYLAND_DISPLAY (") && text.endsWith("\n"),
                 text.constData());
        QVERIFY(!QFile::exists(run.CrashLogPath()));
    }

    void startAndStopInOrder() {
        ProgramRun run;
        run.Start(QStringList() << QStringLiteral("--smoke"));
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);

        const QStringList lines = run.LogLines();
        const QStringList steps = {"main: starting",
                                   "PAL::Init",
                                   "ProgramStart::LoadConfiguration:",
                                   "ProgramStart::OpenProgram: phone server listening",
                                   "ProgramStart::OpenProgram: start-up finished",
                                   "MervexWnd::prepclose: done",
                                   "RunProgram: event loop ended",
                                   "MervexWnd::SaveAtExit: user configuration saved",
                                   "StopProfiler: profiler stopped",
                                   "Composition::~Composition: main window destroyed",
                                   "PAL::Exit",
                                   "StopPlatform: platform layer stopped"};
        int at = -1;
        for (const QString& step : steps) {
            int found = -1;
            for (int i = at + 1; i < lines.size() && found < 0; ++i) {
                if (lines[i].contains(step))
                    found = i;
            }
            QVERIFY2(found > at, qPrintable(QStringLiteral("not found in order: ") + step));
            at = found;
        }
        const QStringList bad = lines.filter(QRegularExpression(QStringLiteral("^\\s*(ERROR|FATAL) ")));
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
        // A build with the development update key says so once, at start.
        QFile key(QStringLiteral(MERVEX_UPDATE_KEY)), devKey(QStringLiteral(MERVEX_DEV_UPDATE_KEY));
        QVERIFY(key.open(QIODevice::ReadOnly) && devKey.open(QIODevice::ReadOnly));
        const QStringList devKeyLines =
            lines.filter(QRegularExpression(QStringLiteral("^ WARN .*development update key")));
        QCOMPARE(devKeyLines.size(), key.readAll() == devKey.readAll() ? 1 : 0);

        // The close sequence ends with the user configuration on disk, first-start flag included.
        QFile cfg(run.user.path() + QStringLiteral("/userCfg.json"));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        const QByteArray text = cfg.readAll();
        QVERIFY(text.contains("FirstHelpShown"));
        QVERIFY(text.contains("CustomGrid:Custom Grid 1"));
    }

    // The user configuration cannot be written at the end: the log says so as an error, not "saved", and the
    // exit code is no success.
    void failedSaveAtTheEndIsAnError() {
        ProgramRun run;
        QVERIFY(QDir().mkpath(JsonTempName(run.user.path() + QStringLiteral("/userCfg.json"))));
        run.Start(QStringList() << QStringLiteral("--smoke"));
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        const QStringList lines = run.LogLines();
        QCOMPARE(
            lines.filter(QRegularExpression(QStringLiteral("^ERROR .*the user configuration was not saved: "))).size(),
            1);
        QVERIFY(lines.filter(QStringLiteral("user configuration saved")).isEmpty());
        QVERIFY(!lines.filter(QStringLiteral("StopPlatform: platform layer stopped")).isEmpty());
    }

    // A crash while something else ends the program (the session's end, an abort from outside) leaves one whole
    // record in the crash log and on the error stream, which names the crashed thread; the program ends by the crash
    // once the record is written, not by the second signal nor through a close sequence halfway through it.
    void crashWithASecondEndingLeavesItsRecord_data() {
        QTest::addColumn<QString>("thread"); // the crashing thread's name, empty for the main thread
        QTest::addColumn<int>("second");
        // The statistics thread, by the name the toolkit gave it (the system keeps 15 bytes of it).
        QTest::newRow("a worker's crash while the session ends") << "PAL_INT::SysSta" << int(SIGTERM);
        QTest::newRow("the main thread's crash and an abort from outside") << "" << int(SIGABRT);
    }
    void crashWithASecondEndingLeavesItsRecord() {
        QFETCH(QString, thread);
        QFETCH(int, second);
        ProgramRun run;
        run.Start(QStringList() << QStringLiteral("--smoke"));
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitCode(), 0);
        QFile::remove(run.LogPath());
        const QString errPath = run.runtime.filePath(QStringLiteral("stderr.txt"));
        run.Start(QStringList(), {}, errPath);
        QVERIFY(run.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !run.LogLines().filter(QStringLiteral("ProgramStart::OpenProgram: start-up finished")).isEmpty(), 60000);

        const qint64 pid = run.process.processId();
        long crashing = thread.isEmpty() ? long(pid) : 0;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            if (!thread.isEmpty() && comm.open(QIODevice::ReadOnly) &&
                QString::fromUtf8(comm.readAll()).trimmed() == thread)
                crashing = task.toLong();
        }
        QVERIFY(crashing > 0);
        // The main thread is hit between events, in its event loop: a stack named 32 frames deep then reaches the
        // program's own frames (hit while it paints right after the start, all 32 are the toolkit's).
        if (thread.isEmpty()) {
            QByteArray seen;
            QVERIFY2(QTest::qWaitFor([&] { return WaitsInPoll(pid, crashing, &seen); }, 60000),
                     "the main thread was not seen waiting for events; last seen: " + seen);
        }
        QCOMPARE(::syscall(SYS_tgkill, pid_t(pid), pid_t(crashing), SIGSEGV), 0L);
        // The headline and the thread are on disk first; the stack is still being named when the second signal comes.
        auto record = [&] {
            QFile f(run.CrashLogPath());
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(record().contains(QLatin1String("\r\nThread: ")), 60000);
        QCOMPARE(::kill(pid_t(pid), second), 0);
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(run.process.exitCode(), int(SIGSEGV));

        const QString text = record();
        QCOMPARE(text.count(QLatin1String("Assert: ")), 1);
        const QString threadLine = thread.isEmpty()
                                       ? QStringLiteral("Thread: main thread \"vellichor\", id %1").arg(crashing)
                                       : QStringLiteral("Thread: \"%1\", id %2").arg(thread).arg(crashing);
        const QString head =
            QStringLiteral("Assert: SIGSEGV (SI_TKILL: sent by tkill() or tgkill()) from process %1\r\n")
                .arg(QCoreApplication::applicationPid()) +
            threadLine + QStringLiteral("\r\n");
        QVERIFY2(text.contains(head), qPrintable(text.left(400)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\r\n\\+ 0x[0-9a-f]+ \\S"))),
                 qPrintable(text.left(2000)));
        QVERIFY(text.contains(QLatin1String("\r\n\r\nModules:\r\n")) && text.endsWith(QLatin1String("\r\n")));
        // The same record on the error stream.
        QFile err(errPath);
        QVERIFY(err.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(err.readAll()).contains(text.mid(text.indexOf(head))));
        // The close sequence did not start under the record.
        QVERIFY(run.LogLines().filter(QStringLiteral("received, closing")).isEmpty());
    }

    // A logout (SIGTERM), Ctrl+C (SIGINT) or a closed terminal (SIGHUP) ends the program through its close
    // sequence, with the user configuration saved, not at once.
    void signalsEndThroughTheCloseSequence_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        // The first start waits in the add-device popup's own event loop.
        QTest::newRow("SIGTERM in the first-start popup") << int(SIGTERM) << true;
    }

    void signalsEndThroughTheCloseSequence() {
        QFETCH(int, signalNumber);
        QFETCH(bool, firstStart);
        ProgramRun run;
        if (!firstStart) {
            run.Start(QStringList() << QStringLiteral("--smoke"));
            QVERIFY(run.process.waitForFinished(60000));
            QCOMPARE(run.process.exitCode(), 0);
        }
        QFile::remove(run.LogPath()); // the lines of the first run must not count
        run.Start(QStringList());
        QVERIFY(run.process.waitForStarted());
        const QString ready = firstStart ? QStringLiteral("ProgramStart::OpenProgram: phone server listening")
                                         : QStringLiteral("ProgramStart::OpenProgram: start-up finished");
        QTRY_VERIFY_WITH_TIMEOUT(!run.LogLines().filter(ready).isEmpty(), 60000);
        if (firstStart)
            QTest::qWait(300); // into the popup
        QCOMPARE(::kill(pid_t(run.process.processId()), signalNumber), 0);
        QVERIFY(run.process.waitForFinished(30000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);

        const QStringList lines = run.LogLines();
        int at = -1;
        for (const QString& step : {QStringLiteral("TermSignals::OnReadable: signal %1 received").arg(signalNumber),
                                    QStringLiteral("MervexWnd::prepclose: done"),
                                    QStringLiteral("MervexWnd::SaveAtExit: user configuration saved"),
                                    QStringLiteral("StopProfiler: profiler stopped"),
                                    QStringLiteral("StopPlatform: platform layer stopped")}) {
            int found = -1;
            for (int i = at + 1; i < lines.size() && found < 0; ++i)
                if (lines[i].contains(step))
                    found = i;
            QVERIFY2(found > at, qPrintable(QStringLiteral("not found in order: ") + step));
            at = found;
        }
        QFile cfg(run.user.path() + QStringLiteral("/userCfg.json"));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        QVERIFY(cfg.readAll().contains("FirstHelpShown"));
    }

    void pluginUsesTheExportedApi() {
        // The program gives out every member of the plug-in API by name...
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("-C"),
                                        QStringLiteral(MERVEX_API_MODULE)});
        QVERIFY(nm.waitForFinished(30000));
        const QString exported = QString::fromLatin1(nm.readAllStandardOutput());
        for (const char* name : {"PluginTools::GetTempPath()",
                                 "PluginTools::GetDataPath()",
                                 "PluginTools::GetUserPath()",
                                 "PluginTools::GetMainWindowHandle()",
                                 "PluginTools::GetWebCache()",
                                 "PluginTools::ResolvePath(QString const&)",
                                 "PluginTools::RelativePath(QString const&)",
                                 "PluginTools::AddWindowMessageProxy(IWindowMessageProxy*)",
                                 "PluginTools::RemWindowMessageProxy(IWindowMessageProxy*)",
                                 "PluginTools::GetRootCAs()",
                                 "PluginTools::DoTidyHtml2Xml(char const*)",
                                 "PluginTools::operator=(PluginTools const&)",
                                 "PluginLogger::GetLogLevel()",
                                 "PluginLogger::operator=(PluginLogger const&)",
                                 "PluginLogger::Helper::Helper(PluginLogger::LogLevel)",
                                 "PluginLogger::Helper::Helper(PluginLogger::Helper const&)",
                                 "PluginLogger::Helper::operator=(PluginLogger::Helper const&)",
                                 "PluginLogger::Helper::stream()",
                                 "PluginLogger::Helper::~Helper()",
                                 "PluginLogger::Helper::writeToLog()"})
            QVERIFY2(exported.contains(QLatin1String(" T ") + QLatin1String(name) + QLatin1Char('\n')), name);

        // ...and a plug-in in the user folder, allowed to load, uses all of it inside the running program.
        ProgramRun run;
        const QString folder = run.user.path() + QStringLiteral("/Plugins/ApiPlugin/");
        QVERIFY(QDir().mkpath(folder));
        const QString library = folder + QStringLiteral("libapiplugin.so");
        QVERIFY(QFile::copy(QStringLiteral(MERVEX_API_PLUGIN), library));
        QFile description(folder + QStringLiteral("plugin.json"));
        QVERIFY(description.open(QIODevice::WriteOnly));
        description.write(R"({ "Name": "ApiPlugin", "DynamicLibraries": ["libapiplugin.so"] })");
        description.close();
        QFile userCfg(run.user.path() + QStringLiteral("/userCfg.json"));
        QVERIFY(userCfg.open(QIODevice::WriteOnly));
        userCfg.write(
            QStringLiteral(R"({ "DynamicLibraries": [ { "Rsc": "%1", "CheckSum": "%2", "Permission": "Always" } ] })")
                .arg(QFileInfo(library).canonicalFilePath(), FileHashBase64(library))
                .toUtf8());
        userCfg.close();
        run.Start(QStringList() << QStringLiteral("--smoke"));
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitCode(), 0);

        QFile evidence(run.user.path() + QStringLiteral("/api-plugin.txt"));
        QVERIFY2(evidence.open(QIODevice::ReadOnly), "the plug-in did not run");
        const QStringList used = QString::fromUtf8(evidence.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(used, QStringList({"GetTempPath", "GetDataPath", "GetUserPath", "GetMainWindowHandle", "GetWebCache",
                                    "ResolvePath", "RelativePath", "AddWindowMessageProxy", "RemWindowMessageProxy",
                                    "GetRootCAs", "DoTidyHtml2Xml", "PluginTools::operator=", "GetLogLevel",
                                    "PluginLogger::operator=", "Helper"}));
        const QStringList lines = run.LogLines().filter(QStringLiteral("ApiPlugin: helper"));
        QCOMPARE(lines.size(), 3);
        for (const char* text : {"ApiPlugin: helper", "ApiPlugin: helper copy", "ApiPlugin: helper assigned"}) {
            const QStringList found = lines.filter(QRegularExpression(
                QStringLiteral("^\\s*INFO .* %1\\s*$").arg(QRegularExpression::escape(QLatin1String(text)))));
            QVERIFY2(found.size() == 1, text);
        }
    }

    // One local host floods the running program with malformed requests and broken frames: the log and its
    // standard error copy get a few of those lines a second, so the lines written after the flood (a peer's,
    // then the close sequence's) are there.
    void peerFloodLeavesTheLogReadable() {
        ProgramRun run;
        const QString errPath = run.runtime.path() + QStringLiteral("/stderr.txt");
        run.Start(QStringList(), {}, errPath);
        QVERIFY(run.process.waitForStarted());
        quint16 tcp = 0, udp = 0;
        QVERIFY2(run.WaitForPorts(tcp, udp), qPrintable(run.LogLines().join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(!run.LogLines().filter(QStringLiteral("start-up finished")).isEmpty(), 60000);

        QElapsedTimer clock;
        clock.start();
        const QByteArray brokenPing = QByteArray("\x89\xfe\x00\x7e"
                                                 "abcd",
                                                 8) +
                                      QByteArray(126, 'p');
        int sent = 0;
        for (int round = 0; round < 20; ++round) {
            std::vector<std::unique_ptr<QTcpSocket>> sockets;
            for (int i = 0; i < 50; ++i, ++sent) {
                sockets.push_back(std::make_unique<QTcpSocket>());
                sockets.back()->connectToHost(QHostAddress::LocalHost, tcp);
                sockets.back()->write(i % 2 ? QByteArray("BROKEN\r\n\r\n")
                                            : "GET / HTTP/1.1\r\nUpgrade: websocket\r\nSec-WebSocket-Key: "
                                              "dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" +
                                                  brokenPing);
            }
            for (const auto& socket : sockets)
                QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 10000);
        }
        const qint64 seconds = clock.elapsed() / 1000 + 1;
        QTest::qWait(1200);
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, tcp);
        late.write("LATE-MARKER\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(!run.LogLines().filter(QStringLiteral("LATE-MARKER")).isEmpty(), 10000);
        QCOMPARE(::kill(pid_t(run.process.processId()), SIGTERM), 0);
        QVERIFY(run.process.waitForFinished(30000));

        const QStringList lines = run.LogLines();
        // The lines of the broken requests and of the broken frames (the whole flood may fit in one second,
        // whose share can go to either kind).
        const int peerLines =
            lines.filter(QStringLiteral("inv_header")).size() + lines.filter(QStringLiteral("- closing with")).size();
        // Ten a second, and the late line.
        QVERIFY2(peerLines > 1 && peerLines <= 10 * (seconds + 1) + 1,
                 qPrintable(QStringLiteral("%1 of %2 in %3 s; the log:\n%4")
                                .arg(peerLines)
                                .arg(sent)
                                .arg(seconds)
                                .arg(lines.mid(qMax(0, lines.size() - 60)).join(QLatin1Char('\n')))));
        QVERIFY(!lines.filter(QStringLiteral("log lines caused by")).isEmpty());
        QVERIFY(!lines.filter(QStringLiteral("StopPlatform: platform layer stopped")).isEmpty());
        QFile err(errPath);
        QVERIFY(err.open(QIODevice::ReadOnly));
        const QByteArray errText = err.readAll();
        QVERIFY(errText.contains("LATE-MARKER") && errText.contains("StopPlatform: platform layer stopped"));
        QVERIFY2(errText.count("inv_header") + errText.count("- closing with") == peerLines,
                 errText.right(2000).constData());
    }

    void phoneServerAnswers() {
        ProgramRun run;
        run.Start(QStringList());
        QVERIFY(run.process.waitForStarted());
        quint16 tcp = 0, udp = 0;
        QVERIFY2(run.WaitForPorts(tcp, udp), qPrintable(run.LogLines().join(QLatin1Char('\n'))));

        // Discovery: "RSP" is answered with "RCP" and the computer's name, system and machine id.
        QUdpSocket phone;
        QVERIFY(phone.bind(QHostAddress(QHostAddress::LocalHost), 0));
        QByteArray answer;
        QElapsedTimer waited;
        waited.start();
        while (answer.isEmpty() && waited.elapsed() < 30000 && run.process.state() == QProcess::Running) {
            phone.writeDatagram("RSP", QHostAddress::LocalHost, udp);
            if (phone.waitForReadyRead(200)) {
                answer.resize(int(phone.pendingDatagramSize()));
                phone.readDatagram(answer.data(), answer.size());
            }
        }
        QVERIFY2(answer.startsWith("RCP "), answer.constData());
        QCOMPARE(answer.split(' ').size(), 4);

        QProcess curl;
        curl.start(QStringLiteral("curl"), QStringList() << QStringLiteral("-s") << QStringLiteral("--max-time")
                                                         << QStringLiteral("20")
                                                         << QStringLiteral("http://127.0.0.1:%1/GetInfo").arg(tcp));
        if (!curl.waitForStarted())
            QSKIP("curl is not installed");
        QVERIFY(curl.waitForFinished(30000));
        const QByteArray body = curl.readAllStandardOutput();
        QVERIFY2(body.startsWith("MervexSrv\n"), body.constData());
        QVERIFY(body.contains(answer.mid(4).split(' ').first()));
    }
};

int main(int argc, char** argv) {
    MervApp app(argc, argv, QStringLiteral("program-test-%1").arg(::getpid()));
    TestProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program.moc"
