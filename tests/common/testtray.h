#pragma once
// A system tray for tests on an X display: the test itself is the desktop's tray when it wants one. Include after the
// toolkit's headers: the X headers define names that they use.
//
// Link: x11 (pkg-config).

#include <QByteArray>
#include <QPoint>

#include <X11/Xlib.h>

// The desktop's tray as the system tray protocol has it: the owner of the screen's "_NET_SYSTEM_TRAY_S<n>"
// selection, announced to the clients with a "MANAGER" message on the root window; icons ask it to dock
// with an "_NET_SYSTEM_TRAY_OPCODE" message.
class TestTray {
public:
    // On the display named, else on DISPLAY's.
    explicit TestTray(const char* display = nullptr) : m_display(XOpenDisplay(display)) {}
    ~TestTray() {
        Leave();
        if (m_display)
            XCloseDisplay(m_display);
    }
    TestTray(const TestTray&) = delete;
    TestTray& operator=(const TestTray&) = delete;

    bool Take() {
        if (!m_display)
            return false;
        const int screen = DefaultScreen(m_display);
        const Window root = RootWindow(m_display, screen);
        const Atom selection =
            XInternAtom(m_display, (QByteArray("_NET_SYSTEM_TRAY_S") + QByteArray::number(screen)).constData(), 0);
        m_opcode = XInternAtom(m_display, "_NET_SYSTEM_TRAY_OPCODE", 0);
        m_window = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_display, selection, m_window, CurrentTime);
        if (XGetSelectionOwner(m_display, selection) != m_window)
            return false;
        XEvent manager = {};
        manager.xclient.type = ClientMessage;
        manager.xclient.window = root;
        manager.xclient.message_type = XInternAtom(m_display, "MANAGER", 0);
        manager.xclient.format = 32;
        manager.xclient.data.l[0] = CurrentTime;
        manager.xclient.data.l[1] = long(selection);
        manager.xclient.data.l[2] = long(m_window);
        XSendEvent(m_display, root, 0, StructureNotifyMask, &manager);
        XFlush(m_display);
        return true;
    }

    // The tray ends: its window and with it the selection go.
    void Leave() {
        if (!m_window)
            return;
        XDestroyWindow(m_display, m_window);
        XFlush(m_display);
        m_window = 0;
    }

    // The icons that asked to dock so far. With `embed`, the tray shows each of them as a panel does: in its window, a
    // strip at the screen's bottom right above the other windows.
    int DockRequests(bool embed = false) {
        while (m_display && XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            // The request's opcode 0 is SYSTEM_TRAY_REQUEST_DOCK; the icon's window is its third datum.
            if (event.type == ClientMessage && event.xclient.message_type == m_opcode && event.xclient.data.l[1] == 0) {
                ++m_docks;
                if (embed)
                    Embed(Window(event.xclient.data.l[2]));
            }
        }
        return m_docks;
    }

    // The window of the last icon shown, 0 before any is.
    Window IconWindow() const { return m_icon; }

    // The middle of the last icon shown, as a point of the screen; the strip's corner before any is.
    QPoint Icon() const {
        const int screen = DefaultScreen(m_display);
        XWindowAttributes attributes = {};
        int x = 0, y = 0;
        Window child = 0;
        if (m_icon && XGetWindowAttributes(m_display, m_icon, &attributes) &&
            XTranslateCoordinates(m_display, m_icon, RootWindow(m_display, screen), attributes.width / 2,
                                  attributes.height / 2, &x, &y, &child))
            return QPoint(x, y);
        return QPoint(DisplayWidth(m_display, screen) - kIconSize * 2, DisplayHeight(m_display, screen) - kIconSize);
    }

    // A point of the screen on the tray's strip beside the icons, where no window of a program is.
    QPoint Beside() const {
        const int screen = DefaultScreen(m_display);
        return QPoint(DisplayWidth(m_display, screen) - kIconSize / 2,
                      DisplayHeight(m_display, screen) - kIconSize / 2);
    }

private:
    static constexpr int kIconSize = 32;

    // The strip holds one icon, and room beside it. A panel's own window: a window manager leaves it where it is.
    void Embed(Window icon) {
        const int screen = DefaultScreen(m_display);
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = 1;
        XChangeWindowAttributes(m_display, m_window, CWOverrideRedirect, &attributes);
        XMoveResizeWindow(m_display, m_window, DisplayWidth(m_display, screen) - kIconSize * 2,
                          DisplayHeight(m_display, screen) - kIconSize, unsigned(kIconSize * 2), unsigned(kIconSize));
        XReparentWindow(m_display, icon, m_window, 0, 0);
        m_icon = icon;
        XMapWindow(m_display, icon);
        XMapRaised(m_display, m_window);
        XFlush(m_display);
    }

    Display* m_display;
    Window m_window = 0;
    Window m_icon = 0; // the last icon shown
    Atom m_opcode = 0;
    int m_docks = 0;
};
