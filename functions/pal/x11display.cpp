// Kept apart: the X headers define names (None, Bool, Status) that clash with the toolkit's.
#include "functions/pal/x11display.h"

#include "foundation/logger/QsLog.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QVector>
#include <QX11Info>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace PAL_INT {

QByteArray X11DisplayName() {
    if (!QX11Info::isPlatformX11())
        return QByteArray();
    // The toolkit's connection, not the environment: "-display" may have named another display than $DISPLAY.
    Display* display = QX11Info::display();
    if (display)
        return QByteArray(XDisplayString(display));
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        QLOG_WARN() << "the toolkit's X connection tells no display name; the program opens no connection of its own "
                       "to X (no injected input, keyboard map, tray watch or bell)";
    return QByteArray();
}

int X11ConnectionSocket() {
    xcb_connection_t* connection = QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
    return connection ? xcb_get_file_descriptor(connection) : -1;
}

namespace {
xcb_connection_t* ToolkitConnection() {
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
}

// The atoms asked about, interned once on the toolkit's connection (they live as long as the server).
struct Atoms {
    enum Name {
        WmState,
        NetWmState,
        NetWmStateHidden,
        NetSupported,
        NetSupportingWmCheck,
        NetWmDesktop,
        NetCurrentDesktop,
        NetActiveWindow,
        NetWmStateMaximizedVert,
        NetWmStateMaximizedHorz,
        NetWmStateFullscreen,
        NetWmStateFocused,
        WmChangeState,
        Count
    };
    xcb_atom_t atom[Count] = {};
    bool interned = false;
};

const Atoms& AtomsOf(xcb_connection_t* connection) {
    static Atoms atoms;
    if (atoms.interned)
        return atoms;
    static const char* const kNames[Atoms::Count] = {"WM_STATE",
                                                     "_NET_WM_STATE",
                                                     "_NET_WM_STATE_HIDDEN",
                                                     "_NET_SUPPORTED",
                                                     "_NET_SUPPORTING_WM_CHECK",
                                                     "_NET_WM_DESKTOP",
                                                     "_NET_CURRENT_DESKTOP",
                                                     "_NET_ACTIVE_WINDOW",
                                                     "_NET_WM_STATE_MAXIMIZED_VERT",
                                                     "_NET_WM_STATE_MAXIMIZED_HORZ",
                                                     "_NET_WM_STATE_FULLSCREEN",
                                                     "_NET_WM_STATE_FOCUSED",
                                                     "WM_CHANGE_STATE"};
    xcb_intern_atom_cookie_t asked[Atoms::Count];
    for (int i = 0; i < Atoms::Count; ++i)
        asked[i] = xcb_intern_atom(connection, 0, uint16_t(strlen(kNames[i])), kNames[i]);
    bool all = true;
    for (int i = 0; i < Atoms::Count; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked[i], nullptr);
        atoms.atom[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        all = all && reply;
        free(reply);
    }
    atoms.interned = all;
    return atoms;
}

// The 32-bit items of a property (windows, atoms, cardinals); empty when it is not there or the window is gone. An
// error is taken here, not left to the toolkit's event queue as a stray one.
QVector<quint32> Items(xcb_connection_t* connection, xcb_get_property_cookie_t asked) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, asked, &error);
    free(error);
    QVector<quint32> items;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply));
        items = QVector<quint32>(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return items;
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      uint32_t length = 1) {
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, length);
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The toolkit's connection, with the atoms interned, for a request about a window; null off X, without a window or
// where the atoms could not be had.
xcb_connection_t* ConnectionFor(unsigned long window, const Atoms*& atoms) {
    xcb_connection_t* connection = ToolkitConnection();
    if (!connection || !window)
        return nullptr;
    atoms = &AtomsOf(connection);
    return atoms->interned ? connection : nullptr;
}

