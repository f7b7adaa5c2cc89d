// A start whose data folder (MERVEX_DATA_DIR) holds no configuration: the program's own binary, on the X display
// the test runs on, tells the user in a box, names the folder it looked in, writes only what happened to its log
// and ends with exit code 1 once the user presses Return on the box. Under xvfb-run when it is there, else it
// skips itself.
#include "tests/common/screenshots.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/shownwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
QStringList Lines(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                       : QStringList();
}
} // namespace

class ScreenNoDataFolder : public QObject {
    Q_OBJECT

private slots:
    void startWithoutConfigurationNamesTheFolderAndEnds() {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            QSKIP("needs an X server (run under xvfb-run)");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
            XCloseDisplay(display);
            QSKIP("the X server has no test extension");
        }
        QTemporaryDir runtime, user, work, empty;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Named as the user may name it: relative to the folder the program starts in.
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("nothing here")));
        const QString folder = QDir(work.path()).absoluteFilePath(QStringLiteral("nothing here")) + QLatin1Char('/');
        const QString errors = runtime.filePath(QStringLiteral("stderr.txt"));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("MERVEX_USER_DIR"), user.path());
        env.insert(QStringLiteral("MERVEX_DATA_DIR"), QStringLiteral("nothing here"));
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), QStringLiteral("no-data-folder-test"));
        env.insert(QStringLiteral("MERVEX_TCP_PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("MERVEX_UDP_PORT"), QStringLiteral("0"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(work.path());
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(errors);
        program.start(QStringLiteral(VELLICHOR_BINARY), QStringList());
        QVERIFY(program.waitForStarted());

        // The box, titled as an error, waits for the user.
        Window box = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         box = ShownWindow(display, program.processId(), "ERROR");
                         return box || program.state() == QProcess::NotRunning;
                     },
                     120000),
                 "no box within two minutes");
        QVERIFY2(box, "the program ended without a box");
        QImage shot;
        QVERIFY(QTest::qWaitFor([&] { return Drawn(shot = ScreenOf(display, box)); }, 30000));
        const QString picture = Screenshots::Folder() + QStringLiteral("/nodatafolder_box.png");
        QVERIFY(shot.save(picture, "PNG"));
        qInfo().noquote() << "screenshot:" << picture;

        // The user presses Return on it (the display has no window manager to give it the focus, so the test
        // does as one would).
        XSetInputFocus(display, box, RevertToParent, CurrentTime);
        PressKey(display, XK_Return);
        QVERIFY2(program.waitForFinished(60000), "the program still runs a minute after its box was answered");
        XCloseDisplay(display);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);

        // The log and the error stream name the folder set, as the box does, and nothing after it pretends that
        // more was built or went wrong.
        const QString told = QStringLiteral("Invalid Data Directory: \"%1\"").arg(folder);
        const QStringList log = Lines(runtime.path() + QStringLiteral("/MERVEX/Velli-Chor/log.txt"));
        const QStringList fatal = log.filter(QStringLiteral("Invalid Data Directory"));
        QCOMPARE(fatal.size(), 1);
        QVERIFY2(fatal.first().startsWith(QLatin1String("FATAL ")) && fatal.first().trimmed().endsWith(told),
                 qPrintable(fatal.first()));
        const QString errorText = Lines(errors).join(QLatin1Char('\n'));
        QVERIFY2(errorText.contains(told), qPrintable(errorText));
        const QStringList after = log.mid(log.indexOf(fatal.first()) + 1);
        QVERIFY2(after.filter(QRegularExpression(QStringLiteral("^\\s*(WARN|ERROR|FATAL) "))).isEmpty(),
                 qPrintable(after.join(QLatin1Char('\n'))));
        QVERIFY2(log.filter(QStringLiteral("main window destroyed")).isEmpty(),
                 qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(!QFile::exists(runtime.path() + QStringLiteral("/MERVEX/Velli-Chor/crashlog.txt")));
    }
};

QTEST_GUILESS_MAIN(ScreenNoDataFolder)
#include "screen_nodatafolder.moc"
