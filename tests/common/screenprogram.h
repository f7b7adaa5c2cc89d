#pragma once
// How the screen tests of the wired program begin: on an X server (xvfb-run), with a user at it where the test
// presses keys and moves the pointer, and the program in its own style with its main window on the screen.

#include "config/datacfg.h"
#include "editor/gridview.h"
#include "editor/mtegridedit.h"
#include "functions/pal/keyboardcapture.h"
#include "shell/browseitems.h"
#include "shell/mervapp.h"
#include "shell/mervexstyle.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gldriver.h"
#include "tests/common/languages.h"
#include "tests/common/wiredprogram.h"
#include "tests/common/xuser.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <memory>

// Why a screen test cannot run here, empty when it can: it needs an X server and, when it is handed a user to
// make, the server's test extension for that user's presses.
inline QString ScreenMissing(std::unique_ptr<XUser>* user = nullptr) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X server (run under xvfb-run)");
    if (user) {
        *user = std::make_unique<XUser>();
        if (!(*user)->Ready())
            return QStringLiteral("the X server has no test extension");
    }
    return QString();
}

// ScreenMissing for a test whose user also answers file dialogs: the toolkit's own file dialog is then the one the
// user types into, whatever desktop the display belongs to.
inline QString ScreenWithFileDialogsMissing(std::unique_ptr<XUser>* user) {
    const QString missing = ScreenMissing(user);
    if (missing.isEmpty())
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    return missing;
}

// Builds the wired program in its own style and shows its main window, exposed and active; null when the
// program did not start or its window was not shown.
inline MervexWnd* StartOnScreen(std::unique_ptr<WiredProgram>& program) {
    QApplication::setStyle(new MervexStyle);
    program = std::make_unique<WiredProgram>();
    if (!program->Started())
        return nullptr;
    MervexWnd* wnd = program->Window();
    wnd->showMainWindow();
    if (!QTest::qWaitForWindowExposed(wnd))
        return nullptr;
    wnd->activateWindow();
    return wnd;
}

// StartOnScreen, after the program before it has ended, for a test that starts the program again: the later starts
// hand over to its window (MervApp::ServeWindow). It shows in the language of the code, chosen on the language panel
// where it is not English. Null when the program did not start or the language was not chosen.
inline MervexWnd* StartServedOnScreen(std::unique_ptr<WiredProgram>& program, const QString& language) {
    program.reset();
    MervexWnd* wnd = StartOnScreen(program);
    if (!wnd)
        return nullptr;
    static_cast<MervApp*>(qApp)->ServeWindow(wnd);
    if (language != QLatin1String("en") && !LanguageTexts::ChooseOnPanel(wnd, language))
        return nullptr;
    return wnd;
}

// What a round that failed left unsaved in the grid editor is not kept: the program's end asks nothing about it, where
// its question would wait for an answer that nobody gives.
inline void EndAsksNothing(const std::unique_ptr<WiredProgram>& program) {
    if (program && program->Started())
        program->TabHooks()->Editor()->SetAskHandler(
            [](int, const QString&, const QString&, int) { return int(PopupWnd::NO); });
}

// The tile of that name that BROWSE shows, else null.
inline AbstractBrowseItem* BrowseTile(MervexWnd* wnd, const QString& name) {
    for (AbstractBrowseItem* item : qobject_cast<MTEasyCtrl*>(wnd->Tab(MervexWnd::TabBrowse))->List()->Items()) {
        if (item->Name() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

// Steps: BROWSE, and the tile of that custom grid, until the grid editor beside the list shows the grid.
inline void ChooseOnBrowse(XUser& user, WiredProgram& program, const QString& grid) {
    MervexWnd* wnd = program.Window();
    MTEGridEdit* editor = program.TabHooks()->Editor();
    user.Click([wnd]() -> QWidget* { return wnd->TabButton(MervexWnd::TabBrowse); });
    user.Click([wnd, grid]() -> QWidget* { return BrowseTile(wnd, grid); });
    user.WaitFor(
        [editor, grid] { return editor->Canvas()->Grid().GetKey() == CustomGridSet + QLatin1Char(':') + grid; });
}

// Ends the program and the user; what went wrong on the way, empty when nothing did: no window of the program may
// have drawn with GL.
inline QString EndOnScreen(std::unique_ptr<WiredProgram>& program, std::unique_ptr<XUser>& user) {
    program.reset();
    user.reset();
    const QString glDriver = LoadedGlDriver();
    return glDriver.isEmpty() ? QString() : QStringLiteral("a GL driver was loaded: ") + glDriver;
}

// Whether the editors' keyboard capture is on.
inline bool CaptureOn() {
    auto* capture = PAL_INT::KeyboardCapture::Instance();
    return capture && capture->IsOn();
}

// The modal popup of type T on top, shown, else null; it is made the active window, as the display has no window
// manager to give it the focus as one would.
template <typename T> T* ActivePopup() {
    auto* popup = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!popup || !popup->isVisible())
        return nullptr;
    if (!popup->isActiveWindow())
        popup->activateWindow();
    return popup;
}

// A message box over the popup of type T (its own question, not the popup), else null.
template <typename T> PopupWnd* BoxOver() {
    auto* box = ActivePopup<PopupWnd>();
    return box && !qobject_cast<T*>(box) ? box : nullptr;
}
