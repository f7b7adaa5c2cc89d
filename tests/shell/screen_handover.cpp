// A grid archive opened from a file manager while the user answers a window of the program, seen as a user sees it
// on the real window under an X server, by real clicks and keys, in English and in German: a second start of the
// program's own binary hands the archive over between two clicks. The archive's grid waits until the window has
// closed, and what the user confirmed there reaches the grid the window was opened for: the grid settings dialog's
// new name renames Custom Grid 1 (its file and its tab), the new grid's dialog makes the offered grid, and SAVE AS's
// file dialog saves the shown grid under the typed name; each time the archive's grid comes afterwards, under its own
// name and file, and a DELETE of it takes only its own file. An archive handed over while the user drags a control onto
// a grid, the button still down, waits for the drop too: the control lands on the grid it was dragged to. Screenshots
// of each state are saved for review. It runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "runtime/ctrlview.h"
#include "shell/mervapp.h"
#include "shell/mervexwnd.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gridfiles.h"
#include "tests/common/logcapture.h"
#include "tests/common/mervapptest.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/stacking.h"
#include "tests/common/testfiles.h"
#include "tests/common/testzip.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"

class ScreenHandOver : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    std::unique_ptr<QProcess> m_second;
    MervexWnd* m_wnd = nullptr;
    QTemporaryDir m_outside; // the file manager's folder, outside the user's

    MTEGridEdit* Editor() const { return m_program->TabHooks()->Editor(); }
    QString Folder() const { return m_wnd->GetCustomGridPath(); }
    DataCfg::TGrid Grid(const QString& name) const {
        const DataCfg::TGrid g = m_wnd->Cfg()->FindGrid(name, CustomGridSet);
        return g.Custom && g.Name == name ? g : DataCfg::TGrid();
    }
    static QString Key(const QString& name) { return CustomGridSet + QStringLiteral(":") + name; }
    // Runs the steps; empty when all were done, else how many were left.
    QString Run() {
        if (m_user->Run(60000))
            return QString();
        // What the user faced when the steps stopped.
        QWidget* up = QApplication::activeModalWidget();
        const QString left = QStringLiteral("steps left: %1, window up: %2 \"%3\"")
                                 .arg(m_user->Left())
                                 .arg(up ? QLatin1String(up->metaObject()->className()) : QLatin1String("none"))
                                 .arg(up ? up->windowTitle() : QString());
        Screenshots::Save(up ? up : m_wnd, QStringLiteral("hand_over_stopped"));
        m_user->Clear();
        return left;
    }
    // A grid archive of one empty grid of that name, in the file manager's folder.
    QString Archive(const QString& grid) {
        const QString path = m_outside.filePath(grid + QStringLiteral(".mvlp"));
        return MakeZip(path, {{"grid.json", "{\"Name\":\"" + grid.toUtf8() + "\",\"Elements\":[]}"}}) ? path
                                                                                                      : QString();
    }

    // Steps: the grid editor's button clicked.
    void ClickEditor(const char* button) {
        m_user->Click([this, button]() -> QWidget* { return Editor()->Button(button); });
    }
    // Steps: another start of the program hands the file over and ends; the running program has the message.
    void HandOver(const QString& path, LogCapture& log) {
        m_user->Then([this, path] {
            m_second = std::make_unique<QProcess>();
            StartAgain(*m_second, QStringLiteral(VELLICHOR_BINARY), {path});
            return true;
        });
        m_user->WaitFor([this] { return m_second->state() == QProcess::NotRunning; });
        // The message is acted on from the event loop once it was answered: a line names the file then.
        m_user->WaitFor([&log, path] { return log.Count(path) > 0; });
    }
    // Steps: the window the user answers is back in front (the hand-over activates the main window), saved as shot.
    template <typename T> void StillOpen(const QString& shot) {
        m_user->WaitFor([] { return ActivePopup<T>() != nullptr; });
        m_user->Then([shot] { return Screenshots::Save(ActivePopup<T>(), shot); });
    }
    // Steps: until the condition holds, every question on the way (whether to save the changes first) answered YES;
    // the questions go to asked.
    void AnsweringYesUntil(std::function<bool()> condition, QStringList* asked) {
        m_user->WaitFor([this, condition, asked] {
            PopupWnd* box = ActivePopup<PopupWnd>();
            QAbstractButton* yes = PopupWatcher::Button(box, PopupWnd::YES);
            if (!yes)
                return condition();
            *asked << box->windowTitle() + QLatin1Char('|') + box->text;
            m_user->ClickNow(yes);
            return false;
        });
    }
    // Runs the steps until the archive's grid is there and no window is up, the questions on the way answered YES
    // and logged with those asked before; the window is saved as shot.
    void RunUntilImported(const QString& grid, const QString& shot, QStringList* askedBefore = nullptr) {
        QStringList asked;
        AnsweringYesUntil(
            [this, grid] {
                return !QApplication::activeModalWidget() &&
                       QFileInfo::exists(Folder() + grid + QStringLiteral(".json"));
            },
            &asked);
        QCOMPARE(Run(), QString());
        qInfo() << "asked:" << (askedBefore ? *askedBefore : QStringList()) + asked;
        QVERIFY(Screenshots::Save(m_wnd, shot));
    }

    // The settings dialog of Custom Grid 1, "Foo" typed as its name; the archive of "Imp" handed over; OK. Custom
    // Grid 1 is Foo, its file and its tab renamed; Imp comes afterwards with a file of its own.
    void RenameWhileAFileComes(const QString& shot) {
        const QString first = QStringLiteral("Custom Grid 1");
        const DataCfg::TGrid before = Grid(first);
        QVERIFY(!before.Name.isEmpty());
        const QString archive = Archive(QStringLiteral("Imp"));
        QVERIFY(!archive.isEmpty());
        LogCapture log;
        ClickEditor("btnEdit");
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtGridName"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(QStringLiteral("Foo"));
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>()->Field("edtGridName")->text() == "Foo"; });
        HandOver(archive, log);
        StillOpen<GridSettingsDlg>(shot + QStringLiteral("_settings_dialog"));
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        RunUntilImported(QStringLiteral("Imp"), shot + QStringLiteral("_renamed"));
        if (QTest::currentTestFailed())
            return;

        const DataCfg::TGrid foo = Grid(QStringLiteral("Foo"));
        QCOMPARE(foo.id, before.id);
        QCOMPARE(foo.File, Folder() + QStringLiteral("Foo.json"));
        QVERIFY(!QFileInfo::exists(Folder() + first + QStringLiteral(".json")));
        QVERIFY(Grid(first).Name.isEmpty());
        QCOMPARE(Grid(QStringLiteral("Imp")).File, Folder() + QStringLiteral("Imp.json"));
        QVERIFY(QFileInfo::exists(Folder() + QStringLiteral("Imp.json")));
        QVERIFY(!StoredTabs(*m_program).contains(Key(first)));
        QCOMPARE(StoredTabs(*m_program).count(Key(QStringLiteral("Foo"))), 1);
        QVERIFY(Editor()->Tabs()->IndexOf(Key(QStringLiteral("Foo"))) >= 0);
    }

    // The new grid's dialog with the name it offers; the archive of "Imp2" handed over; OK. The offered grid is made
    // with its file (no box refuses its name); Imp2 comes afterwards.
    void NewGridWhileAFileComes(const QString& shot) {
        const QString archive = Archive(QStringLiteral("Imp2"));
        QVERIFY(!archive.isEmpty());
        LogCapture log;
        QStringList asked;
        ClickEditor("btnNew");
        AnsweringYesUntil([] { return ActivePopup<GridSettingsDlg>() != nullptr; }, &asked);
        // The first start's grid is Foo now: its name is free again.
        const QString offered = QStringLiteral("Custom Grid 1");
        m_user->WaitFor([offered] { return ActivePopup<GridSettingsDlg>()->Field("edtGridName")->text() == offered; });
        HandOver(archive, log);
        StillOpen<GridSettingsDlg>(shot + QStringLiteral("_new_grid_dialog"));
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        RunUntilImported(QStringLiteral("Imp2"), shot + QStringLiteral("_new_grid"), &asked);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(Grid(offered).File, Folder() + offered + QStringLiteral(".json"));
        QVERIFY(QFileInfo::exists(Folder() + offered + QStringLiteral(".json")));
        QCOMPARE(Grid(QStringLiteral("Imp2")).File, Folder() + QStringLiteral("Imp2.json"));
    }

    // SAVE AS of the grid shown, "Bar.json" typed into the file dialog; the archive of "Imp3" handed over; Enter.
    // Bar is saved, and Imp3, which comes afterwards, names its own file: its DELETE takes Imp3.json, not Bar.json.
    void SaveAsWhileAFileComes(const QString& shot) {
        const QString archive = Archive(QStringLiteral("Imp3"));
        QVERIFY(!archive.isEmpty());
        const QString shown = Editor()->Canvas()->Grid().Name;
        QVERIFY(!shown.isEmpty());
        LogCapture log;
        ClickEditor("btnSaveAs");
        TypeIntoFileDialog(*m_user, QStringLiteral("Bar.json"));
        HandOver(archive, log);
        StillOpen<QFileDialog>(shot + QStringLiteral("_save_as_dialog"));
        ConfirmFileDialog(*m_user);
        // The save's own box first.
        m_user->WaitFor([] { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::OK) != nullptr; });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::OK); });
        RunUntilImported(QStringLiteral("Imp3"), shot + QStringLiteral("_saved_as"));
        if (QTest::currentTestFailed())
            return;

        const QString bar = Folder() + QStringLiteral("Bar.json");
        const QString imp = Folder() + QStringLiteral("Imp3.json");
        QCOMPARE(Grid(QStringLiteral("Bar")).File, bar);
        QCOMPARE(Grid(QStringLiteral("Imp3")).File, imp);
        QCOMPARE(Grid(QStringLiteral("Imp3")).SavedFile, imp);
        const QByteArray barBytes = ReadAll(bar);
        QVERIFY(!barBytes.isEmpty());

        // The archive's grid is the one on the canvas now: DELETE, YES.
        m_user->WaitFor([this] { return Editor()->Canvas()->Grid().Name == QLatin1String("Imp3"); });
        ClickEditor("btnDelete");
        m_user->WaitFor([] { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::YES) != nullptr; });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::YES); });
        m_user->WaitFor(
            [this] { return !QApplication::activeModalWidget() && Grid(QStringLiteral("Imp3")).Name.isEmpty(); });
        QCOMPARE(Run(), QString());
        QVERIFY(!QFileInfo::exists(imp));
        QCOMPARE(ReadAll(bar), barBytes);
        QCOMPARE(Grid(QStringLiteral("Bar")).File, bar);
    }

    // The toolkit's picture of the control being dragged, while it shows.
    static QWindow* DragPicture() {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->inherits("QShapedPixmapWindow"))
                return window;
        }
        return nullptr;
    }

    // The grid as its file holds it.
    static DataCfg::TGrid Saved(const QString& file) {
        DataCfg::TGrid grid;
        grid.Read(JsonParse(QString::fromUtf8(ReadAll(file))).toMap());
        return grid;
    }

    // The archive of "Pre" handed over and imported. On CREATE, the tab of Custom Grid 1 (the first start's, empty);
    // the control editor's preview pressed and dragged toward the grid's second cell; over the grid, the button still
    // down (the drag's own loop runs), the archive of "Imp0" handed over; the drag goes on and drops. The control lands
    // on Custom Grid 1, and the question of the import that follows (YES) saves it into Custom Grid 1.json; Imp0 comes
    // after the drop with its own file, without the control.
    void DragWhileAFileComes(const QString& shot) {
        const QString pre = Archive(QStringLiteral("Pre"));
        const QString imp = Archive(QStringLiteral("Imp0"));
        QVERIFY(!pre.isEmpty() && !imp.isEmpty());
        LogCapture log;
        HandOver(pre, log);
        RunUntilImported(QStringLiteral("Pre"), shot + QStringLiteral("_before_drag"));
        if (QTest::currentTestFailed())
            return;

        MTEEditControl* edit = m_program->TabHooks()->ControlsTab()->ControlEditor();
        GridView* canvas = Editor()->Canvas();
        TabView* tabs = Editor()->Tabs();
        const QString first = QStringLiteral("Custom Grid 1");
        m_user->Click([this]() -> QWidget* { return m_wnd->TabButton(MervexWnd::TabCreate); });
        m_user->WaitFor([this, tabs, first] {
            return m_wnd->CurrentTab() == int(MervexWnd::TabCreate) && tabs->IndexOf(Key(first)) >= 0;
        });
        m_user->Click([tabs, first]() -> QWidget* { return tabs->Tab(tabs->IndexOf(Key(first))); });
        m_user->WaitFor([canvas, first] { return canvas->Grid().GetKey() == Key(first); });
        QCOMPARE(Run(), QString());
        QVERIFY(PickInControlList(*m_user, m_program->TabHooks()->ControlsTab()->ControlList(),
                                  TranslateAtName(QStringLiteral("@Previous"))));
        m_user->WaitFor([edit] { return edit->WorkingControl().Name == QLatin1String("Key Button"); });
        QCOMPARE(Run(), QString());
        // Custom Grid 1 as the first start made it is empty: the first control on the canvas is the dropped one.
        QVERIFY(canvas->Grid().Elements.isEmpty());

        CtrlView* preview = edit->Preview();
        const QPoint grip = preview->rect().center();
        const QPoint dropAt(GridView::EditCell + 20, 20);
        m_user->MoveTo([preview] { return preview; }, grip, 3);
        m_user->Press();
        m_user->MoveTo([preview] { return preview; }, grip + QPoint(30, 0), 4);
        m_user->MoveTo([canvas] { return canvas; }, dropAt + QPoint(10, 10), 16);
        // The preview's drag runs: its own loop serves the events now, this user's ticks among them.
        m_user->WaitFor(
            [preview] { return preview->findChild<QDrag*>() && QThread::currentThread()->loopLevel() > 0; });
        HandOver(imp, log);
        // The hand-over raised the window; the picture of the dragged control still lies over it on the display.
        auto pictureOver = std::make_shared<bool>(false);
        m_user->Then([this, pictureOver] {
            const QVector<xcb_window_t> order = Stacking();
            const QWindow* picture = DragPicture();
            *pictureOver = picture && order.indexOf(xcb_window_t(picture->winId())) >
                                          order.indexOf(xcb_window_t(m_wnd->windowHandle()->winId()));
            return true;
        });
        m_user->Then([shot] { return Screenshots::SaveScreen(shot + QStringLiteral("_drag_file_waits")); });
        m_user->MoveTo([canvas] { return canvas; }, dropAt, 4);
        m_user->Pause(3);
        m_user->Release();
        auto dropped = std::make_shared<DataCfg::TGrid>();
        m_user->WaitFor([canvas, dropped] {
            if (canvas->Grid().Elements.isEmpty())
                return false;
            *dropped = canvas->Grid();
            return true;
        });
        m_user->Then([this, shot] { return Screenshots::Save(m_wnd, shot + QStringLiteral("_dropped")); });
        RunUntilImported(QStringLiteral("Imp0"), shot + QStringLiteral("_after_drag"));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(dropped->GetKey(), Key(first));
        QVERIFY2(*pictureOver, "the picture of the dragged control went under the window at the hand-over");
        QCOMPARE(dropped->Elements.size(), 1);
        QCOMPARE(dropped->Elements.first().Position, QPoint(1, 0));
        const DataCfg::TGrid saved = Saved(Folder() + first + QStringLiteral(".json"));
        QCOMPARE(saved.Elements.size(), 1);
        QCOMPARE(saved.Elements.first().Position, QPoint(1, 0));
        QCOMPARE(saved.Elements.first().ResetName, QStringLiteral("@Previous"));
        QCOMPARE(Grid(QStringLiteral("Imp0")).File, Folder() + QStringLiteral("Imp0.json"));
        const DataCfg::TGrid other = Saved(Folder() + QStringLiteral("Imp0.json"));
        QCOMPARE(other.Name, QStringLiteral("Imp0"));
        QVERIFY(other.Elements.isEmpty());
        QCOMPARE(Editor()->Canvas()->Grid().GetKey(), Key(QStringLiteral("Imp0")));
    }

    void Round(const QString& language, const QString& shot) {
        EndAsksNothing(m_program);
        m_wnd = StartServedOnScreen(m_program, language);
        QVERIFY(m_wnd);
        DragWhileAFileComes(shot);
        if (QTest::currentTestFailed())
            return;
        // The grid editor beside the list shows Custom Grid 1.
        ChooseOnBrowse(*m_user, *m_program, QStringLiteral("Custom Grid 1"));
        QCOMPARE(Run(), QString());
        RenameWhileAFileComes(shot);
        if (!QTest::currentTestFailed())
            NewGridWhileAFileComes(shot);
        if (!QTest::currentTestFailed())
            SaveAsWhileAFileComes(shot);
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenWithFileDialogsMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
    }

    void cleanupTestCase() {
        EndAsksNothing(m_program);
        const QString left = EndOnScreen(m_program, m_user);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    void inEnglish() { Round(QStringLiteral("en"), QStringLiteral("hand_over")); }
    void inGerman() { Round(QStringLiteral("de"), QStringLiteral("hand_over_de")); }
};

int main(int argc, char** argv) {
    return ExecUnderMervApp<ScreenHandOver>(argc, argv, QStringLiteral("screen-handover"));
}

#include "screen_handover.moc"
