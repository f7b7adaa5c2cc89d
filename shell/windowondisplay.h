#pragma once
// A top-level window of the program as the user sees it on the display. Under a window manager the display and the
// toolkit's record of a window part: the toolkit takes an un-minimise it asked for as done while the window manager
// keeps the window iconic; it takes a window of another desktop for minimised where the window manager marks such a
// window iconic; and it may take the window manager's answer to a show for a minimise. Whatever asks about the window,
// or for it, goes by the display and the desktop conventions (ICCCM, EWMH). Off X the toolkit's record is all there is.

#include <QList>
#include <QRect>
#include <Qt>

#include <functional>

class QWidget;

// Shown to the user: visible, and viewable on the desktop the user is on, whatever WM_STATE says (a window manager that
// ends leaves it behind on the windows it mapped).
bool ShownOnDisplay(const QWidget* window);

// Put away by a minimise of the user's: by _NET_WM_STATE_HIDDEN where the window manager marks minimised windows so,
// else by WM_STATE. Never a window of another desktop (the user went to another one) nor one the display shows on the
// user's desktop (the window manager's answer to the program's own show). Without a window manager of the desktop
// conventions, the toolkit's record.
bool MinimisedOnDisplay(const QWidget* window);

// Minimised as the window manager's own minimise does it, where a window manager of the desktop conventions keeps the
// shown window: by the iconify request alone (ICCCM), which leaves a maximised window maximised under its icon, and
// the window to come back as a window. A window the program hid (into a tray that went away) is shown as an icon, in
// the states it left in and at its place, as BringToUser brings it from the tray (and, as there, only once the window
// manager has let it go: WhenLetGo). Elsewhere (off X, no such window manager, a window not shown yet) the toolkit's
// minimise, which also asks the window to start as an icon.
void MinimiseOnDisplay(QWidget* window, const QRect& normalPlace = QRect());

// Hidden (into the tray), with how the window manager keeps it and where it is on the screen noted: BringToUser brings
// it back so, where a window manager forgets it. A hidden window stays hidden: its return still waiting (WhenLetGo) is
// dropped.
void HideFromDisplay(QWidget* window);

// Runs `step` once the window manager has let go of a window the program hid (HideFromDisplay), at once where it has or
// none runs: a window comes back from the tray (BringToUser, MinimiseOnDisplay) only then, as the inter-client
// conventions have a client reuse a withdrawn window, and whatever goes with its return (the windows that wait for the
// user over it) with it. A later step for the window replaces one still waiting; a window deleted meanwhile runs none.
void WhenLetGo(QWidget* window, std::function<void()> step);

// Brings the window to the user: out of the toolkit's states `cleared` (minimised, and what else the caller names) and
// shown, from the tray, from a minimise and from another desktop to the desktop the user is on, and raised. From the
// tray (once the window manager has let it go: WhenLetGo) it comes back in the states it left in (HideFromDisplay) but
// those cleared, as a window and not as an icon, where it was on the screen as it left or, where it left maximised or
// full screen, at `normalPlace` where that is valid; and maximised or full screen (where it comes back so) only once it
// is mapped, so that the window manager keeps that place to restore it to. With `activate` the window manager is also
// asked to give it the keys, with the time of the user's act that asked for it: userTime, or the display's time now
// when 0 (another start, whose act carries no event of the program's). Answers whether the display showed it on the
// user's desktop before: where it did not, the window manager may map or restore it only later, over what was raised
// meanwhile.
bool BringToUser(QWidget* window, Qt::WindowStates cleared, unsigned long userTime, bool activate,
                 const QRect& normalPlace = QRect());

// Brings the windows that wait for the user to the user over the others of the program, each over the ones before it
// (a box over the dialog it answers for), the last one with the keys (userTime as for BringToUser); a picture that goes
// with the pointer and takes no input (a control being dragged) stays over them all.
void BringWaitingToFront(const QList<QWidget*>& waiting, unsigned long userTime);
