// Kept apart: the X headers define names (None, Bool, Status) that clash with the toolkit's.
#include "functions/pal/x11display.h"

#include "foundation/logger/QsLog.h"

#include <QX11Info>

#include <atomic>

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

} // namespace PAL_INT