// A desktop of _NET_WM_DESKTOP that is every desktop.
constexpr quint32 kAllDesktops = 0xFFFFFFFF;

// A window's states of the inter-client conventions (WM_STATE, WM_CHANGE_STATE, WM_HINTS' initial state).
constexpr quint32 kNormalState = 1;
constexpr quint32 kIconicState = 3;

// The desktop the user is on, where a window manager of the desktop conventions runs and tells it; -1 otherwise.
qint64 CurrentDesktop(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t root) {
    const xcb_get_property_cookie_t checkAsked = AskProperty(connection, root, atoms.atom[Atoms::NetSupportingWmCheck]);
    const xcb_get_property_cookie_t currentAsked = AskProperty(connection, root, atoms.atom[Atoms::NetCurrentDesktop]);
    const QVector<quint32> check = Items(connection, checkAsked);
    const QVector<quint32> current = Items(connection, currentAsked);
    // An ended window manager leaves its root properties behind; its check window goes with it.
    if (check.isEmpty() || current.isEmpty() ||
        Items(connection, AskProperty(connection, check.first(), atoms.atom[Atoms::NetSupportingWmCheck])).value(0) !=
            check.first())
        return -1;
    return current.first();
}

void SendToRoot(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, quint32 a, quint32 b, quint32 c) {
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = a;
    event.data.data32[1] = b;
    event.data.data32[2] = c;
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

// The source of a request as the desktop conventions tell it: an application's.
constexpr quint32 kFromApplication = 1;
} // namespace

X11TopLevel X11TopLevelState(unsigned long window) {
    X11TopLevel state;
    const Atoms* known = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, known);
    if (!connection)
        return state;
    const Atoms& atoms = *known;
    const xcb_window_t w = xcb_window_t(window);
    const xcb_window_t root = RootOf(connection);
    // Asked together, answered in one wait.
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(connection, w);
    const xcb_get_property_cookie_t wmStateAsked = AskProperty(connection, w, atoms.atom[Atoms::WmState]);
    const xcb_get_property_cookie_t netStateAsked = AskProperty(connection, w, atoms.atom[Atoms::NetWmState], 64);
    const xcb_get_property_cookie_t desktopAsked = AskProperty(connection, w, atoms.atom[Atoms::NetWmDesktop]);
    const xcb_get_property_cookie_t supportedAsked =
        AskProperty(connection, root, atoms.atom[Atoms::NetSupported], 4096);
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, attributesAsked, &error);
    free(error);
    // Its first value is the state: 0 withdrawn, 1 normal, 3 iconic.
    state.iconic = Items(connection, wmStateAsked).value(0) == kIconicState;
    state.hidden = Items(connection, netStateAsked).contains(atoms.atom[Atoms::NetWmStateHidden]);
    const QVector<quint32> desktop = Items(connection, desktopAsked);
    const QVector<quint32> supported = Items(connection, supportedAsked);
    const qint64 current = CurrentDesktop(connection, atoms, root);
    if (attributes) {
        state.known = true;
        state.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        state.managed = current >= 0;
        state.marksHidden = state.managed && supported.contains(atoms.atom[Atoms::NetWmStateHidden]);
        state.activates = state.managed && supported.contains(atoms.atom[Atoms::NetActiveWindow]);
        state.elsewhere = state.managed && !desktop.isEmpty() && desktop.first() != kAllDesktops &&
                          qint64(desktop.first()) != current;
        state.userDesktop = state.managed ? (unsigned long)(current) : 0;
    }
    free(attributes);
    return state;
}

void X11RequestMap(unsigned long window) {
    xcb_connection_t* connection = ToolkitConnection();
    if (!connection || !window)
        return;
    xcb_map_window(connection, xcb_window_t(window));
    xcb_flush(connection);
}

void X11MoveToCurrentDesktop(unsigned long window, const X11TopLevel& state) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection || !state.elsewhere)
        return;
    SendToRoot(connection, xcb_window_t(window), atoms->atom[Atoms::NetWmDesktop], quint32(state.userDesktop),
               kFromApplication, 0);
    xcb_flush(connection);
}

