// A second start brings back the main window of a minimised start, under a window manager (Openbox on an X server
// of the test's own), as a user sees it: the program's own binary starts with "/m" (as the autostart entry starts it)
// and a grid archive whose grid.json is broken, so the main window is iconic and the box "Can't import File" waits.
// The user may start the program again while the box waits: the box comes to the front, and the window manager may
// keep the main window iconic meanwhile (Openbox does, showing the box in its place). The box is answered with a
// click on it and Return; then a second start, or a click on the program's icon in a tray that appeared meanwhile,
// shows the main window: the display has it as a normal window (WM_STATE), over the others; shown, it goes away into
// the tray at the icon's next click. Before, the toolkit's record said "shown" after the first un-minimise the window
// manager kept iconic, and nothing brought the window back but the window manager's own list. The screen is saved at
// each step for review.
#include "tests/common/testzip.h"
#include "tests/common/xserver.h"
#include "tests/shell/ownprogram.h"
#include "tests/shell/tappingphone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

#include <memory>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/desktop.h"
#include "tests/common/shownwindow.h"
#include "tests/common/testtray.h"
#include "tests/common/windowmanager.h"

#include <X11/keysym.h>

class ScreenMinimisedStart : public QObject {
    Q_OBJECT

    QString m_shot; // the row's screenshots are named <m_shot>_<step>

    bool Save(Display* display, const QString& step) const {
        const QString folder = qEnvironmentVariable("MERVEX_SCREEN_DIR", QDir::tempPath());
        const QString path = QStringLiteral("%1/%2_%3.png").arg(folder, m_shot, step);
        qInfo().noquote() << "screenshot:" << path;
        return QDir().mkpath(folder) && ScreenOf(display, DefaultRootWindow(display)).save(path, "PNG");
    }

