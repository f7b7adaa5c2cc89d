#include "shell/windowondisplay.h"

#include "foundation/logger/QsLog.h"
#include "functions/pal/x11display.h"

#include <QWidget>

namespace {
PAL_INT::X11TopLevel DisplayState(const QWidget* window) {
    return window->internalWinId() ? PAL_INT::X11TopLevelState(window->internalWinId()) : PAL_INT::X11TopLevel();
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

void ShowUnminimised(QWidget* window, Qt::WindowStates cleared) {
    // Read before the toolkit asks anything: afterwards the window manager may be on its way out of the state.
    const PAL_INT::X11TopLevel state = window->isVisible() ? DisplayState(window) : PAL_INT::X11TopLevel();
    const bool iconic = state.known && state.iconic && !state.viewable;
    const bool recordMinimised = window->isMinimized();
    window->setWindowState(window->windowState() & ~cleared);
    window->show();
    if (!iconic)
        return;
    if (!recordMinimised)
        QLOG_INFO() << "the display has the window minimised while the toolkit has it shown; asking the display to "
                       "show it:"
                    << window->windowTitle();
    // A second request where the toolkit made one (its record said minimised) changes nothing.
    PAL_INT::X11RequestMap(window->internalWinId());
}
