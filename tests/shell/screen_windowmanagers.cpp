// The main window comes to the user on the desktops of four window managers from Debian, which keep windows each in
// its own way (tests/common/windowmanager.h): the program's own binary on an X server of the test's own, driven as a
// user, a pager and a taskbar drive it, in English and German.
// - From another desktop: the user has gone to another desktop than the window's. A second start, or a click on the
//   program's icon in the tray, brings the window to the user's desktop, shown and active. Before, neither did under
//   Openbox or IceWM: the program asked for the window to be mapped, which a window manager ignores for a window that
//   is only elsewhere, and the toolkit holds back an activation until the window is mapped.
// - A switch of desktop is no minimise: Fluxbox marks the windows of other desktops iconic, and the program took that
//   for the user's minimise and put its window into the tray, where it stayed when the user came back.
// - Under IceWM the maximised window, minimised into the tray, comes back at one click on its icon. Before, the window
//   manager's answer to the show looked like a minimise to the toolkit, and the window went straight back.
// - Under Openbox a question that waits over the minimised main window stays in front when a second start, or a click
//   on the tray icon, brings the main window back: the pairing question of a new phone, after a start with "/m" whose
//   import showed a box and a second start while the box waited. Before, the main window came back over it in most
//   rounds of a second start, and at every click on the icon.
// - The window's own minimise button, or its close button, puts it into the tray, and one click on the tray icon, or
// the
//   tray menu's Show, brings it back, round after round, under each of the four.
// - A maximised window goes into the tray by its own minimise, and comes back from it shown normally at its place by a
//   click on the icon, or maximised by a second start; a window on every desktop comes back on every desktop. Before,
//   IceWM kept it maximised on the screen at the button's click, and Metacity, which forgets the state of a window
//   that leaves the screen, showed it at the screen's size but not maximised.
// Beside each, a row of what the program did before too. The screen is saved at each step for review.
#include "tests/common/phoneclient.h"
#include "tests/common/testzip.h"
#include "tests/common/xserver.h"
#include "tests/shell/ownprogram.h"
#include "tests/shell/tappingphone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/desktop.h"
#include "tests/common/shownwindow.h"
#include "tests/common/testtray.h"
#include "tests/common/windowmanager.h"

#include <X11/keysym.h>

Q_DECLARE_METATYPE(TestWindowManager::Kind)

namespace {
// The tab of the user folders the tests write.
const QString kTab = QStringLiteral("[MERVEX]:Shortcuts");

// A user folder the program has started in before (its first start's steps are done), with the paired phone of
// tests/shell/tappingphone.h or none: then a new phone is asked about.
bool StartedBefore(const Folders& folders, bool paired) {
    QFile file(folders.user.filePath(QStringLiteral("userCfg.json")));
    const QByteArray config =
        QStringLiteral(R"({"Name": "UserConfig", "Version": 1, "CfgBase": {"FirstHelpShown": true},
                          "Tabs": [{"Name": "%1"}], "Devices": [%2]})")
            .arg(kTab, paired ? QStringLiteral(R"({"Name": "%1", "Token": "%2", "Desc": "",
                                                          "Active": true})")
                                    .arg(QLatin1String(kPairedPhoneName), QLatin1String(kPairedPhoneKey))
                              : QString())
            .toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(config) == config.size();
}
} // namespace

class ScreenWindowManagers : public QObject {
    Q_OBJECT

    // One row's desktop: an X server, a window manager, the test's own connection (open until the row's end) and the
    // program on it. Openbox has no tray: where a row needs one, the test is the tray.
    std::unique_ptr<PrivateXServer> m_server;
    std::unique_ptr<TestWindowManager> m_manager;
    std::unique_ptr<Display, int (*)(Display*)> m_connection{nullptr, XCloseDisplay};
    std::unique_ptr<TestTray> m_tray;
    std::unique_ptr<Folders> m_folders;
    std::unique_ptr<Start> m_start;
    qint64 m_pid = 0;
    Window m_main = 0;
    Window m_clickedIcon = 0;
    QString m_shot; // the row's screenshots are named <m_shot>_<step>
    unsigned long m_pings = 0;

    Display* X() const { return m_connection.get(); }

    void Save(const QString& step) const {
        const QString folder = qEnvironmentVariable("MERVEX_SCREEN_DIR", QDir::tempPath());
        const QString path = QStringLiteral("%1/%2_%3.png").arg(folder, m_shot, step);
        qInfo().noquote() << "screenshot:" << path;
        QVERIFY(QDir().mkpath(folder) && ScreenOf(X(), DefaultRootWindow(X())).save(path, "PNG"));
    }

    QString Log() const { return Lines(m_folders->Program() + QStringLiteral("/log.txt")).mid(-30).join('\n'); }

    // The main window as the display has it, for a failure's message.
    QString Describe() const {
        return QStringLiteral("the main window: WM_STATE %1, %2, on desktop %3 (the user's: %4), %5; log:\n%6")
            .arg(WmState(X(), m_main))
            .arg(Viewable(X(), m_main) ? "viewable" : "not viewable")
            .arg(DesktopOf(X(), m_main))
            .arg(CurrentDesktop(X()))
            .arg(ActiveWindow(X()) == m_main ? "active" : "not active", Log());
    }

    // On the desktop the user is on, shown as a window and active.
    bool ShownToUser(long desktop) const {
        const long on = DesktopOf(X(), m_main);
        return Viewable(X(), m_main) && WmState(X(), m_main) == 1 && (on == desktop || on == 0xFFFFFFFFl) &&
               CurrentDesktop(X()) == desktop && ActiveWindow(X()) == m_main;
    }

    // The program has taken every event of the display's up to now, the window manager's answers to what came before
    // among them: twice, so that what it queued for its next turn then has run too.
    void Settled() {
        QVERIFY2(Pinged(X(), m_main, ++m_pings) && Pinged(X(), m_main, ++m_pings), "the program did not answer a ping");
    }

    // The desktop comes up and the program starts there; with `waitShown`, until its main window shows.
    void Up(TestWindowManager::Kind kind, bool tray, bool paired, const QStringList& arguments, bool waitShown = true) {
        // A desktop's screen, which the window fits with a panel beside it.
        m_server = std::make_unique<PrivateXServer>(QSize(1600, 1000));
        QVERIFY(m_server->Started());
        m_manager = std::make_unique<TestWindowManager>(m_server->Display(), kind);
        QVERIFY(m_manager->Started());
        m_connection.reset(XOpenDisplay(m_server->Display().toLatin1().constData()));
        QVERIFY(m_connection);
        if (tray && !TestWindowManager::HasTray(kind)) {
            m_tray = std::make_unique<TestTray>(m_server->Display().toLatin1().constData());
            QVERIFY(m_tray->Take());
        }
        m_folders = std::make_unique<Folders>();
        QVERIFY(StartedBefore(*m_folders, paired));
        m_start = std::make_unique<Start>();
        m_start->Run(m_server->Display(), *m_folders, QString(), QString(), arguments);
        QVERIFY(m_start->process.waitForStarted());
        m_pid = m_start->process.processId();
        const auto listed = [&] {
            m_main = ProgramWindows(X(), m_pid).main;
            return m_main || m_start->process.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(listed, 300000) && m_main, "the main window never came");
        if (!waitShown)
            return;
        const auto shown = [&] {
            return (Viewable(X(), m_main) && WmState(X(), m_main) == 1 && Drawn(ScreenOf(X(), m_main))) ||
                   m_start->process.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(shown, 300000) && m_start->process.state() == QProcess::Running,
                 qPrintable(Describe()));
    }

    // The desktop with a tray, the program on it shown and its icon in the tray.
    void UpWithIcon(TestWindowManager::Kind kind, const QString& language) {
        Up(kind, true, true, {QStringLiteral("-lang"), language});
        if (!QTest::currentTestFailed())
            QVERIFY2(Icon(), "the program's icon never showed in the tray");
    }

