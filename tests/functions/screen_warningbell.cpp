// The warning sound where no sound server answers, on an X display (xvfb-run): the display's bell rings, as
// the keyboard extension tells a client that asks for its bell events. The test's own environment names a
// sound server that does not exist, so no machine's sound server plays the sound instead. Skipped elsewhere.

#include "functions/pal/pal.h"
#include "functions/pal/palbackends.h"
#include "tests/common/gldriver.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include <X11/XKBlib.h>

class ScreenWarningBell : public QObject {
    Q_OBJECT

    Display* m_display = nullptr;
    int m_xkbEvent = 0;
    int m_bells = 0;

    // The bells the display announced so far.
    int Bells() {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_xkbEvent && reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify)
                ++m_bells;
        }
        return m_bells;
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under xvfb-run)");
        int major = XkbMajorVersion, minor = XkbMinorVersion, error = 0, reason = 0;
        m_display = XkbOpenDisplay(nullptr, &m_xkbEvent, &error, &major, &minor, &reason);
        QVERIFY2(m_display, "no display with the keyboard extension");
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        XSync(m_display, False);
    }

    void cleanupTestCase() {
        PAL_INT::StopWarningSound();
        if (m_display)
            XCloseDisplay(m_display);
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void theBellRingsWithoutASoundServer() {
        PAL::PlayWarningSound(false);
        QVERIFY(QTest::qWaitFor([this] { return Bells() > 0; }, 20000));
        // The next one too, on the connection the first one opened.
        PAL::PlayWarningSound(false);
        QVERIFY(QTest::qWaitFor([this] { return Bells() > 1; }, 20000));
    }
};

int main(int argc, char** argv) {
    // The real warning sound, which the test runner's environment records elsewhere; the sound server it is given
    // is not there.
    qunsetenv("MERVEX_RECORD_SOUND");
    QTemporaryDir noServer;
    qputenv("PULSE_SERVER", ("unix:" + noServer.path() + QStringLiteral("/native")).toLocal8Bit());
    QApplication app(argc, argv);
    ScreenWarningBell test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_warningbell.moc"