void X11RequestIconify(unsigned long window) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection)
        return;
    SendToRoot(connection, xcb_window_t(window), atoms->atom[Atoms::WmChangeState], kIconicState, 0, 0);
    xcb_flush(connection);
}

namespace {
// How a window manager kept a window when the program hid it.
struct Kept {
    QVector<quint32> states; // _NET_WM_STATE's atoms
    bool allDesktops = false;
};

// What a hidden window comes back as, written once the window manager has withdrawn it.
struct Return {
    bool kept = false; // `how` was noted as the window left
    Kept how;
    QRect geometry;
    bool iconic = false;
};

// Whether a window manager runs on the display: ICCCM has each own the selection WM_S<screen> while it manages the
// screen. One that ended leaves WM_STATE behind on the windows it kept.
bool WindowManagerRuns(xcb_connection_t* connection) {
    static xcb_atom_t selection = XCB_ATOM_NONE;
    if (selection == XCB_ATOM_NONE) {
        const QByteArray name = "WM_S" + QByteArray::number(QX11Info::appScreen());
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        selection = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        if (selection == XCB_ATOM_NONE)
            return false;
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool runs = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return runs;
}

void WriteAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                const QVector<quint32>& items) {
    if (items.isEmpty())
        xcb_delete_property(connection, window, property);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32, uint32_t(items.size()),
                            items.constData());
}

// Writes on the withdrawn window how it is to come back; the window manager reads it all as the window is mapped.
void Prepare(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t window, const Return& back) {
    // WM_HINTS' items: flags, input, initial state, ...; the state counts with the flag StateHint.
    constexpr quint32 kStateHint = 1u << 1;
    QVector<quint32> hints = Items(connection, AskProperty(connection, window, XCB_ATOM_WM_HINTS, 9));
    hints.resize(9);
    hints[0] |= kStateHint;
    hints[2] = back.iconic ? kIconicState : kNormalState;
    WriteAtoms(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);

    if (back.kept) {
        // Hidden and focused are the window manager's own marks, not a state to come back in; a window comes back
        // maximised or full screen by a request once it is mapped, an icon at once.
        QVector<quint32> states;
        for (quint32 state : back.how.states) {
            const bool windowManagers =
                state == atoms.atom[Atoms::NetWmStateHidden] || state == atoms.atom[Atoms::NetWmStateFocused];
            const bool notNormal = state == atoms.atom[Atoms::NetWmStateMaximizedVert] ||
                                   state == atoms.atom[Atoms::NetWmStateMaximizedHorz] ||
                                   state == atoms.atom[Atoms::NetWmStateFullscreen];
            if (!windowManagers && (back.iconic || !notNormal))
                states << state;
        }
        WriteAtoms(connection, window, atoms.atom[Atoms::NetWmState], XCB_ATOM_ATOM, states);
    }

    const qint64 current = CurrentDesktop(connection, atoms, RootOf(connection));
    const quint32 desktop = back.kept && back.how.allDesktops ? kAllDesktops : quint32(current);
    if (desktop == kAllDesktops || current >= 0)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.atom[Atoms::NetWmDesktop],
                            XCB_ATOM_CARDINAL, 32, 1, &desktop);

    if (back.geometry.isValid()) {
        const uint32_t values[] = {uint32_t(back.geometry.x()), uint32_t(back.geometry.y()),
                                   uint32_t(back.geometry.width()), uint32_t(back.geometry.height())};
        xcb_configure_window(
            connection, window,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    }
    xcb_flush(connection);
}

