// Kept apart: the X headers define names (None, Bool, Status) that clash with the toolkit's.
#include "functions/pal/x11display.h"

#include "foundation/logger/QsLog.h"

#include <QX11Info>

#include <atomic>
#include <cstdlib>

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

X11WindowState X11TopLevelState(unsigned long window) {
    xcb_connection_t* connection = QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
    if (!connection || !window)
        return X11WindowState::Unknown;
    static const char kWmState[] = "WM_STATE";
    const xcb_intern_atom_cookie_t atomAsked = xcb_intern_atom(connection, 1, sizeof(kWmState) - 1, kWmState);
    const xcb_get_window_attributes_cookie_t attributesAsked =
        xcb_get_window_attributes(connection, xcb_window_t(window));
    // An error (a window gone meanwhile) is taken here, not left to the toolkit's event queue as a stray one.
    xcb_generic_error_t* error = nullptr;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomAsked, &error);
    free(error);
    error = nullptr;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, attributesAsked, &error);
    free(error);
    error = nullptr;
    // Only a window manager sets WM_STATE; without one (or before it manages the window) the map state tells.
    bool iconic = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, xcb_window_t(window), atom->atom, atom->atom, 0, 1), &error);
        free(error);
        // Its first value is the state: 0 withdrawn, 1 normal, 3 iconic.
        constexpr quint32 kIconicState = 3;
        if (property && property->format == 32 && xcb_get_property_value_length(property) >= 4)
            iconic = *static_cast<const quint32*>(xcb_get_property_value(property)) == kIconicState;
        free(property);
    }
    X11WindowState state = X11WindowState::Unknown;
    if (attributes)
        state = iconic                                            ? X11WindowState::Iconic
                : attributes->map_state == XCB_MAP_STATE_VIEWABLE ? X11WindowState::Shown
                                                                  : X11WindowState::Unmapped;
    free(atom);
    free(attributes);
    return state;
}

void X11RequestMap(unsigned long window) {
    xcb_connection_t* connection = QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
    if (!connection || !window)
        return;
    xcb_map_window(connection, xcb_window_t(window));
    xcb_flush(connection);
}

} // namespace PAL_INT
