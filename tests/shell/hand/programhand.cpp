// A user's hand inside the program's own process, for the tests that start the program's own binary
// (tests/shell/ownprogram.h): the test that takes the display away under the program (tests/shell/test_displayend.cpp)
// and the screen test of the crash window. The test puts it into the real program with LD_PRELOAD; once the program's
// start is done, it makes the edit MERVEX_HAND_EDIT names with real pointer and key presses through the X test
// extension, as the screen tests' user does (tests/common/xuser.h), lets go of the display and writes what it did
// into the file MERVEX_HAND_REPORT, one line: "done <edit>: <what the edit was>" or "failed <edit>: <why>". The
// program goes on running; the test then ends its display, or crashes the program.
//
// "import" is no edit: the hand writes "ready", waits (holding the program's event loop) until the file
// MERVEX_HAND_GO exists, which the test makes once the display is gone, and then opens the package
// MERVEX_HAND_PACKAGE as a dropped file is opened. The program first serves events again inside the unpacking.
// Without MERVEX_HAND_GO it opens the package at once, while the display is there.
//
// "box" is no edit either: a start without a data folder shows a box, which the hand answers with OK.
//
// "quit" is no edit either: once the file MERVEX_HAND_GO exists (the test makes it when it is ready for the end), the
// hand quits the program as a user does from the desktop's tray (the test is that tray): a right click on the
// program's tray icon, and a click on the last entry of the menu that opens, Quit. It writes "done quit: ..." before
// that click.
//
// "hold" is no edit either: once the program has taken down its main window (its end, past the event loop), the hand
// writes "held" and holds the end there until the file MERVEX_HAND_GO exists, which the test makes once it has done
// what it does during the end. With MERVEX_HAND_HOLD=platform it holds the end later, where the platform layer's stop
// begins (its first log line, written on main's thread once the program has been taken down and main's RunProgram has
// returned), before the platform layer lets go of what the program holds down.
//
// "menu" and "list" are no edits either, for the screen test of the crash window (tests/shell/screen_crashwindow.cpp):
// the hand opens the grid menu (a click on the grid editor's EDIT GRID box) or the browse tab's "All Grids" list (a
// click on its category box) and leaves it open, holding the display's keyboard and pointer, as the test crashes the
// program.
//
// "crash" is no edit either: while the application object starts (the toolkit's messages are held then), the hand
// warns "the hand crashes the start" and runs an illegal instruction; "crash-running" runs one at the event loop's
// first turn.
//
// With MERVEX_HAND_EXIT, once the edit is done, a thread of the hand's own calls exit() with the code
// MERVEX_HAND_EXIT_CODE, as a plug-in's library may: "thread" at once, while the event loop runs; "both" at once,
// and the main thread calls exit() right after starting it; "closing" once the event loop has ended (the test ends
// the program with SIGTERM), and the main thread goes on only once that thread is inside exit() and no longer runs.
// "starting" is before the event loop runs, the main thread held in the same way: while the main window is being
// built (the edit "start", which is no edit: "done start" is reported then, and nothing else is done), or before
// the hand answers the box of "box".
//
// The program's classes are taken from the program itself, which exports its symbols for its plug-ins: the
// library links nothing of the program's.
#include "config/datacfg.h"
#include "config/tcontrol.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "editor/gridview.h"
#include "editor/macropopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/logger/QsLog.h"
#include "foundation/logger/QsLogDest.h"
#include "runtime/ctrlview.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/mtesettingsedit.h"
#include "shell/mtesettingselements.h"
#include "shell/mtmainctrl.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"
#include "widgets/stdbtn.h"
#include "widgets/subnavbtn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <cstdlib>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/screenprogram.h"

namespace {

QString Env(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

void Report(const QString& line) {
    QFile report(Env("MERVEX_HAND_REPORT"));
    if (report.open(QIODevice::WriteOnly | QIODevice::Append))
        report.write(line.toUtf8() + '\n');
}

MervexWnd* Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* wnd = qobject_cast<MervexWnd*>(w))
            return wnd;
    return nullptr;
}

QWidget* PopupButton(PopupWnd* popup, int value) {
    if (!popup)
        return nullptr;
    for (QAbstractButton* b : popup->buttonBox()->buttons())
        if (popup->ButtonValue(b) == value && b->isVisible())
            return b;
    return nullptr;
}

