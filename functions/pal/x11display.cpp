// Kept apart: the X headers define names (None, Bool, Status) that clash with the toolkit's.
#include "functions/pal/x11display.h"

#include "foundation/logger/QsLog.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QTimer>
#include <QVector>
#include <QX11Info>

#include <algorithm>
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

// Whether a window manager of the desktop conventions runs: its check window is there and names itself. One that ended
// leaves its root properties behind; its check window goes with it.
bool DesktopWindowManagerRuns(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t root) {
    const QVector<quint32> check =
        Items(connection, AskProperty(connection, root, atoms.atom[Atoms::NetSupportingWmCheck]));
    return !check.isEmpty() &&
           Items(connection, AskProperty(connection, check.first(), atoms.atom[Atoms::NetSupportingWmCheck]))
                   .value(0) == check.first();
}

// The desktop the user is on, where a window manager of the desktop conventions runs and tells it; -1 otherwise.
qint64 CurrentDesktop(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t root) {
    const QVector<quint32> current =
        Items(connection, AskProperty(connection, root, atoms.atom[Atoms::NetCurrentDesktop]));
    if (current.isEmpty() || !DesktopWindowManagerRuns(connection, atoms, root))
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
    QRect place; // where the window was on the screen; invalid where that could not be read
};

// Whether a window manager runs on the display: ICCCM has each own the selection WM_S<screen> while it manages the
// screen, and one of the desktop conventions has a check window; some (Fluxbox) have the check window alone. One that
// ended leaves WM_STATE behind on the windows it kept.
bool WindowManagerRuns(xcb_connection_t* connection, const Atoms& atoms) {
    if (DesktopWindowManagerRuns(connection, atoms, RootOf(connection)))
        return true;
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

// Maximised (either way) or full screen: a size the window manager gives the window, not the window's own.
bool SizeState(const Atoms& atoms, quint32 state) {
    return state == atoms.atom[Atoms::NetWmStateMaximizedVert] || state == atoms.atom[Atoms::NetWmStateMaximizedHorz] ||
           state == atoms.atom[Atoms::NetWmStateFullscreen];
}

bool Sized(const Atoms& atoms, const QVector<quint32>& states) {
    return std::any_of(states.cbegin(), states.cend(), [&atoms](quint32 state) { return SizeState(atoms, state); });
}

// Where the window is on the screen, its own area without a frame round it; invalid where the display does not tell,
// or where it is off the screen (a window manager may keep an iconic window out of sight).
QRect PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = RootOf(connection);
    const xcb_translate_coordinates_cookie_t whereAsked = xcb_translate_coordinates(connection, window, root, 0, 0);
    const xcb_get_geometry_cookie_t sizeAsked = xcb_get_geometry(connection, window);
    const xcb_get_geometry_cookie_t screenAsked = xcb_get_geometry(connection, root);
    xcb_translate_coordinates_reply_t* where = xcb_translate_coordinates_reply(connection, whereAsked, nullptr);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, sizeAsked, nullptr);
    xcb_get_geometry_reply_t* screen = xcb_get_geometry_reply(connection, screenAsked, nullptr);
    QRect place;
    if (where && size && screen) {
        place = QRect(where->dst_x, where->dst_y, size->width, size->height);
        if (!place.intersects(QRect(0, 0, screen->width, screen->height)))
            place = QRect();
    }
    free(where);
    free(size);
    free(screen);
    return place;
}

