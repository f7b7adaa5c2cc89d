// The crash window of the program's own binary, on an X server of the test's own, answered as a user answers it.
// The program crashes (a signal to its main thread, or to one of its workers) while the hand inside it holds a menu
// open (the grid menu, the browse tab's "All Grids" list, opened with a real click), which holds the display's
// keyboard and pointer: the crash lets go of them, so another client may grab them again once the window shows, and
// the window takes the user's click on Abort or the key of a choice. A crash on a worker, under which the main thread
// finds its connection to the display gone, runs nothing of the program's end (no save, no end of a display gone
// away): the process ends as the window's choice says. Shown with "-platform xcb -display" while its environment says
// offscreen and names no DISPLAY, the program gets its window on that display. A crash while a phone's macro holds the
// left Alt key and the middle button down lets go of both before the window shows (with Alt down, a window manager
// takes the window's clicks and keys for its own). The record is in the crash log each time, and the display with the
// window is saved for review.
#include "tests/common/xserver.h"
#include "tests/shell/ownprogram.h"
#include "tests/shell/tappingphone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/shownwindow.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
// The processes that `pid` started and that still run.
QList<qint64> ChildrenOf(qint64 pid) {
    QList<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "<pid> (<name>) <state> <parent> ...": the name may hold blanks and brackets, the last ")" ends it.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            children << id;
    }
    return children;
}

// The running crash window that `pid` started, 0 while there is none.
qint64 CrashWindowOf(qint64 pid) {
    const QString window = QFileInfo(QStringLiteral(CRASH_WINDOW)).canonicalFilePath();
    for (qint64 child : ChildrenOf(pid)) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).canonicalFilePath() == window)
            return child;
    }
    return 0;
}

// The thread of the process with that name (as the kernel keeps it, 15 bytes at most), 0 when there is none.
long ThreadNamed(qint64 pid, const QByteArray& name) {
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(task));
        if (task.toLong() != pid && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return task.toLong();
    }
    return 0;
}

// Kills what the program started (a crash window waiting for good, the stack program), then the program, when the
// test leaves before it ended.
class KillsLeftovers {
public:
    explicit KillsLeftovers(QProcess& program) : m_program(program) {}
    ~KillsLeftovers() {
        if (m_program.state() == QProcess::NotRunning)
            return;
        for (qint64 child : ChildrenOf(m_program.processId()))
            ::kill(pid_t(child), SIGKILL);
        m_program.kill();
        m_program.waitForFinished(30000);
    }
    KillsLeftovers(const KillsLeftovers&) = delete;
    KillsLeftovers& operator=(const KillsLeftovers&) = delete;

private:
    QProcess& m_program;
};

// The window as the display shows it; null when it cannot be read.
QImage Grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return QImage();
    XImage* image =
        XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            shot.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    }
    XDestroyImage(image);
    return shot;
}

// A click on the window's Abort button, the middle one of the three in the 40-pixel strip at its foot.
void ClickAbort(Display* display, Window window) {
    const QPoint abort = MiddleOf(display, window, -20);
    if (!abort.isNull())
        ClickAt(display, abort);
}

// What this client's grabs of the keyboard and of the pointer answer ("0 0" when both are had, each then let go
// again; 1 is AlreadyGrabbed).
QString TryGrabs(Display* display) {
    const Window root = DefaultRootWindow(display);
    const int keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer =
        XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (keyboard == GrabSuccess)
        XUngrabKeyboard(display, CurrentTime);
    if (pointer == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return QStringLiteral("%1 %2").arg(keyboard).arg(pointer);
}
} // namespace

