#include "shell/windowondisplay.h"

#include "foundation/logger/QsLog.h"
#include "functions/pal/x11display.h"

#include <QApplication>
#include <QPointer>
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

// Hands the toolkit the place a window comes back at, before anything maps it: its record of the widget and of the
// window, which its map writes into the size hints. A place set so is one the program meant (USPosition), which a
// window manager keeps; without one it places the window as a new one.
void PlaceAt(QWidget* window, const QRect& place) {
    if (!place.isValid())
        return;
    window->setGeometry(place);
    if (QWindow* handle = window->windowHandle())
        handle->setGeometry(place);
}

// Shows a window the program hid, once the window manager has let it go (WhenLetGo), as it left (the display's word,
// noted by HideFromDisplay: the toolkit may have taken the window manager's withdrawal for a return to no state) but
// for the states `cleared`, as a window or, `minimised`, as an icon, at its place. Written on the window before
// anything maps it: the toolkit maps a window it records minimised as it leaves that state, before its show. As a
// window it is made maximised or full screen only once it is mapped, as the user would ask it: a window manager keeps
// the size and place a window is mapped at to restore it to. As an icon it comes in them at once: the toolkit's later
// change of state would take the minimise back and ask for it again.
void ShowFromTray(QWidget* window, Qt::WindowStates cleared, const QRect& normalPlace, bool minimised) {
    constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;
    const PAL_INT::X11Return back = PAL_INT::X11WindowReturns(window->internalWinId(), normalPlace, minimised);
    const Qt::WindowStates left = (back.left | window->windowState()) & ~cleared;
    const Qt::WindowStates now = minimised ? (left & ~Qt::WindowActive) | Qt::WindowMinimized : left & ~kSized;
    // The state before the place: a place set drops maximised and full screen from the widget's record of its state,
    // not from its native window's, which its show would then ask for again. An icon keeps them.
    window->setWindowState(now);
    PlaceAt(window, back.place);
    if (window->windowState() != now)
        window->setWindowState(now);
    window->show();
    if (!minimised && (left & kSized))
        window->setWindowState(window->windowState() | (left & kSized));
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

void MinimiseOnDisplay(QWidget* window, const QRect& normalPlace) {
    const PAL_INT::X11TopLevel state = DisplayState(window);
    if (window->isVisible() && state.known && state.managed)
        PAL_INT::X11RequestIconify(window->internalWinId());
    else if (!window->isVisible() && window->internalWinId())
        ShowFromTray(window, Qt::WindowStates(), normalPlace, true);
    else
        window->showMinimized();
}

void HideFromDisplay(QWidget* window) {
    if (window->isVisible() && window->internalWinId())
        PAL_INT::X11WindowLeaves(window->internalWinId());
    else if (window->internalWinId())
        PAL_INT::X11ReturnDropped(window->internalWinId());
    window->hide();
}

void WhenLetGo(QWidget* window, std::function<void()> step) {
    if (!window->internalWinId()) {
        step();
        return;
    }
    QPointer<QWidget> guard(window);
    PAL_INT::X11WhenLetGo(window->internalWinId(), [guard, step] {
        if (guard)
            step();
    });
}

bool BringToUser(QWidget* window, Qt::WindowStates cleared, unsigned long userTime, bool activate,
                 const QRect& normalPlace) {
    const bool hidden = !window->isVisible();
    // Read before anything is asked: afterwards the window manager may be on its way out of the state.
    const PAL_INT::X11TopLevel state = DisplayState(window);
    const bool shown = !hidden && ShownBy(state, window);
    const bool recordMinimised = window->isMinimized();
    // To the user's desktop first: a window manager restores and activates a window there only.
    if (hidden && window->internalWinId()) {
        ShowFromTray(window, cleared, normalPlace, false);
    } else {
        PAL_INT::X11MoveToCurrentDesktop(window->internalWinId(), state);
        // Out of an iconic state alone the window comes by the map below: the toolkit's own un-minimise also takes a
        // maximise back and asks for it again, which a window manager may read as a restore.
        const bool iconic = state.known && state.managed && state.iconic && !state.viewable;
        if (!iconic || (window->windowState() & cleared & ~Qt::WindowMinimized))
            window->setWindowState(window->windowState() & ~cleared);
        window->show();
    }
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
