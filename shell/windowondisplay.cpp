#include "shell/windowondisplay.h"

#include "foundation/logger/QsLog.h"
#include "functions/pal/x11display.h"

#include <QApplication>
#include <QWidget>

namespace {
PAL_INT::X11TopLevel DisplayState(const QWidget* window) {
    return window->internalWinId() ? PAL_INT::X11TopLevelState(window->internalWinId()) : PAL_INT::X11TopLevel();
}

// The window manager gives a window the keys at the user's time only; one that it does not show yet (iconic, on
// another desktop) it is asked to bring up by the same request. A window the program has just shown from hidden is
// activated by the toolkit once it is mapped, as is any window where no window manager takes the request.
void Activate(QWidget* window, unsigned long userTime, bool shownFromHidden) {
    const PAL_INT::X11TopLevel state = DisplayState(window);
    const unsigned long time = userTime ? userTime : PAL_INT::X11ServerTime();
    PAL_INT::X11TakeUserTime(time);
    if (shownFromHidden || !state.known || !state.activates || (state.viewable && !state.elsewhere)) {
        window->activateWindow();
        return;
    }
    const QWidget* active = QApplication::activeWindow();
    PAL_INT::X11RequestActivation(window->internalWinId(), time, active ? active->internalWinId() : 0);
}
} // namespace

bool ShownOnDisplay(const QWidget* window) {
    if (!window->isVisible())
        return false;
    const PAL_INT::X11TopLevel state = DisplayState(window);
    if (!state.known)
        return !window->isMinimized();
    return state.viewable && !state.elsewhere;
}

bool MinimisedOnDisplay(const QWidget* window) {
    if (!window->isVisible())
        return false;
    const PAL_INT::X11TopLevel state = DisplayState(window);
    if (!state.known || !state.managed)
        return window->isMinimized();
    if (state.elsewhere || state.viewable)
        return false;
    return state.marksHidden ? state.hidden : state.iconic;
}

void BringToUser(QWidget* window, Qt::WindowStates cleared, unsigned long userTime, bool activate) {
    const bool hidden = !window->isVisible();
    // Read before anything is asked: afterwards the window manager may be on its way out of the state.
    const PAL_INT::X11TopLevel state = hidden ? PAL_INT::X11TopLevel() : DisplayState(window);
    const bool recordMinimised = window->isMinimized();
    // To the user's desktop first: a window manager restores and activates a window there only.
    if (window->internalWinId())
        PAL_INT::X11MoveToCurrentDesktop(window->internalWinId(), hidden);
    window->setWindowState(window->windowState() & ~cleared);
    window->show();
    // An iconic window is shown again as the inter-client conventions have it: its client maps it. The toolkit does so
    // only where its record says minimised.
    if (state.known && state.iconic && !state.viewable) {
        if (!recordMinimised && !state.elsewhere)
            QLOG_INFO() << "the display has the window minimised while the toolkit has it shown; asking the display "
                           "to show it:"
                        << window->windowTitle();
        PAL_INT::X11RequestMap(window->internalWinId());
    }
    window->raise();
    if (activate)
        Activate(window, userTime, hidden);
}
