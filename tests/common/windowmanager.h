#pragma once
// A window manager of a test's own on an X display of the test's (tests/common/xserver.h), for tests that look at
// windows as a desktop manages them: it maps, iconifies, stacks and focuses them by rules of its own, keeps them on
// desktops, and the display's record of a window (WM_STATE, _NET_WM_STATE, the stacking) can then part from the
// toolkit's. Five from Debian that mark a window of another desktop each in its own way: Openbox (iconic), IceWM
// (unmapped, WM_STATE normal), Fluxbox (iconic, and it marks no minimise of its own apart), Metacity (which drops
// the state of a window that leaves the screen, as the desktop conventions let it) and Xfwm4. IceWM and Fluxbox bring
// a system tray of their own in their panels; the others have none. Each runs with the configuration it ships (for
// Fluxbox a style that sets no wallpaper: its wallpaper tool would put up a message window of its own; Metacity with
// its settings in memory and without compositing; Xfwm4 without compositing, on a session bus of its own for its
// settings service) and a home of its own: nothing of the user's is read or written.
//
// Link: x11 (pkg-config). Include after the toolkit's headers: the X headers define names that they use.

#include "tests/common/xserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

#include <X11/Xlib.h>

class TestWindowManager {
public:
    enum Kind { Openbox, IceWM, Fluxbox, Metacity, Xfwm4 };

    static QString Program(Kind kind) {
        switch (kind) {
        case IceWM:
            return QStringLiteral("icewm");
        case Fluxbox:
            return QStringLiteral("fluxbox");
        case Metacity:
            return QStringLiteral("metacity");
        case Xfwm4:
            return QStringLiteral("xfwm4");
        case Openbox:
            break;
        }
        return QStringLiteral("openbox");
    }
    static bool Available(Kind kind = Openbox) {
        return !QStandardPaths::findExecutable(Program(kind)).isEmpty() &&
               (kind != Xfwm4 || (!QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() &&
                                  !QStandardPaths::findExecutable(QStringLiteral("setsid")).isEmpty()));
    }
    // Whether it brings a system tray of its own.
    static bool HasTray(Kind kind) { return kind == IceWM || kind == Fluxbox; }

    // Starts it on the display and waits until it manages the screen (and its tray, where it has one, is up);
    // Started() tells whether it does.
    explicit TestWindowManager(const QString& display, Kind kind = Openbox) {
        const QString program = QStandardPaths::findExecutable(Program(kind));
        if (program.isEmpty() || !m_home.isValid())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        QString command = program;
        QStringList arguments;
        if (kind == Openbox) {
            arguments << QStringLiteral("--sm-disable");
        } else if (kind == Metacity) {
            arguments << QStringLiteral("--compositor=none");
            env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        } else if (kind == Fluxbox) {
            QDir(m_home.path()).mkpath(QStringLiteral(".fluxbox"));
            QFile init(m_home.filePath(QStringLiteral(".fluxbox/init")));
            if (!init.open(QIODevice::WriteOnly) ||
                init.write("session.styleFile: /usr/share/fluxbox/styles/carp\n"
                           "session.screen0.toolbar.tools: prevworkspace, workspacename, nextworkspace, iconbar, "
                           "systemtray\n") <= 0)
                return;
        } else if (kind == Xfwm4) {
            // Its settings service comes by a bus of its own, in a process group of its own that goes with it.
            command = QStandardPaths::findExecutable(QStringLiteral("setsid"));
            arguments << QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")) << QStringLiteral("--")
                      << program << QStringLiteral("--compositor=off");
            env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
            env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            m_group = true;
        }
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        // Its own messages (a missing translation, settings it fills in) are no test's concern.
        m_process->setStandardErrorFile(QProcess::nullDevice());
        m_process->start(command, arguments);
        if (!m_process->waitForStarted(30000))
            return;
        // It names its check window on the root once it has taken the screen over; its tray takes the tray's
        // selection.
        Display* x = XOpenDisplay(display.toLatin1().constData());
        if (!x)
            return;
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        const Atom tray = XInternAtom(x, "_NET_SYSTEM_TRAY_S0", False);
        const auto managing = [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const bool named = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                                                  &format, &count, &after, &data) == Success &&
                               count == 1;
            if (data)
                XFree(data);
            return (named && (!HasTray(kind) || XGetSelectionOwner(x, tray) != 0)) ||
                   m_process->state() == QProcess::NotRunning;
        };
        m_started = QTest::qWaitFor(managing, 60000) && m_process->state() == QProcess::Running;
        XCloseDisplay(x);
    }
    // Killed: it keeps nothing, and Fluxbox at times takes half a minute over a SIGTERM.
    ~TestWindowManager() {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            if (m_group)
                ::kill(-pid_t(m_process->processId()), SIGKILL);
            m_process->kill();
            m_process->waitForFinished(30000);
        }
    }
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    bool Started() const { return m_started; }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_process;
    bool m_group = false; // its process group is its own, and goes with it
    bool m_started = false;
};
