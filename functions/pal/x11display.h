#pragma once
// The X display the toolkit shows the program on. The program's own connections to X (injected input, the keyboard
// map, the tray, the bell, the crash window) open this one, so that they reach the display of the window and live
// and end with it, also when "-display" named another display than $DISPLAY.

#include <QByteArray>

namespace PAL_INT {

// The name as the toolkit's own connection has it: "-display"'s where it was given, else $DISPLAY's, as Xlib opened
// it. Empty where the application does not run on X (offscreen, Wayland, no QGuiApplication yet); an X application
// whose connection tells no name says so once at WARN.
QByteArray X11DisplayName();

// The socket of the toolkit's own connection to the X server, for the crash handler to end at a crash; -1 where the
// application does not run on X.
int X11ConnectionSocket();

// A top-level window of the program as the display has it, which under a window manager can part from the toolkit's
// record: the toolkit takes an un-minimise it asked for as done, and a window manager may keep the window iconic.
enum class X11WindowState {
    Unknown,  // not on X, no such window, or the display did not answer
    Shown,    // mapped and viewable
    Iconic,   // minimised: the window manager's WM_STATE says iconic
    Unmapped, // neither: withdrawn (hidden), not yet mapped by the window manager, or on another desktop
};

// Asked on the toolkit's connection (a round trip); the window is the toolkit's native id of it. Main thread.
X11WindowState X11TopLevelState(unsigned long window);

// Asks for an iconic window to be shown as a window: as the inter-client conventions (ICCCM 4.1.4) have it, its
// client maps it and the window manager then restores it. Sent on the toolkit's connection, behind what the toolkit
// sent before. Main thread.
void X11RequestMap(unsigned long window);

} // namespace PAL_INT
