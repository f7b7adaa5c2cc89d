// The crash window shows where the crashed program shows: a helper started with "-platform xcb -display <the test's
// display>" while its environment says QT_QPA_PLATFORM=offscreen and names no DISPLAY crashes, the real crash window
// appears on that display under the record's headline, and the user's click on its Abort button ends the helper
// with exit code 1. Under xvfb-run when it is there, else it skips itself.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/shownwindow.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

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

// Kills the helper, and first what it started (a crash window that waits for good), when the test leaves before the
// helper ended.
class KillsLeftovers {
public:
    explicit KillsLeftovers(QProcess& helper) : m_helper(helper) {}
    ~KillsLeftovers() {
        if (m_helper.state() == QProcess::NotRunning)
            return;
        for (qint64 child : ChildrenOf(m_helper.processId()))
            ::kill(pid_t(child), SIGKILL);
        m_helper.kill();
        m_helper.waitForFinished(30000);
    }
    KillsLeftovers(const KillsLeftovers&) = delete;
    KillsLeftovers& operator=(const KillsLeftovers&) = delete;

private:
    QProcess& m_helper;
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

// Whether the window has drawn more than its background: its texts and buttons.
bool Drawn(const QImage& shot) {
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height() && colours.size() < 16; y += 3) {
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    }
    return colours.size() >= 16;
}

// A click on the window's Abort button, the middle one of the three in the 40-pixel strip at its foot.
void ClickAbort(Display* display, Window window) {
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), attributes.width / 2,
                               attributes.height - 20, &x, &y, &child))
        return;
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}
} // namespace

class ScreenCrashWindow : public QObject {
    Q_OBJECT

private slots:
    void windowOnTheDisplayTheProgramShowsOn() {
        const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        if (!display)
            QSKIP("needs an X server (run under xvfb-run)");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display.get(), &event, &error, &major, &minor))
            QSKIP("the X server has no test extension");
        // A window that goes while it is looked at is no failure of the test's.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        QTemporaryDir dir;
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("CRASH_HELPER_TOOLKIT"), QStringLiteral("1"));
        helper.setProcessEnvironment(env);
        helper.setProcessChannelMode(QProcess::MergedChannels);
        KillsLeftovers leftovers(helper);
        helper.start(QStringLiteral(CRASH_HELPER),
                     {dir.filePath(QStringLiteral("crashlog.txt")), QStringLiteral("write"),
                      QStringLiteral(CRASH_WINDOW), QStringLiteral("-platform"), QStringLiteral("xcb"),
                      QStringLiteral("-display"), QString::fromLocal8Bit(XDisplayString(display.get()))});
        QVERIFY(helper.waitForStarted());

        const QByteArray headline("Assert: SIGSEGV (SEGV_MAPERR: address not mapped to object), write to "
                                  "0x0000000000000000");
        Window window = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const qint64 process = CrashWindowOf(helper.processId());
                         window = process ? ShownWindow(display.get(), process, headline) : 0;
                         return window || helper.state() == QProcess::NotRunning;
                     },
                     60000),
                 "no crash window on the display within a minute");
        QVERIFY2(window, helper.readAll().constData());
        // Saved for review, once drawn.
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(Drawn(shot = Grab(display.get(), window)), 30000);
        const QString path =
            qEnvironmentVariable("MERVEX_SCREEN_DIR", QDir::tempPath()) + QStringLiteral("/crash_window.png");
        QVERIFY(shot.save(path, "PNG"));
        qInfo().noquote() << "screenshot:" << path;

        // The user clicks Abort (again while the window stays: a click that came before the window took input).
        int polls = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         if (polls++ % 100 == 0 && CrashWindowOf(helper.processId()))
                             ClickAbort(display.get(), window);
                         return helper.state() == QProcess::NotRunning;
                     },
                     30000),
                 "the crashed helper still runs half a minute after Abort was clicked");
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(ScreenCrashWindow)
#include "screen_crashwindow.moc"