// Writes on the withdrawn window how it is to come back (`how`: as it left, where that was noted); the window manager
// reads it all as the window is mapped.
void Prepare(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t window, const Kept* how, const QRect& place,
             bool iconic) {
    // WM_HINTS' items: flags, input, initial state, ...; the state counts with the flag StateHint.
    constexpr quint32 kStateHint = 1u << 1;
    QVector<quint32> hints = Items(connection, AskProperty(connection, window, XCB_ATOM_WM_HINTS, 9));
    hints.resize(9);
    hints[0] |= kStateHint;
    hints[2] = iconic ? kIconicState : kNormalState;
    WriteAtoms(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);

    if (how) {
        // Hidden and focused are the window manager's own marks, not a state to come back in; a window comes back
        // maximised or full screen by a request once it is mapped, an icon at once.
        QVector<quint32> states;
        for (quint32 state : how->states) {
            const bool windowManagers =
                state == atoms.atom[Atoms::NetWmStateHidden] || state == atoms.atom[Atoms::NetWmStateFocused];
            if (!windowManagers && (iconic || !SizeState(atoms, state)))
                states << state;
        }
        WriteAtoms(connection, window, atoms.atom[Atoms::NetWmState], XCB_ATOM_ATOM, states);
    }

    // Every desktop only where the window was on every one; else the user's, where a window manager tells which that
    // is. Without one, none is written: a window manager that comes later puts the window where it puts a new one.
    const qint64 current = CurrentDesktop(connection, atoms, RootOf(connection));
    if ((how && how->allDesktops) || current >= 0) {
        const quint32 desktop = how && how->allDesktops ? kAllDesktops : quint32(current);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.atom[Atoms::NetWmDesktop],
                            XCB_ATOM_CARDINAL, 32, 1, &desktop);
    }

    if (place.isValid()) {
        // WM_NORMAL_HINTS' items: flags, x, y, width, height, ..., and last the gravity; the place counts as the
        // user's (USPosition), the window's own corner (static gravity), as the toolkit writes it for a place it was
        // given. Written now, as a map of the toolkit's may come before the toolkit writes them itself.
        constexpr int kItems = 18;
        constexpr quint32 kUserPosition = 1u << 0, kProgramPosition = 1u << 2, kGravityHint = 1u << 9;
        constexpr quint32 kStaticGravity = 10;
        QVector<quint32> size = Items(connection, AskProperty(connection, window, XCB_ATOM_WM_NORMAL_HINTS, kItems));
        size.resize(kItems);
        size[0] = (size[0] & ~kProgramPosition) | kUserPosition | kGravityHint;
        size[1] = quint32(place.x());
        size[2] = quint32(place.y());
        size[kItems - 1] = kStaticGravity;
        WriteAtoms(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, size);
        const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y()), uint32_t(place.width()),
                                   uint32_t(place.height())};
        xcb_configure_window(
            connection, window,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    }
    xcb_flush(connection);
}

// How long a return waits for a window manager's word that it let a hidden window go. It tells within a few
// milliseconds as a rule; one that does not (it hangs, or ended unseen) leaves the return to go ahead without it.
constexpr int kLetGoWaitMs = 5000;

// The windows that left, and the returns that wait for the window manager to let them go. A window the program hides is
// unmapped at once, but the window manager takes it off the screen only as it reads that: until it has, a map of the
// window would be taken for a request about a window it keeps (or one it has to take back at once, from what it had),
// and what is written on the window may be dropped with the rest as it lets the window go. It tells that it has by a
// change of WM_STATE, as the inter-client conventions have it, or, one that keeps the window in a frame of its own, by
// putting it back on the root window: Fluxbox changes no WM_STATE as it lets an iconic window go. The toolkit, as
// Debian builds it, does not wait for that before it maps a window it shows again, so the program's return waits
// itself. This filter sees each event just before the toolkit does.
class Returns : public QAbstractNativeEventFilter {
public:
    QHash<xcb_window_t, Kept> kept;
    // Hidden while a window manager ran, which has not told yet that it let the window go: with the number of that
    // leave, so that a wait begun for an earlier one does not end a later one.
    QHash<xcb_window_t, quint64> leaving;
    QHash<xcb_window_t, std::function<void()>> waiting;
    quint64 leaves = 0;

    void Watch() {
        if (!m_installed && QCoreApplication::instance()) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installed = true;
        }
    }

    // The window has been let go: its waiting return runs, if one waits.
    void LetGo(xcb_window_t window) {
        leaving.remove(window);
        std::function<void()> then = waiting.take(window);
        if (then)
            then();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, long* result) override {
        Q_UNUSED(result);
        if (leaving.isEmpty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_connection_t* connection = ToolkitConnection();
        if (!connection)
            return false;
        xcb_window_t window = XCB_WINDOW_NONE;
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->atom == AtomsOf(connection).atom[Atoms::WmState])
                window = notify->window;
        } else if (kind == XCB_REPARENT_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (notify->parent == RootOf(connection))
                window = notify->window;
        }
        if (!leaving.contains(window))
            return false;
        leaving.remove(window);
        // From the event loop, not inside the toolkit's handling of the display's events. What else the window manager
        // does as it lets the window go (it drops the window's states and desktop) came in the same go, and reached the
        // display before what the return writes.
        if (waiting.contains(window)) {
            QTimer::singleShot(0, QCoreApplication::instance(), [this, window] {
                if (!leaving.contains(window))
                    LetGo(window);
            });
        }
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

