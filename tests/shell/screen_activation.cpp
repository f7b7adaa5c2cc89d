// The program started again while windows of the program wait for the user, seen as a user sees it on the real window
// under an X server with no window manager (nothing but the program keeps a window in front), by real clicks, in
// English and in German: a second start of the program's own binary, with no file, brings the main window forward.
// Every waiting window stays over it, in the order it was shown, and takes the user's click: the pairing question of a
// phone that asks to pair (YES pairs the phone), Custom Grid 1's settings dialog with the box that refuses its name
// over it (the box's OK, the dialog's CANCEL, and then the main window takes a click), the box that refuses a
// handed file that is no package (OK), and the windows of a handed file's import over another program's window: the
// question whether to save Custom Grid 1's edits first (NO, and the archive's grid is imported), and the package
// popup whose grid list was open (the list closes and lets go of the pointer and the keys; CANCEL). Screenshots of
// the screen in each state are saved for review. It runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "server/netserver.h"
#include "shell/mervapp.h"
#include "shell/mervexwnd.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/mervapptest.h"
#include "tests/common/phoneclient.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/stacking.h"
#include "tests/common/testzip.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"

namespace {
QString Named(const QWidget* window) {
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(window->metaObject()->className()), window->windowTitle());
}

// The box that refuses a handed file, while it is up.
PopupWnd* RefusalBox(MervexWnd* wnd) {
    auto* box = wnd->findChild<PopupWnd*>(QStringLiteral("ImportRefused"));
    return box && box->isVisible() ? box : nullptr;
}

// The import's question whether to save the grid's edits first, while it is up.
PopupWnd* SaveQuestion() {
    PopupWnd* box = ActivePopup<PopupWnd>();
    return box && box->windowTitle() == MTEGridEdit::tr("SAVE CHANGES?") ? box : nullptr;
}

// A window of another program over the whole screen, mapped over every window there: a client of the display of its
// own (the test's connection, not the program's).
class OtherProgram {
public:
    // The window shows, on top; done once the server has mapped it.
    bool Cover() {
        Display* display = m_display.get();
        if (!display)
            return false;
        Screen* screen = DefaultScreenOfDisplay(display);
        m_window = XCreateSimpleWindow(display, RootWindowOfScreen(screen), 0, 0, unsigned(WidthOfScreen(screen)),
                                       unsigned(HeightOfScreen(screen)), 0, BlackPixelOfScreen(screen), 0x4a5560);
        XMapRaised(display, m_window);
        XSync(display, 0);
        return true;
    }
    xcb_window_t Id() const { return xcb_window_t(m_window); }
    // Whether this program may take the pointer and the keys for itself: no other client holds them grabbed (a list
    // or a menu open holds both). What it took it lets go at once.
    bool InputFree() {
        Display* display = m_display.get();
        const int pointer =
            XGrabPointer(display, m_window, 0, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime);
        const int keys = XGrabKeyboard(display, m_window, 0, GrabModeAsync, GrabModeAsync, CurrentTime);
        XUngrabPointer(display, CurrentTime);
        XUngrabKeyboard(display, CurrentTime);
        XSync(display, 0);
        return pointer == GrabSuccess && keys == GrabSuccess;
    }

private:
    // Closing the connection takes its window and whatever it grabbed.
    std::unique_ptr<Display, int (*)(Display*)> m_display{XOpenDisplay(nullptr), XCloseDisplay};
    Window m_window = 0;
};
} // namespace

