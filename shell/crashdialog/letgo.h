#pragma once
// The crash window's first task: letting go of the keys and pointer buttons the crashed program held down on its X
// display, which the server keeps down after the program's connections have gone.

// Sends the release of each key code ("k<code>") and button ("b<button>") of the list (foundation/heldinput.h) to the
// display through the X test extension, on a connection of its own, and waits until the server has them. The exit
// code of "vellichor-crash --let-go": 0 when every release reached the server, 1 when the display cannot be opened or
// has no test extension (nothing was sent).
int LetGoOfHeld(const char* displayName, const char* list);
