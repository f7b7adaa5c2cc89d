// The custom-grid folder changed by another program while the program runs, seen as a user sees it on the real
// window under an X server, in English and in German: a grid file copied into the folder shows as a tile of BROWSE
// after a switch of tabs by mouse, a click on it shows it in the grid editor, and once the file is deleted the next
// switch takes the tile away and empties the editor. A grid edited in its settings dialog whose file is then deleted
// loses its tile when the grid menu is opened, keeps its edit in the editor, and SAVE writes it again and brings the
// tile back. With its tab moved first on the bar, such a grid edited in its settings dialog again after the file went
// stays off the list; a click on the third tab answered YES writes it, brings its tab back first and shows the tab
// clicked. A copied grid edited and deleted from outside is deleted with DELETE without an error and stays gone, and so
// is a copied grid on the bar whose file was deleted just before DELETE, with no look at the folder in between. A
// grid with two tabs renamed in its settings dialog keeps both tabs under its new name, and the EDIT GRID box names the
// grid shown after the grid menu's "Export Package ...". A grid's tab removed with its X and brought back by NO to the
// tabs question has its tile marked again at once. A grid whose file is away is not renamed in its settings dialog (a
// box says why; nothing changes), and once SAVE wrote its file again the rename moves it. Screenshots of each state are
// saved for review. It runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "editor/exchangeui.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "runtime/ctrlview.h"
#include "shell/browseitems.h"
#include "shell/languageswitcher.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gldriver.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/langbtn.h"
#include "widgets/langselbtn.h"
#include "widgets/langselector.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/qcomboboxex.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xuser.h"

using Screenshots::ClippedTexts;
using Screenshots::Save;

class ScreenBrowseFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    MervexWnd* m_wnd = nullptr;

    MTEGridList* List() const { return qobject_cast<MTEasyCtrl*>(m_wnd->Tab(MervexWnd::TabBrowse))->List(); }
    MTEGridEdit* Editor() const { return m_program->TabHooks()->Editor(); }
    AbstractBrowseItem* Item(const QString& name) const {
        for (AbstractBrowseItem* item : List()->Items()) {
            if (item->Name() == name)
                return item;
        }
        return nullptr;
    }
    // CONTROLS, then BROWSE, clicked; the steps wait until BROWSE shows.
    void SwitchTabs() {
        for (MervexWnd::MainTabKind kind : {MervexWnd::TabCreate, MervexWnd::TabBrowse}) {
            m_user->Click([this, kind]() -> QWidget* { return m_wnd->TabButton(kind); });
            m_user->WaitFor([this, kind] { return m_wnd->CurrentTab() == int(kind); });
        }
    }
    // Runs the steps; empty when all were done, else how many were left.
    QString Run() {
        if (m_user->Run(60000))
            return QString();
        const QString left = QStringLiteral("steps left: %1").arg(m_user->Left());
        m_user->Clear();
        return left;
    }

    // One round in the window's language: the file copied in shows and is picked, then deleted and gone.
    void CopyInAndDelete(const QString& name, const QString& shot) {
        const QString folder = m_wnd->GetCustomGridPath();
        const QString file = folder + name + QStringLiteral(".json");
        QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), file));
        SwitchTabs();
        m_user->WaitFor([&] { return Item(name) && Item(name)->isVisible(); });
        m_user->Click([&]() -> QWidget* { return Item(name); });
        m_user->WaitFor([&] { return Editor()->Canvas()->Grid().Name == name; });
        QCOMPARE(Run(), QString());
        QCOMPARE(Editor()->GridCombo()->currentText(), name);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_added")));
        QStringList clipped = ClippedTexts(List());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

        QVERIFY(QFile::remove(file));
        SwitchTabs();
        m_user->WaitFor([&] { return !Item(name) && Editor()->Canvas()->Grid().Name.isEmpty(); });
        QCOMPARE(Run(), QString());
        QVERIFY(Item(QStringLiteral("Custom Grid 1")));
        QCOMPARE(Editor()->GridCombo()->currentText(), MTEGridEdit::tr("none"));
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_removed")));
        clipped = ClippedTexts(List());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    // One round in the window's language: the first start's grid gets a new caption in its settings dialog, and
    // its file is deleted before it is saved; the grid menu, opened and closed, takes its tile away while the editor
    // keeps the edit. SAVE writes the file again and brings the tile back.
    void EditDeleteAndSave(const QString& caption, const QString& shot) {
        const QString name = QStringLiteral("Custom Grid 1");
        const QString file = m_wnd->GetCustomGridPath() + name + QStringLiteral(".json");
        m_user->Click([&]() -> QWidget* { return Item(name); });
        m_user->WaitFor([&] { return Editor()->Canvas()->Grid().Name == name; });
        EditCaptionInDialog(caption);
        QCOMPARE(Run(), QString());
        DeleteFileAndLook(name);
        QCOMPARE(Run(), QString());
        QVERIFY(Editor()->Button("btnSave")->isEnabled());
        QCOMPARE(Editor()->Canvas()->Grid().Name, name);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_file_gone")));

        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnSave"); });
        m_user->WaitFor([] { return ActivePopup<PopupWnd>() != nullptr; });
        QString said;
        m_user->Then([&] {
            said = ActivePopup<PopupWnd>()->text;
            return Save(ActivePopup<PopupWnd>(), shot + QStringLiteral("_saved_box"));
        });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::OK); });
        m_user->WaitFor([&] { return !QApplication::activeModalWidget() && Item(name) && Item(name)->isVisible(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(said, MTEGridEdit::tr("Saved Custom Grid: ") + name);
        QVERIFY(!Editor()->Canvas()->IsModified());
        QCOMPARE(SavedCaption(file), caption);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_saved_again")));
        const QStringList clipped = ClippedTexts(List());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    // The first caption line in a grid's file, read as another program reads it: a second model in this process would
    // become the process-wide one, whose skins the control views look up, and the canvas would draw no control.
    static QString SavedCaption(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        const QVariantMap grid = JsonParse(QString::fromUtf8(file.readAll())).toMap();
        return grid.value(QStringLiteral("Title")).toString().section(QLatin1Char('\n'), 0, 0);
    }
    // The controls of the grid in the editor have faded in.
    bool CanvasShown() const {
        for (CtrlView* view : Editor()->Canvas()->Views()) {
            if (view->opacity() < 1)
                return false;
        }
        return true;
    }
    // Types a caption into line 1 of the open grid settings dialog and confirms it with OK.
    void EditCaptionInDialog(const QString& caption) {
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnEdit"); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtTabName0"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(caption);
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([this] { return !QApplication::activeModalWidget() && Editor()->Canvas()->IsModified(); });
    }
    // The grid's file deleted by another program; the grid menu opened and closed with Escape: the grid's tile goes.
    void DeleteFileAndLook(const QString& name) {
        QVERIFY(QFile::remove(m_wnd->GetCustomGridPath() + name + QStringLiteral(".json")));
        m_user->Click([this]() -> QWidget* { return Editor()->GridCombo(); });
        m_user->WaitFor([this] { return Editor()->GridMenu()->isVisible(); });
        m_user->Key(XK_Escape);
        m_user->WaitFor([this, name] { return !Editor()->GridMenu()->isVisible() && !Item(name); });
    }
    // Answers the message box that is up with the mouse.
    void AnswerBox(int button, QString* said = nullptr) {
        m_user->WaitFor([] { return ActivePopup<PopupWnd>() != nullptr; });
        m_user->Then([said] {
            if (said)
                *said = ActivePopup<PopupWnd>()->windowTitle();
            return true;
        });
        m_user->Click([button]() -> QWidget* { return PopupWatcher::Button(ActivePopup<PopupWnd>(), button); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
    }

    // One round in the window's language: the first start's grid, its tab moved first on the bar and applied, is
    // edited in its settings dialog and its file deleted from outside. The dialog used again lists nothing; a click
    // on the third tab, YES to the save question, writes the file, brings the grid's tab back first and shows the
    // clicked tab.
    void DialogAgainThenTabClick(const QString& caption, const QString& shot) {
        const QString name = QStringLiteral("Custom Grid 1");
        const QString key = CustomGridSet + QStringLiteral(":") + name;
        TabView* tabs = Editor()->Tabs();
        m_user->Click([tabs, key]() -> QWidget* { return tabs->Tab(tabs->IndexOf(key)); });
        m_user->WaitFor([this, key] { return Editor()->Canvas()->Grid().GetKey() == key; });
        QCOMPARE(Run(), QString());
        while (tabs->CurrentIndex() > 0) {
            m_user->Click([this]() -> QWidget* { return Editor()->Button("btnArrL"); });
            const int before = tabs->CurrentIndex();
            m_user->WaitFor([tabs, before] { return tabs->CurrentIndex() == before - 1; });
            QCOMPARE(Run(), QString());
        }
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QWidget*>(QStringLiteral("btnApply")); });
        m_user->WaitFor([this, key] { return m_wnd->Cfg()->UserCfg().Tabs.first().Name == key; });
        EditCaptionInDialog(caption);
        QCOMPARE(Run(), QString());
        DeleteFileAndLook(name);
        QCOMPARE(Run(), QString());
        QCOMPARE(tabs->IndexOf(key), -1);
        QCOMPARE(tabs->CurrentIndex(), -1);

        EditCaptionInDialog(caption + QStringLiteral("2"));
        QCOMPARE(Run(), QString());
        QVERIFY(!Item(name));
        QCOMPARE(tabs->IndexOf(key), -1);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_dialog_again")));

        const QString clicked = tabs->GetTabKey(2);
        m_user->Click([tabs]() -> QWidget* { return tabs->Tab(2); });
        QString asked;
        AnswerBox(PopupWnd::YES, &asked);
        m_user->WaitFor([this, clicked] { return Editor()->Canvas()->Grid().GetKey() == clicked && CanvasShown(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(asked, MTEGridEdit::tr("SAVE CHANGES?"));
        QCOMPARE(tabs->GetCurrentKey(), clicked);
        QCOMPARE(tabs->IndexOf(key), 0);
        QVERIFY(Item(name));
        QVERIFY(List()->Selected());
        QCOMPARE(List()->Selected()->Key(), clicked);
        QCOMPARE(SavedCaption(m_wnd->GetCustomGridPath() + name + QStringLiteral(".json")),
                 caption + QStringLiteral("2"));
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_tab_clicked")));
        const QStringList clipped = ClippedTexts(List());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    // One round in the window's language: a grid copied into the folder is edited in its settings dialog, and its
    // file deleted from outside; DELETE, answered YES, takes its edits away without an error box, and no end writes
    // the file again.
    void DeleteAfterTheFileWent(const QString& name, const QString& shot) {
        const QString folder = m_wnd->GetCustomGridPath();
        QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), folder + name + QStringLiteral(".json")));
        SwitchTabs();
        m_user->WaitFor([&] { return Item(name) && Item(name)->isVisible(); });
        m_user->Click([&]() -> QWidget* { return Item(name); });
        m_user->WaitFor([&] { return Editor()->Canvas()->Grid().Name == name; });
        EditCaptionInDialog(QStringLiteral("GONE"));
        QCOMPARE(Run(), QString());
        DeleteFileAndLook(name);
        QCOMPARE(Run(), QString());

        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnDelete"); });
        m_user->WaitFor([] { return ActivePopup<PopupWnd>() != nullptr; });
        m_user->Then([shot] { return Save(ActivePopup<PopupWnd>(), shot + QStringLiteral("_delete_question")); });
        AnswerBox(PopupWnd::YES);
        m_user->WaitFor([this] { return Editor()->Canvas()->Grid().Name.isEmpty(); });
        QCOMPARE(Run(), QString());
        // No box after the answer: no "Grid not found".
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!Item(name));
        QCOMPARE(Editor()->GridCombo()->currentText(), MTEGridEdit::tr("none"));
        QVERIFY(m_wnd->SaveUnasked(QStringLiteral("test")));
        QVERIFY(!QFileInfo::exists(folder + name + QStringLiteral(".json")));
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_deleted")));
    }

    // The stored tab list's entries of that key.
    int StoredTabsOf(const QString& key) const {
        int n = 0;
        for (const DataCfg::TNamed& tab : m_wnd->Cfg()->UserCfg().Tabs)
            n += tab.Name == key ? 1 : 0;
        return n;
    }
    // APPLY clicked while the bar has changes not yet applied: they are stored.
    void ApplyTabs() {
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QWidget*>(QStringLiteral("btnApply")); });
        m_user->WaitFor([this] { return !Editor()->TabsModified(); });
    }
    // A copy of the first start's grid under that name, shown by a click on its tile.
    void CopyAndShow(const QString& name) {
        const QString folder = m_wnd->GetCustomGridPath();
        QVERIFY(QFile::copy(folder + QStringLiteral("Custom Grid 1.json"), folder + name + QStringLiteral(".json")));
        SwitchTabs();
        m_user->WaitFor([this, name] { return Item(name) && Item(name)->isVisible(); });
        m_user->Click([this, name]() -> QWidget* { return Item(name); });
        m_user->WaitFor([this, name] { return Editor()->Canvas()->Grid().Name == name; });
    }
    // ADD TO BAR clicked: the bar has one tab more, the shown grid's.
    void AddToBar() {
        auto count = std::make_shared<int>(-1);
        m_user->Then([this, count] {
            *count = Editor()->Tabs()->Count();
            return true;
        });
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnAdd"); });
        m_user->WaitFor([this, count] { return Editor()->Tabs()->Count() == *count + 1; });
    }

    // One round in the window's language: a grid copied into the folder is put on the bar (ADD TO BAR, APPLY), another
    // program deletes its file, and DELETE, YES, comes with no look at the folder in between: no box after the
    // question, the canvas empties, and the grid's tab, tile and stored tab go.
    void DeleteRightAfterTheFileWent(const QString& name, const QString& shot) {
        const QString key = CustomGridSet + QStringLiteral(":") + name;
        TabView* tabs = Editor()->Tabs();
        CopyAndShow(name);
        AddToBar();
        ApplyTabs();
        QCOMPARE(Run(), QString());
        QCOMPARE(StoredTabsOf(key), 1);
        QVERIFY(QFile::remove(m_wnd->GetCustomGridPath() + name + QStringLiteral(".json")));

        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnDelete"); });
        m_user->WaitFor([] { return ActivePopup<PopupWnd>() != nullptr; });
        m_user->Then(
            [shot] { return Save(ActivePopup<PopupWnd>(), shot + QStringLiteral("_delete_at_once_question")); });
        QString asked;
        AnswerBox(PopupWnd::YES, &asked);
        m_user->WaitFor([this, name] { return Editor()->Canvas()->Grid().Name.isEmpty() && !Item(name); });
        QCOMPARE(Run(), QString());
        QCOMPARE(asked, MTEGridEdit::tr("ARE YOU SURE?"));
        // No box after the answer: no "Can't delete File".
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(tabs->IndexOf(key), -1);
        QCOMPARE(tabs->CurrentIndex(), -1);
        QCOMPARE(StoredTabsOf(key), 0);
        QCOMPARE(Editor()->GridCombo()->currentText(), MTEGridEdit::tr("none"));
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_deleted_at_once")));
    }

    // Steps: the grid settings dialog opened with its button, the grid's name typed over, the dialog's screenshot, and
    // OK.
    void TypeNameInDialog(const QString& renamed, const QString& shot) {
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnEdit"); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtGridName"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(renamed);
        m_user->WaitFor([renamed] { return ActivePopup<GridSettingsDlg>()->Field("edtGridName")->text() == renamed; });
        m_user->Then([shot] { return Save(ActivePopup<GridSettingsDlg>(), shot); });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
    }
    // The steps of TypeNameInDialog, until the editor shows the grid under that name.
    void RenameInDialog(const QString& renamed, const QString& shot) {
        TypeNameInDialog(renamed, shot);
        m_user->WaitFor([this, renamed] {
            return !QApplication::activeModalWidget() && Editor()->Canvas()->Grid().Name == renamed;
        });
    }

    // One round in the window's language: a grid copied into the folder gets two tabs (ADD TO BAR twice, APPLY) and a
    // new name typed in its settings dialog: both tabs take the new name and caption, and APPLY, answered YES, keeps
    // both in the stored tab list.
    void RenameWithTwoTabs(const QString& name, const QString& renamed, const QString& shot) {
        const QString key = CustomGridSet + QStringLiteral(":") + renamed;
        TabView* tabs = Editor()->Tabs();
        CopyAndShow(name);
        AddToBar();
        AddToBar();
        ApplyTabs();
        RenameInDialog(renamed, shot + QStringLiteral("_rename_dialog"));
        QCOMPARE(Run(), QString());
        int renamedTabs = 0;
        for (int i = 0; i < tabs->Count(); ++i) {
            QVERIFY(tabs->GetTabKey(i) != CustomGridSet + QStringLiteral(":") + name);
            if (tabs->GetTabKey(i) != key)
                continue;
            ++renamedTabs;
            QCOMPARE(tabs->Tab(i)->Caption(), Editor()->Canvas()->Grid().Title);
        }
        QCOMPARE(renamedTabs, 2);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_renamed_two_tabs")));

        // APPLY asks about the renamed grid's unsaved settings first.
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QWidget*>(QStringLiteral("btnApply")); });
        QString asked;
        AnswerBox(PopupWnd::YES, &asked);
        m_user->WaitFor([this] { return !Editor()->Canvas()->IsModified(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(asked, MTEGridEdit::tr("SAVE CHANGES?"));
        QCOMPARE(StoredTabsOf(key), 2);
        QVERIFY(QFileInfo::exists(m_wnd->GetCustomGridPath() + renamed + QStringLiteral(".json")));
    }

    // Steps: the grid menu opened with a click on the EDIT GRID box, and its entry of that object name clicked.
    void ClickGridMenuEntry(const char* entry) {
        m_user->Click([this]() -> QWidget* { return Editor()->GridCombo(); });
        m_user->WaitFor([this] { return Editor()->GridMenu()->isVisible(); });
        m_user->Then([this, entry] {
            QMenu* menu = Editor()->GridMenu();
            auto* action = Editor()->findChild<QAction*>(QLatin1String(entry));
            m_user->ClickNowAt(menu, menu->actionGeometry(action).center());
            return true;
        });
    }

    // One round in the window's language: Media shown from its tile, the grid menu opened with a click on the EDIT GRID
    // box and its "Export Package ..." entry clicked; once the export popup is cancelled, the box names Media.
    void EditBoxAfterExport(const QString& shot) {
        const QString media = QStringLiteral("[MERVEX]:Media");
        const QString shown = m_wnd->Cfg()->FindGrid(media).GetDisplayName();
        m_user->Click([this]() -> QWidget* { return Item(QStringLiteral("Media")); });
        m_user->WaitFor([this, media] { return Editor()->Canvas()->Grid().GetKey() == media; });
        ClickGridMenuEntry("actExportPackage");
        m_user->WaitFor([] { return ActivePopup<ImpExpPopup>() != nullptr; });
        m_user->Then([shot] { return Save(ActivePopup<ImpExpPopup>(), shot + QStringLiteral("_export_popup")); });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<ImpExpPopup>(), PopupWnd::CANCEL); });
        m_user->WaitFor([this, shown] {
            return !QApplication::activeModalWidget() && Editor()->GridCombo()->currentText() == shown;
        });
        QCOMPARE(Run(), QString());
        QCOMPARE(Editor()->GridCombo()->currentText(), shown);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_export_closed")));
    }

    // One round in the window's language: a grid's only tab, one the bar shows whole, removed with its X, and the
    // grid's tile no longer marked as on the bar; the grid menu's "Import Package ..." asks about the bar's changes
    // first, and NO brings the tab back: its tile is marked again at once (the package question that follows is
    // cancelled).
    // The key of a grid with one tab that the bar shows whole, else empty.
    QString WholeSingleTab() const {
        TabView* tabs = Editor()->Tabs();
        for (int i = 0; i < tabs->Count(); ++i) {
            const QString key = tabs->GetTabKey(i);
            int count = 0;
            for (int j = 0; j < tabs->Count(); ++j)
                count += tabs->GetTabKey(j) == key ? 1 : 0;
            if (count == 1 && tabs->Tab(i)->visibleRegion().boundingRect().width() == tabs->Tab(i)->width())
                return key;
        }
        return QString();
    }
    void TabBackMarkedAfterNo(const QString& shot) {
        TabView* tabs = Editor()->Tabs();
        // The bar scrolled left, a click at a time on its scroll bar's left end, until such a tab shows.
        for (int i = 0; i < 8 && WholeSingleTab().isEmpty(); ++i) {
            auto* bar = Editor()->findChild<QScrollBar*>(QStringLiteral("scrbTabH"));
            const int before = bar->value();
            m_user->Click([bar]() -> QWidget* { return bar; }, QPoint(4, bar->height() / 2));
            m_user->WaitFor([bar, before] { return bar->value() < before; });
            QCOMPARE(Run(), QString());
        }
        const QString key = WholeSingleTab();
        QVERIFY(!key.isEmpty());
        const QString name = m_wnd->Cfg()->FindGrid(key).Name;
        auto marked = [this, name] {
            AbstractBrowseItem* tile = Item(name);
            return tile && tile->IconButton()->installed;
        };
        QVERIFY(marked());
        m_user->Click([tabs, key]() -> QWidget* { return tabs->Tab(tabs->IndexOf(key)); });
        m_user->WaitFor([tabs, key] { return tabs->GetCurrentKey() == key; });
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnHide2"); });
        m_user->WaitFor([tabs, key, marked] { return tabs->IndexOf(key) < 0 && !marked(); });
        QCOMPARE(Run(), QString());
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_tab_removed")));

        int fileAsked = 0;
        ExchangeUi::SetOpenFileAsker([&fileAsked](QWidget*, const QString&, const QString&, const QString&) {
            ++fileAsked;
            return QString();
        });
        ClickGridMenuEntry("actImportPackage");
        m_user->WaitFor([] { return ActivePopup<PopupWnd>() != nullptr; });
        m_user->Then([shot] { return Save(ActivePopup<PopupWnd>(), shot + QStringLiteral("_tabs_question")); });
        QString asked;
        AnswerBox(PopupWnd::NO, &asked);
        m_user->WaitFor(
            [&fileAsked, tabs, key, marked] { return fileAsked == 1 && tabs->IndexOf(key) >= 0 && marked(); });
        const QString left = Run();
        ExchangeUi::SetOpenFileAsker(nullptr);
        QCOMPARE(left, QString());
        QCOMPARE(asked, MTEGridEdit::tr("SAVE CHANGES?"));
        QVERIFY(!Editor()->TabsModified());
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_tab_back")));
        const QStringList clipped = ClippedTexts(List());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    // One round in the window's language: two grids copied into the folder, each with a tab (ADD TO BAR, APPLY); the
    // first gets a caption in its settings dialog, and another program moves both files away. The second's name typed
    // in the first's settings dialog is refused with a box that says the grid's file is not in its folder; the dialog
    // stays open, and after its CANCEL nothing has changed. SAVE writes the first grid under its own name again, and a
    // third name typed in its settings dialog then moves its file. With the second's file back, BROWSE shows both
    // tabs, each stored once.
    void RenameRefusedWhileTheFileIsAway(const QString& first, const QString& second, const QString& third,
                                         const QString& shot) {
        const QString folder = m_wnd->GetCustomGridPath();
        const QStringList keys{CustomGridSet + QStringLiteral(":") + first,
                               CustomGridSet + QStringLiteral(":") + second};
        const QString thirdKey = CustomGridSet + QStringLiteral(":") + third;
        QTemporaryDir away;
        for (const QString& name : {second, first}) {
            CopyAndShow(name);
            AddToBar();
        }
        ApplyTabs();
        EditCaptionInDialog(QStringLiteral("AWAY"));
        QCOMPARE(Run(), QString());
        QCOMPARE(Editor()->Canvas()->Grid().Name, first);
        for (const QString& name : {first, second})
            QVERIFY(
                QFile::rename(folder + name + QStringLiteral(".json"), away.filePath(name + QStringLiteral(".json"))));
        SwitchTabs();
        m_user->WaitFor([this, first, second] { return !Item(first) && !Item(second); });
        QCOMPARE(Run(), QString());
        const DataCfg::TGrid before = Editor()->Canvas()->Grid();
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

        TypeNameInDialog(second, shot + QStringLiteral("_taken_name_dialog"));
        m_user->WaitFor([] { return BoxOver<GridSettingsDlg>() != nullptr; });
        QString said;
        m_user->Then([&said, shot] {
            said = BoxOver<GridSettingsDlg>()->text;
            return Save(BoxOver<GridSettingsDlg>(), shot + QStringLiteral("_rename_refused"));
        });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(BoxOver<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Then([shot] { return Save(ActivePopup<GridSettingsDlg>(), shot + QStringLiteral("_refused_dialog")); });
        m_user->Click(
            []() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::CANCEL); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(said, GridSettingsDlg::tr("The grid file is not in its folder: %1\nSave the grid to write it there "
                                           "again; then it can be renamed.")
                           .arg(before.File));
        QCOMPARE(Editor()->Canvas()->Grid().GetKey(), keys.at(0));
        QCOMPARE(Editor()->Canvas()->Grid().File, before.File);
        QCOMPARE(Editor()->Canvas()->Grid().Title, before.Title);
        QVERIFY(Editor()->Canvas()->IsModified());
        for (const QString& key : keys)
            QCOMPARE(StoredTabsOf(key), 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_refused")));

        // SAVE writes the grid where it was; the rename then moves the file.
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnSave"); });
        AnswerBox(PopupWnd::OK);
        m_user->WaitFor([this, first] { return !Editor()->Canvas()->IsModified() && Item(first); });
        QCOMPARE(Run(), QString());
        QVERIFY(QFileInfo::exists(before.File));
        RenameInDialog(third, shot + QStringLiteral("_rename_after_save"));
        QCOMPARE(Run(), QString());
        QVERIFY(!QFileInfo::exists(before.File));
        QVERIFY(QFileInfo::exists(folder + third + QStringLiteral(".json")));
        QCOMPARE(StoredTabsOf(keys.at(0)), 0);
        QCOMPARE(StoredTabsOf(thirdKey), 1);
        // The new name's settings saved as well.
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnSave"); });
        AnswerBox(PopupWnd::OK);
        m_user->WaitFor([this] { return !Editor()->Canvas()->IsModified(); });
        QCOMPARE(Run(), QString());

        QVERIFY(
            QFile::rename(away.filePath(second + QStringLiteral(".json")), folder + second + QStringLiteral(".json")));
        SwitchTabs();
        m_user->WaitFor([this, second, third, keys, thirdKey] {
            return Item(third) && Item(second) && Editor()->Tabs()->IndexOf(thirdKey) >= 0 &&
                   Editor()->Tabs()->IndexOf(keys.at(1)) >= 0;
        });
        QCOMPARE(Run(), QString());
        QCOMPARE(StoredTabsOf(keys.at(1)), 1);
        QCOMPARE(StoredTabsOf(thirdKey), 1);
        QVERIFY(Save(m_wnd, shot + QStringLiteral("_renamed_after_save")));
        const QStringList clipped = ClippedTexts(List());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        m_wnd = StartOnScreen(m_program);
        QVERIFY(m_wnd);
    }

    void cleanupTestCase() {
        m_program.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void inEnglish() {
        CopyInAndDelete(QStringLiteral("Copied Grid"), QStringLiteral("browse_folder"));
        if (!QTest::currentTestFailed())
            EditDeleteAndSave(QStringLiteral("KEPT"), QStringLiteral("browse_folder_edited"));
        if (!QTest::currentTestFailed())
            DialogAgainThenTabClick(QStringLiteral("AGAIN"), QStringLiteral("browse_folder_file_gone"));
        if (!QTest::currentTestFailed())
            DeleteAfterTheFileWent(QStringLiteral("Doomed"), QStringLiteral("browse_folder_file_gone"));
        if (!QTest::currentTestFailed())
            DeleteRightAfterTheFileWent(QStringLiteral("Short Lived"), QStringLiteral("browse_folder_tabs"));
        if (!QTest::currentTestFailed())
            RenameWithTwoTabs(QStringLiteral("Twin"), QStringLiteral("Pair"), QStringLiteral("browse_folder_tabs"));
        if (!QTest::currentTestFailed())
            EditBoxAfterExport(QStringLiteral("browse_folder_tabs"));
        if (!QTest::currentTestFailed())
            TabBackMarkedAfterNo(QStringLiteral("browse_folder_marks"));
        if (!QTest::currentTestFailed())
            RenameRefusedWhileTheFileIsAway(QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Moved"),
                                            QStringLiteral("browse_folder_away"));
    }

    void inGerman() {
        // No grid shown: the EDIT GRID box says so in the language chosen next.
        QVERIFY(Editor()->ShowGrid(QString()));
        QCOMPARE(Editor()->GridCombo()->currentText(), QStringLiteral("none"));
        // The language panel, by mouse.
        m_user->Click([this]() -> QWidget* { return m_wnd->LanguageButton(); });
        m_user->WaitFor([this] { return m_wnd->LanguagePanel()->isVisible(); });
        m_user->Click([this]() -> QWidget* {
            for (LangSelBtn* entry : m_wnd->LanguagePanel()->findChildren<LangSelBtn*>())
                if (entry->GetCode() == QLatin1String("de") && entry->isVisible())
                    return entry;
            return nullptr;
        });
        m_user->WaitFor([this] { return !m_wnd->LanguagePanel()->isVisible(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(CurrentLanguage(), QStringLiteral("de"));
        QCOMPARE(Editor()->GridCombo()->currentText(), MTEGridEdit::tr("none"));
        QVERIFY(MTEGridEdit::tr("none") != QLatin1String("none"));
        CopyInAndDelete(QStringLiteral("Kopiertes Raster"), QStringLiteral("browse_folder_de"));
        if (!QTest::currentTestFailed())
            EditDeleteAndSave(QStringLiteral("BEHALTEN"), QStringLiteral("browse_folder_edited_de"));
        if (!QTest::currentTestFailed())
            DialogAgainThenTabClick(QStringLiteral("WIEDER"), QStringLiteral("browse_folder_file_gone_de"));
        if (!QTest::currentTestFailed())
            DeleteAfterTheFileWent(QStringLiteral("Verworfen"), QStringLiteral("browse_folder_file_gone_de"));
        if (!QTest::currentTestFailed())
            DeleteRightAfterTheFileWent(QStringLiteral("Kurzlebig"), QStringLiteral("browse_folder_tabs_de"));
        if (!QTest::currentTestFailed())
            RenameWithTwoTabs(QStringLiteral("Zwilling"), QStringLiteral("Paar"),
                              QStringLiteral("browse_folder_tabs_de"));
        if (!QTest::currentTestFailed())
            EditBoxAfterExport(QStringLiteral("browse_folder_tabs_de"));
        if (!QTest::currentTestFailed())
            TabBackMarkedAfterNo(QStringLiteral("browse_folder_marks_de"));
        if (!QTest::currentTestFailed())
            RenameRefusedWhileTheFileIsAway(QStringLiteral("Links"), QStringLiteral("Rechts"),
                                            QStringLiteral("Verschoben"), QStringLiteral("browse_folder_away_de"));
    }
};

QTEST_MAIN(ScreenBrowseFolder)
#include "screen_browsefolder.moc"