    // Another start of the program, with no argument, until it has handed its messages over and ended.
    static void SecondStart(const QString& display, const Folders& folders) {
        Start second;
        second.Run(display, folders);
        QVERIFY(second.process.waitForFinished(120000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
    }

private slots:
    void initTestCase() {
        if (!PrivateXServer::Available() || !TestWindowManager::Available())
            QSKIP("needs Xvfb and Openbox");
        // A window the program takes away while the test reads it answers with an error, not the test's end.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    void secondStartShowsTheMainWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("startWhileBoxWaits"); // a second start while the box waits, before its answer
        QTest::addColumn<bool>("tray");               // brought back by the tray icon's click, else by a second start
        QTest::addColumn<QString>("boxTitle");
        QTest::newRow("a start while the box waits, English") << "en" << true << false << "Error";
        QTest::newRow("the box answered first, German") << "de" << false << false << "Fehler";
        QTest::newRow("a start while the box waits, then the tray icon, German") << "de" << true << true << "Fehler";
    }
    void secondStartShowsTheMainWindow() {
        QFETCH(QString, language);
        QFETCH(bool, startWhileBoxWaits);
        QFETCH(bool, tray);
        QFETCH(QString, boxTitle);
        m_shot = QStringLiteral("minimised_start_%1%2%3")
                     .arg(language, startWhileBoxWaits ? "_started_over_box" : "", tray ? "_tray" : "");
        PrivateXServer server;
        QVERIFY(server.Started());
        TestWindowManager manager(server.Display());
        QVERIFY(manager.Started());
        // The test's own connection, through to the program's end.
        const std::unique_ptr<Display, int (*)(Display*)> connection(
            XOpenDisplay(server.Display().toLatin1().constData()), XCloseDisplay);
        QVERIFY(connection);
        Display* display = connection.get();

        Folders folders;
        QVERIFY(PairPhone(folders, QStringLiteral("[MERVEX]:Shortcuts")));
        QTemporaryDir outside;
        const QString archive = outside.filePath(QStringLiteral("Broken.mvlp"));
        QVERIFY(MakeZip(archive, {{"grid.json", "{\"Name\": \"Broken\", \"Elements\": ["}}));
        Start start;
        start.Run(server.Display(), folders, QString(), QString(),
                  {QStringLiteral("-lang"), language, QStringLiteral("/m"), archive});
        QVERIFY(start.process.waitForStarted());
        const qint64 pid = start.process.processId();
        const auto boxUp = [&] {
            const ProgramWindows windows(display, pid);
            return (windows.box && WmState(display, windows.main) == 3 && Drawn(ScreenOf(display, windows.box))) ||
                   start.process.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(boxUp, 300000) && start.process.state() == QProcess::Running,
                 qPrintable(ProgramWindows(display, pid).Describe(display)));
        QCOMPARE(Title(display, ProgramWindows(display, pid).box), boxTitle);
        QVERIFY(Save(display, QStringLiteral("box")));

        if (startWhileBoxWaits) {
            SecondStart(server.Display(), folders);
            if (QTest::currentTestFailed())
                return;
            // The box waits in front, whatever the window manager does with the main window meanwhile.
            const auto boxInFront = [&] {
                const ProgramWindows windows(display, pid);
                return windows.box && !windows.stacking.isEmpty() && windows.stacking.last() == windows.box;
            };
            QVERIFY2(QTest::qWaitFor(boxInFront, 60000), qPrintable(ProgramWindows(display, pid).Describe(display)));
            QVERIFY(Save(display, QStringLiteral("started_over_box")));
        }

        // The user answers the box: a click on it, and Return.
        const auto boxGone = [&] { return !ProgramWindows(display, pid).box; };
        for (int attempt = 0; attempt < 5 && !boxGone(); ++attempt) {
            // On its title strip, where no button is.
            ClickAt(display, MiddleOf(display, ProgramWindows(display, pid).box, 12));
            PressKey(display, XK_Return);
            if (QTest::qWaitFor(boxGone, 10000))
                break;
        }
        QVERIFY2(boxGone(), "the box did not take the click and Return");
        const auto told = [&] {
            return !Lines(folders.Program() + QStringLiteral("/log.txt"))
                        .filter(QStringLiteral("nothing imported from"))
                        .isEmpty();
        };
        QVERIFY(QTest::qWaitFor(told, 60000));
        QVERIFY(Save(display, QStringLiteral("answered")));

        std::unique_ptr<TestTray> desktopTray;
        Window clickedIcon = 0;
        QElapsedTimer clicked;
        // The program's icon in the tray, as a panel shows it: the last one the program asked to dock, once painted
        // (it takes clicks then). The toolkit may replace the icon it docked first once it sees the tray itself; a
        // click on the old one, going away, reaches nothing.
        const auto newIconPainted = [&] {
            desktopTray->DockRequests(true);
            const Window icon = desktopTray->IconWindow();
            return icon != clickedIcon && Drawn(ScreenOf(display, icon), 3, 1);
        };
        const auto clickIcon = [&] {
            ClickAt(display, desktopTray->Icon());
            clickedIcon = desktopTray->IconWindow();
            clicked.start();
        };
        if (tray) {
            // A tray appears (a panel started late); the program docks its icon there, and the user clicks it.
            desktopTray = std::make_unique<TestTray>(server.Display().toLatin1().constData());
            QVERIFY(desktopTray->Take());
            QVERIFY(QTest::qWaitFor(newIconPainted, 120000));
            QVERIFY(Save(display, QStringLiteral("tray")));
            clickIcon();
        } else {
            SecondStart(server.Display(), folders);
            if (QTest::currentTestFailed())
                return;
        }
        const auto shown = [&] {
            const ProgramWindows windows(display, pid);
            if (windows.MainShownOnTop(display))
                return true;
            // The icon clicked went away under the click, and the window is as it was: the new icon is clicked.
            XWindowAttributes attributes;
            if (tray && WmState(display, windows.main) == 3 &&
                !XGetWindowAttributes(display, clickedIcon, &attributes) && newIconPainted())
                clickIcon();
            return false;
        };
        const bool mainShown = QTest::qWaitFor(shown, 60000);
        QVERIFY(Save(display, QStringLiteral("brought_back")));
        QVERIFY2(mainShown, qPrintable(QStringLiteral("the main window is not shown on top after %1: %2")
                                           .arg(tray ? "the tray icon's click" : "a second start",
                                                ProgramWindows(display, pid).Describe(display))));
        QCOMPARE(start.process.state(), QProcess::Running);

        if (tray) {
            // Shown, the window goes away into the tray at the user's next click, which comes well after the first
            // (not a double click, which leaves the window as it is).
            QVERIFY(QTest::qWaitFor([&] { return clicked.elapsed() > 2000; }, 10000));
            desktopTray->DockRequests(true);
            clickIcon();
            // Hidden, it is no window the window manager lists.
            const auto away = [&] { return !ProgramWindows(display, pid).main; };
            const bool putAway = QTest::qWaitFor(away, 60000);
            QVERIFY(Save(display, QStringLiteral("put_away")));
            QVERIFY2(putAway, qPrintable(QStringLiteral("the shown main window stayed at the tray icon's click: ") +
                                         ProgramWindows(display, pid).Describe(display)));
            QCOMPARE(start.process.state(), QProcess::Running);
        }
    }
};

QTEST_GUILESS_MAIN(ScreenMinimisedStart)
#include "screen_minimisedstart.moc"
