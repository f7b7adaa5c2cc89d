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

} // namespace PAL_INT