    // The program's icon in the tray, once it is painted (it takes clicks then); 0 when it never is.
    Window Icon() {
        Window icon = 0;
        const auto painted = [&] {
            if (m_tray)
                m_tray->DockRequests(true);
            icon = m_tray ? m_tray->IconWindow() : TrayIconOf(X(), static_cast<unsigned long>(m_pid));
            return icon && icon != m_clickedIcon && Drawn(ScreenOf(X(), icon), 3, 1);
        };
        return QTest::qWaitFor(painted, 120000) ? icon : 0;
    }

    void ClickIcon() {
        const Window icon = Icon();
        QVERIFY2(icon, "the program's icon never showed in the tray");
        XWindowAttributes attributes;
        QVERIFY(XGetWindowAttributes(X(), icon, &attributes));
        ClickAt(X(), MiddleOf(X(), icon, attributes.height / 2));
        m_clickedIcon = icon;
    }

    // Another start of the program, with no argument, until it has handed its messages over and ended.
    void SecondStart() {
        Start second;
        second.Run(m_server->Display(), *m_folders);
        QVERIFY(second.process.waitForFinished(120000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
    }

    // One of the window's own buttons at the top right of its title strip, clicked as the user does: its minimise
    // ("_"), else its close button ("x"), which puts the window into the tray.
    void ClickOwnButton(bool minimise = true) {
        const QPoint at = PointOf(X(), m_main, minimise ? QPoint(983, 16) : QPoint(1006, 15));
        QVERIFY2(!at.isNull(), qPrintable(Describe()));
        ClickAt(X(), at);
    }

    // Put away by the user's minimise: the window's own button, else the taskbar's.
    void MinimiseByUser(bool ownButton) {
        if (ownButton)
            ClickOwnButton();
        else
            MinimiseFromTaskbar(X(), m_main);
    }

    // In the tray: no window the window manager keeps any more.
    bool InTray() const { return !ProgramWindows(X(), m_pid).main && !Viewable(X(), m_main); }

    // The program's popup menu on the screen, painted; 0 while there is none.
    Window PopupMenu() const {
        const Atom menu = XInternAtom(X(), "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(X(), DefaultRootWindow(X()), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                if (Viewable(X(), children[i]) &&
                    Property(X(), children[i], "_NET_WM_PID").value(0) == static_cast<unsigned long>(m_pid) &&
                    Property(X(), children[i], "_NET_WM_WINDOW_TYPE").contains(menu) &&
                    Drawn(ScreenOf(X(), children[i])))
                    found = children[i];
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // The tray menu, opened on the icon by the right button, and its Show chosen by the keys: the second entry.
    void ShowFromTrayMenu() {
        const Window icon = Icon();
        QVERIFY2(icon, "the program's icon never showed in the tray");
        XWindowAttributes attributes;
        QVERIFY(XGetWindowAttributes(X(), icon, &attributes));
        ClickAt(X(), MiddleOf(X(), icon, attributes.height / 2), 3);
        QVERIFY2(QTest::qWaitFor([&] { return PopupMenu() != 0; }, 60000), "the tray menu never showed");
        PressKey(X(), XK_Down);
        PressKey(X(), XK_Down);
        PressKey(X(), XK_Return);
        QVERIFY2(QTest::qWaitFor([&] { return PopupMenu() == 0; }, 60000), "the tray menu did not close");
    }

    void Bring(bool tray) {
        if (tray)
            ClickIcon();
        else
            SecondStart();
    }

    // The size of the window's form, its size as a window.
    static QSize FormSize() { return QSize(1024, 787); }

    // Where the user leaves the window in each round: none is where a window manager places a new window.
    static QPoint RoundPlace(int round) {
        static const QPoint places[] = {{412, 96}, {150, 57}, {530, 171}, {265, 133}};
        return places[(round - 1) % 4];
    }

    QString Seen() const {
        const QRect now = GeometryOf(X(), m_main);
        return QStringLiteral("%1 x %2 at %3,%4%5")
            .arg(now.width())
            .arg(now.height())
            .arg(now.x())
            .arg(now.y())
            .arg(Maximised(X(), m_main)                              ? QStringLiteral(", maximised")
                 : HasState(X(), m_main, "_NET_WM_STATE_FULLSCREEN") ? QStringLiteral(", full screen")
                                                                     : QString());
    }

    // The user moves the main window there, by a pager (or the window manager's keys, which ask the same), else by a
    // drag of its own background, until the display shows it there.
    void MoveWindow(const QPoint& to, bool ownDrag = false) {
        if (ownDrag) {
            const QPoint at = GeometryOf(X(), m_main).topLeft();
            // On the title strip, right of the title and left of the window's buttons.
            const QPoint from = at + QPoint(600, 20);
            XTestFakeMotionEvent(X(), -1, from.x(), from.y(), CurrentTime);
            XTestFakeButtonEvent(X(), 1, True, CurrentTime);
            for (int step = 1; step <= 10; ++step) {
                const QPoint now = from + (to - at) * step / 10;
                XTestFakeMotionEvent(X(), -1, now.x(), now.y(), CurrentTime);
            }
            XTestFakeButtonEvent(X(), 1, False, CurrentTime);
            XFlush(X());
        } else {
            MoveByWindowManager(X(), m_main, to);
        }
        const bool there = QTest::qWaitFor([&] { return GeometryOf(X(), m_main).topLeft() == to; }, 60000);
        QVERIFY2(
            there,
            qPrintable(QStringLiteral("moved to %1,%2, seen %3; %4").arg(to.x()).arg(to.y()).arg(Seen(), Describe())));
        Settled();
    }

    // The user puts the window away: its own minimise ("minimise") or close button ("close"), or the window manager's
    // close, by its keys ("Alt+F4") or as a task list asks it ("task list").
    void PutAwayBy(const QString& away) {
        if (away == QLatin1String("minimise"))
            ClickOwnButton();
        else if (away == QLatin1String("close"))
            ClickOwnButton(false);
        else if (away == QLatin1String("Alt+F4"))
            PressWithModifier(X(), XK_Alt_L, XK_F4);
        else
            CloseByWindowManager(X(), m_main);
    }

    // The user brings the window back from the tray: a click on the icon ("icon"), the tray menu's Show ("menu"), or
    // another start ("start").
    void BringBackBy(const QString& back) {
        // The same icon, clicked again, at a person's pace: two clicks on it within the toolkit's double-click time
        // would be a double click.
        m_clickedIcon = 0;
        UserPause(X());
        if (back == QLatin1String("icon"))
            ClickIcon();
        else if (back == QLatin1String("menu"))
            ShowFromTrayMenu();
        else
            SecondStart();
    }

    // Back shown to the user, the program settled, and the window's place on the screen as expected.
    void BackAt(const QRect& expected, const QString& round) {
        const bool back = QTest::qWaitFor([&] { return ShownToUser(0); }, 60000);
        if (back)
            Settled();
        QVERIFY2(back && ShownToUser(0) && GeometryOf(X(), m_main) == expected,
                 qPrintable(QStringLiteral("%1: back at %2 x %3 at %4,%5 expected, seen %6; %7")
                                .arg(round)
                                .arg(expected.width())
                                .arg(expected.height())
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(Seen(), Describe())));
    }

    // Rounds of a move (unless not `moved`), a way away into the tray and a way back from it: the window is back at its
    // form's size where it was as it went.
    void MovedRounds(TestWindowManager::Kind kind, const QString& away, const QString& back, bool ownDrag,
                     const QString& language, bool moved = true) {
        UpWithIcon(kind, language);
        if (QTest::currentTestFailed())
            return;
        for (int round = 1; round <= 3; ++round) {
            const QString name = QStringLiteral("round %1").arg(round);
            if (moved)
                MoveWindow(RoundPlace(round), ownDrag);
            if (QTest::currentTestFailed())
                return;
            const QRect place = GeometryOf(X(), m_main);
            QCOMPARE(place.size(), FormSize());
            if (round == 1)
                Save(QStringLiteral("moved"));
            PutAwayBy(away);
            const bool inTray = QTest::qWaitFor([&] { return InTray(); }, 60000);
            if (round == 1)
                Save(QStringLiteral("tray"));
            QVERIFY2(inTray, qPrintable(QStringLiteral("%1, put away by %2: %3").arg(name, away, Describe())));
            // The window manager's close must leave the program's window the one it was: a new one would not be the
            // window the window manager kept.
            QVERIFY2(Property(X(), m_main, "_NET_WM_PID").value(0) == static_cast<unsigned long>(m_pid),
                     "the main window was taken down");
            BringBackBy(back);
            if (QTest::currentTestFailed())
                return;
            BackAt(place, name);
            if (round == 1)
                Save(QStringLiteral("back"));
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    void initTestCase() {
        if (!PrivateXServer::Available() || !TestWindowManager::Available(TestWindowManager::Openbox) ||
            !TestWindowManager::Available(TestWindowManager::IceWM) ||
            !TestWindowManager::Available(TestWindowManager::Fluxbox) ||
            !TestWindowManager::Available(TestWindowManager::Metacity) ||
            !TestWindowManager::Available(TestWindowManager::Xfwm4))
            QSKIP("needs Xvfb, Openbox, IceWM, Fluxbox, Metacity and Xfwm4 (with dbus-run-session and setsid)");
        // A window that goes while the test reads it answers with an error, not the test's end.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    void cleanup() {
        // A window the program hid comes back once the window manager has let it go, which each of them tells: a
        // return that waited for the word in vain came late.
        const bool late =
            m_folders && !Lines(m_folders->Program() + QStringLiteral("/log.txt")).filter("has not told").isEmpty();
        // The program first, then its display.
        m_start.reset();
        m_folders.reset();
        m_tray.reset();
        m_connection.reset();
        m_manager.reset();
        m_server.reset();
        m_main = m_clickedIcon = 0;
        QVERIFY2(!late, "a return from the tray waited for the window manager's word in vain");
    }

    // The user is on another desktop than the main window's (or, the row of before, minimised it on the same one),
    // and starts the program again or clicks its icon in the tray.
    void comesFromAnotherDesktop_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<bool>("tray");      // a click on the tray icon, else a second start
        QTest::addColumn<bool>("elsewhere"); // on another desktop, else minimised on the user's
        QTest::addColumn<QString>("language");
        QTest::newRow("Openbox, a second start") << TestWindowManager::Openbox << false << true << "en";
        QTest::newRow("Openbox, the tray icon, German") << TestWindowManager::Openbox << true << true << "de";
        QTest::newRow("IceWM, a second start, German") << TestWindowManager::IceWM << false << true << "de";
        QTest::newRow("IceWM, the tray icon") << TestWindowManager::IceWM << true << true << "en";
        QTest::newRow("Fluxbox, a second start") << TestWindowManager::Fluxbox << false << true << "en";
        QTest::newRow("Fluxbox, the tray icon, German") << TestWindowManager::Fluxbox << true << true << "de";
        QTest::newRow("Openbox, minimised, a second start") << TestWindowManager::Openbox << false << false << "en";
        QTest::newRow("IceWM, minimised into the tray, the tray icon, German")
            << TestWindowManager::IceWM << true << false << "de";
    }
    void comesFromAnotherDesktop() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(bool, tray);
        QFETCH(bool, elsewhere);
        QFETCH(QString, language);
        m_shot = QStringLiteral("desktops_%1_%2_%3_%4")
                     .arg(TestWindowManager::Program(kind), elsewhere ? "elsewhere" : "minimised",
                          tray ? "tray" : "start", language);
        if (tray)
            UpWithIcon(kind, language);
        else
            Up(kind, false, true, {QStringLiteral("-lang"), language});
        if (QTest::currentTestFailed())
            return;
        const long desktop = elsewhere ? 1 : 0;
        if (elsewhere)
            GoToDesktop(X(), desktop);
        else
            MinimiseFromTaskbar(X(), m_main);
        const auto away = [&] { return !Viewable(X(), m_main) && CurrentDesktop(X()) == desktop; };
        QVERIFY2(QTest::qWaitFor(away, 60000), qPrintable(Describe()));
        Save(QStringLiteral("away"));

        Bring(tray);
        if (QTest::currentTestFailed())
            return;
        const bool shown = QTest::qWaitFor([&] { return ShownToUser(desktop); }, 60000);
        Save(QStringLiteral("brought"));
        QVERIFY2(
            shown,
            qPrintable(
                QStringLiteral("after %1: %2").arg(tray ? "the tray icon's click" : "a second start", Describe())));
        Settled();
        QVERIFY2(ShownToUser(desktop), qPrintable(Describe()));
    }

    // The user goes to another desktop and back: the window is there. The row of before: the user's minimise puts it
    // into the tray.
    void desktopSwitchIsNoMinimise_data() {
        QTest::addColumn<bool>("switchDesktop"); // else minimised from the taskbar
        QTest::addColumn<QString>("language");
        QTest::newRow("Fluxbox, another desktop and back") << true << "en";
        QTest::newRow("Fluxbox, minimised, German") << false << "de";
    }
    void desktopSwitchIsNoMinimise() {
        QFETCH(bool, switchDesktop);
        QFETCH(QString, language);
        m_shot = QStringLiteral("desktop_switch_fluxbox_%1_%2").arg(switchDesktop ? "back" : "minimised", language);
        UpWithIcon(TestWindowManager::Fluxbox, language);
        if (QTest::currentTestFailed())
            return;
        if (!switchDesktop) {
            MinimiseFromTaskbar(X(), m_main);
            // Into the tray: no window the window manager keeps any more.
            const auto inTray = [&] { return !ProgramWindows(X(), m_pid).main; };
            const bool putAway = QTest::qWaitFor(inTray, 60000);
            Save(QStringLiteral("tray"));
            QVERIFY2(putAway, qPrintable(Describe()));
            return;
        }
        GoToDesktop(X(), 1);
        QVERIFY2(QTest::qWaitFor([&] { return !Viewable(X(), m_main) && CurrentDesktop(X()) == 1; }, 60000),
                 qPrintable(Describe()));
        Save(QStringLiteral("elsewhere"));
        Settled();
        GoToDesktop(X(), 0);
        const bool back = QTest::qWaitFor([&] { return Viewable(X(), m_main) && CurrentDesktop(X()) == 0; }, 60000);
        Save(QStringLiteral("back"));
        QVERIFY2(back, qPrintable(Describe()));
        Settled();
        QVERIFY2(Viewable(X(), m_main) && WmState(X(), m_main) == 1, qPrintable(Describe()));
    }

    // Under IceWM: the window maximised, then minimised into the tray, both from the taskbar; one click on the icon
    // shows it, and it stays. The row of before: not maximised.
    void maximisedComesBackAtOneClick_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("language");
        QTest::newRow("IceWM, maximised") << true << "en";
        QTest::newRow("IceWM, not maximised, German") << false << "de";
    }
    void maximisedComesBackAtOneClick() {
        QFETCH(bool, maximised);
        QFETCH(QString, language);
        m_shot = QStringLiteral("one_click_icewm_%1_%2").arg(maximised ? "maximised" : "normal", language);
        UpWithIcon(TestWindowManager::IceWM, language);
        if (QTest::currentTestFailed())
            return;
        if (maximised) {
            Maximise(X(), m_main);
            const auto maximisedNow = [&] {
                return HasState(X(), m_main, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                       HasState(X(), m_main, "_NET_WM_STATE_MAXIMIZED_HORZ");
            };
            QVERIFY2(QTest::qWaitFor(maximisedNow, 60000), qPrintable(Describe()));
            Settled();
        }
        MinimiseFromTaskbar(X(), m_main);
        QVERIFY2(QTest::qWaitFor([&] { return !ProgramWindows(X(), m_pid).main; }, 60000), qPrintable(Describe()));
        Save(QStringLiteral("tray"));

        ClickIcon();
        if (QTest::currentTestFailed())
            return;
        const auto shown = [&] { return Viewable(X(), m_main) && WmState(X(), m_main) == 1; };
        const bool came = QTest::qWaitFor(shown, 60000);
        if (came)
            Settled();
        Save(QStringLiteral("clicked"));
        QVERIFY2(came && shown(), qPrintable(QStringLiteral("after one click on the icon: ") + Describe()));
    }

    // The user's own minimise (the window's button; in the row of before, the taskbar's), or the window's close button,
    // puts the window into the tray, and one click on the tray icon, or the tray menu's Show, brings it back, active:
    // several rounds in a run, each until the program has taken what the window manager answered. Before, under
    // Openbox the window came back from the button's minimise as an icon in some rounds (the toolkit's minimise leaves
    // the window asking to start as an icon, and its map went out before it asked otherwise), and went straight back
    // into the tray.
    void ownMinimiseComesBackAtOneClick_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<QString>("away"); // "minimise", "close" (the window's own buttons) or "taskbar"
        QTest::addColumn<bool>("menu");    // the tray menu's Show, else a click on the icon
        QTest::addColumn<QString>("language");
        QTest::newRow("Openbox") << TestWindowManager::Openbox << "minimise" << false << "en";
        QTest::newRow("Openbox, German") << TestWindowManager::Openbox << "minimise" << false << "de";
        QTest::newRow("Openbox, the menu's Show") << TestWindowManager::Openbox << "minimise" << true << "en";
        QTest::newRow("IceWM, German") << TestWindowManager::IceWM << "minimise" << false << "de";
        QTest::newRow("Fluxbox") << TestWindowManager::Fluxbox << "minimise" << false << "en";
        QTest::newRow("Metacity, German") << TestWindowManager::Metacity << "minimise" << false << "de";
        QTest::newRow("Metacity, the menu's Show") << TestWindowManager::Metacity << "minimise" << true << "en";
        QTest::newRow("IceWM, the close button") << TestWindowManager::IceWM << "close" << false << "en";
        QTest::newRow("Metacity, the close button, the menu's Show, German")
            << TestWindowManager::Metacity << "close" << true << "de";
        QTest::newRow("Openbox, the taskbar's minimise") << TestWindowManager::Openbox << "taskbar" << false << "en";
    }
    void ownMinimiseComesBackAtOneClick() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(QString, away);
        QFETCH(bool, menu);
        QFETCH(QString, language);
        m_shot = QStringLiteral("own_%1_%2_%3_%4")
                     .arg(away, TestWindowManager::Program(kind), menu ? "menu" : "icon", language);
        UpWithIcon(kind, language);
        if (QTest::currentTestFailed())
            return;
        for (int round = 1; round <= 4; ++round) {
            if (away == QLatin1String("close"))
                ClickOwnButton(false);
            else
                MinimiseByUser(away == QLatin1String("minimise"));
            if (QTest::currentTestFailed())
                return;
            const bool away = QTest::qWaitFor([&] { return InTray(); }, 60000);
            if (round == 1)
                Save(QStringLiteral("tray"));
            QVERIFY2(away, qPrintable(QStringLiteral("round %1, the minimise: %2").arg(round).arg(Describe())));
            // The same icon, clicked again, at a person's pace: two clicks on it within the toolkit's double-click time
            // would be a double click, with the taskbar's minimise between them.
            m_clickedIcon = 0;
            UserPause(X());
            if (menu)
                ShowFromTrayMenu();
            else
                ClickIcon();
            if (QTest::currentTestFailed())
                return;
            const bool back = QTest::qWaitFor([&] { return ShownToUser(0); }, 60000);
            if (back)
                Settled();
            if (round == 1)
                Save(QStringLiteral("back"));
            QVERIFY2(back && ShownToUser(0),
                     qPrintable(QStringLiteral("round %1, after %2: %3")
                                    .arg(round)
                                    .arg(menu ? "the tray menu's Show" : "one click on the icon", Describe())));
        }
    }

    // The window maximised, as a taskbar's menu or the window manager's keys do it, then put away by the user's
    // minimise (its own button, else the taskbar's) into the tray, or minimised where no tray shows, and brought back.
    // A click on the tray icon shows it normally, at the size of its form and where it was before the maximise; a
    // second start brings it back as it was, maximised, also after the tray went away meanwhile (which brings it back
    // minimised), and the window manager restores it to that size and place when the user takes the maximise back.
    // Before, under IceWM the window's own minimise did nothing to a maximised window (the toolkit asked for the
    // maximise again with the minimise, which IceWM takes as a restore), and Metacity, which forgets the state of a
    // window that leaves the screen, showed it from the tray not maximised at the screen's size, its form in a corner.
    // The same with the window moved by a pager before the maximise, and made full screen rather than maximised: it
    // comes back, and is restored, where the user had moved it, by a pager or by a drag of its own background. Before,
    // the return wrote that place without saying it was meant, and each window manager placed the window anew:
    // Metacity's restore went to 0,0, Xfwm4's to its first placement; and after a drag of its own background it came
    // back where the drag's last step but one had put it. The rows of before: Openbox, the taskbar's minimise, not
    // moved.
    void maximisedThroughTheTray_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<bool>("ownButton");
        QTest::addColumn<bool>("tray");   // a tray shows the icon, else the window is minimised
        QTest::addColumn<bool>("byIcon"); // brought back by a click on the icon, else by a second start
        // The tray ends with the window in it (the test's own tray), which brings the window back minimised.
        QTest::addColumn<bool>("trayGoes");
        // Moved by the user (a pager) before it is maximised, else where the window manager placed it.
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("fullScreen"); // made full screen rather than maximised
        QTest::addColumn<bool>("ownDrag");    // moved by a drag of its own background, not by a pager
        QTest::addColumn<QString>("language");
        QTest::newRow("IceWM, its own minimise, the icon")
            << TestWindowManager::IceWM << true << true << true << false << false << false << false << "en";
        QTest::newRow("IceWM, its own minimise, a second start, German")
            << TestWindowManager::IceWM << true << true << false << false << false << false << false << "de";
        QTest::newRow("Metacity, the taskbar's minimise, the icon")
            << TestWindowManager::Metacity << false << true << true << false << false << false << false << "en";
        QTest::newRow("Metacity, its own minimise, a second start, German")
            << TestWindowManager::Metacity << true << true << false << false << false << false << false << "de";
        QTest::newRow("Metacity, its own minimise, the tray goes, a second start")
            << TestWindowManager::Metacity << true << true << false << true << false << false << false << "en";
        QTest::newRow("Fluxbox, its own minimise, the icon, German")
            << TestWindowManager::Fluxbox << true << true << true << false << false << false << false << "de";
        QTest::newRow("Openbox, no tray, its own minimise, a second start")
            << TestWindowManager::Openbox << true << false << false << false << false << false << false << "en";
        QTest::newRow("Openbox, the taskbar's minimise, the icon")
            << TestWindowManager::Openbox << false << true << true << false << false << false << false << "en";
        QTest::newRow("Openbox, the taskbar's minimise, a second start, German")
            << TestWindowManager::Openbox << false << true << false << false << false << false << false << "de";
        QTest::newRow("Openbox, moved, the taskbar's minimise, a second start")
            << TestWindowManager::Openbox << false << true << false << false << true << false << false << "en";
        QTest::newRow("IceWM, moved, its own minimise, a second start, German")
            << TestWindowManager::IceWM << true << true << false << false << true << false << false << "de";
        QTest::newRow("Fluxbox, moved, full screen, its own minimise, the icon")
            << TestWindowManager::Fluxbox << true << true << true << false << true << true << false << "en";
        QTest::newRow("Metacity, moved, full screen, its own minimise, a second start")
            << TestWindowManager::Metacity << true << true << false << false << true << true << false << "en";
        QTest::newRow("Metacity, moved, its own minimise, the tray goes, a second start, German")
            << TestWindowManager::Metacity << true << true << false << true << true << false << false << "de";
        QTest::newRow("Xfwm4, moved, its own minimise, a second start, German")
            << TestWindowManager::Xfwm4 << true << true << false << false << true << false << false << "de";
        QTest::newRow("Xfwm4, moved, full screen, its own minimise, the icon")
            << TestWindowManager::Xfwm4 << true << true << true << false << true << true << false << "en";
        QTest::newRow("Metacity, moved by its own drag, its own minimise, the icon")
            << TestWindowManager::Metacity << true << true << true << false << true << false << true << "en";
        QTest::newRow("Openbox, moved by its own drag, the taskbar's minimise, a second start, German")
            << TestWindowManager::Openbox << false << true << false << false << true << false << true << "de";
    }
    void maximisedThroughTheTray() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(bool, ownButton);
        QFETCH(bool, tray);
        QFETCH(bool, byIcon);
        QFETCH(bool, trayGoes);
        QFETCH(bool, moved);
        QFETCH(bool, fullScreen);
        QFETCH(bool, ownDrag);
        QFETCH(QString, language);
        m_shot = QStringLiteral("%1_%2_%3_%4%5%6_%7")
                     .arg(fullScreen ? "fullscreen" : "maximised", TestWindowManager::Program(kind),
                          ownButton ? "button" : "taskbar", byIcon ? "icon" : "start", trayGoes ? "_traygoes" : "",
                          moved ? (ownDrag ? "_dragged" : "_moved") : "", language);
        if (tray)
            UpWithIcon(kind, language);
        else
            Up(kind, false, true, {QStringLiteral("-lang"), language});
        if (QTest::currentTestFailed())
            return;
        if (moved)
            MoveWindow(RoundPlace(1), ownDrag);
        if (QTest::currentTestFailed())
            return;
        const QRect normal = GeometryOf(X(), m_main);
        QCOMPARE(normal.size(), FormSize());
        if (fullScreen)
            MakeFullScreen(X(), m_main);
        else
            Maximise(X(), m_main);
        // The name keeps to the maximise; full screen where the row says so.
        const auto maximised = [&] {
            const QRect now = GeometryOf(X(), m_main);
            return (fullScreen ? HasState(X(), m_main, "_NET_WM_STATE_FULLSCREEN") : Maximised(X(), m_main)) &&
                   now.width() > normal.width() && now.height() > normal.height();
        };
        QVERIFY2(QTest::qWaitFor(maximised, 60000), qPrintable(Describe()));
        Settled();
        Save(QStringLiteral("maximised"));

