// The main window under window managers from Debian, which keep windows each in its own way
// (tests/common/windowmanager.h): the program's own binary on an X server of the test's own, driven as a user, a pager
// and a taskbar drive it, in English and German.
// - A switch of desktop is no minimise: Fluxbox marks the windows of other desktops iconic, and the program took that
//   for the user's minimise and put its window into the tray, where it stayed when the user came back.
// - Under IceWM the maximised window, minimised into the tray, comes back at one click on its icon. Before, the window
//   manager's answer to the show looked like a minimise to the toolkit, and the window went straight back.
// Beside each, a row of what the program did before too. The screen is saved at each step for review.
#include "tests/common/xserver.h"
#include "tests/shell/ownprogram.h"
#include "tests/shell/tappingphone.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

// After the toolkit's headers: the X headers define names that they use.
#include "tests/common/desktop.h"
#include "tests/common/shownwindow.h"
#include "tests/common/testtray.h"
#include "tests/common/windowmanager.h"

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

    // The program has taken every event of the display's up to now, the window manager's answers to what came before
    // among them: twice, so that what it queued for its next turn then has run too.
    void Settled() {
        QVERIFY2(Pinged(X(), m_main, ++m_pings) && Pinged(X(), m_main, ++m_pings), "the program did not answer a ping");
    }

    // The desktop comes up and the program starts there; with `waitShown`, until its main window shows.
    void Up(TestWindowManager::Kind kind, bool tray, bool paired, const QStringList& arguments, bool waitShown = true) {
        m_server = std::make_unique<PrivateXServer>();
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

private slots:
    void initTestCase() {
        if (!PrivateXServer::Available() || !TestWindowManager::Available(TestWindowManager::Openbox) ||
            !TestWindowManager::Available(TestWindowManager::IceWM) ||
            !TestWindowManager::Available(TestWindowManager::Fluxbox))
            QSKIP("needs Xvfb, Openbox, IceWM and Fluxbox");
        // A window that goes while the test reads it answers with an error, not the test's end.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    void cleanup() {
        // The program first, then its display.
        m_start.reset();
        m_folders.reset();
        m_tray.reset();
        m_connection.reset();
        m_manager.reset();
        m_server.reset();
        m_main = m_clickedIcon = 0;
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
};

QTEST_GUILESS_MAIN(ScreenWindowManagers)
#include "screen_windowmanagers.moc"
