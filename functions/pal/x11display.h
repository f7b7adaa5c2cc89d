#pragma once
// The X display the toolkit shows the program on. The program's own connections to X (injected input, the keyboard
// map, the tray, the bell, the crash window) open this one, so that they reach the display of the window and live
// and end with it, also when "-display" named another display than $DISPLAY.

#include <QByteArray>
#include <QRect>
#include <Qt>

namespace PAL_INT {

// The name as the toolkit's own connection has it: "-display"'s where it was given, else $DISPLAY's, as Xlib opened
// it. Empty where the application does not run on X (offscreen, Wayland, no QGuiApplication yet); an X application
// whose connection tells no name says so once at WARN.
QByteArray X11DisplayName();

// The socket of the toolkit's own connection to the X server, for the crash handler to end at a crash; -1 where the
// application does not run on X.
int X11ConnectionSocket();

// A top-level window of the program as the display has it, which under a window manager can part from the toolkit's
// record. Window managers mark the same fact in different ways: a window of another desktop is iconic to some (with
// or without _NET_WM_STATE_HIDDEN) and only unmapped to others, and one that ends leaves WM_STATE behind on the windows
// it mapped. Each fact is read as it is, and judged by the caller.
struct X11TopLevel {
    bool known = false;       // on X, the window is there and the display answered
    bool viewable = false;    // mapped, and so is everything around it (the window manager's frame)
    bool iconic = false;      // WM_STATE says iconic
    bool hidden = false;      // _NET_WM_STATE holds _NET_WM_STATE_HIDDEN
    bool managed = false;     // a window manager of the desktop conventions (EWMH) runs: its check window is there
    bool marksHidden = false; // that window manager marks minimised windows _NET_WM_STATE_HIDDEN (_NET_SUPPORTED)
    bool activates = false;   // that window manager takes activation requests (_NET_ACTIVE_WINDOW in _NET_SUPPORTED)
    bool elsewhere = false;   // on a desktop the user is not on (_NET_WM_DESKTOP against _NET_CURRENT_DESKTOP)
    unsigned long userDesktop = 0; // the desktop the user is on, where `managed`
};

// Asked on the toolkit's connection (a few round trips); the window is the toolkit's native id of it. Main thread.
X11TopLevel X11TopLevelState(unsigned long window);

// Asks for an iconic window to be shown as a window: as the inter-client conventions (ICCCM 4.1.4) have it, its
// client maps it and the window manager then restores it. Sent on the toolkit's connection, behind what the toolkit
// sent before. Main thread.
void X11RequestMap(unsigned long window);

// Puts a window the window manager keeps on the desktop the user is on, where its state (as X11TopLevelState read it)
// has it elsewhere, by asking the window manager (a _NET_WM_DESKTOP message). A window the program hid comes back there
// by X11WindowReturns. Main thread.
void X11MoveToCurrentDesktop(unsigned long window, const X11TopLevel& state);

// Asks the window manager to iconify the window, as its own minimise does and as a taskbar asks it (ICCCM 4.1.4:
// WM_CHANGE_STATE to IconicState), and nothing else: a maximised window stays maximised under its icon. Main thread.
void X11RequestIconify(unsigned long window);

// The program is about to hide the window (into the tray): how the window manager keeps it now (its _NET_WM_STATE, and
// whether it is on every desktop) is noted for its return. The desktop conventions let a window manager drop both from
// a window that has left the screen, and some do. Main thread.
void X11WindowLeaves(unsigned long window);

// The window the program hid is about to be shown again: it comes back in the states it left in (X11WindowLeaves) but,
// as a window, neither maximised nor full screen; on every desktop where it was on every one, else on the user's; at
// `geometry` where that is valid; and as a window (WM_HINTS' initial state, which the toolkit's minimise leaves iconic)
// or, where `iconic`, as an icon, in every state it left in. All of it is written on the window once the window manager
// has let it go, before the window is mapped: at once, or on the window manager's word that it has (a change of
// WM_STATE), which the toolkit's own map waits for too. Answers whether it left maximised or full screen, which the
// caller asks for once a window is mapped: a window manager keeps the size a window is mapped at as the one to restore
// it to (one keeps the maximised size of a window mapped maximised). Main thread.
Qt::WindowStates X11WindowReturns(unsigned long window, const QRect& geometry, bool iconic = false);

// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW, from an application): it restores an iconic
// window, and brings it forward and gives it the keys, where the user's time (the time of the click or start that
// asked for it) lets it. A window manager may not activate a window of another desktop: X11MoveToCurrentDesktop goes
// first. `active` is the program's window that has the keys now, 0 when none. Main thread.
void X11RequestActivation(unsigned long window, unsigned long userTime, unsigned long active);

// The toolkit's own requests that carry the user's time (its activation of a window it maps) carry this one from now
// on, where it is later than the time they would carry: the time of an act of the user's that the program serves.
void X11TakeUserTime(unsigned long time);

// The time of the user's last press in the program (a click on its tray icon, a menu), as the toolkit took it from
// the display; 0 where none was or the application does not run on X. Main thread.
unsigned long X11LastUserTime();

// The X server's time now, for a request the user's act made that carries no event of its own (another start):
// asked by a round trip. 0 where the application does not run on X. Main thread.
unsigned long X11ServerTime();

} // namespace PAL_INT
