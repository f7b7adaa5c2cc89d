// Kept apart: the X headers define names (None, Bool, Status) that clash with the toolkit's.
#include "shell/systemtraywatch.h"

#include "foundation/logger/QsLog.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

struct SystemTrayWatch::Connection {
    Display* display = nullptr;
    Atom selection = 0;
    int fixesEventBase = 0;
    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }
};

std::unique_ptr<SystemTrayWatch> SystemTrayWatch::Open(const QByteArray& displayName) {
    // Xlib would take $DISPLAY for an empty name.
    if (displayName.isEmpty())
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(displayName.constData());
    if (!connection->display)
        return nullptr;
    Display* display = connection->display;
    int errorBase = 0, major = 0, minor = 0;
    // The selection events are the extension's version 1 and later; the version must be asked before any use.
    if (!XFixesQueryExtension(display, &connection->fixesEventBase, &errorBase) ||
        !XFixesQueryVersion(display, &major, &minor) || major < 1) {
        QLOG_WARN() << "the X display has no fixes extension; a tray that comes or goes later is "
                       "not seen";
        return nullptr;
    }
    const int screen = DefaultScreen(display);
    connection->selection =
        XInternAtom(display, (QByteArray("_NET_SYSTEM_TRAY_S") + QByteArray::number(screen)).constData(), False);
    XFixesSelectSelectionInput(display, RootWindow(display, screen), connection->selection,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    // Asked after the events were chosen, so no change between the two is missed.
    const bool owned = XGetSelectionOwner(display, connection->selection) != None;
    std::unique_ptr<SystemTrayWatch> watch(new SystemTrayWatch(std::move(connection), owned));
    // Events read with that answer wait in the library's queue, where the socket does not show them.
    watch->OnDisplayEvents();
    return watch;
}

SystemTrayWatch::SystemTrayWatch(std::unique_ptr<Connection> connection, bool owned)
    : m_connection(std::move(connection)), m_owned(owned) {
    m_notifier = new QSocketNotifier(ConnectionNumber(m_connection->display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SystemTrayWatch::OnDisplayEvents);
}

SystemTrayWatch::~SystemTrayWatch() = default;

void SystemTrayWatch::OnDisplayEvents() {
    Display* display = m_connection->display;
    bool owned = m_owned;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != m_connection->fixesEventBase + XFixesSelectionNotify)
            continue;
        const auto* notify = reinterpret_cast<const XFixesSelectionNotifyEvent*>(&event);
        if (notify->selection == m_connection->selection)
            owned = notify->subtype == XFixesSetSelectionOwnerNotify && notify->owner != None;
    }
    if (owned == m_owned)
        return;
    m_owned = owned;
    emit Changed(owned);
}
