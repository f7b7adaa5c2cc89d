// The browse tab and the grid settings dialog in the program as program entry builds it: BROWSE lists the
// preset grids and the first start's custom grid, a pick shows the grid in the shared grid editor, and a
// custom grid renamed and given a caption through the real dialog is found under its new name, with its tab,
// after a restart; the phone's tab list names it too. Grid files changed outside the program show in the list, the
// grid menu, the export popup and the editor, and a grid's unsaved edits outlive its file. The tab bar and the stored
// tab list follow the grids: a deleted grid leaves both, a renamed one keeps its tabs, a grid whose file went keeps
// its place until APPLY, and a new grid has a tab only when one is added. The EDIT GRID box names the grid shown.

#include "config/datacfg.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "editor/exchangeui.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "shell/browseitems.h"
#include "shell/mervapp.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gridfiles.h"
#include "tests/common/logcapture.h"
#include "tests/common/phoneclient.h"
#include "tests/common/testfiles.h"
#include "tests/common/testzip.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/qcomboboxex.h"
#include "widgets/tiledbtn.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {
MTEasyCtrl* Browse(WiredProgram& p) {
    return qobject_cast<MTEasyCtrl*>(p.Window()->Tab(MervexWnd::TabBrowse));
}
AbstractBrowseItem* Item(WiredProgram& p, const QString& name) {
    for (AbstractBrowseItem* item : Browse(p)->List()->Items()) {
        if (item->Name() == name)
            return item;
    }
    return nullptr;
}
// Answers the grid settings dialog that the program opens modally: the new name, then OK.
void AnswerSettingsDialog(const QString& name) {
    QTimer::singleShot(0, [name] {
        auto* dlg = qobject_cast<GridSettingsDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        dlg->Field("edtGridName")->setText(name);
        emit dlg->Field("edtGridName")->textEdited(name);
        dlg->done(PopupWnd::OK);
    });
}

// The entries of the grid menu's custom grids, as it was filled at its last opening.
QStringList CustomMenuEntries(MTEGridEdit* editor) {
    QStringList custom;
    for (QAction* sub : editor->GridMenu()->actions()) {
        if (sub->menu() && sub->text() == MTEGridEdit::tr("Custom Grids")) {
            for (QAction* a : sub->menu()->actions())
                custom << a->text();
        }
    }
    return custom;
}

// The grid menu opened with the mouse, which looks at the custom-grid folder, and closed.
void LookWithTheGridMenu(MTEGridEdit* editor) {
    QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
    QTRY_VERIFY(editor->GridMenu()->isVisible());
    editor->GridMenu()->hide();
}

