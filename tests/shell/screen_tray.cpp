// The main window with and without a system tray, on an X server (xvfb-run) where the test itself is the
// desktop's tray when it wants one: it takes the tray's selection as a panel does and notes the icons that ask
// to dock. Without a tray, OK, CANCEL, the window's close button, a close by the desktop and a start with "/m"
// leave the window minimised, not hidden: hidden, only a second start would bring it back. A tray that appears
// after the start gets the program's icon, and the window then goes into it; when the tray goes again, a window
// hidden in it comes back minimised. Skipped elsewhere.

#include "shell/mervexwnd.h"
#include "tests/common/gldriver.h"
#include "tests/common/screenprogram.h"
#include "tests/common/testtray.h"
#include <QtTest>

#include <X11/Xatom.h>

namespace {

// Shown, and minimised as far as the program asks the desktop to: the test's display has no window manager to
// carry that out, and a window mapped as an icon reads as a normal one to the toolkit there.
bool Minimised(QWidget* w) {
    if (!w->isVisible())
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // WM_HINTS: flags, input, initial state, ...; the state counts with the flag StateHint (1 << 1), and 3 is
    // IconicState.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(display, Window(w->winId()), XA_WM_HINTS, 0, 9, 0, XA_WM_HINTS, &type, &format,
                                        &count, &after, &data);
    const long* hints = reinterpret_cast<const long*>(data);
    const bool iconic = read == 0 && hints && format == 32 && count >= 3 && (hints[0] & (1L << 1)) && hints[2] == 3;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return iconic;
}

// The desktop closes the window as a window manager does when the user closes it there: it asks the window's
// program to (WM_DELETE_WINDOW).
void DesktopClose(QWidget* w) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = Window(w->winId());
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", 0);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", 0));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, Window(w->winId()), 0, NoEventMask, &close);
    XCloseDisplay(display);
}

// The desktop sets the window's state (WM_STATE: 1 normal, 3 iconic) as a window manager does when it iconifies
// the window the program asked to minimise, or when the user restores it from the task bar.
void DesktopSetsState(QWidget* w, long state) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Atom wmState = XInternAtom(display, "WM_STATE", 0);
    const long data[2] = {state, 0};
    XChangeProperty(display, Window(w->winId()), wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data), 2);
    XCloseDisplay(display);
}

} // namespace

class ScreenTray : public QObject {
    Q_OBJECT

    std::unique_ptr<XUser> m_user;
    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<TestTray> m_tray;
    MervexWnd* m_wnd = nullptr;

    QWidget* Button(const char* name) const { return m_wnd->findChild<QWidget*>(QLatin1String(name)); }

    // The window back on the screen as the user had it. From hidden it is shown as a window, not asked to start as
    // an icon (a desktop would iconify it at once).
    // The state counts once the events the display sent before are handled: a late state event of an earlier
    // minimise (the test's display has no window manager to order them) would otherwise minimise the window
    // again in the toolkit's eyes only, and the click that follows would find it minimised already.
    bool Restore() {
        const bool hidden = !m_wnd->isVisible();
        m_wnd->ShowNormal();
        int steady = 0;
        return QTest::qWaitFor(
                   [this, &steady] {
                       if (m_wnd->isVisible() && !m_wnd->isMinimized())
                           return ++steady >= 5;
                       steady = 0;
                       if (m_wnd->isVisible())
                           m_wnd->ShowNormal();
                       return false;
                   },
                   10000) &&
               (!hidden || !Minimised(m_wnd)) && QTest::qWaitForWindowExposed(m_wnd);
    }

    // Clicks the window's button (its object name) with the pointer.
    bool ClickButton(const char* name) {
        m_user->Click([this, name] { return Button(name); });
        return m_user->Run(20000);
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
    }

    void cleanupTestCase() {
        m_program.reset();
        m_tray.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void startWithMinimiseOptionAndNoTray() {
        m_program = std::make_unique<WiredProgram>(QString(), true, QStringList{QStringLiteral("/m")});
        QVERIFY(m_program->Started());
        m_wnd = m_program->Window();
        QVERIFY(!m_wnd->TrayIcon());
        QTRY_VERIFY(Minimised(m_wnd));
        m_program.reset();
    }

    void withoutTrayTheWindowMinimises_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("close") << "btnClose";
        QTest::newRow("OK") << "btnOk";
        QTest::newRow("CANCEL") << "btnCancel";
        QTest::newRow("desktop's close") << "";
    }
    void withoutTrayTheWindowMinimises() {
        QFETCH(QString, button);
        if (!m_program) {
            m_wnd = StartOnScreen(m_program);
            QVERIFY(m_wnd);
        }
        QVERIFY(!m_wnd->TrayIcon());
        QVERIFY(Restore());
        if (button.isEmpty())
            DesktopClose(m_wnd);
        else
            QVERIFY(ClickButton(button.toLatin1().constData()));
        QTRY_VERIFY(Minimised(m_wnd));
        QVERIFY(!m_wnd->IsQuitting());
    }

    void aTrayThatAppearsLaterTakesTheWindow() {
        QVERIFY(m_wnd);
        // The minimised window was iconified by the desktop, and the user restores it from the task bar there.
        DesktopSetsState(m_wnd, 3);
        QTRY_VERIFY(m_wnd->isMinimized());
        DesktopSetsState(m_wnd, 1);
        QTRY_VERIFY(!m_wnd->isMinimized());
        m_tray = std::make_unique<TestTray>();
        QVERIFY(m_tray->Take());
        // The program's icon asks the new tray to dock it.
        QTRY_VERIFY_WITH_TIMEOUT(m_tray->DockRequests() > 0, 20000);
        QVERIFY(m_wnd->TrayIcon() && m_wnd->TrayIcon()->isVisible());

        for (const char* button : {"btnClose", "btnOk", "btnCancel"}) {
            QVERIFY(Restore());
            QVERIFY(ClickButton(button));
            QTRY_VERIFY2(!m_wnd->isVisible(), button);
        }

        // The tray ends with the window in it: the window comes back minimised.
        m_tray->Leave();
        QTRY_VERIFY_WITH_TIMEOUT(Minimised(m_wnd), 20000);
        QVERIFY(Restore());
        QVERIFY(ClickButton("btnOk"));
        QTRY_VERIFY(Minimised(m_wnd));
        m_program.reset();
    }

    void startWithMinimiseOptionIntoATray() {
        m_tray = std::make_unique<TestTray>();
        QVERIFY(m_tray->Take());
        m_program = std::make_unique<WiredProgram>(QString(), true, QStringList{QStringLiteral("/m")});
        QVERIFY(m_program->Started());
        m_wnd = m_program->Window();
        QTRY_VERIFY_WITH_TIMEOUT(m_tray->DockRequests() > 0, 20000);
        QTRY_VERIFY(m_wnd->TrayIcon() && !m_wnd->isVisible());
    }
};

QTEST_MAIN(ScreenTray)
#include "screen_tray.moc"
