#pragma once
// A top-level window of the program as the display shows it. Under a window manager the display and the toolkit's
// record of a window can part: the toolkit takes an un-minimise it asked for as done, while the window manager may
// keep the window iconic (one that shows a window's modal child in its place does, while the child waits for the
// user). Whatever then asks for the window judges by the display. Off X the toolkit's record is all there is.

#include <Qt>

class QWidget;

// Whether the window shows on the display: visible, neither iconic nor unmapped there.
bool ShownOnDisplay(const QWidget* window);

// Takes the window out of the states `cleared` and shows it, as the toolkit does; where the display had it iconic,
// also asks the display to show it as a window, which the toolkit does only when its own record says minimised.
void ShowUnminimised(QWidget* window, Qt::WindowStates cleared = Qt::WindowMinimized);