        MinimiseByUser(ownButton);
        const auto away = [&] { return tray ? InTray() : !Viewable(X(), m_main) && WmState(X(), m_main) == 3; };
        const bool putAway = QTest::qWaitFor(away, 60000);
        Save(QStringLiteral("away"));
        QVERIFY2(putAway, qPrintable(QStringLiteral("after the minimise of the maximised window: ") + Describe()));
        if (trayGoes) {
            m_tray->Leave();
            const auto minimised = [&] {
                return ProgramWindows(X(), m_pid).main && !Viewable(X(), m_main) && WmState(X(), m_main) == 3;
            };
            QVERIFY2(QTest::qWaitFor(minimised, 60000),
                     qPrintable(QStringLiteral("after the tray went: ") + Describe()));
            Settled();
        }

        Bring(byIcon);
        if (QTest::currentTestFailed())
            return;
        const bool back = QTest::qWaitFor([&] { return ShownToUser(0); }, 60000);
        if (back)
            Settled();
        Save(QStringLiteral("back"));
        const QRect now = GeometryOf(X(), m_main);
        const QString seen =
            QStringLiteral("%1 x %2 at %3, %4; %5")
                .arg(now.width())
                .arg(now.height())
                .arg(QStringLiteral("%1,%2").arg(now.x()).arg(now.y()),
                     Maximised(X(), m_main) ? QStringLiteral("maximised") : QStringLiteral("not maximised"),
                     Describe());
        QVERIFY2(back && ShownToUser(0), qPrintable(seen));
        if (byIcon)
            QVERIFY2(!Maximised(X(), m_main) && !HasState(X(), m_main, "_NET_WM_STATE_FULLSCREEN") && now == normal,
                     qPrintable(QStringLiteral("shown normally at %1 x %2 at %3,%4 expected, seen ")
                                    .arg(normal.width())
                                    .arg(normal.height())
                                    .arg(normal.x())
                                    .arg(normal.y()) +
                                seen));
        else
            QVERIFY2(maximised(), qPrintable(QStringLiteral("maximised as it was expected, seen ") + seen));
        if (byIcon)
            return;
        // The window manager still knows the size and place to restore the window to.
        if (fullScreen)
            MakeFullScreen(X(), m_main, false);
        else
            Maximise(X(), m_main, false);
        const auto restored = [&] {
            return !Maximised(X(), m_main) && !HasState(X(), m_main, "_NET_WM_STATE_FULLSCREEN") &&
                   GeometryOf(X(), m_main) == normal;
        };
        const bool asBefore = QTest::qWaitFor(restored, 60000);
        Save(QStringLiteral("restored"));
        const QRect after = GeometryOf(X(), m_main);
        QVERIFY2(asBefore, qPrintable(QStringLiteral("restored to %1 x %2 at %3,%4 expected, seen %5 x %6 at %7,%8")
                                          .arg(normal.width())
                                          .arg(normal.height())
                                          .arg(normal.x())
                                          .arg(normal.y())
                                          .arg(after.width())
                                          .arg(after.height())
                                          .arg(after.x())
                                          .arg(after.y())));
    }

    // A window on every desktop, put into the tray by its own minimise and brought back by a click on the icon, is on
    // every desktop still: the user goes to another one, and it is there. Before, IceWM and Fluxbox, which forget the
    // state of a window that leaves the screen, showed it on one desktop only.
    void stickyThroughTheTray_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<QString>("language");
        QTest::newRow("IceWM") << TestWindowManager::IceWM << "en";
        QTest::newRow("Fluxbox, German") << TestWindowManager::Fluxbox << "de";
        QTest::newRow("Metacity") << TestWindowManager::Metacity << "en";
    }
    void stickyThroughTheTray() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(QString, language);
        m_shot = QStringLiteral("sticky_%1_%2").arg(TestWindowManager::Program(kind), language);
        UpWithIcon(kind, language);
        if (QTest::currentTestFailed())
            return;
        MakeSticky(X(), m_main);
        const auto everywhere = [&] { return DesktopOf(X(), m_main) == 0xFFFFFFFFl; };
        QVERIFY2(QTest::qWaitFor(everywhere, 60000), qPrintable(Describe()));
        Settled();
        ClickOwnButton();
        QVERIFY2(QTest::qWaitFor([&] { return InTray(); }, 60000), qPrintable(Describe()));
        ClickIcon();
        if (QTest::currentTestFailed())
            return;
        const bool back = QTest::qWaitFor([&] { return ShownToUser(0); }, 60000);
        if (back)
            Settled();
        QVERIFY2(back && everywhere(), qPrintable(Describe()));
        GoToDesktop(X(), 1);
        const bool there = QTest::qWaitFor([&] { return CurrentDesktop(X()) == 1 && Viewable(X(), m_main); }, 60000);
        Save(QStringLiteral("other_desktop"));
        QVERIFY2(there, qPrintable(QStringLiteral("on the other desktop: ") + Describe()));
    }

    // Under Openbox, with no tray: the main window minimised, a new phone's pairing question up over it, and the
    // program started again: the question lies above the main window, and has the keys. Each round starts with "/m"
    // and a grid archive whose grid.json is broken: its box waits, the program is started again meanwhile, and the box
    // is answered (a click on it and Return) before the phone asks. The row of before: the main window shown.
    void questionStaysInFront_data() {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>(
            "tray"); // brought back by a click on the tray icon (a tray came meanwhile), else a start
        QTest::addColumn<QString>("language");
        // Before, the main window came over the question in some rounds and not in others (a race with the window
        // manager's restore): several rounds in each language.
        for (int round = 1; round <= 4; ++round)
            QTest::addRow("minimised with a box first, round %d", round) << true << false << "en";
        for (int round = 1; round <= 4; ++round)
            QTest::addRow("minimised with a box first, German, round %d", round) << true << false << "de";
        QTest::newRow("minimised with a box first, the tray icon, 1") << true << true << "en";
        QTest::newRow("minimised with a box first, the tray icon, German, 2") << true << true << "de";
        QTest::newRow("the main window shown") << false << false << "en";
    }
    void questionStaysInFront() {
        QFETCH(bool, minimised);
        QFETCH(bool, tray);
        QFETCH(QString, language);
        m_shot = QStringLiteral("question_in_front_%1%2_%3_%4")
                     .arg(minimised ? "minimised" : "shown", tray ? "_tray" : "", language)
                     .arg(QString::fromLatin1(QTest::currentDataTag()).right(1));
        QTemporaryDir outside;
        const QString archive = outside.filePath(QStringLiteral("Broken.mvlp"));
        QVERIFY(MakeZip(archive, {{"grid.json", "{\"Name\": \"Broken\", \"Elements\": ["}}));
        QStringList arguments{QStringLiteral("-lang"), language};
        if (minimised)
            arguments << QStringLiteral("/m") << archive;
        Up(TestWindowManager::Openbox, false, false, arguments, !minimised);
        if (QTest::currentTestFailed())
            return;

        if (minimised) {
            const auto boxUp = [&] {
                const ProgramWindows windows(X(), m_pid);
                return (windows.box && WmState(X(), m_main) == 3 && Drawn(ScreenOf(X(), windows.box))) ||
                       m_start->process.state() == QProcess::NotRunning;
            };
            QVERIFY2(QTest::qWaitFor(boxUp, 300000) && m_start->process.state() == QProcess::Running,
                     qPrintable(Describe()));
            SecondStart();
            if (QTest::currentTestFailed())
                return;
            const auto boxGone = [&] { return !ProgramWindows(X(), m_pid).box; };
            for (int attempt = 0; attempt < 5 && !boxGone(); ++attempt) {
                // On its title strip, where no button is.
                ClickAt(X(), MiddleOf(X(), ProgramWindows(X(), m_pid).box, 12));
                PressKey(X(), XK_Return);
                if (QTest::qWaitFor(boxGone, 10000))
                    break;
            }
            QVERIFY2(boxGone(), "the box did not take the click and Return");
            // The user reads the rest of the screen before the phone asks.
            UserPause(X());
            QVERIFY2(WmState(X(), m_main) == 3, qPrintable(Describe()));
        }

        if (tray) {
            // A panel with a tray starts; the program's icon shows there.
            m_tray = std::make_unique<TestTray>(m_server->Display().toLatin1().constData());
            QVERIFY(m_tray->Take());
            QVERIFY2(Icon(), "the program's icon never showed in the tray");
        }

        // A new phone asks to pair.
        const quint16 port = PhonePort(*m_start, *m_folders);
        QVERIFY(port);
        PhoneClient phone(port);
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Newcomer"), QStringLiteral("KEYN"));
        Window question = 0;
        const auto asked = [&] {
            const ProgramWindows windows(X(), m_pid);
            for (Window window : windows.stacking) {
                if (window != m_main && window != windows.box &&
                    Property(X(), window, "_NET_WM_PID").value(0) == static_cast<unsigned long>(m_pid) &&
                    Viewable(X(), window) && Drawn(ScreenOf(X(), window)))
                    question = window;
            }
            return question != 0;
        };
        QVERIFY2(QTest::qWaitFor(asked, 120000), qPrintable(Describe()));
        QCOMPARE(Title(X(), question), language == QLatin1String("de") ? QStringLiteral("KOPPLUNG BESTÄTIGEN")
                                                                       : QStringLiteral("CONFIRM PAIRING REQUEST"));
        Save(QStringLiteral("asked"));
        // The user reads the question before starting the program again, or clicking its icon.
        UserPause(X());

        Bring(tray);
        if (QTest::currentTestFailed())
            return;
        const auto inFront = [&] {
            const ProgramWindows windows(X(), m_pid);
            return Viewable(X(), m_main) && WmState(X(), m_main) == 1 && Viewable(X(), question) &&
                   windows.stacking.indexOf(question) > windows.stacking.indexOf(m_main) &&
                   ActiveWindow(X()) == question;
        };
        const bool front = QTest::qWaitFor(inFront, 60000);
        if (front)
            Settled();
        Save(QStringLiteral("started_again"));
        QVERIFY2(Lines(m_folders->Program() + QStringLiteral("/log.txt")).filter("was not answered within").isEmpty(),
                 "the question was withdrawn before the second start was through");
        const ProgramWindows windows(X(), m_pid);
        QVERIFY2(front && inFront(),
                 qPrintable(QStringLiteral("the question is %1 of %2 in the stacking, the main window %3; %4")
                                .arg(windows.stacking.indexOf(question) + 1)
                                .arg(windows.stacking.size())
                                .arg(windows.stacking.indexOf(m_main) + 1)
                                .arg(Describe())));
    }

    // The user moves the window (by a pager, or the window manager's keys), puts it away by its own minimise and brings
    // it back by one click on the tray icon or the tray menu's Show, round after round, each to another place: it comes
    // back where the user left it. Before, the return wrote the place the program had noted from its own moves,
    // without the hint that tells a window manager the place is meant: Openbox put it back at its first placement,
    // IceWM, Fluxbox and Xfwm4 at 0,0, Metacity at its placement point. The row of before: moved by a drag of its own
    // background, whose moves the toolkit hands the window manager as meant.
    void movedThenMinimised_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<QString>("back"); // "icon" or "menu"
        QTest::addColumn<bool>("ownDrag");
        QTest::addColumn<QString>("language");
        QTest::newRow("Openbox") << TestWindowManager::Openbox << "icon" << false << "en";
        QTest::newRow("Openbox, the menu's Show, German") << TestWindowManager::Openbox << "menu" << false << "de";
        QTest::newRow("IceWM, German") << TestWindowManager::IceWM << "icon" << false << "de";
        QTest::newRow("Fluxbox") << TestWindowManager::Fluxbox << "icon" << false << "en";
        QTest::newRow("Fluxbox, the menu's Show, German") << TestWindowManager::Fluxbox << "menu" << false << "de";
        QTest::newRow("Metacity, German") << TestWindowManager::Metacity << "icon" << false << "de";
        QTest::newRow("Xfwm4") << TestWindowManager::Xfwm4 << "icon" << false << "en";
        QTest::newRow("Xfwm4, the menu's Show, German") << TestWindowManager::Xfwm4 << "menu" << false << "de";
        QTest::newRow("Openbox, moved by its own drag") << TestWindowManager::Openbox << "icon" << true << "en";
    }
    void movedThenMinimised() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(QString, back);
        QFETCH(bool, ownDrag);
        QFETCH(QString, language);
        m_shot = QStringLiteral("moved_minimised_%1_%2%3_%4")
                     .arg(TestWindowManager::Program(kind), back, ownDrag ? "_owndrag" : "", language);
        MovedRounds(kind, QStringLiteral("minimise"), back, ownDrag, language);
    }

    // The same with the window's own close button, and with the window manager's close: its keys (Alt+F4) or a task
    // list's close. Before, the window manager's close let the toolkit take the native window down, and it came back
    // as a new window, where the window manager placed it. The row of before: the close button, the window not moved.
    void movedThenClosed_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<QString>("away"); // "close", "Alt+F4" or "task list"
        QTest::addColumn<QString>("back"); // "icon" or "menu"
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("language");
        QTest::newRow("Openbox, the close button, the menu's Show") << TestWindowManager::Openbox << "close"
                                                                    << "menu" << true << "en";
        QTest::newRow("IceWM, the close button") << TestWindowManager::IceWM << "close"
                                                 << "icon" << true << "en";
        QTest::newRow("Fluxbox, the close button, German") << TestWindowManager::Fluxbox << "close"
                                                           << "icon" << true << "de";
        QTest::newRow("Metacity, the close button") << TestWindowManager::Metacity << "close"
                                                    << "icon" << true << "en";
        QTest::newRow("Xfwm4, the close button, German") << TestWindowManager::Xfwm4 << "close"
                                                         << "icon" << true << "de";
        QTest::newRow("Metacity, Alt+F4, German") << TestWindowManager::Metacity << "Alt+F4"
                                                  << "icon" << true << "de";
        QTest::newRow("Xfwm4, Alt+F4") << TestWindowManager::Xfwm4 << "Alt+F4"
                                       << "icon" << true << "en";
        QTest::newRow("Openbox, a task list's close, German") << TestWindowManager::Openbox << "task list"
                                                              << "icon" << true << "de";
        QTest::newRow("IceWM, a task list's close, the menu's Show") << TestWindowManager::IceWM << "task list"
                                                                     << "menu" << true << "en";
        QTest::newRow("Metacity, the close button, not moved") << TestWindowManager::Metacity << "close"
                                                               << "icon" << false << "en";
    }
    void movedThenClosed() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(QString, away);
        QFETCH(QString, back);
        QFETCH(bool, moved);
        QFETCH(QString, language);
        m_shot = QStringLiteral("moved_closed_%1_%2_%3%4_%5")
                     .arg(TestWindowManager::Program(kind), QString(away).replace(QLatin1Char(' '), QLatin1Char('_')),
                          back, moved ? "" : "_unmoved", language);
        MovedRounds(kind, away, back, false, language, moved);
    }

    // The window manager's close of a maximised window (its keys, Alt+F4, or a task list's close), then one click on
    // the tray icon or a second start, round after round: the icon shows it normally at its form's size where the user
    // had moved it before the maximise, a second start maximised, and the window manager restores it there. Before,
    // the toolkit took the native window down at that close, and Metacity showed the window that came back at the
    // screen's size, not maximised: its form in a corner, the rest black. The row of before: the window's own close
    // button, the window not moved.
    void closedMaximised_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<QString>("away"); // "Alt+F4", "task list" or "close"
        QTest::addColumn<bool>("byIcon");  // else a second start
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("language");
        QTest::newRow("Metacity, Alt+F4, the icon") << TestWindowManager::Metacity << "Alt+F4" << true << true << "en";
        QTest::newRow("Metacity, Alt+F4, a second start, German")
            << TestWindowManager::Metacity << "Alt+F4" << false << true << "de";
        QTest::newRow("Metacity, a task list's close, the icon, German")
            << TestWindowManager::Metacity << "task list" << true << true << "de";
        QTest::newRow("Xfwm4, Alt+F4, a second start") << TestWindowManager::Xfwm4 << "Alt+F4" << false << true << "en";
        QTest::newRow("Fluxbox, a task list's close, the icon")
            << TestWindowManager::Fluxbox << "task list" << true << true << "en";
        QTest::newRow("IceWM, a task list's close, a second start, German")
            << TestWindowManager::IceWM << "task list" << false << true << "de";
        QTest::newRow("Metacity, the close button, not moved")
            << TestWindowManager::Metacity << "close" << true << false << "en";
    }
    void closedMaximised() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(QString, away);
        QFETCH(bool, byIcon);
        QFETCH(bool, moved);
        QFETCH(QString, language);
        m_shot = QStringLiteral("closed_maximised_%1_%2_%3%4_%5")
                     .arg(TestWindowManager::Program(kind), QString(away).replace(QLatin1Char(' '), QLatin1Char('_')),
                          byIcon ? "icon" : "start", moved ? "" : "_unmoved", language);
        UpWithIcon(kind, language);
        if (QTest::currentTestFailed())
            return;
        for (int round = 1; round <= 2; ++round) {
            const QString name = QStringLiteral("round %1").arg(round);
            if (moved)
                MoveWindow(RoundPlace(round));
            if (QTest::currentTestFailed())
                return;
            const QRect place = GeometryOf(X(), m_main);
            QCOMPARE(place.size(), FormSize());
            Maximise(X(), m_main);
            const auto maximised = [&] {
                const QRect now = GeometryOf(X(), m_main);
                return Maximised(X(), m_main) && now.width() > place.width() && now.height() > place.height();
            };
            QVERIFY2(QTest::qWaitFor(maximised, 60000), qPrintable(Describe()));
            Settled();
            PutAwayBy(away);
            const bool inTray = QTest::qWaitFor([&] { return InTray(); }, 60000);
            if (round == 1)
                Save(QStringLiteral("tray"));
            QVERIFY2(inTray, qPrintable(QStringLiteral("%1, closed by %2: %3").arg(name, away, Describe())));
            QVERIFY2(Property(X(), m_main, "_NET_WM_PID").value(0) == static_cast<unsigned long>(m_pid),
                     "the main window was taken down");
            BringBackBy(byIcon ? QStringLiteral("icon") : QStringLiteral("start"));
            if (QTest::currentTestFailed())
                return;
            if (byIcon) {
                BackAt(place, name);
                if (round == 1)
                    Save(QStringLiteral("back"));
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            const bool back = QTest::qWaitFor([&] { return ShownToUser(0) && maximised(); }, 60000);
            if (back)
                Settled();
            if (round == 1)
                Save(QStringLiteral("back"));
            QVERIFY2(back && ShownToUser(0) && maximised(),
                     qPrintable(QStringLiteral("%1: maximised expected, seen %2; %3").arg(name, Seen(), Describe())));
            Maximise(X(), m_main, false);
            const bool restored =
                QTest::qWaitFor([&] { return !Maximised(X(), m_main) && GeometryOf(X(), m_main) == place; }, 60000);
            QVERIFY2(restored, qPrintable(QStringLiteral("%1: restored to %2,%3 expected, seen %4")
                                              .arg(name)
                                              .arg(place.x())
                                              .arg(place.y())
                                              .arg(Seen())));
            Settled();
        }
    }

    // The user closes the window by its close button and at once clicks the tray icon, before the program has heard
    // that the window manager let the window go: it comes back where it was, on every desktop as it was, and active,
    // round after round. The toolkit maps a window again at once as it is shown; before, the program showed it so, and
    // wrote how the window was to come back only later: Metacity took the window back as a new one, now and then on one
    // desktop only, and neither Metacity nor IceWM gave it the keys in most rounds. The row of before: a pause between
    // the two clicks, the window not moved. (Fluxbox and Xfwm4 drop a click that comes within a millisecond of one on
    // a window they keep; no person is that quick.)
    void closedAndBackAtOnce_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind");
        QTest::addColumn<bool>("atOnce"); // else the user pauses between the two clicks
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("language");
        QTest::newRow("Metacity") << TestWindowManager::Metacity << true << true << "en";
        QTest::newRow("IceWM, German") << TestWindowManager::IceWM << true << true << "de";
        QTest::newRow("Metacity, a pause between, not moved, German")
            << TestWindowManager::Metacity << false << false << "de";
    }
    void closedAndBackAtOnce() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(bool, atOnce);
        QFETCH(bool, moved);
        QFETCH(QString, language);
        m_shot = QStringLiteral("closed_back_%1_%2%3_%4")
                     .arg(TestWindowManager::Program(kind), atOnce ? "at_once" : "paused", moved ? "" : "_unmoved",
                          language);
        UpWithIcon(kind, language);
        if (QTest::currentTestFailed())
            return;
        MakeSticky(X(), m_main);
        const auto everywhere = [&] { return DesktopOf(X(), m_main) == 0xFFFFFFFFl; };
        QVERIFY2(QTest::qWaitFor(everywhere, 60000), qPrintable(Describe()));
        Settled();
        for (int round = 1; round <= 4; ++round) {
            const QString name = QStringLiteral("round %1").arg(round);
            if (moved)
                MoveWindow(RoundPlace(round));
            if (QTest::currentTestFailed())
                return;
            const QRect place = GeometryOf(X(), m_main);
            m_clickedIcon = 0;
            const Window icon = Icon();
            QVERIFY2(icon, "the program's icon never showed in the tray");
            XWindowAttributes attributes;
            QVERIFY(XGetWindowAttributes(X(), icon, &attributes));
            const QPoint iconAt = MiddleOf(X(), icon, attributes.height / 2);
            // The window's comings and goings, on a connection of their own: the test's pings read the other.
            std::unique_ptr<Display, int (*)(Display*)> watch(XOpenDisplay(m_server->Display().toLatin1().constData()),
                                                              XCloseDisplay);
            QVERIFY(watch);
            XSelectInput(watch.get(), m_main, StructureNotifyMask);
            XSync(watch.get(), False);
            if (atOnce) {
                // Both clicks reach the program before the window manager's word that it let the window go.
                ClickOwnButton(false);
                ClickAt(X(), iconAt);
            } else {
                ClickOwnButton(false);
                QVERIFY2(QTest::qWaitFor([&] { return InTray(); }, 60000), qPrintable(Describe()));
                UserPause(X());
                ClickAt(X(), iconAt);
            }
            // Gone and back: the display unmapped the window, then mapped it again.
            bool unmapped = false, mapped = false;
            const auto again = [&] {
                while (XPending(watch.get())) {
                    XEvent event;
                    XNextEvent(watch.get(), &event);
                    if (event.type == UnmapNotify && event.xunmap.window == m_main)
                        unmapped = true;
                    else if (event.type == MapNotify && event.xmap.window == m_main && unmapped)
                        mapped = true;
                }
                return mapped;
            };
            QVERIFY2(
                QTest::qWaitFor(again, 60000),
                qPrintable(
                    QStringLiteral("%1, %2: %3").arg(name, unmapped ? "not shown again" : "not put away", Describe())));
            BackAt(place, name);
            if (round == 1)
                Save(QStringLiteral("back"));
            QVERIFY2(everywhere(), qPrintable(QStringLiteral("%1, not on every desktop: %2").arg(name, Describe())));
            // Two clicks on the icon within the toolkit's double-click time would be a double click.
            UserPause(X());
        }
    }

    // No window manager runs while the window goes into the tray and comes back, round after round (the program may
    // start before the desktop's, or the window manager be replaced meanwhile); then one starts: the window is on the
    // user's desktop only, and not there when the user goes to another. Before, the return wrote every desktop on a
    // window that never was on every one, and the window manager kept it there. The row of before: no trip through the
    // tray before the window manager starts.
    void noWindowManagerThroughTheTray_data() {
        QTest::addColumn<TestWindowManager::Kind>("kind"); // the window manager that starts afterwards
        QTest::addColumn<QString>("away");                 // "close", "minimise", or "" for no trip
        QTest::addColumn<QString>("language");
        QTest::newRow("the close button, then Openbox") << TestWindowManager::Openbox << "close"
                                                        << "en";
        QTest::newRow("its own minimise, then IceWM, German") << TestWindowManager::IceWM << "minimise"
                                                              << "de";
        QTest::newRow("the close button, then Metacity, German") << TestWindowManager::Metacity << "close"
                                                                 << "de";
        QTest::newRow("no trip, then Openbox") << TestWindowManager::Openbox << ""
                                               << "en";
    }
    void noWindowManagerThroughTheTray() {
        QFETCH(TestWindowManager::Kind, kind);
        QFETCH(QString, away);
        QFETCH(QString, language);
        m_shot =
            QStringLiteral("no_window_manager_%1_%2_%3")
                .arg(away.isEmpty() ? QStringLiteral("no_trip") : away, TestWindowManager::Program(kind), language);
        m_server = std::make_unique<PrivateXServer>(QSize(1600, 1000));
        QVERIFY(m_server->Started());
        m_connection.reset(XOpenDisplay(m_server->Display().toLatin1().constData()));
        QVERIFY(m_connection);
        m_tray = std::make_unique<TestTray>(m_server->Display().toLatin1().constData());
        QVERIFY(m_tray->Take());
        m_folders = std::make_unique<Folders>();
        QVERIFY(StartedBefore(*m_folders, true));
        m_start = std::make_unique<Start>();
        m_start->Run(m_server->Display(), *m_folders, QString(), QString(), {QStringLiteral("-lang"), language});
        QVERIFY(m_start->process.waitForStarted());
        m_pid = m_start->process.processId();
        // No window manager lists it: the shown window of the program with the main window's title.
        const QByteArray title = "MERVEX Velli Chor";
        const auto shown = [&] {
            m_main = ShownWindow(X(), m_pid, title);
            return (m_main && Drawn(ScreenOf(X(), m_main))) || m_start->process.state() == QProcess::NotRunning;
        };
        QVERIFY2(QTest::qWaitFor(shown, 300000) && m_main, "the main window never showed");
        QVERIFY2(Icon(), "the program's icon never showed in the tray");
        for (int round = 1; round <= (away.isEmpty() ? 0 : 3); ++round) {
            PutAwayBy(away);
            const bool inTray = QTest::qWaitFor([&] { return !Viewable(X(), m_main); }, 60000);
            QVERIFY2(inTray, qPrintable(QStringLiteral("round %1, put away: %2").arg(round).arg(Describe())));
            BringBackBy(QStringLiteral("icon"));
            if (QTest::currentTestFailed())
                return;
            const bool back = QTest::qWaitFor([&] { return Viewable(X(), m_main); }, 60000);
            QVERIFY2(back, qPrintable(QStringLiteral("round %1, the icon: %2").arg(round).arg(Describe())));
            QVERIFY2(Pinged(X(), m_main, ++m_pings), "the program did not answer a ping");
        }
        Save(QStringLiteral("before"));
        m_manager = std::make_unique<TestWindowManager>(m_server->Display(), kind);
        QVERIFY(m_manager->Started());
        const auto managed = [&] { return ProgramWindows(X(), m_pid).main == m_main && DesktopOf(X(), m_main) >= 0; };
        QVERIFY2(QTest::qWaitFor(managed, 60000), qPrintable(Describe()));
        Settled();
        QVERIFY2(DesktopOf(X(), m_main) == CurrentDesktop(X()),
                 qPrintable(QStringLiteral("on the user's desktop only expected: ") + Describe()));
        GoToDesktop(X(), 1);
        const bool gone = QTest::qWaitFor([&] { return CurrentDesktop(X()) == 1 && !Viewable(X(), m_main); }, 60000);
        Save(QStringLiteral("other_desktop"));
        QVERIFY2(gone, qPrintable(QStringLiteral("on the other desktop: ") + Describe()));
    }
};

QTEST_GUILESS_MAIN(ScreenWindowManagers)
#include "screen_windowmanagers.moc"
