#pragma once
// A window as a user sees it on the X display a test runs on: for tests that start a program of their own there.
// Include after the toolkit's headers: the X headers define names that they use.
//
// Link: x11 and xtst (pkg-config).

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSet>
#include <QtGlobal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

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

// What the screen shows where the window is: the root window's pixels, so a translucent window is seen as it is
// drawn. Only the part on the screen: a window taller than the screen is cut at its edge.
inline QImage ScreenOf(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return QImage();
    int x = 0, y = 0;
    Window child = 0;
    const Window root = DefaultRootWindow(display);
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    const int screen = DefaultScreen(display);
    const int left = qMax(x, 0), top = qMax(y, 0);
    const int width = qMin(x + attributes.width, DisplayWidth(display, screen)) - left;
    const int height = qMin(y + attributes.height, DisplayHeight(display, screen)) - top;
    if (width <= 0 || height <= 0)
        return QImage();
    XImage* shot = XGetImage(display, root, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!shot)
        return QImage();
    attributes.width = width;
    attributes.height = height;
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? int(((pixel >> shift) & mask) * 255 / mask) : 0;
    };
    for (int row = 0; row < attributes.height; ++row)
        for (int column = 0; column < attributes.width; ++column) {
            const unsigned long pixel = XGetPixel(shot, column, row);
            image.setPixel(column, row,
                           qRgb(channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                                channel(pixel, shot->blue_mask)));
        }
    XDestroyImage(shot);
    return image;
}

// Whether a window's picture shows more than its background, its texts and buttons: a picture of a few colours is a
// window not painted yet. A small picture (an icon) counts every pixel (`step` 1) and fewer colours.
inline bool Drawn(const QImage& shot, int enough = 16, int step = 3) {
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height() && colours.size() < enough; y += step) {
        for (int x = 0; x < shot.width(); x += step)
            colours.insert(shot.pixel(x, y));
    }
    return colours.size() >= enough;
}

// The point of the screen on the window's middle line, `fromTop` pixels below its top edge (above its foot when
// negative); a null point when the window cannot be read.
inline QPoint MiddleOf(Display* display, Window window, int fromTop) {
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), attributes.width / 2,
                               fromTop < 0 ? attributes.height + fromTop : fromTop, &x, &y, &child))
        return QPoint();
    return QPoint(x, y);
}

// The point of the screen at that point of the window; a null point when the window cannot be read.
inline QPoint PointOf(Display* display, Window window, const QPoint& within) {
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), within.x(), within.y(), &x, &y, &child))
        return QPoint();
    return QPoint(x, y);
}

// The user's click with the button (1 left, 3 right) at that point of the screen.
inline void ClickAt(Display* display, const QPoint& at, unsigned button = 1) {
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
}

// The user's press of the key with a modifier held (Alt+F4: XK_Alt_L, XK_F4), to whatever window has the keys, or to
// the window manager where it keeps the pair for itself.
inline void PressWithModifier(Display* display, KeySym modifier, KeySym key) {
    const KeyCode held = XKeysymToKeycode(display, modifier);
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, held, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XTestFakeKeyEvent(display, held, False, CurrentTime);
    XFlush(display);
}

// The user's press of the key, to whatever window has the keys.
inline void PressKey(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}