class ScreenCrashWindow : public QObject {
    Q_OBJECT

private slots:
    void answeredOverWhatTheProgramHeld_data() {
        QTest::addColumn<QString>("hand");     // what is open at the crash, nothing when empty (programhand.cpp)
        QTest::addColumn<QString>("language"); // the program's
        QTest::addColumn<bool>("worker");      // the crash on a worker thread, else on the main thread
        QTest::addColumn<QString>("answer");   // "Abort" clicked, else the key pressed
        QTest::addColumn<int>("signal");       // the signal that ends the process, 0 for exit code 1
        QTest::addColumn<bool>("macro");       // a phone's macro holds Alt and the middle button at the crash
        QTest::newRow("shown over an offscreen environment") << ""
                                                             << "en" << false << "Abort" << 0 << false;
        QTest::newRow("grid menu, main thread, Abort clicked") << "menu"
                                                               << "en" << false << "Abort" << 0 << false;
        QTest::newRow("grid menu, worker thread, Escape") << "menu"
                                                          << "en" << true << "Escape" << 0 << false;
        QTest::newRow("All Grids list, worker thread, Enter") << "list"
                                                              << "de" << true << "Return" << SIGSEGV << false;
        QTest::newRow("a macro holds Alt, main thread, Abort clicked") << ""
                                                                       << "en" << false << "Abort" << 0 << true;
        QTest::newRow("a macro holds Alt, worker thread, Escape") << ""
                                                                  << "de" << true << "Escape" << 0 << true;
    }
    void answeredOverWhatTheProgramHeld() {
        QFETCH(QString, hand);
        QFETCH(QString, language);
        QFETCH(bool, worker);
        QFETCH(QString, answer);
        QFETCH(int, signal);
        QFETCH(bool, macro);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        PrivateXServer server;
        QVERIFY(server.Started());
        const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(server.Display().toLatin1().constData()),
                                                                  XCloseDisplay);
        QVERIFY(display);
        int event = 0, error = 0, major = 0, minor = 0;
        QVERIFY(XTestQueryExtension(display.get(), &event, &error, &major, &minor));
        // A window that goes while it is looked at is no failure of the test's.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

