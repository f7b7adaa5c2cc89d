#pragma once
// The X display the toolkit shows the program on. The program's own connections to X (injected input, the keyboard
// map, the tray, the bell, the crash window) open this one, so that they reach the display of the window and live
// and end with it, also when "-display" named another display than $DISPLAY.

#include <QByteArray>
#include <QRect>
#include <Qt>

#include <functional>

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

// Where a top-level window is on the screen now as the display has it (its own area, without a frame round it), and
// whether a window manager has it maximised (either way) or full screen (_NET_WM_STATE), read together: as a window
// manager changes both, the toolkit may take the new place before the new state. The place is invalid off X, where the
// display does not tell, or where the window is off the screen. Main thread.
struct X11Place {
    QRect place;
    bool sized = false;
};
X11Place X11WindowPlace(unsigned long window);

// The program is about to hide the window (into the tray): how the window manager keeps it now (its _NET_WM_STATE,
// whether it is on every desktop, and its place: where the window is on the screen, whoever put it there) is noted for
// its return. The desktop conventions let a window manager drop the states from a window that has left the screen, and
// some do; none keeps the place of a window it no longer manages. A return still waiting (X11WhenLetGo) is dropped: the
// window stays hidden. Main thread.
void X11WindowLeaves(unsigned long window);

// The program keeps a hidden window hidden: a return still waiting for the window manager (X11WhenLetGo) is dropped.
// Main thread.
void X11ReturnDropped(unsigned long window);

// Runs `then` once the window manager has let go of the window the program hid (X11WindowLeaves): at once where it has
// already, where none ran as the window left or none runs now, else once it tells it has by a change of WM_STATE (ICCCM
// 4.1.4; not always to withdrawn: one leaves it iconic) or by putting the window back on the root window out of its
// frame (one changes no WM_STATE for a window it kept iconic), from the event loop, or, where it never tells, after
// five seconds (with a WARN line where the window is still in a frame). A client may map a withdrawn window again only
// then: the toolkit maps a window at once as it is shown, and a window manager that had not let it go yet would take it
// back as it was, without what X11WindowReturns writes on it. A later call for the window replaces `then`. Main thread.
void X11WhenLetGo(unsigned long window, std::function<void()> then);

// How a hidden window comes back (X11WindowReturns).
struct X11Return {
    // The states it left in that a window manager has it in only when asked once the window is mapped, maximised and
    // full screen: it keeps the size a window is mapped at as the size to restore it to (one keeps the maximised size
    // of a window mapped maximised).
    Qt::WindowStates left;
    // Where it comes back, on the screen: invalid where nothing tells.
    QRect place;
};

// The window the program hid is about to be shown again, the window manager having let it go (X11WhenLetGo). Written on
// it now, before anything maps it: the states it left in (X11WindowLeaves) but, as a window, neither maximised nor full
// screen; on every desktop where it was on every one, else on the user's where a window manager tells which that is;
// as a window (WM_HINTS' initial state, which the toolkit's minimise leaves iconic) or, where `iconic`, as an icon, in
// every state it left in; and at its place: where it was as it left, or, where it left maximised or full screen, at
// `normalPlace`, where the display last showed it in neither state. The caller hands the toolkit that place too: the
// inter-client conventions have a window manager keep the place of a newly mapped window only where its size hints
// say the place is meant (USPosition), which the toolkit writes as it maps a window whose place was set. Main thread.
X11Return X11WindowReturns(unsigned long window, const QRect& normalPlace, bool iconic = false);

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