// The state letter of a thread of this process in the kernel ('R' running or runnable, 'S' sleeping, ...), 0 once
// it is gone.
char ThreadState(long thread) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "<id> (<name>) <state> ...": the name may hold any character, the state follows the last parenthesis.
    const QByteArray text = stat.readAll();
    const int name = text.lastIndexOf(')');
    return name >= 0 && name + 2 < text.size() ? text[name + 2] : 0;
}

void ExitOnAThread(int code) {
    std::thread([code] { exit(code); }).detach();
}

// A thread calls exit() with the code asked for; the calling thread goes on once that thread is inside exit() and
// no longer runs (it waits there, or the process is gone).
void ExitOnAThreadAndHold() {
    const int code = Env("MERVEX_HAND_EXIT_CODE").toInt();
    static std::atomic<long> thread{0};
    std::thread([code] {
        thread = syscall(SYS_gettid);
        exit(code);
    }).detach();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && (thread == 0 || ThreadState(thread) == 'R'))
        QThread::msleep(1);
}

// Before the edit is told: the test ends the program once it reads it.
void ArmExitWhileClosing() {
    if (Env("MERVEX_HAND_EXIT") == QLatin1String("closing"))
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { ExitOnAThreadAndHold(); });
}

// Sees the first event the main window gets while its constructor runs (a child of it is made): the window is
// being built, the event loop does not run yet.
class WindowBuild : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (!m_seen && qobject_cast<MervexWnd*>(watched)) {
            m_seen = true;
            Report(QStringLiteral("done start: exit() called while the main window was built"));
            ExitOnAThreadAndHold();
        }
        return false;
    }

private:
    bool m_seen = false;
};

void ExitAsAsked() {
    const QString how = Env("MERVEX_HAND_EXIT");
    const int code = Env("MERVEX_HAND_EXIT_CODE").toInt();
    if (how == QLatin1String("thread")) {
        ExitOnAThread(code);
    } else if (how == QLatin1String("both")) {
        ExitOnAThread(code);
        exit(code);
    }
}

// The macro manager's prompt for a set's name: the modal popup over it with a text field.
PopupWnd* SetNamePrompt() {
    PopupWnd* popup = ActivePopup<PopupWnd>();
    return popup && !qobject_cast<MacroPopup*>(popup) && popup->findChild<QLineEdit*>() ? popup : nullptr;
}

class Hand : public QObject {
public:
    explicit Hand(const QString& edit) : m_edit(edit), m_user(new XUser) {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            Finish(QStringLiteral("failed %1: %2 steps left after %3 s").arg(m_edit).arg(m_user->Left()).arg(Seconds));
        });
        m_deadline.start(Seconds * 1000);
        if (!m_user->Ready()) {
            Finish(QStringLiteral("failed %1: no X test extension").arg(m_edit));
            return;
        }
        if (m_edit == QLatin1String("box")) {
            AnswerBox();
            return;
        }
        // Quitting waits for the test, by when a paired phone may have ended the first start's popup.
        if (m_edit != QLatin1String("quit"))
            Started();
        if (m_edit == QLatin1String("tabs"))
            RemoveTab();
        else if (m_edit == QLatin1String("grid"))
            AddControlToGrid();
        else if (m_edit == QLatin1String("control"))
            EditPlacedControl();
        else if (m_edit == QLatin1String("settings"))
            ChangeSetting();
        else if (m_edit == QLatin1String("macro"))
            MakeMacro();
        else if (m_edit == QLatin1String("import"))
            ImportWithoutDisplay();
        else if (m_edit == QLatin1String("menu"))
            OpenGridMenu();
        else if (m_edit == QLatin1String("list"))
            OpenGridList();
        else if (m_edit == QLatin1String("quit"))
            QuitFromTray();
        else
            Finish(QStringLiteral("failed %1: no such edit").arg(m_edit));
    }

