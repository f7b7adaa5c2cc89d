#include "shell/windowondisplay.h"

#include "foundation/logger/QsLog.h"
#include "functions/pal/x11display.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {
PAL_INT::X11TopLevel DisplayState(const QWidget* window) {
    return window->internalWinId() ? PAL_INT::X11TopLevelState(window->internalWinId()) : PAL_INT::X11TopLevel();
}

// A visible window shown to the user: viewable on the user's desktop, whatever WM_STATE says; off X, by the toolkit.
bool ShownBy(const PAL_INT::X11TopLevel& state, const QWidget* window) {
    return state.known ? state.viewable && !state.elsewhere : !window->isMinimized();
}

// The window manager gives a window the keys at the user's time only; one that it does not show yet (iconic, on
// another desktop) it is asked to bring up by the same request. A window the program has just shown from hidden is
// activated by the toolkit once it is mapped, as is any window where no window manager takes the request: the toolkit
// holds an activation of an unmapped window back until the window is next mapped, whenever that is.
void Activate(QWidget* window, const PAL_INT::X11TopLevel& before, unsigned long userTime, bool shownFromHidden) {
    const unsigned long time = userTime ? userTime : PAL_INT::X11ServerTime();
    PAL_INT::X11TakeUserTime(time);
    if (shownFromHidden || !before.known || !before.activates || ShownBy(before, window)) {
        window->activateWindow();
        return;
    }
    const QWidget* active = QApplication::activeWindow();
    PAL_INT::X11RequestActivation(window->internalWinId(), time, active ? active->internalWinId() : 0);
}
} // namespace

bool ShownOnDisplay(const QWidget* window) {
    return window->isVisible() && ShownBy(DisplayState(window), window);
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

void MinimiseOnDisplay(QWidget* window) {
    const PAL_INT::X11TopLevel state = DisplayState(window);
    if (window->isVisible() && state.known && state.managed)
        PAL_INT::X11RequestIconify(window->internalWinId());
    else
        window->showMinimized();
}

void HideFromDisplay(QWidget* window) {
    if (window->isVisible() && window->internalWinId())
        PAL_INT::X11WindowLeaves(window->internalWinId());
    window->hide();
}

bool BringToUser(QWidget* window, Qt::WindowStates cleared, unsigned long userTime, bool activate,
                 const QRect& normalGeometry) {
    const bool hidden = !window->isVisible();
    // Read before anything is asked: afterwards the window manager may be on its way out of the state.
    const PAL_INT::X11TopLevel state = DisplayState(window);
    const bool shown = !hidden && ShownBy(state, window);
    const bool recordMinimised = window->isMinimized();
    // To the user's desktop first: a window manager restores and activates a window there only. From the tray, before
    // anything maps it: the toolkit maps a window it records minimised as it leaves that state, before its show. It
    // comes as a window and is maximised or put full screen again once it is mapped, as the user would ask it: a window
    // manager keeps the size a window is mapped at to restore it to.
    // The toolkit may have taken the window manager's withdrawal for a return to no state: the display's word counts.
    const bool fromTray = hidden && window->internalWinId();
    const Qt::WindowStates target = window->windowState() & ~cleared;
    constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;
    Qt::WindowStates afterMap;
    if (fromTray)
        afterMap = (PAL_INT::X11WindowReturns(window->internalWinId(), normalGeometry) | target) & kSized & ~cleared;
    else
        PAL_INT::X11MoveToCurrentDesktop(window->internalWinId(), state);
    window->setWindowState(target & ~afterMap);
    window->show();
    if (afterMap)
        window->setWindowState(window->windowState() | afterMap);
    // An iconic window is shown again as the inter-client conventions have it: its client maps it. The toolkit does so
    // only where its record says minimised.
    if (!hidden && state.known && state.iconic && !state.viewable) {
        if (!recordMinimised && !state.elsewhere)
            QLOG_INFO() << "the display has the window minimised while the toolkit has it shown; asking the display "
                           "to show it:"
                        << window->windowTitle();
        PAL_INT::X11RequestMap(window->internalWinId());
    }
    window->raise();
    if (activate)
        Activate(window, state, userTime, hidden);
    return shown;
}

void BringWaitingToFront(const QList<QWidget*>& waiting, unsigned long userTime) {
    for (QWidget* window : waiting)
        BringToUser(window, Qt::WindowMinimized, userTime, window == waiting.last());
    // The control the user drags would otherwise go on under the windows to the drop.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->flags().testFlag(Qt::WindowTransparentForInput))
            window->raise();
    }
}
