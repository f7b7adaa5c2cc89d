// The X test extension input sink. Kept apart: the X headers define names (KeyPress, None, Bool) that
// clash with the toolkit's.
#include "functions/pal/inputsink.h"
#include "functions/pal/keynames.h"

#include "foundation/crashhandler.h"
#include "foundation/heldinput.h"
#include "foundation/logger/QsLog.h"

#include <QStringList>

#include <poll.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace PAL_INT {
namespace {

// X key codes are the Linux input key codes plus 8 (evdev keymaps, as X servers use today).
constexpr unsigned kEvdevOffset = 8;

QString Described(const QVector<InputEvent>& events) {
    QStringList lines;
    for (const InputEvent& e : events)
        lines << DescribeInput(e);
    return lines.join(QStringLiteral(", "));
}

// On an I/O error Xlib calls the process's handler, the toolkit's, which ends in Xlib's default one and so in
// exit(); the display's own exit handler would come only after it. While the sink talks to its display, a
// handler of its own stands in front and returns for that display: the sink's exit handler then marks the
// connection lost, and the program ends, if at all, through the toolkit's loss of its own connection, not from
// inside a send (which may run inside the program's end already). Other displays' errors go on to the handler
// before. Main thread.
XIOErrorHandler g_nextIoErrorHandler = nullptr;
Display* g_guardedDisplay = nullptr;

int OnIoError(Display* display) {
    if (display == g_guardedDisplay)
        return 0;
    return g_nextIoErrorHandler ? g_nextIoErrorHandler(display) : 0;
}

class IoErrorGuard {
public:
    explicit IoErrorGuard(Display* display) : m_outer(g_guardedDisplay) {
        const XIOErrorHandler before = XSetIOErrorHandler(&OnIoError);
        // Inside another guard (the next handler's exit() ran the program's end, which sends too), ours is in
        // front already.
        m_installed = before != &OnIoError;
        if (m_installed)
            g_nextIoErrorHandler = before;
        g_guardedDisplay = display;
    }
    ~IoErrorGuard() {
        g_guardedDisplay = m_outer;
        if (m_installed)
            XSetIOErrorHandler(g_nextIoErrorHandler);
    }
    IoErrorGuard(const IoErrorGuard&) = delete;
    IoErrorGuard& operator=(const IoErrorGuard&) = delete;

private:
    Display* m_outer;
    bool m_installed = false;
};

class XTestInputSink : public InputSink {
public:
    explicit XTestInputSink(Display* display) : m_display(display) {
        XSetIOErrorExitHandler(m_display, &XTestInputSink::OnConnectionLost, this);
    }
    ~XTestInputSink() override {
        IoErrorGuard guard(m_display);
        XCloseDisplay(m_display);
    }

    void Send(const QVector<InputEvent>& events) override {
        // A crash of another thread has let go of what the program held (the crash window did, on a connection of its
        // own): nothing may go down again behind it while the process ends.
        if (CrashRecordUnderWay())
            return;
        if (!Alive()) {
            NotSent(events);
            return;
        }
        {
            IoErrorGuard guard(m_display);
            for (const InputEvent& e : events) {
                if (e.type == InputEvent::Keyboard)
                    SendKey(e);
                else
                    SendMouse(e);
            }
            if (Connected())
                XFlush(m_display);
        }
        if (!Connected())
            TellLost(QStringLiteral("these may not have reached it: ") + Described(events));
    }

    quint16 KeyState(quint32 vk) override {
        if (!Alive()) {
            TellLost(QString());
            return 0;
        }
        vk &= 0xFF;
        quint16 state = 0;
        const unsigned keycode = KeycodeOfVk(vk);
        IoErrorGuard guard(m_display);
        if (keycode) {
            char keys[32] = {};
            XQueryKeymap(m_display, keys);
            if (keys[keycode / 8] & (1 << (keycode % 8)))
                state |= 0x8000;
        }
        unsigned indicators = 0;
        if (Connected() && XkbGetIndicatorState(m_display, XkbUseCoreKbd, &indicators) == Success) {
            // The usual indicator order: Caps Lock, Num Lock, Scroll Lock.
            if ((vk == 0x14 && (indicators & 1)) || (vk == 0x90 && (indicators & 2)) ||
                (vk == 0x91 && (indicators & 4)))
                state |= 0x0001;
        }
        if (!Connected()) {
            TellLost(QString());
            return 0;
        }
        return state;
    }

    void ReleaseHeld() override {
        // The table's own list, as a crash hands it to the crash window's program, which lets go the same way.
        char held[2048];
        if (HeldInput::List(held, sizeof(held)) == 0)
            return;
        const bool alive = Alive();
        if (alive) {
            IoErrorGuard guard(m_display);
            HeldInput::ForEachListed(
                held, [](unsigned code, void* sink) { static_cast<XTestInputSink*>(sink)->ReleaseKey(code); },
                [](unsigned button, void* sink) { static_cast<XTestInputSink*>(sink)->FakeButton(button, false); },
                this);
            // Through to the server before the program goes on to its end.
            if (Connected())
                XSync(m_display, False);
        }
        if (alive && Connected())
            QLOG_INFO().noquote() << "let go of what the program held down on the X display:" << held;
        else
            TellLost(QStringLiteral("these stay down there: ") + QString::fromLatin1(held));
    }