class ScreenActivation : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    std::unique_ptr<QProcess> m_second;
    MervexWnd* m_wnd = nullptr;
    QTemporaryDir m_outside; // the file manager's folder, outside the user's
    int m_startsHeard = 0;   // the starts whose last message (the program's path) the program has acted on
    QString m_shot;          // the round's screenshots are named <m_shot>_<state>
    QString m_stopped;       // what stopped the steps, empty while nothing did
    std::unique_ptr<OtherProgram> m_other; // another program's window over the screen, while it shows

    MTEGridEdit* Editor() const { return m_program->TabHooks()->Editor(); }

    // Stops the steps for that reason, with the screen saved as <round's shot>_stopped; the modal windows up are
    // closed, so that the event loops they run return to the test.
    void Stop(const QString& reason) {
        if (m_stopped.isEmpty())
            m_stopped = reason;
        m_user->Clear();
        Screenshots::SaveScreen(m_shot + QStringLiteral("_stopped"));
        m_other.reset();
        while (QWidget* modal = QApplication::activeModalWidget()) {
            if (!modal->close())
                break;
        }
    }
    // Runs the steps; empty when all were done, else what stopped them. A step may open a modal window from inside the
    // run, whose loop returns to it only once the window has closed: when the time runs out, Stop closes it.
    QString Run() {
        m_stopped.clear();
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, this, [this] {
            QWidget* up = QApplication::activeModalWidget();
            Stop(QStringLiteral("steps left: %1, modal window up: %2")
                     .arg(m_user->Left())
                     .arg(up ? Named(up) : QStringLiteral("none")));
        });
        deadline.start(60000);
        if (!m_user->Run(120000) && m_stopped.isEmpty())
            m_stopped = QStringLiteral("the steps did not end");
        return m_stopped;
    }
    // Why the windows do not lie over the main window on the display in this order, from the bottom up, and the main
    // window over the other program's window while it shows; empty when they do.
    QString NotInFront(const QList<QWidget*>& windows) const {
        const QVector<xcb_window_t> order = Stacking();
        if (m_other && order.indexOf(m_other->Id()) >= order.indexOf(xcb_window_t(m_wnd->winId())))
            return Named(m_wnd) + QStringLiteral(" lies under the other program's window");
        const QWidget* below = m_wnd;
        for (QWidget* window : windows) {
            if (!window || !window->isVisible())
                return QStringLiteral("a window is not up over ") + Named(below);
            if (order.indexOf(xcb_window_t(window->winId())) <= order.indexOf(xcb_window_t(below->winId())))
                return Named(window) + QStringLiteral(" lies under ") + Named(below);
            below = window;
        }
        return QString();
    }

    // Steps: another start of the program with these arguments, until it has ended.
    void SecondStart(const QStringList& arguments) {
        m_user->Then([this, arguments] {
            m_second = std::make_unique<QProcess>();
            StartAgain(*m_second, QStringLiteral(VELLICHOR_BINARY), arguments);
            return true;
        });
        m_user->WaitFor([this, arguments] {
            if (m_second->state() != QProcess::NotRunning)
                return false;
            if (m_second->exitStatus() != QProcess::NormalExit || m_second->exitCode() != 0)
                Stop(QStringLiteral("the start with %1 ended with exit code %2")
                         .arg(arguments.join(QLatin1Char(' ')))
                         .arg(m_second->exitCode()));
            return true;
        });
    }
    // Steps: the windows that wait shown on the screen, which is saved as <round's shot>_<state>; another start with
    // no file ("activate"), until the running program has acted on all it sent. The windows lie over the main window
    // in the order given, from the bottom up, else the steps stop; the screen is saved as <...>_<state>_activated.
    void SecondStartOver(std::function<QList<QWidget*>()> windows, const QString& state) {
        const QString shot = m_shot + QLatin1Char('_') + state;
        m_user->WaitFor([windows] {
            for (QWidget* window : windows()) {
                if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
                    return false;
            }
            return true;
        });
        m_user->Then([shot] { return Screenshots::SaveScreen(shot); });
        auto heard = std::make_shared<int>();
        m_user->Then([this, heard] {
            *heard = m_startsHeard;
            return true;
        });
        SecondStart({});
        m_user->WaitFor([this, heard] { return m_startsHeard > *heard; });
        m_user->Then([this, windows, shot] {
            const QString hidden = NotInFront(windows());
            Screenshots::SaveScreen(shot + QStringLiteral("_activated"));
            if (!hidden.isEmpty())
                Stop(hidden);
            return true;
        });
    }

    // A phone asks to pair, and the question shows; the program is started again. The question lies over the main
    // window, and the user's click on its YES pairs the phone.
    void PairingQuestion() {
        // The question is withdrawn after a while: here it waits four times as long, however slow the machine is.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        m_program->Server()->SetPairingClock([clock] { return clock->elapsed() / 4; });
        PhoneClient phone(m_program->TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEY1"));
        QVERIFY(!phone.WaitFor("PairPending").isEmpty());
        QPointer<PopupWnd> question;
        QTRY_VERIFY_WITH_TIMEOUT((question = m_program->PairingQuestion()) && question->isVisible(), 10000);
        QCOMPARE(question->windowTitle(), QCoreApplication::translate("MervexWnd", "CONFIRM PAIRING REQUEST"));
        SecondStartOver([question] { return QList<QWidget*>{question}; }, QStringLiteral("pairing_question"));
        m_user->Click([question]() -> QWidget* { return PopupWatcher::Button(question, PopupWnd::YES); });
        m_user->WaitFor([&phone] { return phone.Count("Connect?") > 0; });
        m_user->Then([this] { return Screenshots::SaveScreen(m_shot + QStringLiteral("_paired")); });
        QCOMPARE(Run(), QString());

        const QByteArray reply = phone.WaitFor("Connect?");
        QVERIFY2(PhoneClient::JsonOf(reply).value(QStringLiteral("connected")).toBool(), reply.constData());
        bool active = false;
        QVERIFY(m_wnd->Cfg()->UserCfg().FindDevice(QStringLiteral("Pixel"), QStringLiteral("KEY1"), &active));
    }

    // Custom Grid 1's settings dialog, ".Hid" typed as its name, OK: the box that refuses the name shows over the
    // dialog; the program is started again. The dialog lies over the main window and the box over the dialog; the
    // user clicks the box's OK, the dialog's CANCEL, and then a tab button of the main window, which switches the tab.
    void BoxOverDialog() {
        const QString grid = QStringLiteral("Custom Grid 1");
        ChooseOnBrowse(*m_user, *m_program, grid);
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnEdit"); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtGridName"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(QStringLiteral(".Hid"));
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>()->Field("edtGridName")->text() == ".Hid"; });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        QString title;
        m_user->WaitFor([&title] {
            PopupWnd* box = BoxOver<GridSettingsDlg>();
            title = box ? box->windowTitle() : QString();
            return box != nullptr;
        });
        // The box is the grid editor's, not the dialog's own.
        const auto dialog = [this] { return m_wnd->findChild<GridSettingsDlg*>(); };
        SecondStartOver(
            [dialog] {
                return QList<QWidget*>{dialog(), BoxOver<GridSettingsDlg>()};
            },
            QStringLiteral("box_over_dialog"));
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(BoxOver<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([dialog] { return !BoxOver<GridSettingsDlg>() && ActivePopup<GridSettingsDlg>() == dialog(); });
        m_user->Then([this] { return Screenshots::SaveScreen(m_shot + QStringLiteral("_dialog_without_box")); });
        m_user->Click([dialog]() -> QWidget* { return PopupWatcher::Button(dialog(), PopupWnd::CANCEL); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        m_user->Click([this]() -> QWidget* { return m_wnd->TabButton(MervexWnd::TabCreate); });
        m_user->WaitFor([this] { return m_wnd->Tab(MervexWnd::TabCreate)->isVisible(); });
        m_user->Then([this] { return Screenshots::SaveScreen(m_shot + QStringLiteral("_main_window_answers")); });
        QCOMPARE(Run(), QString());

        QCOMPARE(title, GridSettingsDlg::tr("Error"));
        QCOMPARE(Editor()->Canvas()->Grid().Name, grid);
        QVERIFY(QFileInfo::exists(Editor()->Canvas()->Grid().File));
    }

    // A handed file that is no package: the box that refuses it, which keeps nothing from going on meanwhile; the
    // program is started again. The box lies over the main window, and the user clicks its OK.
    void RefusalOfAHandedFile() {
        const QString notes = m_outside.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no package") > 0);
        file.close();
        SecondStart({notes});
        bool modal = true;
        m_user->WaitFor([this, &modal] {
            PopupWnd* box = RefusalBox(m_wnd);
            modal = box && box->isModal();
            return box != nullptr;
        });
        SecondStartOver([this] { return QList<QWidget*>{RefusalBox(m_wnd)}; }, QStringLiteral("refusal_box"));
        m_user->Click([this]() -> QWidget* { return PopupWatcher::Button(RefusalBox(m_wnd), PopupWnd::OK); });
        m_user->WaitFor([this] { return !RefusalBox(m_wnd); });
        QCOMPARE(Run(), QString());
        QVERIFY(!modal);
    }

    // Steps: another program's window shows over the whole screen, until the program's own connection sees it on top.
    void OtherProgramCovers() {
        m_user->Then([this] {
            m_other = std::make_unique<OtherProgram>();
            if (!m_other->Cover())
                Stop(QStringLiteral("no other client of the display"));
            return true;
        });
        m_user->WaitFor([this] {
            const QVector<xcb_window_t> order = Stacking();
            return !order.isEmpty() && order.last() == m_other->Id();
        });
    }
    // Runs the steps, and the other program's window goes; empty when all were done, else what stopped them.
    QString RunThenUncover() {
        const QString stopped = Run();
        m_other.reset();
        return stopped;
    }

    // Custom Grid 1 edited on CREATE (a control added) and not saved; another start hands over a grid archive, whose
    // import asks first whether to save the edits; another program's window covers the screen; the program is started
    // again. The question lies over the main window and over the other program's, and the user's click on its NO lets
    // the import go on: the archive's grid comes, and Custom Grid 1 is as it was saved, without the control.
    void QuestionOfAHandedArchive() {
        const QString first = QStringLiteral("Custom Grid 1");
        const QString archive = m_outside.filePath(QStringLiteral("Handed.mvlp"));
        QVERIFY(MakeZip(archive, {{"grid.json", "{\"Name\":\"Handed\",\"Elements\":[]}"}}));
        GridView* canvas = Editor()->Canvas();
        m_user->Click([this]() -> QWidget* { return m_wnd->TabButton(MervexWnd::TabCreate); });
        m_user->WaitFor([this, canvas, first] {
            return m_wnd->Tab(MervexWnd::TabCreate)->isVisible() &&
                   canvas->Grid().GetKey() == CustomGridSet + QLatin1Char(':') + first;
        });
        QCOMPARE(Run(), QString());
        MTMainCtrl* controls = m_program->TabHooks()->ControlsTab();
        QVERIFY(PickInControlList(*m_user, controls->ControlList(), TranslateAtName(QStringLiteral("@Previous"))));
        MTEEditControl* edit = controls->ControlEditor();
        m_user->WaitFor([edit] { return edit->WorkingControl().Name == QLatin1String("Key Button"); });
        m_user->Click([edit]() -> QWidget* { return edit->Button("btnAdd2Grid"); });
        m_user->WaitFor([canvas] { return canvas->IsModified(); });
        SecondStart({archive});
        m_user->WaitFor([] { return SaveQuestion() != nullptr; });
        OtherProgramCovers();
        SecondStartOver([] { return QList<QWidget*>{SaveQuestion()}; }, QStringLiteral("save_question"));
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(SaveQuestion(), PopupWnd::NO); });
        m_user->WaitFor([this] {
            return !QApplication::activeModalWidget() &&
                   m_wnd->Cfg()->FindGrid(QStringLiteral("Handed"), CustomGridSet).Name == QLatin1String("Handed");
        });
        m_user->Then([this] { return Screenshots::SaveScreen(m_shot + QStringLiteral("_archive_imported")); });
        QCOMPARE(RunThenUncover(), QString());

        QVERIFY(QFileInfo::exists(m_wnd->GetCustomGridPath() + QStringLiteral("Handed.json")));
        QCOMPARE(canvas->Grid().Name, QStringLiteral("Handed"));
        QVERIFY(m_wnd->Cfg()->FindGrid(first, CustomGridSet).Elements.isEmpty());
    }

    // Another start hands over a package: its popup shows, and the user opens its list of grids; another program's
    // window covers the screen; the program is started again. The list closes and lets go of the pointer and the
    // keys, which the other program may take again; the popup lies over the main window and over the other program's,
    // and the user's click on its CANCEL ends it with nothing imported.
    void ListInThePopupOfAHandedPackage() {
        const QString package = m_outside.filePath(QStringLiteral("Packaged.mvlp"));
        QVERIFY(MakeZip(package, {{"info.json", "{\"Name\":\"One grid\"}"},
                                  {"controls.json", "{\"Name\":\"P\",\"Elements\":[]}"},
                                  {"grids.json", "[{\"Name\":\"Packaged\",\"Elements\":[]}]"}}));
        // The popup while it is up, left as it is (ActivePopup makes it the active window): nothing but the
        // activation acts on the open list.
        const auto popup = [] {
            auto* up = qobject_cast<ImpExpPopup*>(QApplication::activeModalWidget());
            return up && up->isVisible() ? up : nullptr;
        };
        SecondStart({package});
        m_user->WaitFor([] { return ActivePopup<ImpExpPopup>() != nullptr; });
        m_user->Click([popup]() -> QWidget* { return popup()->findChild<QComboBox*>(QStringLiteral("cmbGrid")); });
        m_user->WaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        m_user->Then([this] { return Screenshots::SaveScreen(m_shot + QStringLiteral("_package_list_open")); });
        OtherProgramCovers();
        m_user->WaitFor([this] { return QApplication::activePopupWidget() && !m_other->InputFree(); });
        SecondStartOver([popup] { return QList<QWidget*>{popup()}; }, QStringLiteral("package_list"));
        m_user->Then([this] {
            if (QApplication::activePopupWidget())
                Stop(QStringLiteral("the list stayed open"));
            else if (!m_other->InputFree())
                Stop(QStringLiteral("the program still holds the pointer or the keys"));
            return true;
        });
        m_user->Click([popup]() -> QWidget* { return PopupWatcher::Button(popup(), PopupWnd::CANCEL); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        m_user->Then([this] { return Screenshots::SaveScreen(m_shot + QStringLiteral("_package_cancelled")); });
        QCOMPARE(RunThenUncover(), QString());

        QVERIFY(m_wnd->Cfg()->FindGrid(QStringLiteral("Packaged"), CustomGridSet).Name.isEmpty());
    }

    void Round(const QString& language, const QString& shot) {
        m_shot = shot;
        EndAsksNothing(m_program);
        m_wnd = StartServedOnScreen(m_program, language);
        QVERIFY(m_wnd);
        PairingQuestion();
        if (!QTest::currentTestFailed())
            BoxOverDialog();
        if (!QTest::currentTestFailed())
            RefusalOfAHandedFile();
        if (!QTest::currentTestFailed())
            QuestionOfAHandedArchive();
        if (!QTest::currentTestFailed())
            ListInThePopupOfAHandedPackage();
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        // A start with no file sends its own path last.
        connect(static_cast<MervApp*>(qApp), &MervApp::messageReceived, this,
                [this](const QString&, MervApp::MessageKind kind) {
                    if (kind == MervApp::ProgramPath)
                        ++m_startsHeard;
                });
    }

    void cleanupTestCase() {
        EndAsksNothing(m_program);
        const QString left = EndOnScreen(m_program, m_user);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    void inEnglish() { Round(QStringLiteral("en"), QStringLiteral("activation")); }
    void inGerman() { Round(QStringLiteral("de"), QStringLiteral("activation_de")); }
};

int main(int argc, char** argv) {
    return ExecUnderMervApp<ScreenActivation>(argc, argv, QStringLiteral("screen-activation"));
}

#include "screen_activation.moc"