X11Place X11WindowPlace(unsigned long window) {
    X11Place now;
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection)
        return now;
    const xcb_window_t w = xcb_window_t(window);
    const xcb_get_property_cookie_t statesAsked = AskProperty(connection, w, atoms->atom[Atoms::NetWmState], 64);
    now.place = PlaceOnScreen(connection, w);
    now.sized = Sized(*atoms, Items(connection, statesAsked));
    return now;
}

void X11WindowLeaves(unsigned long window) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    if (!connection)
        return;
    const xcb_window_t w = xcb_window_t(window);
    const xcb_get_property_cookie_t statesAsked = AskProperty(connection, w, atoms->atom[Atoms::NetWmState], 64);
    const xcb_get_property_cookie_t desktopAsked = AskProperty(connection, w, atoms->atom[Atoms::NetWmDesktop]);
    const xcb_get_property_cookie_t wmStateAsked = AskProperty(connection, w, atoms->atom[Atoms::WmState]);
    Kept how;
    how.states = Items(connection, statesAsked);
    how.allDesktops = Items(connection, desktopAsked).value(0) == kAllDesktops;
    const quint32 wmState = Items(connection, wmStateAsked).value(0);
    how.place = PlaceOnScreen(connection, w);
    Returns& returns = TheReturns();
    returns.Watch();
    returns.kept.insert(w, how);
    // Hidden again before it came back: it stays hidden.
    returns.waiting.remove(w);
    // A window manager lets go only of a window it keeps (shown or iconic); WM_STATE left behind by one that ended
    // counts only where one runs.
    if ((wmState == kNormalState || wmState == kIconicState) && WindowManagerRuns(connection, *atoms))
        returns.leaving.insert(w, ++returns.leaves);
    else
        returns.leaving.remove(w);
}

void X11ReturnDropped(unsigned long window) {
    TheReturns().waiting.remove(xcb_window_t(window));
}

void X11WhenLetGo(unsigned long window, std::function<void()> then) {
    const Atoms* atoms = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, atoms);
    const xcb_window_t w = xcb_window_t(window);
    Returns& returns = TheReturns();
    returns.waiting.insert(w, std::move(then));
    // Where the window manager that kept the window has ended meanwhile, no word comes.
    if (!connection || !returns.leaving.contains(w) || !WindowManagerRuns(connection, *atoms)) {
        returns.LetGo(w);
        return;
    }
    const quint64 leave = returns.leaving.value(w);
    QTimer::singleShot(kLetGoWaitMs, QCoreApplication::instance(), [w, leave] {
        Returns& returns = TheReturns();
        if (returns.leaving.value(w) != leave || !returns.waiting.contains(w))
            return;
        // Its word may only wait behind a program that was held up: the window is off its frame by now.
        xcb_connection_t* connection = ToolkitConnection();
        xcb_query_tree_reply_t* tree =
            connection ? xcb_query_tree_reply(connection, xcb_query_tree(connection, w), nullptr) : nullptr;
        const bool offFrame = tree && tree->parent == tree->root;
        free(tree);
        if (!offFrame)
            QLOG_WARN() << "the window manager has not told in" << kLetGoWaitMs
                        << "ms that it let the hidden window go; it comes back all the same";
        returns.LetGo(w);
    });
}

X11Return X11WindowReturns(unsigned long window, const QRect& normalPlace, bool iconic) {
    X11Return back;
    const Atoms* known = nullptr;
    xcb_connection_t* connection = ConnectionFor(window, known);
    if (!connection) {
        back.place = normalPlace;
        return back;
    }
    const Atoms& atoms = *known;
    const xcb_window_t w = xcb_window_t(window);
    Returns& returns = TheReturns();
    const bool noted = returns.kept.contains(w);
    const Kept how = returns.kept.take(w);
    // Where it was as it left; the size a window manager gave it there (maximised, full screen) is not its own.
    back.place = noted && !Sized(atoms, how.states) && how.place.isValid() ? how.place : normalPlace;
    Prepare(connection, atoms, w, noted ? &how : nullptr, back.place, iconic);
    if (how.states.contains(atoms.atom[Atoms::NetWmStateMaximizedVert]) &&
        how.states.contains(atoms.atom[Atoms::NetWmStateMaximizedHorz]))
        back.left |= Qt::WindowMaximized;
    if (how.states.contains(atoms.atom[Atoms::NetWmStateFullscreen]))
        back.left |= Qt::WindowFullScreen;
    return back;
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
