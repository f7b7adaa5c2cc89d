#include "foundation/crashhandler.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

class TestCrashHandler : public QObject {
    Q_OBJECT

private:
    struct HelperRun {
        int signal = -1; // the signal that ended it, 0 for a normal exit, -1 when it did not end
        qint64 pid = 0;
        QByteArray output; // standard output and error
    };

    // Starts the helper; `more` are its further arguments (crash window, stack program, ...).
    static void StartHelper(QProcess& proc, const QString& logPath, const QString& mode, const QStringList& more) {
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(QStringLiteral(CRASH_HELPER), QStringList{logPath, mode} + more);
    }

    static HelperRun Finish(QProcess& proc) {
        HelperRun run;
        run.pid = proc.processId();
        if (proc.waitForFinished(60000))
            run.signal = proc.exitStatus() == QProcess::CrashExit ? proc.exitCode() : 0;
        run.output = proc.readAll();
        return run;
    }

    // Runs the helper to its crash; returns the signal that ended it (0 for a normal exit).
    static int RunHelper(const QString& logPath, const QString& mode, const QStringList& more = {}) {
        QProcess proc;
        StartHelper(proc, logPath, mode, more);
        return Finish(proc).signal;
    }

    // A stack program that creates "started" in `dir` once the handler starts it, waits until "go" is there, then
    // is the real one: a second ending of the process can be timed to come while the record is being written.
    static QString SteppedStackProgram(const QTemporaryDir& dir) {
        const QString path = dir.filePath(QStringLiteral("stack.sh"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(QStringLiteral("#!/bin/sh\n: > '%1/started'\nn=0\n"
                               "while [ ! -e '%1/go' ] && [ $n -lt 6000 ]; do sleep 0.01; n=$((n+1)); done\n"
                               "exec '%2' \"$@\"\n")
                    .arg(dir.path(), QStringLiteral(CRASH_STACK_PROGRAM))
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // The record's line of the crashed thread: the main thread by the helper's name, a worker by the name it was
    // given; the id is the kernel's thread id (the process id for the main thread).
    static QString ThreadLine(const HelperRun& run, bool worker) {
        if (!worker) {
            return QStringLiteral("Thread: main thread \"%1\", id %2")
                .arg(QFileInfo(QStringLiteral(CRASH_HELPER)).fileName().left(15))
                .arg(run.pid);
        }
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("worker thread (\\d+)\n")).match(QString::fromLatin1(run.output));
        return m.hasMatch() ? QStringLiteral("Thread: \"grid worker\", id %1").arg(m.captured(1)) : QString();
    }

    // A crash window that keeps what it was shown and its arguments, one a line, and answers with the given exit code.
    // Where the helper handed over a connection to the display, it first keeps in "connection.txt" whether that was
    // shut down as it started: 0 when its other end (descriptor 9) reads to its end, 124 when it still waits. Started
    // to let go of what the program held ("--let-go"), it keeps its arguments in "let-go.txt" and ends. Each start
    // adds a line to "starts.txt": "let-go" or "window".
    static QString StandInWindow(const QTemporaryDir& dir, int answer) {
        const QString path = dir.filePath(QStringLiteral("window.sh"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(QStringLiteral(
                    "#!/bin/sh\n"
                    "if [ \"$1\" = --let-go ]; then printf '%s\\n' \"$@\" > '%5'; echo let-go >> '%6'; exit 0; fi\n"
                    "echo window >> '%6'\n"
                    "printf '%s\\n' \"$@\" > '%1'\n"
                    "[ -z \"$CRASH_HELPER_CONNECTION\" ] || { timeout 30 cat <&9 >/dev/null; echo $? > '%4'; }\n"
                    "cat > '%2'\nexit %3\n")
                    .arg(dir.filePath("arguments.txt"), dir.filePath("shown.txt"))
                    .arg(answer)
                    .arg(dir.filePath("connection.txt"), dir.filePath("let-go.txt"), dir.filePath("starts.txt"))
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The number of the helper's source line that holds `text`, 0 when none does.
    static int HelperLine(const QString& text) {
        const QStringList lines = QString::fromUtf8(ReadAll(QStringLiteral(CRASH_HELPER_SOURCE))).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(text))
                return i + 1;
        }
        return 0;
    }

    // The frame lines of a record ("+ 0x<address> <function> (<file>,<line>)", "* " for a frame without
    // variables).
    static QStringList FrameLines(const QString& record) {
        QStringList frames;
        for (const QString& line : record.split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1String("* ")) || line.startsWith(QLatin1String("+ ")))
                frames << line;
        }
        return frames;
    }

    // The opening, the time stamp, the headline and the crashed thread's line.
    static QRegularExpression RecordHead() {
        return QRegularExpression(
            QStringLiteral("^\r\n\r\n(\\d{8}\\.\\d{6}\\.\\d{3})\r\nAssert: (.*)\r\n(Thread: .*)\r\n"));
    }

    // The lines of the first frame (its head and the lines under it that start with a blank) whose head contains
    // `function`.
    static QStringList FrameGroup(const QString& record, const QString& function) {
        const QStringList lines = record.split(QStringLiteral("\r\n"));
        for (int i = 0; i < lines.size(); ++i) {
            if (!(lines[i].startsWith(QLatin1String("+ ")) || lines[i].startsWith(QLatin1String("* "))) ||
                !lines[i].contains(function))
                continue;
            QStringList group{lines[i]};
            for (int j = i + 1; j < lines.size() && lines[j].startsWith(QLatin1Char(' ')); ++j)
                group << lines[j];
            return group;
        }
        return {};
    }

private slots:
    // The headline says what ended the program in the system's words; the time stamp is UTC now.
    void recordPerFault_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("headline");
        const QString address = QStringLiteral("0x[0-9a-f]{16}");
        QTest::newRow("write to null") << "write" << SIGSEGV
                                       << "SIGSEGV \\(SEGV_MAPERR: address not mapped to object\\), write to "
                                          "0x0000000000000000";
        QTest::newRow("read from null") << "read" << SIGSEGV
                                        << "SIGSEGV \\(SEGV_MAPERR: address not mapped to object\\), read of "
                                           "0x0000000000000000";
        QTest::newRow("integer division by zero")
            << "divide" << SIGFPE << "SIGFPE \\(FPE_INTDIV: integer divide by zero\\) at " + address;
        QTest::newRow("illegal instruction")
            << "trap" << SIGILL << "SIGILL \\(ILL_ILLOPN: illegal operand\\) at " + address;
        QTest::newRow("past a mapped file's end")
            << "bus" << SIGBUS << "SIGBUS \\(BUS_ADRERR: nonexistent physical address\\), read of " + address;
        QTest::newRow("abort") << "abort" << SIGABRT << "SIGABRT: the program called abort\\(\\)";
        QTest::newRow("uncaught exception")
            << "throw" << SIGABRT << "Uncaught exception \\(anonymous namespace\\)::ConfigError: nobody catches this";
        QTest::newRow("uncaught exception of no class") << "throw-int" << SIGABRT << "Uncaught exception int";
        QTest::newRow("fatal Qt message") << "qfatal" << SIGABRT << "Fatal Qt message: The grid Main has no controls";
        QTest::newRow("stack overflow") << "overflow" << SIGSEGV
                                        << "SIGSEGV \\(SEGV_(MAPERR|ACCERR): [a-z ]+\\), write to " + address +
                                               ": the thread used up its stack";
        QTest::newRow("worker thread writes to null")
            << "worker-write" << SIGSEGV
            << "SIGSEGV \\(SEGV_MAPERR: address not mapped to object\\), write to 0x0000000000000000";
        QTest::newRow("worker thread stack overflow")
            << "worker-overflow" << SIGSEGV
            << "SIGSEGV \\(SEGV_(MAPERR|ACCERR): [a-z ]+\\), write to " + address + ": the thread used up its stack";
    }

    void recordPerFault() {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(QString, headline);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        QProcess proc;
        StartHelper(proc, log, mode, {});
        const HelperRun run = Finish(proc);
        QCOMPARE(run.signal, signal);

        const QString text = QString::fromLatin1(ReadAll(log));
        const QRegularExpressionMatch m = RecordHead().match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QVERIFY2(QRegularExpression(QLatin1Char('^') + headline + QLatin1Char('$')).match(m.captured(2)).hasMatch(),
                 qPrintable(m.captured(2)));
        // The thread it happened on, a worker told from the main thread.
        const QString thread = ThreadLine(run, mode.startsWith(QLatin1String("worker-")));
        QVERIFY2(!thread.isEmpty(), run.output.constData());
        QCOMPARE(m.captured(3), thread);
        // No Windows names are left.
        QVERIFY2(!text.contains(QLatin1String("EXCEPTION_")) && !text.contains(QLatin1String("Win32")),
                 qPrintable(text));
        // The stamp is UTC today (or just past midnight).
        const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd.HHmmss.zzz"));
        QVERIFY(stamp.isValid());
        QVERIFY(qAbs(QDateTime(stamp.date(), stamp.time(), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc())) < 120);
        // A named stack follows the headline.
        QVERIFY2(!FrameLines(text).isEmpty(), qPrintable(text));
    }

    void recordsAreAppended() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        {
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier text");
        }
        QCOMPARE(RunHelper(log, QStringLiteral("write")), SIGSEGV);
        QCOMPARE(RunHelper(log, QStringLiteral("divide")), SIGFPE);
        const QByteArray text = ReadAll(log);
        QVERIFY(text.startsWith("earlier text\r\n\r\n"));
        // Each record opens with an empty line pair and its time stamp (empty lines inside a record part its stack).
        const QRegularExpression opening(QStringLiteral("\r\n\r\n\\d{8}\\.\\d{6}\\.\\d{3}\r\nAssert: "));
        QCOMPARE(QString::fromLatin1(text).count(opening), 2);
        QCOMPARE(text.count("Assert: "), 2);
        QVERIFY(text.indexOf("SIGSEGV") < text.indexOf("SIGFPE"));
    }

    // The window shows where the program shows. Once the toolkit has started, the program hands over its platform
    // and X display ("handed"), which "-platform" and "-display" may have chosen over the environment's: the window
    // gets them as its own "-platform" and "-display", whatever the environment says, and a platform whose screen
    // it cannot share (offscreen) means no window. Before, the environment tells whether there is a screen, unless
    // the command line names a platform or display of the program's own, and the window gets no arguments.
    // On X and Wayland the program hands over its connection to the display as well, which the crash shuts down
    // before the window starts (the display's server then ends the program's grabs of the keyboard and the pointer);
    // without one to end, no window shows.
    void windowDecidesTheEnd_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("platformEnvironment"); // QT_QPA_PLATFORM
        QTest::addColumn<QString>("displayEnvironment");  // DISPLAY, unset when empty
        QTest::addColumn<QStringList>("commandLine");     // the toolkit's arguments on the program's command line
        QTest::addColumn<QString>("handedPlatform");      // none when empty
        QTest::addColumn<QString>("handedDisplay");       // none when empty
        QTest::addColumn<bool>("handedConnection");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("arguments"); // the window's
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("exitCode");
        const QString none;
        const QString xcb = QStringLiteral("xcb");
        const QString offscreen = QStringLiteral("offscreen");
        const QStringList plain;
        const QStringList onX42{"-platform", "xcb", "-display", ":42"};
        QTest::newRow("continue") << "write" << 0 << xcb << ":97" << plain << none << none << false << true << plain
                                  << SIGSEGV << 0;
        QTest::newRow("abort") << "write" << 1 << xcb << ":97" << plain << none << none << false << true << plain << 0
                               << 1;
        QTest::newRow("abort from a worker")
            << "worker-write" << 1 << xcb << ":97" << plain << none << none << false << true << plain << 0 << 1;
        QTest::newRow("debug") << "write" << 2 << xcb << ":97" << plain << none << none << false << true << plain
                               << SIGTRAP << 0;
        QTest::newRow("window failed") << "write" << 127 << xcb << ":97" << plain << none << none << false << true
                                       << plain << SIGSEGV << 0;
        QTest::newRow("no screen, no window")
            << "write" << 1 << offscreen << ":97" << plain << none << none << false << false << plain << SIGSEGV << 0;
        QTest::newRow("before the toolkit, -platform on the command line")
            << "write" << 1 << xcb << ":97" << QStringList{"-platform", "offscreen"} << none << none << false << false
            << plain << SIGSEGV << 0;
        QTest::newRow("before the toolkit, -display on the command line")
            << "write" << 1 << xcb << ":97" << QStringList{"-display", ":42"} << none << none << false << false << plain
            << SIGSEGV << 0;
        QTest::newRow("on the program's display")
            << "write" << 1 << xcb << ":97" << plain << xcb << ":42" << true << true << onX42 << 0 << 1;
        QTest::newRow("on the program's display, DISPLAY unset")
            << "write" << 1 << xcb << none << plain << xcb << ":42" << true << true << onX42 << 0 << 1;
        QTest::newRow("on X, the environment offscreen")
            << "write" << 1 << offscreen << ":97" << onX42 << xcb << ":42" << true << true << onX42 << 0 << 1;
        QTest::newRow("on X, no connection to end")
            << "write" << 1 << xcb << ":97" << plain << xcb << ":42" << false << false << plain << SIGSEGV << 0;
        QTest::newRow("offscreen, DISPLAY set")
            << "write" << 1 << xcb << ":97" << plain << offscreen << none << false << false << plain << SIGSEGV << 0;
        QTest::newRow("on X, its display unknown")
            << "write" << 1 << xcb << ":97" << plain << xcb << none << true << false << plain << SIGSEGV << 0;
        const QStringList onWayland{"-platform", "wayland"};
        QTest::newRow("on Wayland") << "write" << 1 << offscreen << none << onWayland << QStringLiteral("wayland")
                                    << none << true << true << onWayland << 0 << 1;
        QTest::newRow("on Wayland, no connection to end")
            << "write" << 1 << offscreen << none << onWayland << QStringLiteral("wayland") << none << false << false
            << plain << SIGSEGV << 0;
    }
    void windowDecidesTheEnd() {
        QFETCH(QString, mode);
        QFETCH(int, answer);
        QFETCH(QString, platformEnvironment);
        QFETCH(QString, displayEnvironment);
        QFETCH(QStringList, commandLine);
        QFETCH(QString, handedPlatform);
        QFETCH(QString, handedDisplay);
        QFETCH(bool, handedConnection);
        QFETCH(bool, shown);
        QFETCH(QStringList, arguments);
        QFETCH(int, signal);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!displayEnvironment.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), displayEnvironment);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platformEnvironment);
        if (!handedPlatform.isEmpty())
            env.insert(QStringLiteral("CRASH_HELPER_PLATFORM"), handedPlatform);
        if (!handedDisplay.isEmpty())
            env.insert(QStringLiteral("CRASH_HELPER_DISPLAY"), handedDisplay);
        if (handedConnection)
            env.insert(QStringLiteral("CRASH_HELPER_CONNECTION"), QStringLiteral("1"));
        proc.setProcessEnvironment(env);
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(QStringLiteral(CRASH_HELPER), QStringList{log, mode, StandInWindow(dir, answer)} + commandLine);
        QVERIFY(proc.waitForFinished(60000));
        QCOMPARE(proc.exitStatus() == QProcess::CrashExit ? proc.exitCode() : 0, signal);
        if (!signal)
            QCOMPARE(proc.exitCode(), exitCode);
        // The record is in the log whatever the answer; the window showed its headline first, then the stack.
        const QByteArray headline("Assert: SIGSEGV (SEGV_MAPERR: address not mapped to object), write to "
                                  "0x0000000000000000\r\n");
        QVERIFY(ReadAll(log).contains(headline));
        const QByteArray record = ReadAll(dir.filePath(QStringLiteral("shown.txt")));
        if (!shown) {
            QVERIFY(record.isEmpty());
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("arguments.txt"))));
            return;
        }
        QVERIFY2(record.startsWith(headline), record.constData());
        QVERIFY(record.count('\n') >= 3);
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("arguments.txt"))), (arguments.join('\n') + '\n').toLatin1());
        // The connection was shut down by the time the window started.
        if (handedConnection)
            QCOMPARE(ReadAll(dir.filePath(QStringLiteral("connection.txt"))), QByteArray("0\n"));
        // The same named stack as the log's.
        const QByteArray logged = ReadAll(log);
        QVERIFY(logged.contains(" (") && logged.contains("crashhelper.cpp,"));
        QCOMPARE(record, logged.mid(logged.indexOf(headline)));
    }

    // Keys and buttons the program holds down on its X display are let go of before the window shows: the window's
    // program is started for that alone first, with the list and the program's display. Nothing held, or no X display
    // told (Wayland, offscreen), and it is not.
    void crashLetsGoOfWhatTheProgramHolds_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("letGo"); // its arguments, none when empty
        QTest::addColumn<QString>("starts");
        QTest::newRow("on X, keys and a button held") << "xcb"
                                                      << ":42"
                                                      << "k64,b1,k50,b3"
                                                      << "--let-go\nk50,k64,b1,b3\n-display\n:42\n"
                                                      << "let-go\nwindow\n";
        QTest::newRow("on X, nothing held") << "xcb"
                                            << ":42"
                                            << ""
                                            << ""
                                            << "window\n";
        QTest::newRow("on Wayland") << "wayland"
                                    << ""
                                    << "k64"
                                    << ""
                                    << "window\n";
        QTest::newRow("offscreen") << "offscreen"
                                   << ""
                                   << "k64"
                                   << ""
                                   << "";
    }
    void crashLetsGoOfWhatTheProgramHolds() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, held);
        QFETCH(QString, letGo);
        QFETCH(QString, starts);
        QTemporaryDir dir;
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CRASH_HELPER_PLATFORM"), platform);
        if (!display.isEmpty())
            env.insert(QStringLiteral("CRASH_HELPER_DISPLAY"), display);
        env.insert(QStringLiteral("CRASH_HELPER_CONNECTION"), QStringLiteral("1"));
        env.insert(QStringLiteral("CRASH_HELPER_HELD"), held);
        proc.setProcessEnvironment(env);
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(QStringLiteral(CRASH_HELPER), QStringList{dir.filePath(QStringLiteral("crashlog.txt")),
                                                             QStringLiteral("write"), StandInWindow(dir, 1)});
        QVERIFY(proc.waitForFinished(60000));
        QCOMPARE(QString::fromLatin1(ReadAll(dir.filePath(QStringLiteral("let-go.txt")))), letGo);
        QCOMPARE(QString::fromLatin1(ReadAll(dir.filePath(QStringLiteral("starts.txt")))), starts);
    }

    // The stack names each frame's function with its source file and line, grouped under the module's path,
    // starting at the faulting function, and the loaded modules follow.
    void stackNamesTheFaultingFunction_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("sourceLine");
        QTest::addColumn<QString>("caller");
        QTest::newRow("write to null") << "write" << true << "WriteNull(int, char const*)"
                                       << "*p = count + corner.x"
                                       << "main";
        QTest::newRow("read from null") << "read" << true << "ReadNull()"
                                        << "return *p;"
                                        << "main";
        QTest::newRow("integer division by zero") << "divide" << true << "Divide(int)"
                                                  << "return dividend / divisor;"
                                                  << "main";
        QTest::newRow("worker thread") << "worker-write" << true << "WriteNull(int, char const*)"
                                       << "*p = count + corner.x"
                                       << "main::{lambda()#1}::operator()";
        QTest::newRow("stack overflow") << "overflow" << true << "Recurse(int)"
                                        << ""
                                        << "Recurse(int)";
        // The uncaught exception's walk starts in the runtime's terminate handling; the thrower is further down.
        QTest::newRow("uncaught exception") << "throw" << false << "main"
                                            << "throw ConfigError"
                                            << "";
        // A function inlined into its caller is a frame of its own, with the caller's call line under it.
        QTest::newRow("inlined function") << "inlined" << true << "StoreThrough(int*, int)"
                                          << "*target = stored;"
                                          << "CallsInlined(int)";
    }
    void stackNamesTheFaultingFunction() {
        QFETCH(QString, mode);
        QFETCH(bool, first);
        QFETCH(QString, function);
        QFETCH(QString, sourceLine);
        QFETCH(QString, caller);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        QVERIFY(RunHelper(log, mode) != 0);
        const QString record = QString::fromLatin1(ReadAll(log));
        const QString helper = QFileInfo(QStringLiteral(CRASH_HELPER)).canonicalFilePath();
        QVERIFY2(record.contains(
                     QRegularExpression(QStringLiteral("\r\n%1:\r\n[+*] 0x").arg(QRegularExpression::escape(helper)))),
                 qPrintable(record));
        QVERIFY(!record.contains(QLatin1String("without names")));

        const QStringList frames = FrameLines(record);
        QVERIFY(!frames.isEmpty() && frames.size() <= 32);
        // The function's frame: the first one, or the first of the helper's own.
        int at = 0;
        if (!first) {
            while (at < frames.size() && !frames[at].contains(QLatin1String("crashhelper.cpp,")))
                ++at;
            QVERIFY2(at < frames.size(), qPrintable(record));
        }
        const QRegularExpression frameForm(QStringLiteral("^[+*] 0x[0-9a-f]{8,} (.+) \\((.+),(\\d+)\\)$"));
        const QRegularExpressionMatch m = frameForm.match(frames[at]);
        QVERIFY2(m.hasMatch(), qPrintable(frames[at]));
        QVERIFY2(m.captured(1).contains(function), qPrintable(frames[at]));
        QCOMPARE(m.captured(2), QStringLiteral(CRASH_HELPER_SOURCE));
        if (!sourceLine.isEmpty())
            QCOMPARE(m.captured(3).toInt(), HelperLine(sourceLine));
        // The caller is named from its return address.
        if (!caller.isEmpty()) {
            QVERIFY(at + 1 < frames.size());
            QVERIFY2(frames[at + 1].contains(caller) && frames[at + 1].contains(QLatin1String("crashhelper.cpp,")),
                     qPrintable(frames[at + 1]));
        }

        // Every loaded module, the helper and the C library among them, with its address range.
        const int modules = record.indexOf(QLatin1String("\r\n\r\nModules:\r\n"));
        QVERIFY2(modules > 0, qPrintable(record));
        const QStringList moduleLines = record.mid(modules).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
        const QRegularExpression moduleForm(QStringLiteral("^0x[0-9a-f]+-0x[0-9a-f]+ (/.+|\\[vdso\\])$"));
        QStringList paths;
        for (const QString& line : moduleLines) {
            const QRegularExpressionMatch mm = moduleForm.match(line);
            QVERIFY2(mm.hasMatch(), qPrintable(line));
            paths << QFileInfo(mm.captured(1)).fileName();
        }
        QVERIFY(paths.contains(QFileInfo(helper).fileName()));
        QVERIFY2(paths.contains(QStringLiteral("libc.so.6")), qPrintable(paths.join(' ')));
    }

    // Each frame lists its parameters and locals with their values, read from the crashed thread's registers and
    // memory; a frame whose variables have no place at its address says they were optimized out.
    void frameVariables_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("write to null") << "write"
                                       << "WriteNull(int, char const*)"
                                       << QStringList{
                                              "  Param count = 0x7 / 7",       "  Param label = \"grid \\\"A\\\"\\n\"",
                                              "  Local corner Corner",         "   x = 0x3 / 3",
                                              "   y = 0xFFFFFFFC / -4",        "  Local ratio = 0.500000",
                                              "  Local p int volatile* = NULL"};
        QTest::newRow("worker thread") << "worker-write"
                                       << "WriteNull(int, char const*)"
                                       << QStringList{"  Param count = 0x7 / 7", "  Param label = \"worker\""};
        QTest::newRow("integer division by zero")
            << "divide"
            << "Divide(int)" << QStringList{"  Param dividend = 0xA / 10", "  Local divisor = 0x0 / 0"};
        // The walk goes on past the faulting frame: the caller's own variables.
        QTest::newRow("caller of the faulting function")
            << "divide"
            << "main" << QStringList{"  Param argc = 0x3 / 3", "  Local mode = \"divide\""};
        QTest::newRow("inlined function")
            << "inlined"
            << "StoreThrough(int*, int)" << QStringList{"  Param target int* = NULL", "  Param stored = 0x2A / 42"};
        QTest::newRow("function it is inlined into")
            << "inlined"
            << "CallsInlined(int)" << QStringList{"  Param base = 0x29 / 41", "  Local nowhere int* = NULL"};
        QTest::newRow("thrower of an uncaught exception")
            << "throw"
            << "main" << QStringList{"  Param argc = 0x3 / 3", "  Local mode = \"throw\""};
        QTest::newRow("optimized function")
            << "optimized"
            << "StoreOptimized(int, int*)"
            << QStringList{"  Param unused = optimized out", "  Param target int* = NULL"};
    }
    void frameVariables() {
        QFETCH(QString, mode);
        QFETCH(QString, function);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        QVERIFY(RunHelper(log, mode) != 0);
        const QString record = QString::fromLatin1(ReadAll(log));
        const QStringList group = FrameGroup(record, function + QLatin1String(" ("));
        QVERIFY2(!group.isEmpty() && group[0].startsWith(QLatin1String("+ ")), qPrintable(record));
        for (const QString& line : lines)
            QVERIFY2(group.contains(line), qPrintable(line + QLatin1String(" not in:\n") + group.join('\n')));
    }

    // Without a working stack program the record says so and still lists the frames, raw.
    void stackWithoutItsProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing") << "/nonexistent/vellichor-crash-stack";
        QTest::newRow("fails") << "/bin/false";
        QTest::newRow("none") << "";
    }
    void stackWithoutItsProgram() {
        QFETCH(QString, program);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        QCOMPARE(RunHelper(log, QStringLiteral("write"), {QString(), program}), SIGSEGV);
        const QString record = QString::fromLatin1(ReadAll(log));
        QVERIFY2(record.contains(QRegularExpression(QStringLiteral("write to 0x0000000000000000\r\nThread: [^\r\n]+\r\n"
                                                                   "Stack without names \\(the stack program gave no "
                                                                   "answer\\):\r\n"))),
                 qPrintable(record));
        QVERIFY(record.contains(QStringLiteral("%1(").arg(QFileInfo(QStringLiteral(CRASH_HELPER)).fileName())));
        QVERIFY(FrameLines(record).isEmpty());
    }

    // A second ending of the process while the first fault's record is written (a fault of another kind or an
    // abort on another thread, a signal sent to the process from inside or outside, the main thread's exit) does not
    // cut the record short: the process ends as the first fault ends it, with its one complete record. A SIGKILL,
    // which nothing can hold, still leaves the headline and the thread.
    void secondEndingWaitsForTheRecord_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("action"); // of the helper's other thread
        QTest::addColumn<int>("sent");       // a signal this test sends the helper, 0 for none
        QTest::addColumn<int>("delayMs");    // after the stack's naming started
        QTest::addColumn<int>("end");        // the signal that ends the helper
        QTest::addColumn<bool>("worker");    // the first fault is a worker's
        QTest::newRow("another thread divides by zero") << "second"
                                                        << "divide" << 0 << 20 << SIGSEGV << false;
        QTest::newRow("another thread aborts") << "second"
                                               << "abort" << 0 << 150 << SIGSEGV << false;
        QTest::newRow("another thread sends SIGBUS to the process") << "second"
                                                                    << "bus-to-process" << 0 << 20 << SIGSEGV << false;
        QTest::newRow("SIGABRT from outside") << "write"
                                              << "" << int(SIGABRT) << 150 << SIGSEGV << false;
        QTest::newRow("SIGTERM from outside") << "write"
                                              << "" << int(SIGTERM) << 20 << SIGSEGV << false;
        QTest::newRow("SIGHUP from outside to a worker's crash") << "worker-write"
                                                                 << "" << int(SIGHUP) << 150 << SIGSEGV << true;
        QTest::newRow("main thread exits during a worker's record") << "exit-during-worker"
                                                                    << "" << 0 << 0 << SIGSEGV << true;
        QTest::newRow("SIGKILL from outside") << "write"
                                              << "" << int(SIGKILL) << 20 << SIGKILL << false;
    }
    void secondEndingWaitsForTheRecord() {
        QFETCH(QString, mode);
        QFETCH(QString, action);
        QFETCH(int, sent);
        QFETCH(int, delayMs);
        QFETCH(int, end);
        QFETCH(bool, worker);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("crashlog.txt"));
        QProcess proc;
        StartHelper(proc, log, mode,
                    {QString(), SteppedStackProgram(dir), dir.path(), action, QString::number(delayMs)});
        QVERIFY(proc.waitForStarted());
        if (sent) {
            const QString started = dir.filePath(QStringLiteral("started"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 60000);
            QThread::msleep(ulong(delayMs));
            QCOMPARE(::kill(pid_t(proc.processId()), sent), 0);
            QFile go(dir.filePath(QStringLiteral("go")));
            QVERIFY(go.open(QIODevice::WriteOnly));
        }
        const HelperRun run = Finish(proc);
        QCOMPARE(run.signal, end);

        const QString text = QString::fromLatin1(ReadAll(log));
        QCOMPARE(text.count(QLatin1String("Assert: ")), 1);
        const QRegularExpressionMatch m = RecordHead().match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QCOMPARE(m.captured(2),
                 QStringLiteral("SIGSEGV (SEGV_MAPERR: address not mapped to object), write to 0x0000000000000000"));
        QCOMPARE(m.captured(3), ThreadLine(run, worker));
        if (end == SIGKILL) {
            // Killed while the stack was named: what was known before is on disk, nothing after it.
            QCOMPARE(text, m.captured(0));
            return;
        }
        // The named stack and the modules, as a record without a second ending has them.
        QVERIFY2(!FrameLines(text).isEmpty() && !text.contains(QLatin1String("without names")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("\r\n\r\nModules:\r\n")), qPrintable(text));
        QVERIFY(text.endsWith(QLatin1String("\r\n")));
    }

    // Text the program held back from the error stream goes there before the record, each piece once and in order,
    // at a fault, an abort and an uncaught exception; none once the program forgot it (it handed it on itself). What
    // does not fit the buffer is counted on a line of its own, after what did.
    void heldErrorTextBeforeTheRecord_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("forgotten");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("after"); // what follows the pieces shown, before the record
        const QString line = QStringLiteral("qt.qpa.plugin: a held message\n");
        QTest::newRow("a fault") << "write" << SIGSEGV << line << 2 << false << 2 << "";
        QTest::newRow("an abort") << "abort" << SIGABRT << line << 1 << false << 1 << "";
        QTest::newRow("an uncaught exception") << "throw" << SIGABRT << line << 3 << false << 3 << "";
        QTest::newRow("forgotten") << "write" << SIGSEGV << line << 2 << true << 0 << "";
        // 65 pieces of 1000 bytes fit the buffer's 65536: 5 of the 70 are left out.
        QTest::newRow("more than the buffer holds")
            << "write" << SIGSEGV << QString(999, QLatin1Char('x')) + '\n'
            << 70 << false << 65 << "5 more held messages are left out: they did not fit the crash handler's buffer\n";
    }
    void heldErrorTextBeforeTheRecord() {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(QString, piece);
        QFETCH(int, count);
        QFETCH(bool, forgotten);
        QFETCH(int, shown);
        QFETCH(QString, after);
        QTemporaryDir dir;
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CRASH_HELPER_ERROR_TEXT"), piece);
        env.insert(QStringLiteral("CRASH_HELPER_ERROR_TEXT_COUNT"), QString::number(count));
        if (forgotten)
            env.insert(QStringLiteral("CRASH_HELPER_ERROR_TEXT_FORGOTTEN"), QStringLiteral("1"));
        proc.setProcessEnvironment(env);
        StartHelper(proc, dir.filePath(QStringLiteral("crashlog.txt")), mode, {});
        const HelperRun run = Finish(proc);
        QCOMPARE(run.signal, signal);
        const QString output = QString::fromLatin1(run.output);
        const int record =
            output.indexOf(QRegularExpression(QStringLiteral("\r\n\r\n\\d{8}\\.\\d{6}\\.\\d{3}\r\nAssert: ")));
        QVERIFY2(record >= 0, qPrintable(output));
        QCOMPARE(output.left(record), piece.repeated(shown) + after);
        QCOMPARE(output.count(piece), shown);
        // The crash log has the record alone.
        QVERIFY(!ReadAll(dir.filePath(QStringLiteral("crashlog.txt"))).contains(piece.toLatin1()));
    }

    void unwritableLogStillEndsByTheSignal() {
        QCOMPARE(RunHelper(QStringLiteral("/nonexistent-folder/crashlog.txt"), QStringLiteral("write")), SIGSEGV);
    }

    void pathThatDoesNotFitIsRefused() {
        const QByteArray longPath = "/tmp/" + QByteArray(300, 'x');
        QVERIFY(!InstallCrashHandler(longPath.constData()));
        QCOMPARE(QByteArray(CrashLogPath()), QByteArray());
        QVERIFY(InstallCrashHandler("relative/crashlog.txt"));
        QCOMPARE(QString::fromLocal8Bit(CrashLogPath()), QDir::current().absoluteFilePath("relative/crashlog.txt"));
        std::signal(SIGSEGV, SIG_DFL);
        std::signal(SIGABRT, SIG_DFL);
        std::signal(SIGFPE, SIG_DFL);
        std::signal(SIGBUS, SIG_DFL);
        std::signal(SIGILL, SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "test_crashhandler.moc"
