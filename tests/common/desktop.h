#pragma once
// The desktop as a window manager of the test's own keeps it (tests/common/windowmanager.h), read on a connection of
// the test's own by the desktop conventions (ICCCM, EWMH), and asked of it as a pager, a taskbar or the user's keys
// ask: another desktop, a minimise, a maximise. Include after the toolkit's headers: the X headers define names that
// they use.
//
// Link: x11 (pkg-config).

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <QVector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The values of a root or window property of 32-bit items (windows, atoms, cardinals); empty when it is not there.
inline QVector<unsigned long> Property(Display* display, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QVector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values = QVector<unsigned long>(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

inline bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// WM_STATE as the window manager keeps it: 1 normal, 3 iconic; -1 without one.
inline long WmState(Display* display, Window window) {
    const QVector<unsigned long> state = Property(display, window, "WM_STATE");
    return state.isEmpty() ? -1 : long(state.first());
}

// The desktop the user is on, and the one a window is on (0xFFFFFFFF: all); -1 where none is told. Xlib hands a
// property's 32-bit items over as longs, all desktops sign-extended.
inline long CurrentDesktop(Display* display) {
    const QVector<unsigned long> desktop = Property(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP");
    return desktop.isEmpty() ? -1 : long(desktop.first() & 0xFFFFFFFFul);
}
inline long DesktopOf(Display* display, Window window) {
    const QVector<unsigned long> desktop = Property(display, window, "_NET_WM_DESKTOP");
    return desktop.isEmpty() ? -1 : long(desktop.first() & 0xFFFFFFFFul);
}

inline Window ActiveWindow(Display* display) {
    return Window(Property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW").value(0));
}

inline bool HasState(Display* display, Window window, const char* state) {
    return Property(display, window, "_NET_WM_STATE").contains(XInternAtom(display, state, False));
}

// A message to the window manager about a window, as the desktop conventions have pagers and taskbars send it.
inline void AskWindowManager(Display* display, Window window, const char* type, long a, long b = 0, long c = 0) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// The user goes to another desktop (a pager's click, or the window manager's keys).
inline void GoToDesktop(Display* display, long desktop) {
    AskWindowManager(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP", desktop, CurrentTime);
}

// The user minimises a window from a taskbar (ICCCM: WM_CHANGE_STATE to iconic).
inline void MinimiseFromTaskbar(Display* display, Window window) {
    AskWindowManager(display, window, "WM_CHANGE_STATE", IconicState);
}

// The user maximises a window, or takes the maximise back (a taskbar's menu, the window manager's keys).
inline void Maximise(Display* display, Window window, bool maximise = true) {
    constexpr long kRemove = 0, kAdd = 1;
    AskWindowManager(display, window, "_NET_WM_STATE", maximise ? kAdd : kRemove,
                     long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", 0)),
                     long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", 0)));
}

// The user makes a window full screen, or takes that back (a taskbar's menu, the window manager's keys).
inline void MakeFullScreen(Display* display, Window window, bool fullScreen = true) {
    constexpr long kRemove = 0, kAdd = 1;
    AskWindowManager(display, window, "_NET_WM_STATE", fullScreen ? kAdd : kRemove,
                     long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", 0)));
}

// A pager moves a window, as the user drags it there (or moves it by the window manager's keys): its own top left
// corner to `to` (static gravity: the window's own corner, not its frame's).
inline void MoveByWindowManager(Display* display, Window window, const QPoint& to) {
    constexpr long kStaticGravity = 10, kX = 1 << 8, kY = 1 << 9, kFromPager = 2 << 12;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kStaticGravity | kX | kY | kFromPager;
    event.xclient.data.l[1] = to.x();
    event.xclient.data.l[2] = to.y();
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// A task list closes a window: the window manager asks it to close (_NET_CLOSE_WINDOW), as its own close does.
inline void CloseByWindowManager(Display* display, Window window) {
    constexpr long kFromPager = 2;
    AskWindowManager(display, window, "_NET_CLOSE_WINDOW", CurrentTime, kFromPager);
}

// The user puts a window on every desktop (a taskbar's menu, the window manager's keys).
inline void MakeSticky(Display* display, Window window) {
    constexpr long kAdd = 1;
    AskWindowManager(display, window, "_NET_WM_STATE", kAdd, long(XInternAtom(display, "_NET_WM_STATE_STICKY", 0)));
}

inline bool Maximised(Display* display, Window window) {
    return HasState(display, window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           HasState(display, window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

// Where the window is on the screen and its size (its own, without a frame the window manager puts round it).
inline QRect GeometryOf(Display* display, Window window) {
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return QRect();
    return QRect(x, y, attributes.width, attributes.height);
}

// The display's time now (the clock of its events' timestamps, by which window managers judge the user's pace): the
// time of a change to a property of `clock`, a window of the test's own that takes property events.
inline unsigned long DisplayTime(Display* display, Window clock) {
    XChangeProperty(display, clock, XInternAtom(display, "_MERVEX_TEST_CLOCK", False), XA_CARDINAL, 32, PropModeReplace,
                    nullptr, 0);
    XEvent event;
    XWindowEvent(display, clock, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// The user takes the time a person takes between two steps, by the display's clock: a window manager that keeps
// programs from taking the keys from the user lets a request carry them only a while after the user's last press
// (Openbox: half a second).
inline void UserPause(Display* display, unsigned long milliseconds = 1000) {
    const Window clock = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, clock, PropertyChangeMask);
    const unsigned long from = DisplayTime(display, clock);
    const bool passed = QTest::qWaitFor([&] { return DisplayTime(display, clock) - from >= milliseconds; }, 60000);
    XDestroyWindow(display, clock);
    QVERIFY(passed);
}

// Whether the client of the window has taken every event that reached it before this call: a window manager's ping
// (_NET_WM_PING) that the client answers as it takes it, in turn with the others, with `stamp` to tell this one's
// answer. A test that must see a state last (not only come) asks after it has come: what the client did about the
// events before it is done by then.
inline bool Pinged(Display* display, Window window, unsigned long stamp) {
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The client answers to the root as it tells the window manager: a structure event there.
    XSelectInput(display, root, StructureNotifyMask);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = long(stamp);
    event.xclient.data.l[2] = long(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    bool answered = false;
    const auto answer = [&] {
        while (!answered && XPending(display)) {
            XEvent got;
            XNextEvent(display, &got);
            answered = got.type == ClientMessage && got.xclient.message_type == protocols &&
                       Atom(got.xclient.data.l[0]) == ping && (unsigned long)(got.xclient.data.l[1]) == stamp;
        }
        return answered;
    };
    const bool inTime = QTest::qWaitFor(answer, 60000);
    XSelectInput(display, root, NoEventMask);
    return inTime;
}

// The window of the program's icon in the desktop's tray (it carries the embedding protocol's _XEMBED_INFO), shown;
// 0 while there is none.
inline Window TrayIconOf(Display* display, unsigned long pid, Window below = 0) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!below)
        below = DefaultRootWindow(display);
    if (!XQueryTree(display, below, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // The toolkit marks every window of its own with _XEMBED_INFO; the icon is one that no window manager keeps.
        if (Viewable(display, children[i]) && Property(display, children[i], "_NET_WM_PID").value(0) == pid &&
            !Property(display, children[i], "_XEMBED_INFO").isEmpty() && WmState(display, children[i]) < 0)
            found = children[i];
        else
            found = TrayIconOf(display, pid, children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

// The program's windows as the window manager lists them, from the bottom of the stacking up; which of them is the
// main window (the one transient for no other), and which its box (transient for the main window).
struct ProgramWindows {
    QVector<Window> stacking; // every managed window, bottom up (as mapped, under Xfwm4)
    Window main = 0;
    Window box = 0;

    ProgramWindows(Display* display, qint64 pid) {
        XSync(display, False);
        QVector<unsigned long> listed = Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING");
        // Xfwm4 keeps no stacking list without its compositor: its client list is in the order it mapped the windows.
        if (listed.isEmpty())
            listed = Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
        for (unsigned long window : qAsConst(listed)) {
            stacking << Window(window);
            if (Property(display, Window(window), "_NET_WM_PID").value(0) != static_cast<unsigned long>(pid))
                continue;
            Window parent = 0;
            if (!XGetTransientForHint(display, Window(window), &parent))
                main = Window(window);
        }
        for (Window window : qAsConst(stacking)) {
            Window parent = 0;
            if (main && XGetTransientForHint(display, window, &parent) && parent == main && Viewable(display, window))
                box = window;
        }
    }

    // Shown as a window on the display, over every other managed window.
    bool MainShownOnTop(Display* display) const {
        return main && WmState(display, main) == 1 && Viewable(display, main) && !stacking.isEmpty() &&
               stacking.last() == main;
    }
    QString Describe(Display* display) const {
        return QStringLiteral("main window: WM_STATE %1, %2, %3 of %4 in the stacking; box: %5")
            .arg(WmState(display, main))
            .arg(Viewable(display, main) ? "viewable" : "not viewable")
            .arg(stacking.indexOf(main) + 1)
            .arg(stacking.size())
            .arg(box ? "up" : "none");
    }
};

// The window's title as the toolkit names it for the desktop (UTF-8).
inline QString Title(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    return title;
}