        const QString errors = folders.runtime.filePath(QStringLiteral("stderr.txt"));
        Start start;
        KillsLeftovers leftovers(start.process);
        QStringList arguments{QStringLiteral("-lang"), language};
        // Which keys are down, asked on a connection of the test's own.
        DisplayKeys keys(server.Display());
        if (macro) {
            QVERIFY(PairPhone(folders, kHeldGrid, kHeldGridJson));
            start.Run(server.Display(), folders, errors, QString(), arguments);
        } else if (hand.isEmpty()) {
            QProcessEnvironment offscreen;
            offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            start.Run(QString(), folders, errors, QString(),
                      arguments + QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                                              QStringLiteral("-display"), server.Display()},
                      offscreen);
        } else {
            start.Run(server.Display(), folders, errors, hand, arguments);
        }
        QVERIFY(start.process.waitForStarted());
        const qint64 pid = start.process.processId();
        std::unique_ptr<TappingPhone> phone;
        if (macro) {
            const quint16 port = PhonePort(start, folders);
            QVERIFY2(port, qPrintable(Lines(errors).join('\n')));
            phone = std::make_unique<TappingPhone>(port);
            const QString failure = phone->Find(kHeldGrid, QStringLiteral("Hold"));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            const QString held = TapUntilMacroHolds(*phone, keys);
            QVERIFY2(held.isEmpty(), qPrintable(held));
        } else if (hand.isEmpty()) {
            QVERIFY2(QTest::qWaitFor([&] { return ShownWindow(display.get(), pid, "MERVEX Velli Chor") != 0; }, 300000),
                     qPrintable(Lines(errors).join('\n')));
        } else {
            const QString report = WaitForHandReport(start, folders);
            QVERIFY2(report.startsWith(QStringLiteral("done %1: ").arg(hand)), qPrintable(report));
            // The menu holds the display's keyboard and pointer: nobody else may grab them.
            QVERIFY2(QTest::qWaitFor([&] { return TryGrabs(display.get()) == QLatin1String("1 1"); }, 60000),
                     "the open menu does not hold the display's keyboard and pointer");
        }

        const long crashed = worker ? ThreadNamed(pid, "PAL_INT::SysSta") : long(pid);
        QVERIFY2(crashed, "no statistics thread");
        QCOMPARE(syscall(SYS_tgkill, pid_t(pid), pid_t(crashed), SIGSEGV), 0L);
        const QByteArray headline =
            QByteArray("Assert: SIGSEGV (SI_TKILL: sent by tkill() or tgkill()) from process ") +
            QByteArray::number(qint64(getpid()));
        Window window = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const qint64 process = CrashWindowOf(pid);
                         window = process ? ShownWindow(display.get(), process, headline) : 0;
                         return window || start.process.state() == QProcess::NotRunning;
                     },
                     120000),
                 "no crash window on the display within two minutes");
        QVERIFY2(window, qPrintable(Lines(errors).mid(0, 20).join('\n')));
        // What the macro held went up before the window showed.
        if (macro) {
            QVERIFY2(!keys.Down({kLeftAltKey}), "the left Alt key is down while the crash window shows");
            QVERIFY2(!keys.ButtonDown(kMiddleButton), "the middle button is down while the crash window shows");
        }

        // Any other client may have the keyboard and the pointer again.
        QString grabs;
        QVERIFY2(QTest::qWaitFor([&] { return (grabs = TryGrabs(display.get())) == QLatin1String("0 0"); }, 60000),
                 qPrintable(QStringLiteral("the crashed program still holds the display's keyboard or pointer "
                                           "(grabs of the keyboard and the pointer answer %1)")
                                .arg(grabs)));
        // The server ended the crashed program's connection, whatever its other threads were doing: its windows went
        // with its grabs. (A live main thread may close its menu by itself once the window takes the focus, but
        // not under a window manager that keeps the focus while a grab holds.)
        QVERIFY2(QTest::qWaitFor([&] { return !ShownWindow(display.get(), pid, "MERVEX Velli Chor"); }, 60000),
                 "the crashed program's main window is still on the display");
        // Saved for review, once drawn: the whole display.
        QVERIFY(QTest::qWaitFor([&] { return Drawn(Grab(display.get(), window)); }, 30000));
        const QString path = QStringLiteral("%1/crash_window_%2_%3.png")
                                 .arg(qEnvironmentVariable("MERVEX_SCREEN_DIR", QDir::tempPath()),
                                      macro            ? QStringLiteral("macro")
                                      : hand.isEmpty() ? QStringLiteral("offscreen")
                                                       : hand,
                                      worker ? QStringLiteral("worker") : QStringLiteral("main"));
        QVERIFY(Grab(display.get(), DefaultRootWindow(display.get())).save(path, "PNG"));
        qInfo().noquote() << "screenshot:" << path;

        // The user answers (again while the window stays: a click or key that came before it took input is lost).
        int polls = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         if (polls++ % 100 == 0 && CrashWindowOf(pid)) {
                             if (answer == QLatin1String("Abort"))
                                 ClickAbort(display.get(), window);
                             else
                                 PressKey(display.get(), XStringToKeysym(answer.toLatin1().constData()));
                         }
                         return start.process.state() == QProcess::NotRunning;
                     },
                     60000),
                 "the crashed program still runs a minute after the window was answered");
        if (signal) {
            QCOMPARE(start.process.exitStatus(), QProcess::CrashExit);
            QCOMPARE(start.process.exitCode(), signal);
        } else {
            QCOMPARE(start.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(start.process.exitCode(), 1);
        }
        const QStringList record = Lines(folders.Program() + QStringLiteral("/crashlog.txt"));
        QVERIFY2(record.contains(QString::fromLatin1(headline) + QLatin1Char('\r')), qPrintable(record.join('\n')));
        // Nothing of the program's end ran: the main thread's exit() after its display's connection broke waited.
        const QStringList log = Lines(folders.Program() + QStringLiteral("/log.txt"));
        for (const QString& step : {QStringLiteral("TellWhatEnds:"), QStringLiteral("without questions"),
                                    QStringLiteral("MervexWnd::SaveAtExit:"), QStringLiteral("ending with exit code"),
                                    QStringLiteral("event loop ended")})
            QVERIFY2(log.filter(step).isEmpty(), qPrintable(log.filter(step).join('\n')));
    }
};

QTEST_GUILESS_MAIN(ScreenCrashWindow)
#include "screen_crashwindow.moc"
