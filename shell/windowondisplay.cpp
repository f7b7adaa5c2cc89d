#include "shell/windowondisplay.h"

#include "foundation/logger/QsLog.h"
#include "functions/pal/x11display.h"

#include <QWidget>

namespace {
PAL_INT::X11WindowState DisplayState(const QWidget* window) {
    return window->internalWinId() ? PAL_INT::X11TopLevelState(window->internalWinId())
                                   : PAL_INT::X11WindowState::Unknown;
}
} // namespace

bool ShownOnDisplay(const QWidget* window) {
    if (!window->isVisible())
        return false;
    switch (DisplayState(window)) {
    case PAL_INT::X11WindowState::Shown:
        return true;
    case PAL_INT::X11WindowState::Iconic:
    case PAL_INT::X11WindowState::Unmapped:
        return false;
    case PAL_INT::X11WindowState::Unknown:
        break;
    }
    return !window->isMinimized();
}

void ShowUnminimised(QWidget* window, Qt::WindowStates cleared) {
    // Read before the toolkit asks anything: afterwards the window manager may be on its way out of the state.
    const bool iconic = window->isVisible() && DisplayState(window) == PAL_INT::X11WindowState::Iconic;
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
