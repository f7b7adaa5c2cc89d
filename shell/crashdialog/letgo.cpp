#include "shell/crashdialog/letgo.h"

#include "foundation/heldinput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

int LetGoOfHeld(const char* displayName, const char* list) {
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return 1;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return 1;
    }
    HeldInput::ForEachListed(
        list, [](unsigned code, void* d) { XTestFakeKeyEvent(static_cast<Display*>(d), code, False, CurrentTime); },
        [](unsigned button, void* d) { XTestFakeButtonEvent(static_cast<Display*>(d), button, False, CurrentTime); },
        display);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
