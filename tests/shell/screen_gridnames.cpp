// A custom grid's name is free only where the custom-grid folder agrees, seen as a user sees it on the real window
// under an X server, by real clicks and keys, in English and in German, while another program moves grid files
// between two clicks. A file put back into the folder that no look at the folder has read yet is another grid's: the
// grid settings dialog refuses its name, as it refuses a name the folder listing would skip (".Hid"), with a box, and
// stays open; SAVE AS refuses it too; the grid editor's new grid takes the next number, and the file is left as it was.
// A grid whose file is away keeps its tab: the new grid passes over its name, and the grid comes back with its tab once
// its file is back. Screenshots of each state are saved for review. It runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabview.h"
#include "shell/browseitems.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gridfiles.h"
#include "tests/common/languages.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/testfiles.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"

class ScreenGridNames : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    MervexWnd* m_wnd = nullptr;

    MTEGridEdit* Editor() const { return m_program->TabHooks()->Editor(); }
    QString Folder() const { return m_wnd->GetCustomGridPath(); }
    static QString Key(const QString& name) { return CustomGridSet + QStringLiteral(":") + name; }
    AbstractBrowseItem* Item(const QString& name) const {
        for (AbstractBrowseItem* item : qobject_cast<MTEasyCtrl*>(m_wnd->Tab(MervexWnd::TabBrowse))->List()->Items()) {
            if (item->Name() == name)
                return item;
        }
        return nullptr;
    }
    int StoredTabsOf(const QString& key) const { return StoredTabs(*m_program).count(key); }
    // Runs the steps; empty when all were done, else how many were left.
    QString Run() {
        if (m_user->Run(60000))
            return QString();
        const QString left = QStringLiteral("steps left: %1").arg(m_user->Left());
        m_user->Clear();
        return left;
    }

    // Steps: the main tab clicked, until it shows.
    void SwitchTo(MervexWnd::MainTabKind kind) {
        m_user->Click([this, kind]() -> QWidget* { return m_wnd->TabButton(kind); });
        m_user->WaitFor([this, kind] { return m_wnd->CurrentTab() == int(kind); });
    }
    // Steps: CREATE, then BROWSE, which looks at the custom-grid folder.
    void LookAtTheFolder() {
        SwitchTo(MervexWnd::TabCreate);
        SwitchTo(MervexWnd::TabBrowse);
    }
    // Steps: the grid editor's button clicked.
    void ClickEditor(const char* button) {
        m_user->Click([this, button]() -> QWidget* { return Editor()->Button(button); });
    }
    // Steps: the message box up (over the grid settings dialog when over is set) saved as shot, read whole, and
    // answered with OK; its title and text go to said.
    void AnswerBox(bool over, const QString& shot, QString* said) {
        auto box = [over]() -> PopupWnd* { return over ? BoxOver<GridSettingsDlg>() : ActivePopup<PopupWnd>(); };
        m_user->WaitFor([box] { return box() != nullptr; });
        m_user->Then([box, shot, said] {
            *said = box()->windowTitle() + QLatin1Char('|') + box()->text;
            const QString fault = Screenshots::MessageFault(box());
            if (!fault.isEmpty())
                *said += QStringLiteral(" (not read whole: ") + fault + QLatin1Char(')');
            return Screenshots::Save(box(), shot);
        });
        m_user->Click([box]() -> QWidget* { return PopupWatcher::Button(box(), PopupWnd::OK); });
    }
    // Steps: a name typed over the open grid settings dialog's, the dialog saved as shot, and OK.
    void TypeNameAndOk(const QString& name, const QString& shot) {
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtGridName"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(name);
        m_user->WaitFor([name] { return ActivePopup<GridSettingsDlg>()->Field("edtGridName")->text() == name; });
        m_user->Then([shot] { return Screenshots::Save(ActivePopup<GridSettingsDlg>(), shot); });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
    }
    // Steps: the grid editor's new grid, its settings dialog confirmed with OK as it is, until the grid is shown.
    void NewGrid(const QString& shot) {
        const QString before = Editor()->Canvas()->Grid().GetKey();
        ClickEditor("btnNew");
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Then([shot] { return Screenshots::Save(ActivePopup<GridSettingsDlg>(), shot); });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([this, before] {
            return !QApplication::activeModalWidget() && !Editor()->Canvas()->Grid().Name.isEmpty() &&
                   Editor()->Canvas()->Grid().GetKey() != before;
        });
    }

    // One round in the window's language: Custom Grid 2, made with the new-grid button, gets a key button (ADD TO
    // GRID), is saved and put on the bar (ADD TO BAR, APPLY). Another program moves its file away, and BROWSE takes its
    // tile; Custom Grid 1's tile is clicked, and the file is put back. Custom Grid 1's settings dialog refuses the
    // name "Custom Grid 2" and ".Hid", each with a box, and stays open; CANCEL. The new-grid button makes "Custom Grid
    // 3". Custom Grid 2's file and its backup are as they were, and the next look brings its tile and tab back.
    void AnUnreadFileKeepsItsName(const QString& shot) {
        MTMainCtrl* controls = m_program->TabHooks()->ControlsTab();
        const QString second = QStringLiteral("Custom Grid 2");
        const QString secondPath = Folder() + second + QStringLiteral(".json");
        const QString secondBackup = Folder() + second + QStringLiteral(".jsbk");
        QTemporaryDir away;
        SwitchTo(MervexWnd::TabCreate);
        NewGrid(shot + QStringLiteral("_new_dialog"));
        QCOMPARE(Run(), QString());
        QCOMPARE(Editor()->Canvas()->Grid().Name, second);
        QVERIFY(PickInControlList(*m_user, controls->ControlList(), TranslateAtName(QStringLiteral("@Previous"))));
        m_user->WaitFor([controls] { return controls->ControlEditor()->EntryName() == "@Previous"; });
        m_user->Click([controls]() -> QWidget* { return controls->ControlEditor()->Button("btnAdd2Grid"); });
        m_user->WaitFor([this] { return Editor()->Canvas()->ViewCount() == 1; });
        ClickEditor("btnSave");
        QString said;
        AnswerBox(false, shot + QStringLiteral("_saved_box"), &said);
        m_user->WaitFor([this] { return !QApplication::activeModalWidget() && !Editor()->Canvas()->IsModified(); });
        ClickEditor("btnAdd");
        m_user->WaitFor([this, second] { return Editor()->Tabs()->IndexOf(Key(second)) >= 0; });
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QWidget*>(QStringLiteral("btnApply")); });
        m_user->WaitFor([this] { return !Editor()->TabsModified(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(StoredTabsOf(Key(second)), 1);
        const QByteArray secondBytes = ReadAll(secondPath);
        const QByteArray backupBytes = ReadAll(secondBackup);
        QVERIFY(secondBytes.contains("Previous"));

        QVERIFY(QFile::rename(secondPath, away.filePath(QStringLiteral("second.json"))));
        LookAtTheFolder();
        m_user->WaitFor([this, second] { return !Item(second) && Item(QStringLiteral("Custom Grid 1")); });
        m_user->Click([this]() -> QWidget* { return Item(QStringLiteral("Custom Grid 1")); });
        m_user->WaitFor([this] { return Editor()->Canvas()->Grid().GetKey() == Key(QStringLiteral("Custom Grid 1")); });
        QCOMPARE(Run(), QString());
        // Put back between two clicks: nothing has looked at the folder since.
        QVERIFY(QFile::rename(away.filePath(QStringLiteral("second.json")), secondPath));
        const DataCfg::TGrid before = Editor()->Canvas()->Grid();
        const QStringList filesBefore = QDir(Folder()).entryList(QDir::Files | QDir::Hidden);

        ClickEditor("btnEdit");
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        TypeNameAndOk(second, shot + QStringLiteral("_taken_name_dialog"));
        QString taken;
        AnswerBox(true, shot + QStringLiteral("_taken_name_box"), &taken);
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        TypeNameAndOk(QStringLiteral(".Hid"), shot + QStringLiteral("_hidden_name_dialog"));
        QString hidden;
        AnswerBox(true, shot + QStringLiteral("_hidden_name_box"), &hidden);
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Then([shot] { return Screenshots::Save(ActivePopup<GridSettingsDlg>(), shot + "_dialog_still_open"); });
        m_user->Click(
            []() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::CANCEL); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(taken, GridSettingsDlg::tr("Error") + QLatin1Char('|') +
                            QCoreApplication::translate("DataCfg", "Grid %1 already exists!").arg(second));
        QCOMPARE(hidden, GridSettingsDlg::tr("Error") + QLatin1Char('|') +
                             QCoreApplication::translate("DataCfg", "invalid filename: ") + DataCfg::CustomGridPath() +
                             QStringLiteral(".Hid.json"));
        QCOMPARE(Editor()->Canvas()->Grid().GetKey(), before.GetKey());
        QCOMPARE(Editor()->Canvas()->Grid().File, before.File);
        QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(ReadAll(secondPath), secondBytes);

        // SAVE AS onto the file's name, typed into the file dialog, and its question whether to replace the file
        // answered Yes: refused all the same.
        ClickEditor("btnSaveAs");
        TypeFileName(*m_user, second + QStringLiteral(".json"));
        auto replace = []() -> QWidget* {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return question ? question->button(QMessageBox::Yes) : nullptr;
        };
        m_user->WaitFor([replace] { return replace() != nullptr; });
        m_user->Click(replace);
        QString saveAs;
        AnswerBox(false, shot + QStringLiteral("_save_as_box"), &saveAs);
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        QCOMPARE(Run(), QString());
        QCOMPARE(saveAs, MTEGridEdit::tr("ERROR") + QLatin1Char('|') +
                             QCoreApplication::translate("DataCfg", "Grid %1 already exists!").arg(second));
        QCOMPARE(Editor()->Canvas()->Grid().File, before.File);
        QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(ReadAll(secondPath), secondBytes);

        NewGrid(shot + QStringLiteral("_next_new_dialog"));
        QCOMPARE(Run(), QString());
        QCOMPARE(Editor()->Canvas()->Grid().Name, QStringLiteral("Custom Grid 3"));
        QCOMPARE(ReadAll(secondPath), secondBytes);
        QCOMPARE(ReadAll(secondBackup), backupBytes);
        QVERIFY(Screenshots::Save(m_wnd, shot + QStringLiteral("_next_new_grid")));

        LookAtTheFolder();
        m_user->WaitFor([this, second] {
            return Item(second) && Item(second)->IconButton()->installed && Editor()->Tabs()->IndexOf(Key(second)) >= 0;
        });
        QCOMPARE(Run(), QString());
        QCOMPARE(StoredTabsOf(Key(second)), 1);
        QCOMPARE(m_wnd->Cfg()->FindGrid(Key(second)).Elements.size(), 1);
        QVERIFY(Screenshots::Save(m_wnd, shot + QStringLiteral("_back_with_its_tab")));
    }

    // One round in the window's language: Custom Grid 1, on the bar, has its file moved away by another program, and
    // BROWSE takes its tab. The new-grid button's grid passes over its name (the next free number after those taken),
    // and is renamed "Fresh" in its settings dialog. With Custom Grid 1's file back, its tab is back in its place and
    // stored once, also after APPLY.
    void AnAwayGridKeepsItsTab(const QString& picked, const QString& shot) {
        const QString first = QStringLiteral("Custom Grid 1");
        const QString firstPath = Folder() + first + QStringLiteral(".json");
        QTemporaryDir away;
        const QStringList bar = [this] {
            QStringList keys;
            for (int i = 0; i < Editor()->Tabs()->Count(); ++i)
                keys << Editor()->Tabs()->GetTabKey(i);
            return keys;
        }();
        QVERIFY(bar.contains(Key(first)));
        QVERIFY(QFile::rename(firstPath, away.filePath(QStringLiteral("first.json"))));
        LookAtTheFolder();
        m_user->WaitFor([this, first] { return !Item(first) && Editor()->Tabs()->IndexOf(Key(first)) < 0; });
        QCOMPARE(Run(), QString());
        QCOMPARE(StoredTabsOf(Key(first)), 1);

        NewGrid(shot + QStringLiteral("_new_dialog"));
        QCOMPARE(Run(), QString());
        QCOMPARE(Editor()->Canvas()->Grid().Name, picked);
        QCOMPARE(StoredTabsOf(Key(first)), 1);
        ClickEditor("btnEdit");
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        TypeNameAndOk(QStringLiteral("Fresh"), shot + QStringLiteral("_rename_dialog"));
        m_user->WaitFor([this] {
            return !QApplication::activeModalWidget() && Editor()->Canvas()->Grid().Name == QLatin1String("Fresh");
        });
        QCOMPARE(Run(), QString());
        QVERIFY(QFileInfo::exists(Folder() + QStringLiteral("Fresh.json")));

        QVERIFY(QFile::rename(away.filePath(QStringLiteral("first.json")), firstPath));
        LookAtTheFolder();
        m_user->WaitFor([this, first] { return Item(first) && Editor()->Tabs()->IndexOf(Key(first)) >= 0; });
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QWidget*>(QStringLiteral("btnApply")); });
        // APPLY asks about the renamed grid's unsaved settings first: YES.
        m_user->WaitFor([] { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::YES) != nullptr; });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::YES); });
        m_user->WaitFor([this] { return !QApplication::activeModalWidget() && !Editor()->TabsModified(); });
        QCOMPARE(Run(), QString());
        QStringList now;
        for (int i = 0; i < Editor()->Tabs()->Count(); ++i)
            now << Editor()->Tabs()->GetTabKey(i);
        QCOMPARE(now, bar);
        QCOMPARE(StoredTabsOf(Key(first)), 1);
        QVERIFY(Item(first)->IconButton()->installed);
        QVERIFY(Screenshots::Save(m_wnd, shot + QStringLiteral("_tab_back")));
    }

    void Round(const QString& language, const QString& shot) {
        m_program.reset();
        m_wnd = StartOnScreen(m_program);
        QVERIFY(m_wnd);
        if (language != QLatin1String("en"))
            QVERIFY(LanguageTexts::ChooseOnPanel(m_wnd, language));
        AnUnreadFileKeepsItsName(shot);
        if (!QTest::currentTestFailed())
            AnAwayGridKeepsItsTab(QStringLiteral("Custom Grid 4"), shot + QStringLiteral("_away"));
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenWithFileDialogsMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
    }

    void cleanupTestCase() {
        const QString left = EndOnScreen(m_program, m_user);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    void inEnglish() { Round(QStringLiteral("en"), QStringLiteral("grid_names")); }
    void inGerman() { Round(QStringLiteral("de"), QStringLiteral("grid_names_de")); }
};

QTEST_MAIN(ScreenGridNames)
#include "screen_gridnames.moc"