private:
    static constexpr int Seconds = 240;

    MTMainCtrl* ControlsTab() const { return Window()->findChild<MTMainCtrl*>(); }
    MTEGridEdit* Grids() const { return ControlsTab()->GridEditor(); }
    MTEEditControl* Editor() const { return ControlsTab()->ControlEditor(); }

    // The SKIP button of the first start's add-device popup while it is up, else null.
    static QWidget* FirstPairingSkip() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<PopupWnd*>(w))
                if (popup->objectName() == QLatin1String("FirstPairing") && popup->isVisible())
                    return popup->buttonBox()->buttons().value(0);
        return nullptr;
    }

    // The end of the start: the first start's add-device popup skipped, the window shown with its browse tab.
    void Started() {
        m_user->WaitFor([] { return FirstPairingSkip() != nullptr; });
        m_user->Click([]() -> QWidget* { return FirstPairingSkip(); });
        m_user->WaitFor([] { return Window() && Window()->isVisible() && !QApplication::activeModalWidget(); });
    }

    // Clicks the widget until the condition holds: a click that came while the window was still being mapped
    // is clicked again, as a user does.
    void ClickUntil(std::function<QWidget*()> widget, std::function<bool()> condition) {
        auto ticks = std::make_shared<int>(0);
        m_user->Then([this, widget, condition, ticks] {
            if (condition())
                return true;
            QWidget* w = widget();
            if (w && w->isVisible() && (*ticks)++ % 25 == 0)
                m_user->ClickNow(w);
            return false;
        });
    }

    void ShowTab(MervexWnd::MainTabKind tab, std::function<bool()> shown) {
        ClickUntil([tab]() -> QWidget* { return Window()->TabButton(tab); }, std::move(shown));
    }

    // Clicks the entry of the control list shown under that (translated) name until the control editor shows the
    // control.
    void PickControl(const QString& entry, const QString& control) {
        auto ticks = std::make_shared<int>(0);
        m_user->Then([this, entry, control, ticks] {
            if (Editor()->WorkingControl().Name == control)
                return true;
            if ((*ticks)++ % 25 != 0)
                return false;
            MTEButtonElements* list = ControlsTab()->ControlList();
            QStandardItemModel* model = list->Model();
            const QModelIndexList found =
                model->match(model->index(0, 0), Qt::DisplayRole, TranslateAtName(entry), 1, Qt::MatchRecursive);
            if (!found.isEmpty()) {
                list->Tree()->scrollTo(found.first());
                m_user->ClickNowAt(list->Tree()->viewport(), list->Tree()->visualRect(found.first()).center());
            }
            return false;
        });
    }

    void ShowControlsTab() {
        ShowTab(MervexWnd::TabCreate, [this] { return Grids()->isVisible() && Editor()->isVisible(); });
    }

    // The phone tab bar loses its current tab (the remove button under the bar).
    void RemoveTab() {
        ShowControlsTab();
        auto removed = std::make_shared<QString>();
        auto count = std::make_shared<int>(0);
        m_user->WaitFor([this, removed, count] {
            *removed = Grids()->Tabs()->GetCurrentKey();
            *count = Grids()->Tabs()->Count();
            return !removed->isEmpty();
        });
        m_user->Click([this]() -> QWidget* { return Grids()->Button("btnHide2"); });
        m_user->WaitFor([this, count] { return Grids()->Tabs()->Count() == *count - 1; });
        Done([removed] { return QStringLiteral("removed tab %1").arg(*removed); });
    }

    // The first start's custom grid is shown on the canvas (its tab clicked), and the "Previous" control is picked
    // in the control list and added to it with the control editor's add button.
    void ShowCustomGridWithAControl() {
        ShowControlsTab();
        m_user->Click([this]() -> QWidget* {
            TabView* tabs = Grids()->Tabs();
            for (int i = 0; i < tabs->Count(); ++i)
                if (tabs->GetTabKey(i) == QLatin1String("CustomGrid:Custom Grid 1"))
                    return tabs->Tab(i);
            return nullptr;
        });
        m_user->WaitFor([this] { return Grids()->Canvas()->Grid().Name == QLatin1String("Custom Grid 1"); });
        PickControl(QStringLiteral("@Previous"), QStringLiteral("Key Button"));
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnAdd2Grid"); });
        m_user->WaitFor([this] { return Grids()->Canvas()->Grid().Elements.size() == 1; });
    }

    void AddControlToGrid() {
        ShowCustomGridWithAControl();
        Done([this] {
            return QStringLiteral("grid \"Custom Grid 1\" holds %1")
                .arg(Grids()->Canvas()->Grid().Elements.value(0).Control);
        });
    }

    // The grid with its control is saved (SAVE, then OK to the box that says so); then the control is clicked on the
    // canvas, and its label typed anew in the control editor, which applies it to the grid's control.
    void EditPlacedControl() {
        ShowCustomGridWithAControl();
        m_user->Click([this]() -> QWidget* { return Grids()->Button("btnSave"); });
        m_user->Click([] { return PopupButton(ActivePopup<PopupWnd>(), PopupWnd::OK); });
        m_user->WaitFor([this] { return !QApplication::activeModalWidget() && !Grids()->Canvas()->IsModified(); });
        m_user->Click([this]() -> QWidget* {
            for (CtrlView* v : Grids()->Canvas()->findChildren<CtrlView*>())
                if (v->isVisible())
                    return v;
            return nullptr;
        });
        m_user->WaitFor([this] { return Editor()->OptionWidget(QStringLiteral("LE_txt/Label")) != nullptr; });
        m_user->Click(
            [this] { return qobject_cast<QWidget*>(Editor()->OptionWidget(QStringLiteral("LE_txt/Label"))); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(QStringLiteral("Display End"));
        m_user->WaitFor([this] {
            const DataCfg::TGrid& grid = Grids()->Canvas()->Grid();
            return !Editor()->ApplyPending() && Grids()->Canvas()->IsModified() && grid.Elements.size() == 1 &&
                   grid.Elements.first().Config.value(QStringLiteral("LE_txt/Label")).toString() ==
                       QLatin1String("Display End");
        });
        Done([] { return QStringLiteral("label \"Display End\""); });
    }

    // The program's settings page, chosen in the settings list: its sound check box clicked.
    void ChangeSetting() {
        auto box = [] {
            auto* edit = Window()->findChild<MTESettingsEdit*>();
            auto* check =
                edit ? qobject_cast<QCheckBox*>(edit->ValueWidget(QStringLiteral("ActivateBottonSounds"))) : nullptr;
            return check && check->isVisible() ? check : nullptr;
        };
        ShowTab(MervexWnd::TabSettings, [] { return Window()->Tab(MervexWnd::TabSettings)->isVisible(); });
        ClickUntil(
            []() -> QWidget* {
                auto* list = Window()->findChild<MTESettingsElements*>();
                return list ? list->Entry(QStringLiteral("MVX_Settings")) : nullptr;
            },
            [box] { return box() != nullptr; });
        auto before = std::make_shared<bool>(false);
        m_user->WaitFor([box, before] {
            if (!box())
                return false;
            *before = box()->isChecked();
            return true;
        });
        // On its box, where the row may be wider than its text.
        m_user->Then([this, box] {
            QStyleOptionButton option;
            option.initFrom(box());
            m_user->ClickNowAt(box(),
                               box()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box()).center());
            return true;
        });
        m_user->WaitFor([box, before] {
            return box()->isChecked() != *before && Window()->findChild<MTESettingsEdit*>()->IsModified();
        });
        Done([box] { return QStringLiteral("ActivateBottonSounds %1").arg(box()->isChecked() ? "true" : "false"); });
    }

    // The "Action" control's action list: "Assign a macro ..." opens the macro manager, where "+ NEW" asks for a set
    // first; the set's name typed, its new macro kept, and OK.
    void MakeMacro() {
        ShowControlsTab();
        PickControl(QStringLiteral("@Action"), QStringLiteral("Action Button"));
        auto actions = [this] {
            auto* box = qobject_cast<QComboBox*>(Editor()->OptionWidget(QStringLiteral("Action")));
            return box && box->isVisible() ? box : nullptr;
        };
        // The list opens from the arrow at the box's right end.
        m_user->WaitFor([actions] { return actions() != nullptr; });
        m_user->Then([this, actions] {
            QComboBox* box = actions();
            m_user->ClickNowAt(box, QPoint(box->width() - 8, box->height() / 2));
            return true;
        });
        m_user->WaitFor([actions] { return actions()->view()->isVisible(); });
        m_user->Then([this, actions] {
            QComboBox* box = actions();
            QAbstractItemView* list = box->view();
            const QModelIndex macro = box->model()->index(box->findData(QStringLiteral("macro")), 0);
            list->scrollTo(macro);
            m_user->ClickNowAt(list->viewport(), list->visualRect(macro).center());
            return true;
        });
        m_user->WaitFor([] { return ActivePopup<MacroPopup>() != nullptr; });
        m_user->Click([]() -> QWidget* { return ActivePopup<MacroPopup>()->NewButton(); });
        m_user->WaitFor([] { return SetNamePrompt() && SetNamePrompt()->findChild<QLineEdit*>()->hasFocus(); });
        m_user->Type(QStringLiteral("Ends"));
        m_user->Key(XK_Return);
        m_user->WaitFor([] { return !SetNamePrompt() && ActivePopup<MacroPopup>(); });
        // The new macro's name is open for editing: kept as it is.
        m_user->Key(XK_Return);
        m_user->Click([]() -> QWidget* { return PopupButton(ActivePopup<MacroPopup>(), PopupWnd::OK); });
        m_user->WaitFor([] {
            if (QApplication::activeModalWidget())
                return false;
            for (const DataCfg::TMacro& m : Window()->Cfg()->UserCfg().Macros)
                if (m.Category == QLatin1String("Ends"))
                    return true;
            return false;
        });
        Done([] {
            for (const DataCfg::TMacro& m : Window()->Cfg()->UserCfg().Macros)
                if (m.Category == QLatin1String("Ends"))
                    return QStringLiteral("macro \"%1\" of set \"Ends\"").arg(m.Name);
            return QString();
        });
    }

    void OpenGridMenu() {
        ShowControlsTab();
        ClickUntil([this]() -> QWidget* { return Grids()->GridCombo(); },
                   [this] { return Grids()->GridMenu()->isVisible(); });
        Done([] { return QStringLiteral("the grid menu is open"); });
    }

    void OpenGridList() {
        auto box = []() -> QComboBox* {
            auto* browse = qobject_cast<MTEasyCtrl*>(Window()->Tab(MervexWnd::TabBrowse));
            return browse ? browse->List()->CategoryBox() : nullptr;
        };
        ShowTab(MervexWnd::TabBrowse, [box] { return box() && box()->isVisible(); });
        ClickUntil(box, [box] { return box()->view()->isVisible(); });
        Done([box] { return QStringLiteral("the list is open at \"%1\"").arg(box()->currentText()); });
    }

    // The program's icon: a small window of its own, which the tray embeds.
    static QWidget* TrayIcon() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0 && w->isVisible())
                return w;
        }
        return nullptr;
    }
    static QMenu* TrayMenu() {
        for (QMenu* menu : Window()->findChildren<QMenu*>()) {
            if (menu->title() == QLatin1String("tray"))
                return menu;
        }
        return nullptr;
    }

    void QuitFromTray() {
        m_user->WaitFor([] { return TrayIcon() != nullptr && TrayMenu() != nullptr; });
        // The test takes its time (a phone's macro is to hold keys first): no deadline meanwhile.
        m_user->Then([this] {
            m_deadline.stop();
            return true;
        });
        m_user->WaitFor([] { return QFile::exists(Env("MERVEX_HAND_GO")); });
        m_user->Then([this] {
            m_deadline.start(Seconds * 1000);
            return true;
        });
        // The first start's add-device popup, still up, is skipped: it holds every other window's clicks.
        ClickUntil([] { return FirstPairingSkip(); }, [] { return !FirstPairingSkip(); });
        // A right click on the icon, again now and then until its menu shows (one that came while the tray was
        // embedding the icon is lost).
        auto ticks = std::make_shared<int>(0);
        m_user->Then([this, ticks] {
            if (TrayMenu()->isVisible() && !TrayMenu()->actions().isEmpty())
                return true;
            if ((*ticks)++ % 25 == 0)
                m_user->ClickNowAt(TrayIcon(), TrayIcon()->rect().center(), 3);
            return false;
        });
        m_user->Then([this] {
            QMenu* menu = TrayMenu();
            const QString shot = Env("MERVEX_HAND_SHOT");
            if (!shot.isEmpty())
                menu->grab().save(shot, "PNG");
            m_deadline.stop();
            Report(QStringLiteral("done quit: %1 clicked in the tray menu").arg(menu->actions().last()->text()));
            return true;
        });
        // Quit, clicked again now and then while the menu stays up; the program ends with the click that reaches it.
        auto quitTicks = std::make_shared<int>(0);
        m_user->Then([this, quitTicks] {
            QMenu* menu = TrayMenu();
            if (menu->isVisible() && (*quitTicks)++ % 25 == 0)
                m_user->ClickNowAt(menu, menu->actionGeometry(menu->actions().last()).center());
            return !menu->isVisible();
        });
    }

    // The box of a start without a data folder, answered with OK until it is gone: the program ends then.
    void AnswerBox() {
        auto ok = [] { return PopupButton(ActivePopup<PopupWnd>(), PopupWnd::OK); };
        m_user->WaitFor([ok] { return ok() != nullptr; });
        m_user->Then([this] {
            m_deadline.stop();
            Report(QStringLiteral("done box: shown, and answered with OK next"));
            if (Env("MERVEX_HAND_EXIT") == QLatin1String("starting"))
                ExitOnAThreadAndHold();
            return true;
        });
        ClickUntil(ok, [ok] { return ok() == nullptr; });
    }

    void ImportWithoutDisplay() {
        m_user->Then([this] {
            // Nothing more of the display is used.
            QTimer::singleShot(0, this, [this] {
                m_user.reset();
                m_deadline.stop();
                Report(QStringLiteral("ready"));
                const QString go = Env("MERVEX_HAND_GO");
                while (!go.isEmpty() && !QFile::exists(go))
                    QThread::msleep(10);
                Window()->ImportFile(Env("MERVEX_HAND_PACKAGE"));
                Report(QStringLiteral("failed import: the import returned"));
            });
            return true;
        });
    }

    // The edit is made: the window is saved as a picture (MERVEX_HAND_SHOT) for review, and the hand lets go of the
    // display and tells what the edit was.
    void Done(std::function<QString()> what) {
        m_user->Then([this, what] {
            const QString shot = Env("MERVEX_HAND_SHOT");
            if (!shot.isEmpty())
                Window()->grab().save(shot, "PNG");
            const QString line = QStringLiteral("done %1: %2").arg(m_edit, what());
            QTimer::singleShot(0, this, [this, line] { Finish(line); });
            return true;
        });
    }

    void Finish(const QString& line) {
        if (m_finished)
            return;
        m_finished = true;
        m_deadline.stop();
        if (m_user)
            m_user->Clear();
        QTimer::singleShot(0, this, [this, line] {
            m_user.reset();
            const bool done = line.startsWith(QLatin1String("done "));
            if (done)
                ArmExitWhileClosing();
            Report(line);
            if (done)
                ExitAsAsked();
        });
    }

    QString m_edit;
    std::unique_ptr<XUser> m_user;
    QTimer m_deadline;
    bool m_finished = false;
};