// The first caption line typed anew in the grid settings dialog, opened with its button, and OK.
void EditCaptionInSettings(MTEGridEdit* editor, const QString& caption) {
    PopupWatcher::OnModal<GridSettingsDlg>([caption](GridSettingsDlg* dlg) {
        QTest::keyClick(dlg->Field("edtTabName0"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->Field("edtTabName0"), caption);
        PopupWatcher::Answer(dlg, PopupWnd::OK);
    });
    QTest::mouseClick(editor->Button("btnEdit"), Qt::LeftButton);
}

// The first start's custom grid picked in BROWSE, its caption typed in the real settings dialog (OK) and a control
// added; then another program deletes its file, and the grid menu, opened and closed, takes the folder as it is: the
// grid's record, tile and tab go, its edits stay in the editor.
void EditAndLoseTheFile(WiredProgram& program, const QString& caption) {
    MervexWnd* wnd = program.Window();
    MTEGridEdit* editor = program.TabHooks()->Editor();
    const QString name = QStringLiteral("Custom Grid 1");
    const QString key = CustomGridSet + QLatin1Char(':') + name;
    QTest::mouseClick(Item(program, name), Qt::LeftButton);
    QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
    EditCaptionInSettings(editor, caption);
    QVERIFY(editor->Canvas()->AddCtrl(wnd->Cfg()->Controls().first(), 0, 2));
    QVERIFY(QFile::remove(wnd->GetCustomGridPath() + name + QStringLiteral(".json")));
    LookWithTheGridMenu(editor);
    QTRY_COMPARE(editor->Tabs()->IndexOf(key), -1);
    QTRY_VERIFY(!Item(program, name));
    QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
    QVERIFY(editor->Canvas()->IsModified());
}

// The grid name typed anew in the grid settings dialog, opened by the button (editor) or by the new-grid button
// (new), and OK.
void NameInSettings(MTEGridEdit* editor, const char* button, const QString& name) {
    PopupWatcher::OnModal<GridSettingsDlg>([name](GridSettingsDlg* dlg) {
        QTest::keyClick(dlg->Field("edtGridName"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->Field("edtGridName"), name);
        PopupWatcher::Answer(dlg, PopupWnd::OK);
    });
    QTest::mouseClick(editor->Button(button), Qt::LeftButton);
}

// The keys of the editor's tab bar, in order.
QStringList BarKeys(MTEGridEdit* editor) {
    QStringList keys;
    for (int i = 0; i < editor->Tabs()->Count(); ++i)
        keys << editor->Tabs()->GetTabKey(i);
    return keys;
}

// The stored tab list ("Tabs") of the user configuration file in the user folder, as the program last wrote it.
QStringList TabsInFile(const QString& userFolder) {
    QFile file(userFolder + QStringLiteral("/userCfg.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    QStringList keys;
    for (const QVariant& tab :
         JsonParse(QString::fromUtf8(file.readAll())).toMap().value(QStringLiteral("Tabs")).toList())
        keys << tab.toMap().value(QStringLiteral("Name")).toString();
    return keys;
}
QStringList TabsInFile(WiredProgram& program) {
    return TabsInFile(program.UserPath());
}

// A user configuration file in the folder that holds only a stored tab list of those keys.
bool WriteStoredTabs(const QString& userFolder, const QStringList& keys) {
    QVariantList tabs;
    for (const QString& key : keys)
        tabs << QVariantMap{{QStringLiteral("Name"), key}};
    QString error;
    const QByteArray bytes =
        JsonSerialize(QVariantMap{{QStringLiteral("Tabs"), tabs}, {QStringLiteral("Version"), 1}}, error, 0);
    QFile file(userFolder + QStringLiteral("/userCfg.json"));
    return error.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void ClickApply(WiredProgram& program) {
    QTest::mouseClick(program.Window()->findChild<TiledBtn*>(QStringLiteral("btnApply")), Qt::LeftButton);
}

// CONTROLS, then BROWSE, clicked: BROWSE looks at the custom-grid folder.
void SwitchToBrowse(WiredProgram& program) {
    for (MervexWnd::MainTabKind kind : {MervexWnd::TabCreate, MervexWnd::TabBrowse})
        QTest::mouseClick(program.Window()->TabButton(kind), Qt::LeftButton);
    QCOMPARE(program.Window()->CurrentTab(), int(MervexWnd::TabBrowse));
}

// A grid's tile marked as on the tab bar.
bool MarkedAsTab(AbstractBrowseItem* item) {
    return item && item->IconButton()->installed;
}

// Ends the scope as a signal ends the program, without questions: a step that failed must not leave unsaved edits for
// a question that nobody answers when the program goes.
class EndsUnasked {
public:
    explicit EndsUnasked(WiredProgram& program) : m_program(program) {}
    ~EndsUnasked() {
        if (m_program.Started())
            m_program.Window()->SaveUnasked(QStringLiteral("test"));
    }

private:
    WiredProgram& m_program;
};

const QString FirstGrid = QStringLiteral("CustomGrid:Custom Grid 1");
const QString AppSettings = QString::fromLatin1(MTEGridEdit::AppSettingsTab);
const QString MediaGrid = QStringLiteral("[MERVEX]:Media");
const QString SystemGrid = QStringLiteral("[MERVEX]:System");
const QString ShortcutsGrid = QStringLiteral("[MERVEX]:Shortcuts");

// The grid's tab moved first on the bar with the left arrow, and APPLY.
void TabFirstAndApplied(WiredProgram& program, const QString& key) {
    MTEGridEdit* editor = program.TabHooks()->Editor();
    TabView* tabs = editor->Tabs();
    QTest::mouseClick(tabs->Tab(tabs->IndexOf(key)), Qt::LeftButton);
    while (tabs->CurrentIndex() > 0)
        QTest::mouseClick(editor->Button("btnArrL"), Qt::LeftButton);
    ClickApply(program);
    QCOMPARE(StoredTabs(program).first(), key);
}

// The tab of the grid clicked, and its X.
void RemoveTabWithX(WiredProgram& program, const QString& key) {
    MTEGridEdit* editor = program.TabHooks()->Editor();
    QTest::mouseClick(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key)), Qt::LeftButton);
    QTest::mouseClick(editor->Button("btnHide2"), Qt::LeftButton);
    QCOMPARE(editor->Tabs()->IndexOf(key), -1);
    QVERIFY(editor->TabsModified());
}

// On CREATE, the key button "Previous" picked in the control list and ADD TO GRID clicked: the grid shown gets it,
// unsaved.
void AddPreviousToGrid(WiredProgram& program) {
    MervexWnd* wnd = program.Window();
    MTEGridEdit* editor = program.TabHooks()->Editor();
    QTest::mouseClick(wnd->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
    QCOMPARE(wnd->CurrentTab(), int(MervexWnd::TabCreate));
    const int views = editor->Canvas()->ViewCount();
    MTEButtonElements* list = program.TabHooks()->ControlsTab()->ControlList();
    const QModelIndexList found = list->Model()->match(list->Model()->index(0, 0), Qt::DisplayRole,
                                                       QStringLiteral("Previous"), 1, Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    list->Tree()->selectionModel()->select(found.first(), QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(program.TabHooks()->ControlsTab()->ControlEditor()->Button("btnAdd2Grid"), Qt::LeftButton);
    QCOMPARE(editor->Canvas()->ViewCount(), views + 1);
    QVERIFY(editor->Canvas()->IsModified());
}

// A package file as another start hands it over.
void HandOver(WiredProgram& program, const QString& path) {
    program.Window()->OnAppMessageReceived(QStringLiteral("arg: ") + path, MervApp::File);
}

// The package popup's next opening: every grid ticked, and IMPORT clicked.
void ImportEveryGridInThePopup() {
    PopupWatcher::OnModal<ImpExpPopup>([](ImpExpPopup* popup) {
        popup->GridModel()->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(popup->ActionButton(), Qt::LeftButton);
    });
}

// The next start on the user folder shows these tabs, and the tile of each of their grids marked as on the bar.
void NextStartShows(const QString& userFolder, const QStringList& bar) {
    WiredProgram again(userFolder);
    QVERIFY(again.Started());
    EndsUnasked ending(again);
    QCOMPARE(BarKeys(again.TabHooks()->Editor()), bar);
    for (const QString& key : bar)
        QVERIFY2(MarkedAsTab(Item(again, again.Window()->Cfg()->FindGrid(key).Name)), qPrintable(key));
}

// The first start's grid, its tab moved first and applied, is moved out of the folder to awayPath by another program,
// and BROWSE takes its tab; its entry stays first in the stored tab list.
void FirstGridAwayWithItsTabFirst(WiredProgram& program, const QString& awayPath) {
    TabFirstAndApplied(program, FirstGrid);
    QVERIFY(QFile::rename(program.Window()->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json"), awayPath));
    SwitchToBrowse(program);
    QTRY_COMPARE(program.TabHooks()->Editor()->Tabs()->IndexOf(FirstGrid), -1);
    QCOMPARE(StoredTabs(program).first(), FirstGrid);
}

// APPLY stores the bar, and an end without questions and the next start keep it.
void AppliedEndedAndStartedAgain(std::unique_ptr<WiredProgram>& program, const QString& userFolder,
                                 const QStringList& bar) {
    ClickApply(*program);
    QCOMPARE(TabsInFile(*program), bar + QStringList{AppSettings});
    QVERIFY(program->Window()->SaveUnasked(QStringLiteral("test")));
    program.reset();
    NextStartShows(userFolder, bar);
}

// The grid menu opened with a click on the EDIT GRID box, and its entry of that object name clicked.
void ClickGridMenuEntry(MTEGridEdit* editor, const char* entry) {
    QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
    QMenu* menu = editor->GridMenu();
    QTRY_VERIFY(menu->isVisible());
    QAction* action = editor->findChild<QAction*>(QLatin1String(entry));
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

// Archives of one empty grid of that name: a grid archive, and a package for the package popup.
bool MakeGridArchive(const QString& path, const QByteArray& name) {
    return MakeZip(path, {{"grid.json", "{\"Name\":\"" + name + "\",\"Elements\":[]}"}});
}
bool MakeGridPackage(const QString& path, const QByteArray& name) {
    return MakeZip(path, {{"info.json", "{\"Name\":\"One grid\"}"},
                          {"controls.json", "{\"Name\":\"P\",\"Elements\":[]}"},
                          {"grids.json", "[{\"Name\":\"" + name + "\",\"Elements\":[]}]"}});
}

// Counts the grid settings dialogs that the program opens modally and ends each with CANCEL.
class SettingsDialogWatcher : public QObject {
public:
    explicit SettingsDialogWatcher(QWidget* window) {
        connect(&m_timer, &QTimer::timeout, this, [this, window] {
            auto* dlg = qobject_cast<GridSettingsDlg*>(QApplication::activeModalWidget());
            if (!dlg || m_handled.contains(dlg))
                return;
            m_handled << dlg;
            ++opened;
            dlg->done(PopupWnd::CANCEL);
            // The desktop gives the window its activation (and focus) back; the offscreen platform does not.
            QTimer::singleShot(0, window, [window] { QApplication::setActiveWindow(window); });
        });
        m_timer.start(10);
    }
    int opened = 0;

private:
    QTimer m_timer;
    QList<QPointer<GridSettingsDlg>> m_handled;
};
} // namespace

class TestBrowseWired : public QObject {
    Q_OBJECT

private slots:
    void browseListsTheGridsAndShowsThePick() {
        WiredProgram program;
        QVERIFY(program.Started());
        // Start-up ends on BROWSE, with the grid editor beside the list.
        MTEasyCtrl* browse = Browse(program);
        QVERIFY(browse);
        QVERIFY(browse->isVisible());
        MTEGridEdit* editor = program.TabHooks()->Editor();
        QCOMPARE(editor->parentWidget(), static_cast<QWidget*>(browse));
        QVERIFY(Item(program, QStringLiteral("Media")));
        QVERIFY(Item(program, QStringLiteral("Custom Grid 1")));
        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), QStringLiteral("[MERVEX]:Media"));
        // The controls tab takes the editor back; BROWSE borrows it again.
        program.Window()->showMainWindow();
        QVERIFY(editor->parentWidget() != browse);
        program.Window()->showEasyWindow();
        QCOMPARE(editor->parentWidget(), static_cast<QWidget*>(browse));
    }

    // Grid files that another program copies into the custom-grid folder, edits there or deletes show, change
    // and go at the next switch to BROWSE and at the next opening of the grid menu, without a restart; only
    // those files are read, and a switch with nothing changed in the folder reads none.
    void outsideChangesShowAtTheNextSwitch() {
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        const QString folder = wnd->GetCustomGridPath();
        const QString first = QStringLiteral("CustomGrid:Custom Grid 1");
        auto switchTabs = [&] {
            for (MervexWnd::MainTabKind kind : {MervexWnd::TabCreate, MervexWnd::TabSettings, MervexWnd::TabBrowse}) {
                QTest::mouseClick(wnd->TabButton(kind), Qt::LeftButton);
                QCOMPARE(wnd->CurrentTab(), int(kind));
            }
        };
        // A mark in the model that a reading of the first start's grid file would undo.
        for (DataCfg::TGrid& g : cfg->Grids()) {
            if (g.GetKey() == first)
                g.Exe2 = QStringLiteral("marked");
        }
        auto firstUnread = [&] { return cfg->FindGrid(first).Exe2 == QLatin1String("marked"); };
        switchTabs();
        QVERIFY(firstUnread());

        QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), folder + QStringLiteral("Copied.json")));
        switchTabs();
        QVERIFY(Item(program, QStringLiteral("Copied")));
        QVERIFY(Item(program, QStringLiteral("Custom Grid 1")));
        QVERIFY(firstUnread());

        QFile file(folder + QStringLiteral("Copied.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVariantMap grid = JsonParse(QString::fromUtf8(file.readAll())).toMap();
        file.close();
        grid.insert(QStringLiteral("Title"), QStringLiteral("EDITED\nOUTSIDE"));
        QString error;
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(JsonSerialize(grid, error, 0));
        file.close();
        switchTabs();
        QCOMPARE(cfg->FindGrid(QStringLiteral("CustomGrid:Copied")).Title, QStringLiteral("EDITED\nOUTSIDE"));
        QVERIFY(Item(program, QStringLiteral("Copied")));

        QVERIFY(QFile::remove(folder + QStringLiteral("Copied.json")));
        switchTabs();
        QVERIFY(!Item(program, QStringLiteral("Copied")));
        QVERIFY(cfg->FindGrid(QStringLiteral("CustomGrid:Copied")).Set != CustomGridSet);
        QVERIFY(firstUnread());

        // The grid menu of the editor, opened with the mouse, lists a file added since, and the browse list that
        // shows meanwhile follows it, in and out.
        QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), folder + QStringLiteral("Menu.json")));
        MTEGridEdit* editor = program.TabHooks()->Editor();
        QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
        QTRY_VERIFY(editor->GridMenu()->isVisible());
        const QStringList custom = CustomMenuEntries(editor);
        editor->GridMenu()->hide();
        QVERIFY2(custom.contains(QStringLiteral("Menu")), qPrintable(custom.join(QLatin1Char(','))));
        QVERIFY(custom.contains(QStringLiteral("Custom Grid 1")));
        QTRY_VERIFY(Item(program, QStringLiteral("Menu")));
        QVERIFY(QFile::remove(folder + QStringLiteral("Menu.json")));
        LookWithTheGridMenu(editor);
        QTRY_VERIFY(!Item(program, QStringLiteral("Menu")));
        QCOMPARE(wnd->CurrentTab(), int(MervexWnd::TabBrowse));
        QVERIFY(firstUnread());
    }

    // The export popup lists the custom grids as their folder holds them now, and what it finds changed there
    // reaches the grid editor's tab and the browse list as the grid menu's findings do.
    void theExportPopupSeesOutsideChangesAsTheRestDoes() {
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString folder = wnd->GetCustomGridPath();
        const QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        DataCfg::TGrid outside = cfg->FindGrid(key);
        outside.Title = QStringLiteral("FROM\nOUTSIDE");
        for (const QString& name : {QStringLiteral("Custom Grid 1"), QStringLiteral("Added")})
            QVERIFY(WriteGridFile(folder + name + QStringLiteral(".json"), outside));
        QAction* exportAction = editor->findChild<QAction*>(QStringLiteral("actExportPackage"));
        QVERIFY(exportAction);
        exportAction->trigger();
        ImpExpPopup* popup = nullptr;
        QTRY_VERIFY((popup = qobject_cast<ImpExpPopup*>(QApplication::activeModalWidget())));
        QStringList offered;
        const QStandardItem* root = popup->GridModel()->item(0);
        for (int i = 0; root && i < root->rowCount(); ++i)
            offered << root->child(i)->data(ImpExpPopup::IdRole).toString();
        QVERIFY2(offered.contains(QStringLiteral("Added")), qPrintable(offered.join(QLatin1Char(','))));
        PopupWatcher::Answer(popup, PopupWnd::CANCEL);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        const int tab = editor->Tabs()->IndexOf(key);
        QVERIFY(tab >= 0);
        QTRY_COMPARE(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key))->Caption(), QStringLiteral("FROM\nOUTSIDE"));
        QTRY_VERIFY(Item(program, QStringLiteral("Added")));
    }

    // The grid on the editor's canvas and its tab follow its file while the grid holds no unsaved edits. Unsaved
    // edits stay through an outside delete: leaving the grid still asks to save them, and SAVE AS writes them.
    void theEditorsGridFollowsItsFileButKeepsUnsavedEdits() {
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString path = wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
        const QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        auto switchTabs = [&] {
            QTest::mouseClick(wnd->TabButton(MervexWnd::TabSettings), Qt::LeftButton);
            QTest::mouseClick(wnd->TabButton(MervexWnd::TabBrowse), Qt::LeftButton);
            QCOMPARE(wnd->CurrentTab(), int(MervexWnd::TabBrowse));
        };
        QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        const int tab = editor->Tabs()->IndexOf(key);
        QVERIFY(tab >= 0);

        DataCfg::TGrid outside = cfg->FindGrid(key);
        outside.Title = QStringLiteral("FROM\nOUTSIDE");
        outside.Elements << DataCfg::TGridElem();
        outside.Elements.last().Control = cfg->Controls().first().GetKey();
        QVERIFY(WriteGridFile(path, outside));
        const int changes = editor->ChangeCount();
        switchTabs();
        QTRY_COMPARE(editor->Canvas()->Grid().Title, QStringLiteral("FROM\nOUTSIDE"));
        QCOMPARE(editor->Canvas()->ViewCount(), 1);
        QVERIFY(!editor->Canvas()->IsModified());
        QCOMPARE(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key))->Caption(), QStringLiteral("FROM\nOUTSIDE"));
        // The phones lay their views out again.
        QVERIFY(editor->ChangeCount() > changes);

        // An unsaved edit, then the file goes.
        QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
        QVERIFY(editor->Canvas()->IsModified());
        QVERIFY(QFile::remove(path));
        switchTabs();
        QTRY_COMPARE(editor->Tabs()->IndexOf(key), -1);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QCOMPARE(editor->Canvas()->ViewCount(), 2);
        QVERIFY(editor->Canvas()->IsModified());
        QVERIFY(editor->Button("btnSave")->isEnabled());

        // Picking another grid asks first; CANCEL keeps the edits.
        PopupWatcher popups(PopupWnd::CANCEL);
        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(1));
        QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QCOMPARE(editor->Canvas()->ViewCount(), 2);
        // Dropped, as NO to the question drops them: the program's end asks nothing then.
        editor->RevertGrid();
        QVERIFY(!editor->Canvas()->IsModified());
    }

    // A custom grid is edited (its caption in the grid settings dialog, OK, and a control added), and another
    // program deletes its file before it is saved; the grid menu, opened, takes the folder as it is: the grid's
    // record, tab and tile go, its edits stay on the canvas. However the user saves them, the file is written again
    // with the edits, and the grid is listed again in the grid menu, on its tab and in the browse list.
    void unsavedEditsOutliveTheirFile_data() {
        QTest::addColumn<QString>("save");
        QTest::newRow("YES to SAVE CHANGES?") << "yes";
        QTest::newRow("SAVE") << "save";
        QTest::newRow("SAVE AS") << "save as";
    }
    void unsavedEditsOutliveTheirFile() {
        QFETCH(QString, save);
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString name = QStringLiteral("Custom Grid 1");
        const QString path = wnd->GetCustomGridPath() + name + QStringLiteral(".json");
        const QString key = CustomGridSet + QLatin1Char(':') + name;
        QTest::mouseClick(Item(program, name), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        EditCaptionInSettings(editor, QStringLiteral("KEPT"));
        QCOMPARE(editor->Canvas()->Grid().Title, QStringLiteral("KEPT\nGRID #1"));
        QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
        QVERIFY(editor->Canvas()->IsModified());

        QVERIFY(QFile::remove(path));
        QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
        QTRY_VERIFY(editor->GridMenu()->isVisible());
        QVERIFY(!CustomMenuEntries(editor).contains(name));
        editor->GridMenu()->hide();
        QTRY_COMPARE(editor->Tabs()->IndexOf(key), -1);
        QTRY_VERIFY(!Item(program, name));
        QVERIFY(editor->Canvas()->IsModified());
        QVERIFY(editor->Button("btnSave")->isEnabled());

        PopupWatcher popups(PopupWnd::OK);
        if (save == QLatin1String("yes")) {
            popups.answer = PopupWnd::YES;
            QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
            QVERIFY(popups.WaitSeen(1));
            QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
            QCOMPARE(editor->Canvas()->Grid().GetKey(), QStringLiteral("[MERVEX]:Media"));
        } else {
            if (save == QLatin1String("save")) {
                QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
            } else {
                editor->SetSaveFileAsker([](const QString&, const QString& start, const QString&) { return start; });
                QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
            }
            QVERIFY(popups.WaitSeen(1));
            QCOMPARE(popups.seen.first(),
                     MTEGridEdit::tr("SUCCESS") + QLatin1Char('|') + MTEGridEdit::tr("Saved Custom Grid: ") + name);
            QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        }
        QTest::qWait(50);
        QCOMPARE(popups.seen.size(), 1);
        QVERIFY(!editor->Canvas()->IsModified());

        DataCfg again;
        QVERIFY(again.LoadCustomGrid(path));
        QCOMPARE(again.FindGrid(key).Title, QStringLiteral("KEPT\nGRID #1"));
        QCOMPARE(again.FindGrid(key).Elements.size(), 1);
        QCOMPARE(cfg->FindGrid(key).Set, CustomGridSet);
        QTRY_VERIFY(editor->Tabs()->IndexOf(key) >= 0);
        QCOMPARE(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key))->Caption(), QStringLiteral("KEPT\nGRID #1"));
        QTRY_VERIFY(Item(program, name));
        QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
        QTRY_VERIFY(editor->GridMenu()->isVisible());
        const QStringList listed = CustomMenuEntries(editor);
        editor->GridMenu()->hide();
        QVERIFY2(listed.count(name) == 1, qPrintable(listed.join(QLatin1Char(','))));
    }

    // A grid whose file went from outside while the editor held its edits comes back into the model, the grid menu,
    // BROWSE and the tab bar only with a written file. The settings dialog used again changes the editor's grid and
    // lists nothing; whatever ends without writing (NO, a cancelled or refused SAVE AS, DELETE, ADD TO BAR answered
    // NO) leaves no record, tile, tab or file behind, and no end writes it later; YES writes the file, brings the
    // grid's tab back once, and APPLY keeps it in the stored tab list.
    void aGridWhoseFileWentIsListedOnlyWithAFile_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("saved");
        QTest::newRow("settings dialog again, YES") << "settings" << true;
        QTest::newRow("settings dialog again, NO") << "settings" << false;
        QTest::newRow("SAVE AS cancelled, NO") << "save as cancelled" << false;
        QTest::newRow("SAVE AS on a taken name, NO") << "save as taken" << false;
        QTest::newRow("DELETE") << "delete" << false;
        QTest::newRow("ADD TO BAR, YES") << "add" << true;
        QTest::newRow("ADD TO BAR, NO") << "add" << false;
    }
    void aGridWhoseFileWentIsListedOnlyWithAFile() {
        QFETCH(QString, step);
        QFETCH(bool, saved);
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString name = QStringLiteral("Custom Grid 1");
        const QString folder = wnd->GetCustomGridPath();
        const QString path = folder + name + QStringLiteral(".json");
        const QString key = CustomGridSet + QLatin1Char(':') + name;
        if (step == QLatin1String("save as taken")) {
            QVERIFY(QFile::copy(path, folder + QStringLiteral("Taken.json")));
        }
        EditAndLoseTheFile(program, QStringLiteral("KEPT"));
        if (QTest::currentTestFailed())
            return;
        QString caption = QStringLiteral("KEPT\nGRID #1");
        const int answer = saved ? PopupWnd::YES : PopupWnd::NO;
        auto leaveForMedia = [&] {
            PopupWatcher popups(answer);
            QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
            QVERIFY(popups.WaitSeen(1));
            QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
            QCOMPARE(editor->Canvas()->Grid().GetKey(), QStringLiteral("[MERVEX]:Media"));
        };
        auto nothingListed = [&] {
            QVERIFY(cfg->FindGrid(key).Set != CustomGridSet);
            QVERIFY(!Item(program, name));
            QCOMPARE(editor->Tabs()->IndexOf(key), -1);
        };

        if (step == QLatin1String("settings")) {
            EditCaptionInSettings(editor, QStringLiteral("AGAIN"));
            caption = QStringLiteral("AGAIN\nGRID #1");
            QCOMPARE(editor->Canvas()->Grid().Title, caption);
            QVERIFY(editor->Canvas()->IsModified());
            nothingListed();
            leaveForMedia();
        } else if (step.startsWith(QLatin1String("save as"))) {
            const QString chosen =
                step == QLatin1String("save as taken") ? QString(folder + QStringLiteral("Taken.json")) : QString();
            editor->SetSaveFileAsker([chosen](const QString&, const QString&, const QString&) { return chosen; });
            {
                PopupWatcher refusal(PopupWnd::OK);
                QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
                QCOMPARE(refusal.seen.size(), chosen.isEmpty() ? 0 : 1);
                if (!chosen.isEmpty())
                    QCOMPARE(refusal.seen.first(),
                             MTEGridEdit::tr("ERROR") + QLatin1Char('|') +
                                 DataCfg::tr("Grid %1 already exists!").arg(QStringLiteral("Taken")));
            }
            QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
            QVERIFY(editor->Canvas()->IsModified());
            nothingListed();
            QVERIFY(Item(program, QStringLiteral("Media")));
            leaveForMedia();
        } else if (step == QLatin1String("delete")) {
            PopupWatcher popups(PopupWnd::YES);
            QTest::mouseClick(editor->Button("btnDelete"), Qt::LeftButton);
            QVERIFY(popups.WaitSeen(1));
            QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("ARE YOU SURE?")), qPrintable(popups.seen.first()));
            // No "Grid not found" box.
            QCOMPARE(popups.seen.size(), 1);
            QVERIFY(editor->Canvas()->Grid().Name.isEmpty());
            QVERIFY(!editor->Canvas()->IsModified());
        } else {
            const int count = editor->Tabs()->Count();
            PopupWatcher popups(answer);
            QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
            QVERIFY(popups.WaitSeen(1));
            QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
            if (saved) {
                // The save brought the grid's tab back: that is the tab asked for, current, and the only one.
                QCOMPARE(editor->Tabs()->GetCurrentKey(), key);
                QCOMPARE(editor->Tabs()->Count(), count + 1);
            } else {
                QCOMPARE(editor->Tabs()->Count(), count);
                QVERIFY(editor->Canvas()->Grid().Name.isEmpty());
            }
        }

        if (saved) {
            DataCfg again;
            QVERIFY(again.LoadCustomGrid(path));
            QCOMPARE(again.FindGrid(key).Title, caption);
            QCOMPARE(again.FindGrid(key).Elements.size(), 1);
            QCOMPARE(cfg->FindGrid(key).Set, CustomGridSet);
            QTRY_VERIFY(Item(program, name));
            int tabs = 0;
            for (int i = 0; i < editor->Tabs()->Count(); ++i)
                tabs += editor->Tabs()->GetTabKey(i) == key ? 1 : 0;
            QCOMPARE(tabs, 1);
            QCOMPARE(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key))->Caption(), caption);
            QTest::mouseClick(wnd->findChild<TiledBtn*>(QStringLiteral("btnApply")), Qt::LeftButton);
            QStringList stored;
            for (const DataCfg::TNamed& t : cfg->UserCfg().Tabs)
                stored << t.Name;
            QVERIFY2(stored.contains(key), qPrintable(stored.join(QLatin1Char(','))));
        } else {
            QVERIFY(!QFileInfo::exists(path));
            // What a refresh announced is followed at the next turns of the event loop.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            nothingListed();
            // No end writes it later.
            QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
            QVERIFY(!QFileInfo::exists(path));
            nothingListed();
        }
    }

    // The grid's tab first on the bar, the grid edited and its file deleted from outside: while its tab is gone no tab
    // is marked current. A click on the third tab, answered YES, writes the file, brings the grid's tab back in its
    // place, and shows and marks the tab that was clicked.
    void aTabClickAnsweredYesShowsTheClickedTab() {
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        TabView* tabs = editor->Tabs();
        const QString path = wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
        const QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        TabFirstAndApplied(program, key);
        QCOMPARE(tabs->GetCurrentKey(), key);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);

        QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
        QVERIFY(QFile::remove(path));
        LookWithTheGridMenu(editor);
        QTRY_COMPARE(tabs->IndexOf(key), -1);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QCOMPARE(tabs->CurrentIndex(), -1);

        const QString clicked = tabs->GetTabKey(2);
        QVERIFY(!clicked.isEmpty());
        PopupWatcher popups(PopupWnd::YES);
        QTest::mouseClick(tabs->Tab(2), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(1));
        QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(tabs->IndexOf(key), 0);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), clicked);
        QCOMPARE(tabs->GetCurrentKey(), clicked);
    }

    // Another program writes a new caption into the grid's file while the editor holds a caption of the user's; the
    // tab shows the outside caption after a refresh, and the saved one once YES has saved the editor's.
    void aSavedGridsTabShowsWhatWasSaved() {
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString path = wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
        const QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
        EditCaptionInSettings(editor, QStringLiteral("MINE"));
        QCOMPARE(editor->Canvas()->Grid().Title, QStringLiteral("MINE\nGRID #1"));

        DataCfg::TGrid outside = cfg->FindGrid(key);
        outside.Title = QStringLiteral("FROM\nOUTSIDE");
        QVERIFY(WriteGridFile(path, outside));
        LookWithTheGridMenu(editor);
        QTRY_COMPARE(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key))->Caption(), QStringLiteral("FROM\nOUTSIDE"));
        QCOMPARE(editor->Canvas()->Grid().Title, QStringLiteral("MINE\nGRID #1"));

        PopupWatcher popups(PopupWnd::YES);
        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(1));
        DataCfg again;
        QVERIFY(again.LoadCustomGrid(path));
        QCOMPARE(again.FindGrid(key).Title, QStringLiteral("MINE\nGRID #1"));
        QCOMPARE(editor->Tabs()->Tab(editor->Tabs()->IndexOf(key))->Caption(), QStringLiteral("MINE\nGRID #1"));
    }

    // The tile marked in BROWSE is the shown grid's: a grid picked with the grid menu, the grid arrows or a tile, and
    // kept away by CANCEL to the save question, is not marked; a grid shown by a click on its tab is.
    void theTileMarkedIsTheShownGrids() {
        WiredProgram program;
        QVERIFY(program.Started());
        DataCfg* cfg = program.Window()->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        MTEGridList* list = Browse(program)->List();
        const QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
        QCOMPARE(list->Selected(), Item(program, QStringLiteral("Custom Grid 1")));
        QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));

        PopupWatcher popups(PopupWnd::CANCEL);
        QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
        QTRY_VERIFY(editor->GridMenu()->isVisible());
        QAction* media = nullptr;
        for (QAction* sub : editor->GridMenu()->actions()) {
            for (QAction* a : sub->menu() ? sub->menu()->actions() : QList<QAction*>()) {
                if (a->data().toString() == QLatin1String("[MERVEX]:Media"))
                    media = a;
            }
        }
        QVERIFY(media);
        editor->GridMenu()->hide();
        media->trigger();
        QVERIFY(popups.WaitSeen(1));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QCOMPARE(list->Selected(), Item(program, QStringLiteral("Custom Grid 1")));

        QTest::mouseClick(editor->Button("btnGArrR"), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(2));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QCOMPARE(list->Selected(), Item(program, QStringLiteral("Custom Grid 1")));

        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(3));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QCOMPARE(list->Selected(), Item(program, QStringLiteral("Custom Grid 1")));
        QVERIFY(!Item(program, QStringLiteral("Media"))->IsSelected());
        // Dropped, as NO to the question drops them: the program's end asks nothing then.
        editor->RevertGrid();

        TabView* tabs = editor->Tabs();
        QTest::mouseClick(tabs->Tab(tabs->IndexOf(QStringLiteral("[MERVEX]:System"))), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), QStringLiteral("[MERVEX]:System"));
        QCOMPARE(list->Selected(), Item(program, QStringLiteral("System")));
        QVERIFY(!Item(program, QStringLiteral("Custom Grid 1"))->IsSelected());
    }

    void editCtrlEAndCtrlClickOpenTheGridSettings() {
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        QVERIFY(QTest::qWaitForWindowActive(wnd));
        MTEGridEdit* editor = program.TabHooks()->Editor();
        SettingsDialogWatcher dialogs(wnd);
        // Each opening is counted once the window has its activation back.
        auto opened = [&] {
            [&] { QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(wnd)); }();
            return dialogs.opened;
        };

        // On BROWSE: a custom grid picked from the list; its settings open from the button and with Ctrl+E,
        // wherever the focus is in the tab.
        AbstractBrowseItem* custom = Item(program, QStringLiteral("Custom Grid 1"));
        QVERIFY(custom);
        QTest::mouseClick(custom, Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().Name, QStringLiteral("Custom Grid 1"));
        QVERIFY(editor->Button("btnEdit")->isEnabled());
        QTest::mouseClick(editor->Button("btnEdit"), Qt::LeftButton);
        QCOMPARE(opened(), 1);
        QTest::keyClick(wnd, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(opened(), 2);
        custom->setFocus();
        QTest::keyClick(custom, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(opened(), 3);

        // A Ctrl+click on a custom grid's tab opens its settings; a plain click only shows the grid.
        TabView* tabs = editor->Tabs();
        const int index = tabs->IndexOf(QStringLiteral("CustomGrid:Custom Grid 1"));
        QVERIFY(index >= 0);
        QTest::mouseClick(tabs->Tab(index), Qt::LeftButton);
        QCOMPARE(opened(), 3);
        QTest::mouseClick(tabs->Tab(index), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(opened(), 4);

        // The same in the controls tab.
        wnd->showMainWindow();
        QTRY_VERIFY(editor->isVisible());
        QTest::mouseClick(tabs->Tab(index), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(opened(), 5);
        QTest::keyClick(wnd, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(opened(), 6);

        // A preset grid has no settings to edit.
        const int preset = tabs->IndexOf(QStringLiteral("[MERVEX]:Media"));
        QVERIFY(preset >= 0);
        QTest::mouseClick(tabs->Tab(preset), Qt::LeftButton, Qt::ControlModifier);
        QVERIFY(!editor->Button("btnEdit")->isEnabled());
        QTest::keyClick(wnd, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(opened(), 6);
    }

    // The first start's grid shown by its tab on CREATE, with a control put on it with ADD TO GRID or unchanged, its
    // file deleted outside the program, then DELETE, YES, with no look at the folder in between: no box comes after the
    // question, the canvas empties, the grid's tab, tile and stored tab go, and no end writes the file again.
    void deleteRightAfterTheFileWent_data() {
        QTest::addColumn<bool>("edited");
        QTest::newRow("a control added") << true;
        QTest::newRow("unchanged") << false;
    }
    void deleteRightAfterTheFileWent() {
        QFETCH(bool, edited);
        QTemporaryDir user;
        const QString name = QStringLiteral("Custom Grid 1");
        QString path;
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            MervexWnd* wnd = program.Window();
            MTEGridEdit* editor = program.TabHooks()->Editor();
            TabView* tabs = editor->Tabs();
            path = wnd->GetCustomGridPath() + name + QStringLiteral(".json");
            QTest::mouseClick(wnd->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
            QCOMPARE(wnd->CurrentTab(), int(MervexWnd::TabCreate));
            QTest::mouseClick(tabs->Tab(tabs->IndexOf(FirstGrid)), Qt::LeftButton);
            QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
            if (edited) {
                AddPreviousToGrid(program);
                QCOMPARE(editor->Canvas()->ViewCount(), 1);
            }
            QVERIFY(QFile::remove(path));

            PopupWatcher popups(PopupWnd::YES);
            QTest::mouseClick(editor->Button("btnDelete"), Qt::LeftButton);
            QVERIFY(popups.WaitSeen(1));
            // What the look at the folder announced is followed at the next turns of the event loop.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            QVERIFY2(popups.seen.size() == 1, qPrintable(popups.seen.join(QLatin1Char('\n'))));
            QVERIFY(popups.seen.first().startsWith(MTEGridEdit::tr("ARE YOU SURE?")));
            QVERIFY(editor->Canvas()->Grid().Name.isEmpty());
            QVERIFY(!editor->Canvas()->IsModified());
            QCOMPARE(editor->GridCombo()->currentText(), MTEGridEdit::tr("none"));
            QCOMPARE(tabs->IndexOf(FirstGrid), -1);
            QCOMPARE(tabs->CurrentIndex(), -1);
            QVERIFY(wnd->Cfg()->FindGrid(FirstGrid).Set != CustomGridSet);
            SwitchToBrowse(program);
            QVERIFY(!Item(program, name));
            QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
            QVERIFY(!QFileInfo::exists(path));
            QVERIFY(!TabsInFile(program).contains(FirstGrid));
        }
        WiredProgram again(user.path());
        QVERIFY(again.Started());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!Item(again, name));
        QCOMPARE(again.TabHooks()->Editor()->Tabs()->IndexOf(FirstGrid), -1);
    }

    // The first start's grid goes: DELETE with its tab or with two (ADD TO BAR, APPLY), or its file moved to another
    // name outside the program and an end without APPLY. DELETE takes every tab of the grid off the bar and out of the
    // stored tab list at once, and no tab is current. A grid made with the new-grid button then takes the name
    // "Custom Grid 1" and has no tab, nor a tile marked as on the bar, also after an end without questions and a new
    // start.
    void aNewGridGetsNoTabOfAGoneGrid_data() {
        QTest::addColumn<QString>("gone");
        QTest::newRow("DELETE, one tab") << "delete";
        QTest::newRow("DELETE, two tabs") << "delete two";
        QTest::newRow("moved outside, no APPLY") << "moved";
    }
    void aNewGridGetsNoTabOfAGoneGrid() {
        QFETCH(QString, gone);
        QTemporaryDir user;
        const QString name = QStringLiteral("Custom Grid 1");
        auto makeNew = [&](WiredProgram& program) {
            MTEGridEdit* editor = program.TabHooks()->Editor();
            NameInSettings(editor, "btnNew", name);
            QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
            QVERIFY(QFileInfo::exists(program.Window()->GetCustomGridPath() + name + QStringLiteral(".json")));
            QCOMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
            QTRY_VERIFY(Item(program, name));
            QVERIFY(!MarkedAsTab(Item(program, name)));
            QVERIFY(program.Window()->SaveUnasked(QStringLiteral("test")));
            QVERIFY(!TabsInFile(program).contains(FirstGrid));
        };
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            MervexWnd* wnd = program.Window();
            MTEGridEdit* editor = program.TabHooks()->Editor();
            TabView* tabs = editor->Tabs();
            const QString path = wnd->GetCustomGridPath() + name + QStringLiteral(".json");
            if (gone == QLatin1String("moved")) {
                QVERIFY(QFile::rename(path, wnd->GetCustomGridPath() + QStringLiteral("Moved.json")));
                SwitchToBrowse(program);
                QTRY_COMPARE(tabs->IndexOf(FirstGrid), -1);
                QVERIFY(Item(program, QStringLiteral("Moved")));
                QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
                // Its tab comes back with its file until a grid takes its name.
                QVERIFY(TabsInFile(program).contains(FirstGrid));
            } else {
                if (gone == QLatin1String("delete two")) {
                    QTest::mouseClick(Item(program, name), Qt::LeftButton);
                    QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
                    ClickApply(program);
                    QCOMPARE(TabsInFile(program).count(FirstGrid), 2);
                }
                QTest::mouseClick(tabs->Tab(tabs->IndexOf(FirstGrid)), Qt::LeftButton);
                QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
                PopupWatcher popups(PopupWnd::YES);
                QTest::mouseClick(editor->Button("btnDelete"), Qt::LeftButton);
                QVERIFY(popups.WaitSeen(1));
                QVERIFY(!QFileInfo::exists(path));
                QCOMPARE(tabs->IndexOf(FirstGrid), -1);
                QCOMPARE(tabs->CurrentIndex(), -1);
                QCOMPARE(editor->GridCombo()->currentText(), MTEGridEdit::tr("none"));
                QVERIFY2(!StoredTabs(program).contains(FirstGrid),
                         qPrintable(StoredTabs(program).join(QLatin1Char(','))));
                makeNew(program);
            }
        }
        if (gone == QLatin1String("moved")) {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            makeNew(program);
        }
        WiredProgram again(user.path());
        QVERIFY(again.Started());
        QVERIFY(!again.Window()->Cfg()->FindGrid(FirstGrid).Name.isEmpty());
        QCOMPARE(again.TabHooks()->Editor()->Tabs()->IndexOf(FirstGrid), -1);
        QVERIFY(Item(again, name));
        QVERIFY(!MarkedAsTab(Item(again, name)));
    }

    // A grid moved out of the folder outside the program leaves its tab entry; New, whose dialog is cancelled or names
    // the new grid "Beta", leaves it as well: with its file back, BROWSE shows its tab where it was, and the new grid
    // has none.
    void aNewGridThatDoesNotKeepTheNameLeavesTheGoneGridsTab_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("dialog cancelled") << true;
        QTest::newRow("renamed in the dialog") << false;
    }
    void aNewGridThatDoesNotKeepTheNameLeavesTheGoneGridsTab() {
        QFETCH(bool, cancelled);
        QTemporaryDir away;
        WiredProgram program;
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString file = program.Window()->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
        const QStringList bar = BarKeys(editor);
        QVERIFY(bar.contains(FirstGrid));
        QVERIFY(QFile::rename(file, away.filePath(QStringLiteral("kept.json"))));
        SwitchToBrowse(program);
        QTRY_COMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
        if (cancelled) {
            PopupWatcher::OnModal<GridSettingsDlg>(
                [](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::CANCEL); });
            QTest::mouseClick(editor->Button("btnNew"), Qt::LeftButton);
            QVERIFY(!QFileInfo::exists(file));
        } else {
            NameInSettings(editor, "btnNew", QStringLiteral("Beta"));
            QCOMPARE(editor->Canvas()->Grid().Name, QStringLiteral("Beta"));
            QCOMPARE(editor->Tabs()->IndexOf(CustomGridSet + QStringLiteral(":Beta")), -1);
        }
        QVERIFY2(StoredTabs(program).contains(FirstGrid), qPrintable(StoredTabs(program).join(QLatin1Char(','))));
        QVERIFY(QFile::rename(away.filePath(QStringLiteral("kept.json")), file));
        SwitchToBrowse(program);
        QTRY_COMPARE(BarKeys(editor), bar);
        QVERIFY(MarkedAsTab(Item(program, QStringLiteral("Custom Grid 1"))));
    }

    // The first start's grid moved out of the folder outside the program (its entry stays), and the Media preset saved
    // as "Custom Grid 1.json": a new grid, which has no tab of the gone grid, nor a tile marked as on the bar.
    void aPresetSavedUnderAGoneGridsNameGetsNoTab() {
        QTemporaryDir away;
        WiredProgram program;
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString folder = program.Window()->GetCustomGridPath();
        QVERIFY(
            QFile::rename(folder + QStringLiteral("Custom Grid 1.json"), away.filePath(QStringLiteral("kept.json"))));
        SwitchToBrowse(program);
        QTRY_COMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
        QVERIFY(StoredTabs(program).contains(FirstGrid));
        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().Name, QStringLiteral("Media"));
        editor->SetSaveFileAsker(
            [folder](const QString&, const QString&, const QString&) { return folder + "Custom Grid 1.json"; });
        PopupWatcher popups(PopupWnd::OK);
        QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(1));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
        SwitchToBrowse(program);
        QTRY_VERIFY(Item(program, QStringLiteral("Custom Grid 1")));
        QCOMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
        QVERIFY(!MarkedAsTab(Item(program, QStringLiteral("Custom Grid 1"))));
        QVERIFY2(!StoredTabs(program).contains(FirstGrid), qPrintable(StoredTabs(program).join(QLatin1Char(','))));
    }

    // The first start's grid, with its tab or with two (ADD TO BAR, APPLY), renamed: SAVE AS "Renamed.json" after an
    // edit, or "Beta" typed as its name in the settings dialog, OK. Every tab takes the new name in its place, APPLY
    // (YES to the save question) keeps every one in the stored tab list, and so do an end and a new start. The tab of
    // a grid that had the new name and went from outside (its entry kept, not applied) is none of the renamed grid's.
    void aRenamedGridKeepsEveryTab_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("nameOfAGoneGrid");
        QTest::newRow("SAVE AS, one tab") << "save as" << 1 << false;
        QTest::newRow("SAVE AS, two tabs") << "save as" << 2 << false;
        QTest::newRow("SAVE AS, the name of a gone grid") << "save as" << 1 << true;
        QTest::newRow("settings dialog, one tab") << "settings" << 1 << false;
        QTest::newRow("settings dialog, two tabs") << "settings" << 2 << false;
        QTest::newRow("settings dialog, the name of a gone grid") << "settings" << 1 << true;
    }
    void aRenamedGridKeepsEveryTab() {
        QFETCH(QString, how);
        QFETCH(int, count);
        QFETCH(bool, nameOfAGoneGrid);
        QTemporaryDir user;
        const QString newName = how == QLatin1String("save as") ? QStringLiteral("Renamed") : QStringLiteral("Beta");
        const QString newKey = CustomGridSet + QLatin1Char(':') + newName;
        QStringList expected;
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            MervexWnd* wnd = program.Window();
            DataCfg* cfg = wnd->Cfg();
            MTEGridEdit* editor = program.TabHooks()->Editor();
            const QString folder = wnd->GetCustomGridPath();
            if (nameOfAGoneGrid) {
                QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), folder + newName + ".json"));
                SwitchToBrowse(program);
                QTest::mouseClick(Item(program, newName), Qt::LeftButton);
                QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
            }
            QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
            if (count == 2)
                QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
            ClickApply(program);
            QCOMPARE(TabsInFile(program).count(FirstGrid), count);
            expected = TabsInFile(program);
            if (nameOfAGoneGrid) {
                expected.removeAll(newKey);
                QVERIFY(QFile::remove(folder + newName + ".json"));
                SwitchToBrowse(program);
                QTRY_COMPARE(editor->Tabs()->IndexOf(newKey), -1);
                QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
            }
            expected.replaceInStrings(FirstGrid, newKey);

            if (how == QLatin1String("save as")) {
                QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
                editor->SetSaveFileAsker(
                    [folder](const QString&, const QString&, const QString&) { return folder + "Renamed.json"; });
                PopupWatcher popups(PopupWnd::OK);
                QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
                QVERIFY(popups.WaitSeen(1));
            } else {
                NameInSettings(editor, "btnEdit", newName);
            }
            QCOMPARE(editor->Canvas()->Grid().GetKey(), newKey);
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Custom Grid 1.json")));
            QVERIFY(QFileInfo::exists(folder + newName + QStringLiteral(".json")));
            // The stored list follows the rename at once: an end without APPLY keeps it so.
            QCOMPARE(StoredTabs(program), expected);
            QStringList bar = expected;
            bar.removeAll(AppSettings);
            QCOMPARE(BarKeys(editor), bar);
            for (int i = 0; i < editor->Tabs()->Count(); ++i) {
                if (editor->Tabs()->GetTabKey(i) == newKey)
                    QCOMPARE(editor->Tabs()->Tab(i)->Caption(), editor->Canvas()->Grid().Title);
            }
            PopupWatcher popups(PopupWnd::YES);
            ClickApply(program);
            QCOMPARE(TabsInFile(program), expected);
            QCOMPARE(BarKeys(editor), bar);
            QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
        }
        WiredProgram again(user.path());
        QVERIFY(again.Started());
        QCOMPARE(TabsInFile(again), expected);
        QCOMPARE(BarKeys(again.TabHooks()->Editor()).count(newKey), count);
    }

    // Another program renames the first start's grid file to "Custom Grid 1.JSON", which the folder listing still
    // reads as Custom Grid 1. Its tile, a control added, and SAVE AS with the name the file dialog offers: the grid is
    // saved under its own name, to "Custom Grid 1.json"; the ".JSON" file goes, its content kept in the backup; one
    // grid of the name is listed, with its tab.
    void saveAsUnderItsOwnNameFromAFileInCapitals() {
        QTemporaryDir user;
        WiredProgram program(user.path());
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        DataCfg* cfg = program.Window()->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString folder = program.Window()->GetCustomGridPath();
        const QString lower = folder + QStringLiteral("Custom Grid 1.json");
        const QString upper = folder + QStringLiteral("Custom Grid 1.JSON");
        QVERIFY(QFile::rename(lower, upper));
        const QByteArray before = ReadAll(upper);
        SwitchToBrowse(program);
        QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
        QCOMPARE(cfg->FindGrid(FirstGrid).SavedFile, upper);
        QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
        editor->SetSaveFileAsker([](const QString&, const QString& start, const QString&) { return start; });
        PopupWatcher popups(PopupWnd::OK);
        QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
        QCOMPARE(popups.seen, QStringList{MTEGridEdit::tr("SUCCESS") + QLatin1Char('|') +
                                          MTEGridEdit::tr("Saved Custom Grid: ") + QStringLiteral("Custom Grid 1")});
        QVERIFY(!QFileInfo::exists(upper));
        QCOMPARE(ReadAll(folder + QStringLiteral("Custom Grid 1.jsbk")), before);
        QCOMPARE(cfg->FindGrid(FirstGrid).File, lower);
        QCOMPARE(cfg->FindGrid(FirstGrid).Elements.size(), 1);
        QCOMPARE(editor->Canvas()->Grid().File, lower);

        SwitchToBrowse(program);
        QVERIFY(Item(program, QStringLiteral("Custom Grid 1")));
        QCOMPARE(StoredTabs(program).count(FirstGrid), 1);
        QVERIFY(editor->Tabs()->IndexOf(FirstGrid) >= 0);
        DataCfg reread;
        reread.LoadCustomGrids();
        QCOMPARE(reread.FindGrid(FirstGrid).Elements.size(), 1);
    }

    // The first start's grid edited, its file moved away outside the program, the grid menu opened (its tab goes),
    // maybe the file put back, and NO to the save question of a click on the Media tile. A file that came back brings
    // the grid's tab back to its place; a grid still without its file has no tab, and each tab left shows its grid. A
    // tab moved before and not applied stays moved; APPLY stores the bar's list, the entry of a grid still without its
    // file in its place.
    void noAfterTheFileWentOrCameBack_data() {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("back");
        QTest::newRow("file back") << false << true;
        QTest::newRow("file back, a tab moved") << true << true;
        QTest::newRow("file gone") << false << false;
        QTest::newRow("file gone, a tab moved") << true << false;
    }
    void noAfterTheFileWentOrCameBack() {
        QFETCH(bool, moved);
        QFETCH(bool, back);
        WiredProgram program;
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        TabView* tabs = editor->Tabs();
        const QString path = wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
        QTemporaryDir away;
        const QString awayPath = away.filePath(QStringLiteral("Custom Grid 1.json"));
        QStringList bar = {QStringLiteral("[MERVEX]:Media"), QStringLiteral("[MERVEX]:System"),
                           QStringLiteral("[MERVEX]:Shortcuts"), FirstGrid};
        QCOMPARE(BarKeys(editor), bar);
        if (moved) {
            QTest::mouseClick(tabs->Tab(1), Qt::LeftButton);
            QTest::mouseClick(editor->Button("btnArrR"), Qt::LeftButton);
            bar.swapItemsAt(1, 2);
            QCOMPARE(BarKeys(editor), bar);
            QVERIFY(editor->TabsModified());
        }
        QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
        QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
        QVERIFY(QFile::rename(path, awayPath));
        LookWithTheGridMenu(editor);
        QTRY_COMPARE(tabs->IndexOf(FirstGrid), -1);
        const QStringList listed = bar;
        if (back)
            QVERIFY(QFile::rename(awayPath, path));
        else
            bar.removeAll(FirstGrid);

        PopupWatcher popups(PopupWnd::NO);
        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        QVERIFY(popups.WaitSeen(1));
        QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), QStringLiteral("[MERVEX]:Media"));
        QCOMPARE(BarKeys(editor), bar);
        QCOMPARE(editor->TabsModified(), moved);
        for (const QString& key : bar)
            QVERIFY2(!cfg->FindGrid(key).Name.isEmpty(), qPrintable(key));
        QCOMPARE(cfg->FindGrid(FirstGrid).Set == CustomGridSet, back);
        if (back) {
            QTRY_VERIFY(Item(program, QStringLiteral("Custom Grid 1")));
            QVERIFY(MarkedAsTab(Item(program, QStringLiteral("Custom Grid 1"))));
        }
        ClickApply(program);
        QCOMPARE(TabsInFile(program), listed + QStringList{AppSettings});
    }

    // The first start's grid file moved out of its folder while the program is ended, a start (no tab of it), maybe the
    // System tab removed with X and not applied, the file put back and BROWSE shown: the tile and the tab come back,
    // among the bar's unapplied changes too, and APPLY, an end and a new start keep the tab.
    void aFileBackBringsItsTabAmongUnappliedChanges_data() {
        QTest::addColumn<bool>("removeSystem");
        QTest::newRow("System removed with X") << true;
        QTest::newRow("bar unchanged") << false;
    }
    void aFileBackBringsItsTabAmongUnappliedChanges() {
        QFETCH(bool, removeSystem);
        QTemporaryDir user;
        QTemporaryDir away;
        const QString awayPath = away.filePath(QStringLiteral("Custom Grid 1.json"));
        QString path;
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            path = program.Window()->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
            QVERIFY(program.Window()->SaveUnasked(QStringLiteral("test")));
        }
        QVERIFY(QFile::rename(path, awayPath));
        QStringList bar = {QStringLiteral("[MERVEX]:Media"), QStringLiteral("[MERVEX]:System"),
                           QStringLiteral("[MERVEX]:Shortcuts")};
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            MTEGridEdit* editor = program.TabHooks()->Editor();
            TabView* tabs = editor->Tabs();
            QCOMPARE(BarKeys(editor), bar);
            if (removeSystem) {
                QTest::mouseClick(tabs->Tab(tabs->IndexOf(QStringLiteral("[MERVEX]:System"))), Qt::LeftButton);
                QTest::mouseClick(editor->Button("btnHide2"), Qt::LeftButton);
                bar.removeAll(QStringLiteral("[MERVEX]:System"));
                QCOMPARE(BarKeys(editor), bar);
                QVERIFY(editor->TabsModified());
            }
            QVERIFY(QFile::rename(awayPath, path));
            SwitchToBrowse(program);
            QVERIFY(Item(program, QStringLiteral("Custom Grid 1")));
            bar << FirstGrid;
            QTRY_COMPARE(BarKeys(editor), bar);
            QCOMPARE(editor->TabsModified(), removeSystem);
            QTRY_VERIFY(MarkedAsTab(Item(program, QStringLiteral("Custom Grid 1"))));
            ClickApply(program);
            QCOMPARE(TabsInFile(program), bar + QStringList{AppSettings});
            QVERIFY(program.Window()->SaveUnasked(QStringLiteral("test")));
        }
        WiredProgram again(user.path());
        QVERIFY(again.Started());
        QCOMPARE(BarKeys(again.TabHooks()->Editor()), bar);
    }

    // The first start's grid, its tab first and applied, moved out of the folder by another program: BROWSE shows no
    // tab of it. The Media tab removed with X and the bar stored by APPLY, by OK or at an end (YES to the tabs
    // question, or without questions), or a package's grid imported with its tab, store the gone grid's entry in its
    // place: with its file back, BROWSE shows its tab first and its tile marked, and so does the next start.
    void aGridWhoseFileIsAwayKeepsItsPlace_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("APPLY") << "apply";
        QTest::newRow("OK") << "ok";
        QTest::newRow("an end, YES to the tabs question") << "end asked";
        QTest::newRow("an end without questions") << "end";
        QTest::newRow("a package's grid with its tab") << "package";
    }
    void aGridWhoseFileIsAwayKeepsItsPlace() {
        QFETCH(QString, how);
        QTemporaryDir user;
        QTemporaryDir away;
        const QString awayPath = away.filePath(QStringLiteral("Custom Grid 1.json"));
        const QString packageKey = CustomGridSet + QStringLiteral(":Packaged");
        QString path;
        QStringList listed = {FirstGrid, MediaGrid, SystemGrid, ShortcutsGrid};
        {
            // Declared first: it answers the questions of the program's end.
            std::unique_ptr<PopupWatcher> endQuestions;
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            MervexWnd* wnd = program.Window();
            MTEGridEdit* editor = program.TabHooks()->Editor();
            path = wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
            TabFirstAndApplied(program, FirstGrid);
            QCOMPARE(BarKeys(editor), listed);
            QVERIFY(QFile::rename(path, awayPath));
            SwitchToBrowse(program);
            QTRY_COMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
            if (how == QLatin1String("package")) {
                const QString package = away.filePath(QStringLiteral("packaged.mvlp"));
                QVERIFY(MakeGridPackage(package, "Packaged"));
                ImportEveryGridInThePopup();
                HandOver(program, package);
                QTRY_COMPARE(wnd->Cfg()->FindGrid(packageKey).Set, CustomGridSet);
                listed << packageKey;
            } else {
                RemoveTabWithX(program, MediaGrid);
                listed.removeAll(MediaGrid);
                if (how == QLatin1String("apply"))
                    ClickApply(program);
                else if (how == QLatin1String("ok"))
                    QTest::mouseClick(wnd->findChild<TiledBtn*>(QStringLiteral("btnOk")), Qt::LeftButton);
                else if (how == QLatin1String("end"))
                    QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
                else
                    endQuestions = std::make_unique<PopupWatcher>(PopupWnd::YES);
            }
            if (!endQuestions) {
                QVERIFY(!editor->TabsModified());
                QCOMPARE(StoredTabs(program), listed + QStringList{AppSettings});
            }
            if (how == QLatin1String("apply") || how == QLatin1String("package")) {
                QVERIFY(QFile::rename(awayPath, path));
                SwitchToBrowse(program);
                QTRY_COMPARE(BarKeys(editor), listed);
                QTRY_VERIFY(MarkedAsTab(Item(program, QStringLiteral("Custom Grid 1"))));
            }
        }
        QCOMPARE(TabsInFile(user.path()), listed + QStringList{AppSettings});
        if (!QFileInfo::exists(path))
            QVERIFY(QFile::rename(awayPath, path));
        NextStartShows(user.path(), listed);
    }

    // The first start's grid, its tab first and applied, moved out of the folder by another program. The user gives
    // another grid its name: typed in a new grid's settings dialog, SAVE AS of the Media preset, or a copied grid
    // renamed in its settings dialog. The gone grid's entry leaves the stored tab list at once; the new grid has no
    // tab, and APPLY, an end and the next start keep it so.
    void aGridTakingTheNameOfAGoneGridTakesNoneOfItsTabs_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("New, the name typed") << "new";
        QTest::newRow("SAVE AS of a preset") << "save as";
        QTest::newRow("settings dialog") << "settings";
    }
    void aGridTakingTheNameOfAGoneGridTakesNoneOfItsTabs() {
        QFETCH(QString, how);
        QTemporaryDir user;
        QTemporaryDir away;
        const QString name = QStringLiteral("Custom Grid 1");
        const QString awayPath = away.filePath(name + QStringLiteral(".json"));
        const QStringList listed = {MediaGrid, SystemGrid, ShortcutsGrid};
        std::unique_ptr<WiredProgram> program = std::make_unique<WiredProgram>(user.path());
        QVERIFY(program->Started());
        const QString folder = program->Window()->GetCustomGridPath();
        if (how == QLatin1String("settings"))
            QVERIFY(QFile::copy(folder + name + QStringLiteral(".json"), folder + QStringLiteral("Other.json")));
        FirstGridAwayWithItsTabFirst(*program, awayPath);
        MTEGridEdit* editor = program->TabHooks()->Editor();

        PopupWatcher boxes(PopupWnd::OK);
        if (how == QLatin1String("new")) {
            NameInSettings(editor, "btnNew", name);
        } else if (how == QLatin1String("save as")) {
            QTest::mouseClick(Item(*program, QStringLiteral("Media")), Qt::LeftButton);
            editor->SetSaveFileAsker(
                [&](const QString&, const QString&, const QString&) { return folder + name + ".json"; });
            QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
            QVERIFY(boxes.WaitSeen(1));
        } else {
            QTest::mouseClick(Item(*program, QStringLiteral("Other")), Qt::LeftButton);
            NameInSettings(editor, "btnEdit", name);
            // The new name is the grid's once it is saved.
            QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
            QVERIFY(boxes.WaitSeen(1));
        }
        QTRY_VERIFY(QFileInfo::exists(folder + name + QStringLiteral(".json")));
        QCOMPARE(program->Window()->Cfg()->FindGrid(FirstGrid).Set, CustomGridSet);
        QVERIFY2(boxes.seen.size() <= 1, qPrintable(boxes.seen.join(QLatin1Char('\n'))));
        QCOMPARE(StoredTabs(*program), listed + QStringList{AppSettings});
        QCOMPARE(BarKeys(editor), listed);
        SwitchToBrowse(*program);
        QTRY_VERIFY(Item(*program, name));
        QVERIFY(!MarkedAsTab(Item(*program, name)));
        AppliedEndedAndStartedAgain(program, user.path(), listed);
    }

    // The same gone grid, and a new grid whose name the program picks: New with its dialog confirmed as it is, a grid
    // archive handed over by a second start or named on the command line of the next start, or a package's grid
    // through the package popup. The name picked passes over the gone grid's ("Custom Grid 2", "Custom Grid 1_1"),
    // whose entry stays in the stored tab list; with its file back, its tab is first again, also after APPLY, an end
    // and the next start. The new grid has no tab but the one the package popup gives it, last.
    void aNamePickedByTheProgramPassesOverAGoneGridsTab_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("picked");
        QTest::newRow("New") << "new"
                             << "Custom Grid 2";
        QTest::newRow("grid archive handed over by a second start") << "archive"
                                                                    << "Custom Grid 1_1";
        QTest::newRow("grid archive on the command line") << "command line"
                                                          << "Custom Grid 1_1";
        QTest::newRow("package popup") << "package"
                                       << "Custom Grid 1_1";
    }
    void aNamePickedByTheProgramPassesOverAGoneGridsTab() {
        QFETCH(QString, how);
        QFETCH(QString, picked);
        QTemporaryDir user;
        QTemporaryDir away;
        const QString name = QStringLiteral("Custom Grid 1");
        const QString awayPath = away.filePath(name + QStringLiteral(".json"));
        const QString archive = away.filePath(QStringLiteral("taken.mvlp"));
        QVERIFY(how == QLatin1String("package") ? MakeGridPackage(archive, name.toUtf8())
                                                : MakeGridArchive(archive, name.toUtf8()));
        QStringList bar = {FirstGrid, MediaGrid, SystemGrid, ShortcutsGrid};
        if (how == QLatin1String("package"))
            bar << CustomGridSet + QStringLiteral(":") + picked;
        std::unique_ptr<WiredProgram> program = std::make_unique<WiredProgram>(user.path());
        QVERIFY(program->Started());
        const QString folder = program->Window()->GetCustomGridPath();
        FirstGridAwayWithItsTabFirst(*program, awayPath);
        MTEGridEdit* editor = program->TabHooks()->Editor();

        if (how == QLatin1String("new")) {
            PopupWatcher::OnModal<GridSettingsDlg>(
                [](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::OK); });
            QTest::mouseClick(editor->Button("btnNew"), Qt::LeftButton);
        } else if (how == QLatin1String("command line")) {
            QVERIFY(program->Window()->SaveUnasked(QStringLiteral("test")));
            program.reset();
            program = std::make_unique<WiredProgram>(user.path(), true, QStringList{archive});
            QVERIFY(program->Started());
            editor = program->TabHooks()->Editor();
        } else {
            if (how == QLatin1String("package"))
                ImportEveryGridInThePopup();
            HandOver(*program, archive);
        }
        QTRY_VERIFY(QFileInfo::exists(folder + picked + QStringLiteral(".json")));
        QVERIFY(!QFileInfo::exists(folder + name + QStringLiteral(".json")));
        QCOMPARE(StoredTabs(*program), bar + QStringList{AppSettings});
        QVERIFY(program->Window()->SaveUnasked(QStringLiteral("test")));

        QVERIFY(QFile::rename(awayPath, folder + name + QStringLiteral(".json")));
        SwitchToBrowse(*program);
        QTRY_COMPARE(BarKeys(editor), bar);
        QVERIFY(MarkedAsTab(Item(*program, name)));
        QCOMPARE(MarkedAsTab(Item(*program, picked)), how == QLatin1String("package"));
        AppliedEndedAndStartedAgain(program, user.path(), bar);
    }

    // Custom Grid 1 and Custom Grid 2 (a control on it, saved, with a tab); another program moves Custom Grid 2's file
    // away, BROWSE drops it, Custom Grid 1's tile is clicked, and the file is put back with no look at the folder
    // since. A name is free only where the folder agrees: the settings dialog refuses "Custom Grid 2" (and ".Hid",
    // which the folder listing would skip) with a box and stays open; SAVE AS refuses "Custom Grid 2.json"; New picks
    // "Custom Grid 3", and a package's grid of that name comes as "Custom Grid 2_1". Custom Grid 2's file and its
    // backup stay as they were, also through the saves and the end that follow, and it comes back with its tab, stored
    // once.
    void aNameIsFreeOnlyWhereTheFolderAgrees_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        const QString taken = QStringLiteral("Grid Custom Grid 2 already exists!");
        QTest::newRow("settings dialog") << "settings"
                                         << "Custom Grid 2" << taken;
        QTest::newRow("settings dialog, a hidden name") << "settings"
                                                        << ".Hid"
                                                        << "invalid filename: ";
        QTest::newRow("SAVE AS") << "save as"
                                 << "Custom Grid 2" << taken;
        QTest::newRow("New") << "new"
                             << "Custom Grid 3"
                             << "";
        QTest::newRow("package popup") << "package"
                                       << "Custom Grid 2_1"
                                       << "";
    }
    void aNameIsFreeOnlyWhereTheFolderAgrees() {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, said);
        QTemporaryDir user;
        QTemporaryDir away;
        const QString second = CustomGridSet + QStringLiteral(":Custom Grid 2");
        const QString archive = away.filePath(QStringLiteral("taken.mvlp"));
        QVERIFY(MakeGridPackage(archive, "Custom Grid 2"));
        const QStringList listed = {MediaGrid, SystemGrid, ShortcutsGrid, FirstGrid, second};
        WiredProgram program(user.path());
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MervexWnd* wnd = program.Window();
        DataCfg* cfg = wnd->Cfg();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString folder = wnd->GetCustomGridPath();
        const QString secondPath = folder + QStringLiteral("Custom Grid 2.json");
        const QString secondBackup = folder + QStringLiteral("Custom Grid 2.jsbk");
        QTest::mouseClick(wnd->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
        PopupWatcher::OnModal<GridSettingsDlg>([](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::OK); });
        QTest::mouseClick(editor->Button("btnNew"), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), second);
        AddPreviousToGrid(program);
        {
            PopupWatcher saved(PopupWnd::OK);
            QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
            QCOMPARE(saved.seen.size(), 1);
        }
        QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
        ClickApply(program);
        QCOMPARE(StoredTabs(program), listed + QStringList{AppSettings});
        const QByteArray secondBytes = ReadAll(secondPath);
        const QByteArray backupBytes = ReadAll(secondBackup);
        QVERIFY(secondBytes.contains("Previous"));

        QVERIFY(QFile::rename(secondPath, away.filePath(QStringLiteral("second.json"))));
        SwitchToBrowse(program);
        QTRY_VERIFY(!Item(program, QStringLiteral("Custom Grid 2")));
        QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
        QVERIFY(QFile::rename(away.filePath(QStringLiteral("second.json")), secondPath));
        const DataCfg::TGrid before = editor->Canvas()->Grid();
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        PopupWatcher boxes(PopupWnd::OK);
        if (how == QLatin1String("settings")) {
            bool stayedOpen = false;
            PopupWatcher::OnModal<GridSettingsDlg>([&](GridSettingsDlg* dlg) {
                QTest::keyClick(dlg->Field("edtGridName"), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(dlg->Field("edtGridName"), name);
                PopupWatcher::Answer(dlg, PopupWnd::OK);
                stayedOpen = QApplication::activeModalWidget() == dlg;
                PopupWatcher::Answer(dlg, PopupWnd::CANCEL);
            });
            QTest::mouseClick(editor->Button("btnEdit"), Qt::LeftButton);
            QVERIFY(stayedOpen);
            QCOMPARE(boxes.seen.size(), 1);
            QVERIFY2(boxes.seen.first().startsWith(GridSettingsDlg::tr("Error") + QLatin1Char('|') + said),
                     qPrintable(boxes.seen.first()));
        } else if (how == QLatin1String("save as")) {
            editor->SetSaveFileAsker(
                [&](const QString&, const QString&, const QString&) { return folder + name + ".json"; });
            QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
            QCOMPARE(boxes.seen, QStringList{MTEGridEdit::tr("ERROR") + QLatin1Char('|') + said});
        } else if (how == QLatin1String("new")) {
            PopupWatcher::OnModal<GridSettingsDlg>(
                [](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::OK); });
            QTest::mouseClick(editor->Button("btnNew"), Qt::LeftButton);
            QCOMPARE(editor->Canvas()->Grid().Name, name);
        } else {
            ImportEveryGridInThePopup();
            HandOver(program, archive);
            QTRY_COMPARE(editor->Canvas()->Grid().Name, name);
        }
        if (!said.isEmpty()) {
            // Nothing changed: the grid, its edits and the folder.
            QCOMPARE(editor->Canvas()->Grid().GetKey(), FirstGrid);
            QCOMPARE(editor->Canvas()->Grid().File, before.File);
            QCOMPARE(editor->Canvas()->Grid().Title, before.Title);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore);
        } else {
            QVERIFY(QFileInfo::exists(folder + name + QStringLiteral(".json")));
        }
        QCOMPARE(ReadAll(secondPath), secondBytes);
        QCOMPARE(ReadAll(secondBackup), backupBytes);

        // The saves that follow leave it as well; its grid comes back with its tab.
        {
            PopupWatcher saved(PopupWnd::OK);
            QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
        }
        QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
        QCOMPARE(ReadAll(secondPath), secondBytes);
        QCOMPARE(ReadAll(secondBackup), backupBytes);
        SwitchToBrowse(program);
        QTRY_VERIFY(Item(program, QStringLiteral("Custom Grid 2")));
        QTRY_VERIFY(MarkedAsTab(Item(program, QStringLiteral("Custom Grid 2"))));
        QCOMPARE(StoredTabs(program).count(second), 1);
        QCOMPARE(cfg->FindGrid(second).Elements.size(), 1);
    }

    // Custom Grid 1 and Custom Grid 2 (a control on it, saved) with tabs, applied; Custom Grid 1 gets a key button (ADD
    // TO GRID), and another program moves its file away, and in some rows the second's file too, before BROWSE looks
    // at the folder. A new name typed in Custom Grid 1's settings dialog, the second's or another, is refused with a
    // box: the grid's file is not in its folder; the dialog stays open, and after its CANCEL nothing has changed (the
    // grid's record, the bar, the stored tab list, the files). What a user does next goes as it does for a grid that
    // was never renamed: SAVE (or an end) writes the grid under its own name and leaves the second's file as it was,
    // and the grid can then be renamed, which moves its file; DELETE takes nothing of the second grid's; a tab of the
    // grid removed or moved and applied stays so after NO. With the files back, the grids have the tabs the user left
    // them, and the end and the next start keep them.
    void aRenameWhileTheFileIsAwayIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("then");
        QTest::newRow("then SAVE and the rename") << "Zed"
                                                  << "save, rename";
        QTest::newRow("the away grid's name, then SAVE") << "Custom Grid 2"
                                                         << "save";
        QTest::newRow("the away grid's name, then an end") << "Custom Grid 2"
                                                           << "end";
        QTest::newRow("the away grid's name, then DELETE") << "Custom Grid 2"
                                                           << "delete";
        QTest::newRow("no look at the folder, then X, NO and APPLY") << "Zed"
                                                                     << "x";
        QTest::newRow("no look at the folder, then > and APPLY") << "Zed"
                                                                 << ">";
    }
    void aRenameWhileTheFileIsAwayIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, then);
        QTemporaryDir user;
        QTemporaryDir away;
        const QString second = CustomGridSet + QStringLiteral(":Custom Grid 2");
        const QString zed = CustomGridSet + QStringLiteral(":Zed");
        const bool secondAway = name == QLatin1String("Custom Grid 2");
        const bool look = then != QLatin1String("x") && then != QLatin1String(">");
        QStringList listed = {MediaGrid, SystemGrid, ShortcutsGrid, FirstGrid, second};
        QByteArray secondFile;
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            EndsUnasked ending(program);
            MervexWnd* wnd = program.Window();
            DataCfg* cfg = wnd->Cfg();
            MTEGridEdit* editor = program.TabHooks()->Editor();
            const QString folder = wnd->GetCustomGridPath();
            const QString firstPath = folder + QStringLiteral("Custom Grid 1.json");
            const QString secondPath = folder + QStringLiteral("Custom Grid 2.json");
            QTest::mouseClick(wnd->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
            NameInSettings(editor, "btnNew", QStringLiteral("Custom Grid 2"));
            QCOMPARE(editor->Canvas()->Grid().GetKey(), second);
            QVERIFY(editor->Canvas()->AddCtrl(cfg->Controls().first(), 0, 2));
            {
                PopupWatcher saved(PopupWnd::OK);
                QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
                QCOMPARE(saved.seen.size(), 1);
            }
            QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
            ClickApply(program);
            QCOMPARE(StoredTabs(program), listed + QStringList{AppSettings});
            QFile saved(secondPath);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            secondFile = saved.readAll();
            saved.close();
            QTest::mouseClick(editor->Tabs()->Tab(editor->Tabs()->IndexOf(FirstGrid)), Qt::LeftButton);
            AddPreviousToGrid(program);
            if (QTest::currentTestFailed())
                return;
            const QStringList movedAway =
                secondAway ? QStringList{QStringLiteral("Custom Grid 1.json"), QStringLiteral("Custom Grid 2.json")}
                           : QStringList{QStringLiteral("Custom Grid 1.json")};
            for (const QString& file : movedAway)
                QVERIFY(QFile::rename(folder + file, away.filePath(file)));
            if (look) {
                SwitchToBrowse(program);
                QTRY_COMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
            }

            // Refused: the box names the grid's file, the dialog stays open, and its CANCEL leaves all as it was.
            const DataCfg::TGrid before = editor->Canvas()->Grid();
            const QStringList barBefore = BarKeys(editor);
            const QStringList storedBefore = StoredTabs(program);
            const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
            QString said;
            bool stayedOpen = false;
            {
                PopupWatcher box(PopupWnd::OK);
                PopupWatcher::OnModal<GridSettingsDlg>([&](GridSettingsDlg* dlg) {
                    QTest::keyClick(dlg->Field("edtGridName"), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(dlg->Field("edtGridName"), name);
                    PopupWatcher::Answer(dlg, PopupWnd::OK);
                    stayedOpen = QApplication::activeModalWidget() == dlg;
                    said = box.seen.join(QLatin1Char('\n'));
                    PopupWatcher::Answer(dlg, PopupWnd::CANCEL);
                });
                QTest::mouseClick(editor->Button("btnEdit"), Qt::LeftButton);
            }
            QCOMPARE(said, GridSettingsDlg::tr("Error") + QLatin1Char('|') +
                               GridSettingsDlg::tr("The grid file is not in its folder: %1\nSave the grid to write it "
                                                   "there again; then it can be renamed.")
                                   .arg(before.File));
            QVERIFY(stayedOpen);
            QVERIFY(!QApplication::activeModalWidget());
            const DataCfg::TGrid after = editor->Canvas()->Grid();
            QCOMPARE(after.GetKey(), FirstGrid);
            QCOMPARE(after.File, before.File);
            QCOMPARE(after.SavedFile, before.SavedFile);
            QCOMPARE(after.Title, before.Title);
            QCOMPARE(after.Elements.size(), before.Elements.size());
            QVERIFY(editor->Canvas()->IsModified());
            QCOMPARE(BarKeys(editor), barBefore);
            QCOMPARE(StoredTabs(program), storedBefore);
            QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
            QCOMPARE(cfg->FindGrid(zed).Set == CustomGridSet, false);

            // Where the grid is written again, the second grid's file is back first: nothing may land on it.
            const bool firstWritten = then.startsWith(QLatin1String("save")) || then == QLatin1String("end");
            if (secondAway && firstWritten) {
                QVERIFY(QFile::rename(away.filePath(QStringLiteral("Custom Grid 2.json")), secondPath));
                SwitchToBrowse(program);
                QTRY_VERIFY(Item(program, QStringLiteral("Custom Grid 2")));
            }
            if (then.startsWith(QLatin1String("save"))) {
                PopupWatcher success(PopupWnd::OK);
                QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
                QCOMPARE(success.seen,
                         QStringList{MTEGridEdit::tr("SUCCESS") + QLatin1Char('|') +
                                     MTEGridEdit::tr("Saved Custom Grid: ") + QStringLiteral("Custom Grid 1")});
                QVERIFY(QFileInfo::exists(firstPath));
                QCOMPARE(editor->Canvas()->Grid().File, firstPath);
                QCOMPARE(editor->Tabs()->IndexOf(FirstGrid), 3);
            } else if (then == QLatin1String("end")) {
                QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
                QVERIFY(QFileInfo::exists(firstPath));
            } else if (then == QLatin1String("delete")) {
                PopupWatcher yes(PopupWnd::YES);
                QTest::mouseClick(editor->Button("btnDelete"), Qt::LeftButton);
                QCOMPARE(yes.seen.size(), 1);
                QVERIFY(editor->Canvas()->Grid().Name.isEmpty());
                listed.removeAll(FirstGrid);
            } else if (then == QLatin1String("x")) {
                // X on the grid's tab, the current one: the next tab shown asks about the grid's edits first.
                QCOMPARE(editor->Tabs()->GetCurrentKey(), FirstGrid);
                PopupWatcher no(PopupWnd::NO);
                QTest::mouseClick(editor->Button("btnHide2"), Qt::LeftButton);
                QCOMPARE(no.seen.size(), 1);
                QVERIFY2(no.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(no.seen.first()));
                QCOMPARE(editor->Tabs()->IndexOf(FirstGrid), -1);
                ClickApply(program);
                listed.removeAll(FirstGrid);
            } else {
                QTest::mouseClick(editor->Button("btnArrR"), Qt::LeftButton);
                PopupWatcher no(PopupWnd::NO);
                ClickApply(program);
                QCOMPARE(no.seen.size(), 1);
                listed.swapItemsAt(3, 4);
            }
            if (then == QLatin1String("save, rename")) {
                // The grid's file is there again: the rename moves it, and its tabs follow.
                NameInSettings(editor, "btnEdit", QStringLiteral("Zed"));
                QCOMPARE(editor->Canvas()->Grid().GetKey(), zed);
                QVERIFY(!QFileInfo::exists(firstPath));
                QVERIFY(QFileInfo::exists(folder + QStringLiteral("Zed.json")));
                listed.replaceInStrings(FirstGrid, zed);
                QCOMPARE(StoredTabs(program), listed + QStringList{AppSettings});
                // Another edit dropped with NO keeps the name and the tabs.
                AddPreviousToGrid(program);
                if (QTest::currentTestFailed())
                    return;
                PopupWatcher no(PopupWnd::NO);
                SwitchToBrowse(program);
                QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
                QCOMPARE(no.seen.size(), 1);
                QCOMPARE(editor->Canvas()->Grid().GetKey(), MediaGrid);
            }
            QCOMPARE(StoredTabs(program), listed + QStringList{AppSettings});

            // With the files back (the grid's own where it was not written again), each grid has the tabs the user
            // left it; the second grid's file is as it was.
            for (const QString& file : movedAway) {
                if (QFileInfo::exists(away.filePath(file)) && !(firstWritten && file.startsWith("Custom Grid 1")))
                    QVERIFY(QFile::rename(away.filePath(file), folder + file));
            }
            SwitchToBrowse(program);
            QTRY_COMPARE(BarKeys(editor), listed);
            QVERIFY(wnd->SaveUnasked(QStringLiteral("test")));
            QCOMPARE(TabsInFile(program), listed + QStringList{AppSettings});
            QFile secondNow(secondPath);
            QVERIFY(secondNow.open(QIODevice::ReadOnly));
            QCOMPARE(secondNow.readAll(), secondFile);
        }
        NextStartShows(user.path(), listed);
    }

    // On BROWSE, the Media tab removed with X: its tile is no longer marked as on the bar. The bar's changes dropped,
    // by NO to the tabs question that the grid menu's "Import Package ..." asks, or by CANCEL, bring the tab back, and
    // its tile is marked again at once.
    void aTabThatComesBackIsMarkedAgain_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("NO to the tabs question") << false;
        QTest::newRow("CANCEL") << true;
    }
    void aTabThatComesBackIsMarkedAgain() {
        QFETCH(bool, cancel);
        WiredProgram program;
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MTEGridEdit* editor = program.TabHooks()->Editor();
        SwitchToBrowse(program);
        QVERIFY(MarkedAsTab(Item(program, QStringLiteral("Media"))));
        RemoveTabWithX(program, MediaGrid);
        QTRY_VERIFY(!MarkedAsTab(Item(program, QStringLiteral("Media"))));
        if (cancel) {
            QTest::mouseClick(program.Window()->findChild<TiledBtn*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        } else {
            int fileAsked = 0;
            ExchangeUi::SetOpenFileAsker([&](QWidget*, const QString&, const QString&, const QString&) {
                ++fileAsked;
                return QString();
            });
            PopupWatcher popups(PopupWnd::NO);
            ClickGridMenuEntry(editor, "actImportPackage");
            QTRY_COMPARE(fileAsked, 1);
            ExchangeUi::SetOpenFileAsker(nullptr);
            QCOMPARE(popups.seen.size(), 1);
            QVERIFY2(popups.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(popups.seen.first()));
        }
        QVERIFY(!editor->TabsModified());
        QVERIFY(editor->Tabs()->IndexOf(MediaGrid) >= 0);
        QVERIFY(MarkedAsTab(Item(program, QStringLiteral("Media"))));
    }

    // A first start whose custom-grid folder holds a "Custom Grid 1.json" that is no grid (another program's, or one
    // broken): the first start's grid would take its name, so none is made; the file stays as it was, and the log says
    // why.
    void aFirstStartLeavesAFileOfItsGridsName() {
        QTemporaryDir user;
        const QString file = user.filePath(QStringLiteral("CustomGrids/Custom Grid 1.json"));
        WriteFile(file, "{ not a grid yet");
        LogCapture log;
        WiredProgram program(user.path());
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        QCOMPARE(ReadAll(file), QByteArray("{ not a grid yet"));
        QVERIFY(!QFileInfo::exists(user.filePath(QStringLiteral("CustomGrids/Custom Grid 1.jsbk"))));
        QVERIFY(program.Window()->Cfg()->FindGrid(FirstGrid).Name.isEmpty());
        QCOMPARE(BarKeys(program.TabHooks()->Editor()), (QStringList{MediaGrid, SystemGrid, ShortcutsGrid}));
        QVERIFY(log.Has(QStringLiteral("no first grid is made")));
        QVERIFY(program.Window()->SaveUnasked(QStringLiteral("test")));
        QCOMPARE(ReadAll(file), QByteArray("{ not a grid yet"));
    }

    // A first start whose stored tab list names a custom grid whose file is away ("Kept"): the first start's grid gets
    // its tab last, and the entry of "Kept" stays in its place; with its file there, BROWSE shows its tab there.
    void theFirstStartKeepsTheEntryOfAGridWhoseFileIsAway() {
        QTemporaryDir user;
        const QString kept = CustomGridSet + QStringLiteral(":Kept");
        const QStringList stored = {MediaGrid, kept, SystemGrid};
        QVERIFY(WriteStoredTabs(user.path(), stored));
        WiredProgram program(user.path());
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MTEGridEdit* editor = program.TabHooks()->Editor();
        QCOMPARE(BarKeys(editor), (QStringList{MediaGrid, SystemGrid, FirstGrid}));
        QCOMPARE(StoredTabs(program), stored + (QStringList{FirstGrid, AppSettings}));
        const QString folder = program.Window()->GetCustomGridPath();
        QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), folder + QStringLiteral("Kept.json")));
        SwitchToBrowse(program);
        QTRY_COMPARE(BarKeys(editor), stored + QStringList{FirstGrid});
        QTRY_VERIFY(MarkedAsTab(Item(program, QStringLiteral("Kept"))));
    }

    // A stored tab list longer than the bar (from a file put in from elsewhere): 49 entries of Media, the entry of a
    // custom grid whose file is away, then System. The bar shows its 48 tabs, and APPLY stores what the bar shows,
    // with the away grid's entry in its place.
    void aTabListLongerThanTheBarStoresWhatTheBarShows() {
        QTemporaryDir user;
        const QString kept = CustomGridSet + QStringLiteral(":Kept");
        QStringList stored;
        for (int i = 0; i <= MTEGridEdit::MaxTabs; ++i)
            stored << MediaGrid;
        stored << kept << SystemGrid;
        QVERIFY(WriteStoredTabs(user.path(), stored));
        WiredProgram program(user.path());
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        const QStringList bar = stored.mid(0, MTEGridEdit::MaxTabs);
        QCOMPARE(BarKeys(program.TabHooks()->Editor()), bar);
        ClickApply(program);
        QCOMPARE(TabsInFile(program), bar + (QStringList{kept, AppSettings}));
    }

    // The grid menu's "Export Package ..." entry, clicked in the opened menu, and the export popup cancelled: the EDIT
    // GRID box names the grid shown, not the entry.
    void theEditGridBoxNamesTheShownGridAfterAMenuEntry() {
        WiredProgram program;
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MTEGridEdit* editor = program.TabHooks()->Editor();
        QTest::mouseClick(Item(program, QStringLiteral("Media")), Qt::LeftButton);
        const QString shown = program.Window()->Cfg()->FindGrid(QStringLiteral("[MERVEX]:Media")).GetDisplayName();
        QCOMPARE(editor->GridCombo()->currentText(), shown);
        ClickGridMenuEntry(editor, "actExportPackage");
        ImpExpPopup* popup = nullptr;
        QTRY_VERIFY((popup = qobject_cast<ImpExpPopup*>(QApplication::activeModalWidget())));
        PopupWatcher::Answer(popup, PopupWnd::CANCEL);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCoreApplication::processEvents();
        QCOMPARE(editor->GridCombo()->currentText(), shown);
    }

    void renamedGridIsFoundAfterARestart() {
        QTemporaryDir user;
        {
            WiredProgram program(user.path());
            QVERIFY(program.Started());
            MTEGridEdit* editor = program.TabHooks()->Editor();
            QTest::mouseClick(Item(program, QStringLiteral("Custom Grid 1")), Qt::LeftButton);
            QCOMPARE(editor->Canvas()->Grid().Name, QStringLiteral("Custom Grid 1"));
            AnswerSettingsDialog(QStringLiteral("Race"));
            editor->OnBtnEdit();
            QCOMPARE(editor->Canvas()->Grid().Name, QStringLiteral("Race"));
            editor->OnBtnSave(true);
            QVERIFY(Item(program, QStringLiteral("Race")));
            QVERIFY(!Item(program, QStringLiteral("Custom Grid 1")));

            // A new grid asks for its name at once.
            AnswerSettingsDialog(QStringLiteral("Deck"));
            QVERIFY(editor->OnBtnNew());
            QVERIFY(QFileInfo::exists(program.Window()->GetCustomGridPath() + QStringLiteral("Deck.json")));
        }
        WiredProgram again(user.path());
        QVERIFY(again.Started());
        DataCfg* cfg = again.Window()->Cfg();
        QCOMPARE(cfg->FindGrid(QStringLiteral("CustomGrid:Race")).Title, QStringLiteral("Race"));
        QVERIFY(!cfg->FindGrid(QStringLiteral("CustomGrid:Deck")).Name.isEmpty());
        QVERIFY(cfg->FindGrid(QStringLiteral("CustomGrid:Custom Grid 1")).Name.isEmpty() ||
                cfg->FindGrid(QStringLiteral("CustomGrid:Custom Grid 1")).Set != CustomGridSet);
        QStringList tabs;
        for (const DataCfg::TNamed& t : cfg->UserCfg().Tabs)
            tabs << t.Name;
        QVERIFY2(tabs.contains(QStringLiteral("CustomGrid:Race")), qPrintable(tabs.join(QLatin1Char(','))));
        QVERIFY(Item(again, QStringLiteral("Race")));

        // The phone's tab list names the grid by its new caption.
        cfg->UserCfg().AddDevice(QStringLiteral("Phone"), QStringLiteral("key-1"), QStringLiteral("Test phone"));
        PhoneClient phone(again.TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Phone"), QStringLiteral("key-1"));
        const QByteArray tabList = phone.WaitFor("Tabs");
        QVERIFY2(tabList.contains("Race"), tabList.constData());
    }
    // A grid file of the user's named as a shipped grid ("System.json", put in from elsewhere), with its tab: while its
    // file is away its entry names no grid, not the shipped "System". The bar and a phone show the shipped grid's tab
    // once, APPLY keeps the entry in its place, and the tab comes back with the file.
    void anAwayGridNamedAsAShippedOneNamesNoOther() {
        QTemporaryDir user;
        QTemporaryDir away;
        WiredProgram program(user.path());
        QVERIFY(program.Started());
        EndsUnasked ending(program);
        MervexWnd* wnd = program.Window();
        MTEGridEdit* editor = program.TabHooks()->Editor();
        const QString key = CustomGridSet + QStringLiteral(":System");
        const QString path = wnd->GetCustomGridPath() + QStringLiteral("System.json");
        const QString awayPath = away.filePath(QStringLiteral("System.json"));
        QVERIFY(QFile::copy(wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json"), path));
        SwitchToBrowse(program);
        QTRY_COMPARE(wnd->Cfg()->FindGrid(key).Set, CustomGridSet);
        QVERIFY(editor->ShowGrid(key));
        QTest::mouseClick(editor->Button("btnAdd"), Qt::LeftButton);
        ClickApply(program);
        QStringList listed = StoredTabs(program);
        QVERIFY2(listed.contains(key) && listed.contains(SystemGrid), qPrintable(listed.join(QLatin1Char(','))));

        QVERIFY(QFile::rename(path, awayPath));
        SwitchToBrowse(program);
        QTRY_COMPARE(editor->Tabs()->IndexOf(key), -1);
        QCOMPARE(BarKeys(editor).count(SystemGrid), 1);
        wnd->Cfg()->UserCfg().AddDevice(QStringLiteral("Phone"), QStringLiteral("key-1"), QStringLiteral("Test phone"));
        PhoneClient phone(program.TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Phone"), QStringLiteral("key-1"));
        QStringList sent;
        for (const QJsonValue& tab : PhoneClient::JsonOf(phone.WaitFor("Tabs")).value(QStringLiteral("t")).toArray())
            sent << tab.toObject().value(QStringLiteral("n")).toString();
        QCOMPARE(sent.count(SystemGrid), 1);
        QVERIFY(!sent.contains(key));

        RemoveTabWithX(program, MediaGrid);
        ClickApply(program);
        listed.removeAll(MediaGrid);
        QCOMPARE(StoredTabs(program), listed);
        QVERIFY(QFile::rename(awayPath, path));
        SwitchToBrowse(program);
        QTRY_VERIFY(editor->Tabs()->IndexOf(key) >= 0);
    }
};

QTEST_MAIN(TestBrowseWired)
#include "test_browsewired.moc"
