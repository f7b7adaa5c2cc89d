#pragma once
// A window as a user sees it on the X display a test runs on: for tests that start a program of their own there.
// Include after the toolkit's headers: the X headers define names that they use.
//
// Link: x11 (pkg-config).

#include <QByteArray>
#include <QtGlobal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A shown top-level window of the process with that title, else 0.
inline Window ShownWindow(Display* display, qint64 pid, const QByteArray& title) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        const bool named = XFetchName(display, children[i], &name) && name && title == name;
        if (name)
            XFree(name);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (named &&
            XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            if (format == 32 && items == 1 && qint64(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = children[i];
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}