// The programs the program starts (the crash window, the stack reader, the translation compiler) run without the
// hand.
__attribute__((constructor)) void KeepOutOfChildren() {
    unsetenv("LD_PRELOAD");
}

void HeldUntilGo() {
    Report(QStringLiteral("held"));
    const QString go = Env("MERVEX_HAND_GO");
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(go) && waited.elapsed() < 300000)
        QThread::msleep(10);
}

// The end waits, with the main window gone, for the test's word.
void HoldTheEnd() {
    MervexWnd* wnd = Window();
    if (!wnd) {
        Report(QStringLiteral("failed hold: no main window"));
        return;
    }
    QObject::connect(wnd, &QObject::destroyed, &HeldUntilGo);
}

// A log destination that holds the thread writing the platform layer's first line of its stop (under the log's lock:
// other threads' lines wait too).
class PlatformStopHold : public QsLogging::Destination {
public:
    void write(const QString& message) override {
        if (m_held || !message.contains(QLatin1String("PAL::Exit: stopping the statistics")))
            return;
        m_held = true;
        HeldUntilGo();
    }

private:
    bool m_held = false;
};

PlatformStopHold* g_platformStopHold = nullptr;

void HoldThePlatformStop() {
    g_platformStopHold = new PlatformStopHold;
    GetLogger().AddDestination(g_platformStopHold);
    // Before the logger's own end, which its first use arranged.
    std::atexit([] {
        GetLogger().RemoveDestination(g_platformStopHold);
        delete g_platformStopHold;
    });
}

void StartHand() {
    const QString edit = Env("MERVEX_HAND_EDIT");
    if (edit == QLatin1String("hold") && Env("MERVEX_HAND_HOLD") == QLatin1String("platform")) {
        HoldThePlatformStop();
        return;
    }
    if (edit == QLatin1String("hold")) {
        // Once the event loop runs: the main window is there.
        QMetaObject::invokeMethod(qApp, &HoldTheEnd, Qt::QueuedConnection);
        return;
    }
    if (edit == QLatin1String("crash")) {
        qWarning("the hand crashes the start");
        __builtin_trap();
    }
    if (edit == QLatin1String("crash-running")) {
        QMetaObject::invokeMethod(
            qApp, [] { __builtin_trap(); }, Qt::QueuedConnection);
        return;
    }
    if (edit == QLatin1String("start")) {
        if (Env("MERVEX_HAND_EXIT") == QLatin1String("starting"))
            qApp->installEventFilter(new WindowBuild);
        return;
    }
    if (edit.isEmpty())
        return;
    // Once the program's event loop runs.
    QMetaObject::invokeMethod(
        qApp, [edit] { new Hand(edit); }, Qt::QueuedConnection);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartHand)