// The windows that left, and those whose return waits for the window manager to withdraw them. A window the program
// hides is unmapped at once, but the window manager takes it off the screen only as it reads that: until it has, what
// is written on the window may still be taken as a request about a window it keeps, or dropped with the rest as it
// lets the window go. It tells that it has by a change of WM_STATE (not always to withdrawn: one leaves it iconic), as
// the inter-client conventions have it, which the toolkit waits for too before it maps the window again. This filter
// sees each event just before the toolkit does.
class Returns : public QAbstractNativeEventFilter {
public:
    QHash<xcb_window_t, Kept> kept;
    QSet<xcb_window_t> leaving; // hidden, and the window manager has not told yet that it let the window go
    QHash<xcb_window_t, Return> waiting;

    void Watch() {
        if (!m_installed && QCoreApplication::instance()) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installed = true;
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, long* result) override {
        Q_UNUSED(result);
        if (leaving.isEmpty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* connection = ToolkitConnection();
        if (!connection || !leaving.contains(notify->window) ||
            notify->atom != AtomsOf(connection).atom[Atoms::WmState])
            return false;
        leaving.remove(notify->window);
        if (waiting.contains(notify->window))
            Prepare(connection, AtomsOf(connection), notify->window, waiting.take(notify->window));
        return false;
    }

private:
    bool m_installed = false;
};

Returns& TheReturns() {
    static Returns returns;
    return returns;
}
} // namespace

void X11WindowLeaves(unsigned long window) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection)
        return;
    const xcb_window_t w = xcb_window_t(window);
    const xcb_get_property_cookie_t statesAsked = AskProperty(connection, w, atoms->atom[Atoms::NetWmState], 64);
    const xcb_get_property_cookie_t desktopAsked = AskProperty(connection, w, atoms->atom[Atoms::NetWmDesktop]);
    Kept how;
    how.states = Items(connection, statesAsked);
    how.allDesktops = Items(connection, desktopAsked).value(0) == kAllDesktops;
    Returns& returns = TheReturns();
    returns.kept.insert(w, how);
    returns.Watch();
    returns.leaving.insert(w);
    // Hidden again before it came back: what it was to come back as is of no more use.
    returns.waiting.remove(w);
}

Qt::WindowStates X11WindowReturns(unsigned long window, const QRect& geometry, bool iconic) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection)
        return Qt::WindowStates();
    const xcb_window_t w = xcb_window_t(window);
    Returns& returns = TheReturns();
    Return back;
    back.kept = returns.kept.contains(w);
    back.how = returns.kept.take(w);
    back.geometry = geometry;
    back.iconic = iconic;
    if (returns.leaving.contains(w) && WindowManagerRuns(connection))
        returns.waiting.insert(w, back);
    else
        Prepare(connection, *atoms, w, back);
    const QVector<quint32>& states = back.how.states;
    Qt::WindowStates left;
    if (states.contains(atoms->atom[Atoms::NetWmStateMaximizedVert]) &&
        states.contains(atoms->atom[Atoms::NetWmStateMaximizedHorz]))
        left |= Qt::WindowMaximized;
    if (states.contains(atoms->atom[Atoms::NetWmStateFullscreen]))
        left |= Qt::WindowFullScreen;
    return left;
}

void X11RequestActivation(unsigned long window, unsigned long userTime, unsigned long active) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection)
        return;
    SendToRoot(connection, xcb_window_t(window), atoms->atom[Atoms::NetActiveWindow], kFromApplication,
               quint32(userTime), quint32(active));
    xcb_flush(connection);
}

void X11TakeUserTime(unsigned long time) {
    if (!QX11Info::isPlatformX11() || !time)
        return;
    // Both only move forward.
    QX11Info::setAppTime(time);
    QX11Info::setAppUserTime(time);
}

unsigned long X11LastUserTime() {
    return QX11Info::isPlatformX11() ? QX11Info::appUserTime() : 0;
}

unsigned long X11ServerTime() {
    return QX11Info::isPlatformX11() ? QX11Info::getTimestamp() : 0;
}

} // namespace PAL_INT