    // The display's exit handler: an I/O error on it marks the connection lost instead of ending the program.
    static void OnConnectionLost(Display*, void* sink) {
        if (sink)
            static_cast<XTestInputSink*>(sink)->m_lost = QStringLiteral("an input or output error on it");
    }

private:
    // False from an I/O error on the connection on. Xlib then sends nothing, and a request made after it may find
    // the request buffer still full and fail in Xlib itself: none is made.
    bool Connected() const { return m_lost.isEmpty(); }

    // Whether the connection still leads to the display: not after an I/O error on it, nor once the server has
    // closed its end (the display went away), which a poll that does not wait sees before anything is written.
    bool Alive() {
        if (!Connected())
            return false;
        pollfd end{ConnectionNumber(m_display), POLLRDHUP, 0};
        if (poll(&end, 1, 0) > 0 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)))
            m_lost = QStringLiteral("the X server closed it");
        return m_lost.isEmpty();
    }

    // Once, at WARN: the connection is lost, nothing goes to it any more; what (if anything) this call could not do.
    void TellLost(const QString& what) {
        if (m_told)
            return;
        m_told = true;
        QLOG_WARN().noquote() << QStringLiteral("the connection to the X display is lost (%1): no key or mouse event "
                                                "goes to it any more, and every key reads as up%2")
                                     .arg(m_lost, what.isEmpty() ? QString() : QStringLiteral("; ") + what);
    }

    void NotSent(const QVector<InputEvent>& events) {
        const QString what = QStringLiteral("not sent: ") + Described(events);
        if (!m_told)
            TellLost(what);
        else
            QLOG_INFO().noquote() << QStringLiteral("the X display's connection is lost; %1").arg(what);
    }

    unsigned KeycodeOfVk(quint32 vk) const {
        const quint32 scan = CurrentKeyboardLayout().VkToScan(vk);
        const quint32 evdev = ScanToEvdev(NormalizedScan(scan, IsExtendedNavigationKey(vk) || IsMediaKey(vk)));
        return evdev ? evdev + kEvdevOffset : 0;
    }

    void SendKey(const InputEvent& e) {
        unsigned keycode = 0;
        if (e.flags & KEF_ScanCode) {
            const quint32 evdev = ScanToEvdev(NormalizedScan(e.scan, e.flags & KEF_ExtendedKey));
            keycode = evdev ? evdev + kEvdevOffset : 0;
        } else {
            keycode = KeycodeOfVk(e.vk & 0xFF);
        }
        if (!keycode) {
            QLOG_DEBUG() << "no key for" << DescribeInput(e);
            return;
        }
        if (e.flags & KEF_KeyUp) {
            ReleaseKey(keycode);
        } else if (Connected()) {
            // Marked before its press goes out and cleared once its release has: a crash in between lets go of it.
            HeldInput::SetKey(keycode, true);
            XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        }
    }

    void ReleaseKey(unsigned keycode) {
        if (!Connected())
            return;
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
        HeldInput::SetKey(keycode, false);
    }

    void FakeButton(unsigned button, bool press) {
        if (!Connected())
            return;
        if (press)
            HeldInput::SetButton(button, true);
        XTestFakeButtonEvent(m_display, button, press ? True : False, CurrentTime);
        if (!press)
            HeldInput::SetButton(button, false);
    }

    void SendMouse(const InputEvent& e) {
        if ((e.flags & MEF_Move) && Connected())
            XTestFakeRelativeMotionEvent(m_display, e.dx, e.dy, CurrentTime);
        const struct {
            quint32 flag;
            unsigned button;
            bool press;
        } buttons[] = {{MEF_LeftDown, 1, true}, {MEF_LeftUp, 1, false},    {MEF_RightDown, 3, true},
                       {MEF_RightUp, 3, false}, {MEF_MiddleDown, 2, true}, {MEF_MiddleUp, 2, false}};
        for (const auto& b : buttons) {
            if (e.flags & b.flag)
                FakeButton(b.button, b.press);
        }
        if ((e.flags & MEF_Wheel) && e.wheel != 0) {
            // Buttons 4 and 5 turn the wheel away from and toward the user, one notch per click.
            const unsigned button = e.wheel > 0 ? 4 : 5;
            const int notches = qBound(1, qAbs(e.wheel) / 120, 100);
            for (int i = 0; i < notches; ++i) {
                FakeButton(button, true);
                FakeButton(button, false);
            }
        }
    }

    Display* m_display;
    // Why the connection is lost; empty while it lives.
    QString m_lost;
    bool m_told = false;
};

} // namespace

InputSink* NewXTestInputSink(const QByteArray& displayName) {
    // Xlib would take $DISPLAY for an empty name.
    if (displayName.isEmpty())
        return nullptr;
    Display* display = XOpenDisplay(displayName.constData());
    if (!display)
        return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Made when input first goes out, which may be a send at the program's end.
    IoErrorGuard guard(display);
    XSetIOErrorExitHandler(display, &XTestInputSink::OnConnectionLost, nullptr);
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        QLOG_WARN() << "the X display has no test extension, or its connection broke";
        XCloseDisplay(display);
        return nullptr;
    }
    return new XTestInputSink(display);
}

} // namespace PAL_INT
