#pragma once
// A window manager of a test's own (Openbox) on an X display of the test's (tests/common/xserver.h), for tests that
// look at windows as a desktop manages them: it maps, iconifies, stacks and focuses them by rules of its own, and
// the display's record of a window (WM_STATE, the stacking) can then part from the toolkit's. It runs with the
// configuration Openbox ships and a home of its own: nothing of the user's is read or written.
//
// Link: x11 (pkg-config). Include after the toolkit's headers: the X headers define names that they use.

#include "tests/common/xserver.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <X11/Xlib.h>

class TestWindowManager {
public:
    static bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty(); }

    // Starts it on the display and waits until it manages the screen; Started() tells whether it does.
    explicit TestWindowManager(const QString& display) {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty() || !m_home.isValid())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->start(openbox, {QStringLiteral("--sm-disable")});
        if (!m_process->waitForStarted(30000))
            return;
        // It names its check window on the root once it has taken the screen over.
        Display* x = XOpenDisplay(display.toLatin1().constData());
        if (!x)
            return;
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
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
            return named || m_process->state() == QProcess::NotRunning;
        };
        m_started = QTest::qWaitFor(managing, 60000) && m_process->state() == QProcess::Running;
        XCloseDisplay(x);
    }
    ~TestWindowManager() {
        if (m_process)
            EndProcess(*m_process);
    }
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    bool Started() const { return m_started; }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_process;
    bool m_started = false;
};
