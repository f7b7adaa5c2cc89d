// The user's own controls ("@My Controls") in the program as program entry builds it, used as a new user uses
// them: a preset control is changed and saved under a category and name of the user's, put on a custom grid, and
// chosen there again after another of the user's controls. SAVE then writes into the entry the grid's control
// came from, and Reset brings back that entry's values; where the entry went (deleted or renamed in the list), is
// not known (an imported control file, a name two categories hold) or has no category, SAVE asks for a name as
// SAVE AS does, and an answer of Cancel writes nothing. What "@My Controls" holds is read from userCfg.json after
// an end and a new start.
#include "config/datacfg.h"
#include "config/tctrlset.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "runtime/ctrlview.h"
#include "shell/browseitems.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/controllist.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
const QString kPresets = QStringLiteral("@[MERVEX] Standard Controls");
const QString kMine = QStringLiteral("@My Controls");

// Answers each "Save Custom Control As ..." the program opens: the category and name typed over its fields and
// Ok, or Cancel when no name is given. Remembers what each showed, as "category|name".
class SaveAsAnswerer : public QObject {
public:
    explicit SaveAsAnswerer(const QString& category = QString(), const QString& name = QString()) {
        connect(&m_timer, &QTimer::timeout, this, [this, category, name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->windowTitle() != MTEEditControl::tr("Save Custom Control As ...") ||
                m_handled.contains(dialog))
                return;
            m_handled << dialog;
            auto* categoryEdit = dialog->findChild<QLineEdit*>(QStringLiteral("edtCategory"));
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"));
            if (!categoryEdit || !nameEdit) {
                dialog->reject();
                return;
            }
            shown << categoryEdit->text() + QLatin1Char('|') + nameEdit->text();
            for (auto typed : {std::make_pair(categoryEdit, category), std::make_pair(nameEdit, name)}) {
                typed.first->selectAll();
                QTest::keyClicks(typed.first, typed.second);
            }
            const QString answer = name.isEmpty() ? MTEEditControl::tr("Cancel") : MTEEditControl::tr("Ok");
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == answer) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        });
        m_timer.start(10);
    }
    QStringList shown;

private:
    QTimer m_timer;
    QList<QPointer<QDialog>> m_handled;
};

// The entries of "@My Controls" in the user configuration file, each as "category/name=label", sorted.
QStringList StoredEntries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no userCfg.json")};
    QStringList entries;
    const QVariantMap set = JsonParse(QString::fromUtf8(file.readAll())).toMap().value("ControlSet").toMap();
    for (const QVariant& v : set.value(QStringLiteral("Elements")).toList()) {
        const QVariantMap entry = v.toMap();
        entries << entry.value("Category").toString() + QLatin1Char('/') + entry.value("Name").toString() +
                       QLatin1Char('=') + entry.value("Config").toMap().value("LE_txt/Label").toString();
    }
    entries.sort();
    return entries;
}

// The label, shortcut and icon of a control's values.
QStringList Shown(const QVariantMap& values) {
    QStringList shown;
    for (const char* option : {"LE_txt/Label", "Shortcut", "Icon"})
        shown << values.value(QLatin1String(option)).toString();
    return shown;
}

// The control on the canvas that was put there from the list entry of that name.
CtrlView* PlacedControl(GridView* canvas, const QString& entryName) {
    for (CtrlView* view : canvas->Views()) {
        if (canvas->ResetNameOf(view) == entryName)
            return view;
    }
    return nullptr;
}
} // namespace

class TestOwnControls : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_user;
    QTemporaryDir m_files;
    std::unique_ptr<WiredProgram> m_program;

    MTMainCtrl* Tab() const { return m_program->TabHooks()->ControlsTab(); }
    MTEEditControl* Editor() const { return Tab()->ControlEditor(); }
    MTEButtonElements* List() const { return Tab()->ControlList(); }
    GridView* Canvas() const { return Tab()->GridEditor()->Canvas(); }

    // A start on the user folder, with the controls tab shown; false when the program did not start.
    bool Start() {
        m_program = std::make_unique<WiredProgram>(m_user->path());
        if (!m_program->Started())
            return false;
        m_program->Window()->showMainWindow();
        return true;
    }
    // An end as the user ends the program, who keeps no unsaved grid.
    void End() {
        PopupWatcher keepNothing(PopupWnd::NO);
        m_program.reset();
    }
    // An end and a new start on the same user folder.
    bool Restart() {
        End();
        return Start();
    }
    // The entries of "@My Controls" in the user folder's userCfg.json, each as "category/name=label", sorted.
    QStringList StoredOwnControls() const { return StoredEntries(m_user->filePath(QStringLiteral("userCfg.json"))); }

    // The label typed over in the form; true once the edit reached the control.
    bool TypeLabel(const QString& text) {
        auto* label = qobject_cast<QLineEdit*>(Editor()->OptionWidget(QStringLiteral("LE_txt/Label")));
        if (!label)
            return false;
        label->selectAll();
        QTest::keyClicks(label, text);
        return QTest::qWaitFor([this] { return !Editor()->ApplyPending(); }, 10000) &&
               Editor()->WorkingControl().Config.GetValues().value("LE_txt/Label") == text;
    }
    void ClickButton(const char* name) { QTest::mouseClick(Editor()->Button(name), Qt::LeftButton); }
    // A click on the grid's control that came from the entry of that name; true when the editor took it.
    bool ChooseOnGrid(const QString& entryName) {
        CtrlView* view = PlacedControl(Canvas(), entryName);
        if (!view)
            return false;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(5, 5), view->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &e);
        }
        return Editor()->WorkingControl().id == view->Control().id;
    }
    // The selected item of the control list renamed as the user does: its name typed over and Return. The item, or
    // an invalid index when no name field opened.
    QModelIndex RenameSelected(const QString& name) {
        QTreeView* tree = List()->Tree();
        const QModelIndex item = tree->selectionModel()->selectedIndexes().value(0);
        tree->scrollTo(item);
        tree->edit(item);
        auto* field = tree->findChild<QLineEdit*>();
        if (!field)
            return QModelIndex();
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        return item;
    }
    // The grid element placed from the list entry of that name.
    DataCfg::TGridElem PlacedElement(const QString& entryName) const {
        CtrlView* view = PlacedControl(Canvas(), entryName);
        const int element = view ? Canvas()->ElementIndexOf(view) : -1;
        return Canvas()->Grid().Elements.value(element);
    }
    // The values of the element placed from the list entry of that name in the saved file of Custom Grid 1.
    QVariantMap SavedElementValues(const QString& entryName) const {
        QFile file(m_program->Window()->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QVariant& e : JsonParse(QString::fromUtf8(file.readAll())).toMap().value("Elements").toList()) {
            if (e.toMap().value(QStringLiteral("ResetName")).toString() == entryName)
                return e.toMap().value(QStringLiteral("Config")).toMap();
        }
        return {};
    }
    // The grid's SAVE, which says it saved.
    void SaveGrid() {
        PopupWatcher saved;
        QTest::mouseClick(Tab()->GridEditor()->Button("btnSave"), Qt::LeftButton);
        QCOMPARE(saved.seen.size(), 1);
        QVERIFY(!Canvas()->IsModified());
    }
    // SAVE AS of the control in the editor, answered with the category and name; true when it asked once.
    bool SaveAs(const QString& category, const QString& name) {
        SaveAsAnswerer answer(category, name);
        ClickButton("btnSaveAs");
        return answer.shown.size() == 1;
    }
    // A new user's own controls: the preset "Previous" labelled "MyPrev" saved as CatA/Mine and put on the first
    // custom grid, which is saved; the preset "Next" saved as CatB/Other.
    void MakeOwnControls() {
        MTEGridEdit* grids = Tab()->GridEditor();
        QVERIFY(grids->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1")));
        QVERIFY(SelectInControlList(List(), QStringLiteral("Previous"), kPresets));
        QVERIFY(TypeLabel(QStringLiteral("MyPrev")));
        QVERIFY(SaveAs(QStringLiteral("CatA"), QStringLiteral("Mine")));
        ClickButton("btnAdd2Grid");
        QVERIFY(PlacedControl(Canvas(), QStringLiteral("Mine")));
        SaveGrid();
        QVERIFY(SelectInControlList(List(), QStringLiteral("Next"), kPresets));
        QVERIFY(SaveAs(QStringLiteral("CatB"), QStringLiteral("Other")));
        QCOMPARE(StoredOwnControls(),
                 QStringList({QStringLiteral("CatA/Mine=MyPrev"), QStringLiteral("CatB/Other=Next")}));
    }

private slots:
    // Each case a new user.
    void init() {
        m_user = std::make_unique<QTemporaryDir>();
        QVERIFY(Start());
    }
    void cleanup() {
        End();
        m_user.reset();
    }

    // SAVE on the grid's control from CatA/Mine, chosen after CatB/Other, writes into CatA/Mine without asking.
    void saveWritesIntoTheEntryTheGridsControlCameFrom() {
        MakeOwnControls();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(SelectInControlList(List(), QStringLiteral("Other"), kMine));
        QVERIFY(ChooseOnGrid(QStringLiteral("Mine")));
        QVERIFY(TypeLabel(QStringLiteral("Changed")));
        SaveAsAnswerer cancel;
        ClickButton("btnSave");
        QCOMPARE(cancel.shown, QStringList());
        QVERIFY(Restart());
        QCOMPARE(StoredOwnControls(),
                 QStringList({QStringLiteral("CatA/Mine=Changed"), QStringLiteral("CatB/Other=Next")}));
    }

    void saveAsksWhereTheEntryIsGoneOrUnknown_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("stored");
        // Deleted from the list while the editor shows it; Cancel leaves it deleted.
        QTest::newRow("deleted") << "delete"
                                 << "CatA|Mine" << QString() << QString()
                                 << QStringList({QStringLiteral("CatB/Other=Next")});
        // Renamed in the list, then the grid's control chosen after another; the name given is where it goes.
        QTest::newRow("renamed") << "rename"
                                 << "|Mine"
                                 << "CatA"
                                 << "Again"
                                 << QStringList({QStringLiteral("CatA/Again=Changed"),
                                                 QStringLiteral("CatA/Renamed=MyPrev"),
                                                 QStringLiteral("CatB/Other=Next")});
        // A control file of the same entry name imported through the control editor's import.
        QTest::newRow("imported") << "import"
                                  << "|Mine" << QString() << QString()
                                  << QStringList(
                                         {QStringLiteral("CatA/Mine=MyPrev"), QStringLiteral("CatB/Other=Next")});
        // Two categories hold the grid's control's entry name.
        QTest::newRow("two of the name") << "twice"
                                         << "|Mine" << QString() << QString()
                                         << QStringList({QStringLiteral("CatA/Mine=MyPrev"),
                                                         QStringLiteral("CatB/Mine=Next"),
                                                         QStringLiteral("CatB/Other=Next")});
        // An entry without a category, as a package or a file of elsewhere may bring it: the entry needs one.
        QTest::newRow("no category") << "uncategorise"
                                     << "|Other"
                                     << "CatB"
                                     << "Other"
                                     << QStringList({QStringLiteral("/Other=Next"), QStringLiteral("CatA/Mine=MyPrev"),
                                                     QStringLiteral("CatB/Other=Changed")});
    }
    void saveAsksWhereTheEntryIsGoneOrUnknown() {
        QFETCH(QString, step);
        QFETCH(QString, shown);
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(QStringList, stored);
        MakeOwnControls();
        if (QTest::currentTestFailed())
            return;
        if (step == QLatin1String("delete")) {
            QVERIFY(SelectInControlList(List(), QStringLiteral("Mine"), kMine));
            PopupWatcher::OnModal<PopupWnd>([](PopupWnd* question) {
                QCOMPARE(question->windowTitle(), MTEButtonElements::tr("DELETE CUSTOM CONTROL?"));
                PopupWatcher::Answer(question, PopupWnd::YES);
            });
            QTest::keyClick(List()->Tree(), Qt::Key_Delete);
            QCOMPARE(List()->Model()->match(List()->Model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Mine"), 1,
                                            Qt::MatchRecursive),
                     QModelIndexList());
            QCOMPARE(Editor()->EntryName(), QStringLiteral("Mine"));
            QVERIFY(TypeLabel(QStringLiteral("Changed")));
        } else if (step == QLatin1String("uncategorise")) {
            End();
            QFile file(m_user->filePath(QStringLiteral("userCfg.json")));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVariantMap user = JsonParse(QString::fromUtf8(file.readAll())).toMap();
            QVariantMap own = user.value(QStringLiteral("ControlSet")).toMap();
            QVariantList entries = own.value(QStringLiteral("Elements")).toList();
            for (QVariant& entry : entries) {
                QVariantMap map = entry.toMap();
                if (map.value(QStringLiteral("Name")) == QLatin1String("Other"))
                    map.remove(QStringLiteral("Category"));
                entry = map;
            }
            own.insert(QStringLiteral("Elements"), entries);
            user.insert(QStringLiteral("ControlSet"), own);
            QVERIFY(file.resize(0));
            QVERIFY(file.write(JsonSerializeCompact(user)) > 0);
            file.close();
            QVERIFY(Start());
            QVERIFY(SelectInControlList(List(), QStringLiteral("Other"), kMine));
            QCOMPARE(Editor()->Category(), QString());
            QVERIFY(TypeLabel(QStringLiteral("Changed")));
        } else if (step == QLatin1String("import")) {
            QVERIFY(SelectInControlList(List(), QStringLiteral("Mine"), kMine));
            const QString file = m_files.filePath(QStringLiteral("mine.mvlc"));
            Editor()->SetSaveFileAsker([file](const QString&, const QString&, const QString&) { return file; });
            ClickButton("btnExport");
            Editor()->SetOpenFileAsker([file](const QString&, const QString&, const QString&) { return file; });
            ClickButton("btnImport");
            QCOMPARE(Editor()->EntryName(), QStringLiteral("Mine"));
            QVERIFY(TypeLabel(QStringLiteral("Changed")));
        } else {
            if (step == QLatin1String("rename")) {
                QVERIFY(SelectInControlList(List(), QStringLiteral("Mine"), kMine));
                QVERIFY(RenameSelected(QStringLiteral("Renamed")).isValid());
                QTRY_COMPARE(Editor()->EntryName(), QStringLiteral("Renamed"));
            } else {
                QVERIFY(SelectInControlList(List(), QStringLiteral("Next"), kPresets));
                QVERIFY(SaveAs(QStringLiteral("CatB"), QStringLiteral("Mine")));
            }
            QVERIFY(SelectInControlList(List(), QStringLiteral("Other"), kMine));
            QVERIFY(ChooseOnGrid(QStringLiteral("Mine")));
            QVERIFY(TypeLabel(QStringLiteral("Changed")));
        }
        SaveAsAnswerer answer(category, name);
        ClickButton("btnSave");
        QCOMPARE(answer.shown, QStringList(shown));
        QVERIFY(Restart());
        QCOMPARE(StoredOwnControls(), stored);
    }

    void resetBringsBackTheValuesOfTheEntry_data() {
        QTest::addColumn<bool>("fromGrid");
        QTest::newRow("chosen in the list") << false;
        QTest::newRow("chosen on the grid after another") << true;
    }
    void resetBringsBackTheValuesOfTheEntry() {
        QFETCH(bool, fromGrid);
        MakeOwnControls();
        if (QTest::currentTestFailed())
            return;
        if (fromGrid) {
            QVERIFY(SelectInControlList(List(), QStringLiteral("Other"), kMine));
            QVERIFY(ChooseOnGrid(QStringLiteral("Mine")));
        } else {
            QVERIFY(SelectInControlList(List(), QStringLiteral("Mine"), kMine));
        }
        QVERIFY(TypeLabel(QStringLiteral("Changed")));
        const DataCfg::TCtrlSet& mine = DataCfg::Instance()->GetMyControlsSet();
        const QVariantMap entry = mine.Elements.value(mine.IndexOf(QStringLiteral("Mine"))).Config;
        QCOMPARE(entry.value("LE_txt/Label").toString(), QStringLiteral("MyPrev"));
        ClickButton("btnReset");
        const QVariantMap values = Editor()->WorkingControl().Config.GetValues();
        for (const char* option : {"LE_txt/Label", "Shortcut", "Icon"})
            QCOMPARE(values.value(option).toString(), entry.value(option).toString());
        QCOMPARE(qobject_cast<QLineEdit*>(Editor()->OptionWidget(QStringLiteral("LE_txt/Label")))->text(),
                 QStringLiteral("MyPrev"));
        // The entry stays the control's: SAVE writes there without asking.
        QVERIFY(TypeLabel(QStringLiteral("Again")));
        SaveAsAnswerer cancel;
        ClickButton("btnSave");
        QCOMPARE(cancel.shown, QStringList());
        QCOMPARE(StoredOwnControls(),
                 QStringList({QStringLiteral("CatA/Mine=Again"), QStringLiteral("CatB/Other=Next")}));
    }

    // Reset on a control chosen on the grid gives that control its entry's values, on the grid too, and the editor
    // goes on editing it: what is typed after it reaches the grid and the grid's SAVE writes it. Where the entry is
    // gone, Reset changes nothing.
    void resetOnTheGridKeepsEditingTheGridsControl_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("a preset entry") << "@Previous";
        QTest::newRow("an entry of @My Controls") << "Mine";
        QTest::newRow("a deleted entry") << "deleted";
    }
    void resetOnTheGridKeepsEditingTheGridsControl() {
        QFETCH(QString, entry);
        const bool deleted = entry == QLatin1String("deleted");
        if (entry == QLatin1String("@Previous")) {
            QVERIFY(Tab()->GridEditor()->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1")));
            QVERIFY(SelectInControlList(List(), QStringLiteral("Previous"), kPresets));
            ClickButton("btnAdd2Grid");
        } else {
            MakeOwnControls();
            if (QTest::currentTestFailed())
                return;
            entry = QStringLiteral("Mine");
        }
        if (deleted) {
            QVERIFY(SelectInControlList(List(), QStringLiteral("Mine"), kMine));
            PopupWatcher::OnModal<PopupWnd>([](PopupWnd* question) { PopupWatcher::Answer(question, PopupWnd::YES); });
            QTest::keyClick(List()->Tree(), Qt::Key_Delete);
            QCOMPARE(DataCfg::Instance()->GetMyControlsSet().IndexOf(QStringLiteral("Mine")), -1);
        }
        const QVariantMap placed = PlacedElement(entry).Config;
        QVERIFY(!placed.isEmpty());

        QVERIFY(ChooseOnGrid(entry));
        QVERIFY(TypeLabel(QStringLiteral("P2")));
        const QVariantMap edited = PlacedElement(entry).Config;
        QCOMPARE(edited.value("LE_txt/Label").toString(), QStringLiteral("P2"));
        ClickButton("btnReset");
        QVERIFY(QTest::qWaitFor([this] { return !Editor()->ApplyPending(); }, 10000));
        const QStringList expected = Shown(deleted ? edited : placed);
        QCOMPARE(Shown(PlacedElement(entry).Config), expected);
        QCOMPARE(Shown(Editor()->PreviewControl().Config.GetValues()), expected);
        QCOMPARE(Shown(PlacedControl(Canvas(), entry)->Control().Config.GetValues()), expected);
        QCOMPARE(Editor()->WorkingControl().id, PlacedControl(Canvas(), entry)->Control().id);

        QVERIFY(TypeLabel(QStringLiteral("P3")));
        QCOMPARE(PlacedElement(entry).Config.value("LE_txt/Label").toString(), QStringLiteral("P3"));
        SaveGrid();
        QCOMPARE(SavedElementValues(entry).value("LE_txt/Label").toString(), QStringLiteral("P3"));
    }

    // Renaming an entry of "@My Controls" onto a name its category holds is refused with a box naming that name,
    // and the entry keeps its own name: SAVE then writes into it, not into the other entry. A name another category
    // holds is no clash.
    void renameOntoANameTheCategoryHoldsIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("a name of the category")
            << "Mine" << QStringList{QStringLiteral("Error|Control Mine already exists!")}
            << QStringList({QStringLiteral("CatA/Bar=Changed"), QStringLiteral("CatA/Mine=MyPrev"),
                            QStringLiteral("CatB/Other=Next")});
        QTest::newRow("a name of another category")
            << "Other" << QStringList()
            << QStringList({QStringLiteral("CatA/Mine=MyPrev"), QStringLiteral("CatA/Other=Changed"),
                            QStringLiteral("CatB/Other=Next")});
    }
    void renameOntoANameTheCategoryHoldsIsRefused() {
        QFETCH(QString, name);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, stored);
        MakeOwnControls();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(SelectInControlList(List(), QStringLiteral("Next"), kPresets));
        QVERIFY(SaveAs(QStringLiteral("CatA"), QStringLiteral("Bar")));
        QVERIFY(SelectInControlList(List(), QStringLiteral("Bar"), kMine));
        PopupWatcher watcher;
        const QModelIndex item = RenameSelected(name);
        QVERIFY(item.isValid());
        const QString kept = boxes.isEmpty() ? name : QStringLiteral("Bar");
        QTRY_COMPARE(item.data().toString(), kept);
        QTRY_COMPARE(watcher.seen, boxes);
        QCOMPARE(Editor()->EntryName(), kept);

        QVERIFY(TypeLabel(QStringLiteral("Changed")));
        SaveAsAnswerer cancel;
        ClickButton("btnSave");
        QCOMPARE(cancel.shown, QStringList());
        QVERIFY(Restart());
        QCOMPARE(StoredOwnControls(), stored);
    }
    // A control chosen on a grid is edited as that grid's element only. Shown another grid whose element took its
    // cell (the canvas hands control ids on by cell), typing and Reset leave that grid alone; back on its own grid,
    // and after that grid is renamed in its settings, the edits reach it again.
    void editsReachOnlyTheGridTheControlWasChosenOn() {
        MakeOwnControls();
        if (QTest::currentTestFailed())
            return;
        MTEGridEdit* grids = Tab()->GridEditor();
        PopupWatcher::OnModal<GridSettingsDlg>([](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::OK); });
        QTest::mouseClick(grids->Button("btnNew"), Qt::LeftButton);
        const QString second = Canvas()->Grid().GetKey();
        QVERIFY(second != QLatin1String("CustomGrid:Custom Grid 1"));
        QVERIFY(SelectInControlList(List(), QStringLiteral("Next"), kPresets));
        ClickButton("btnAdd2Grid");
        SaveGrid();
        const DataCfg::TGridElem next = Canvas()->Grid().Elements.value(0);
        QCOMPARE(next.Position, PlacedElement(QStringLiteral("@Next")).Position);

        QVERIFY(grids->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1")));
        QCOMPARE(PlacedElement(QStringLiteral("Mine")).Position, next.Position);
        QVERIFY(ChooseOnGrid(QStringLiteral("Mine")));
        QVERIFY(grids->ShowGrid(second));
        QVERIFY(TypeLabel(QStringLiteral("Elsewhere")));
        ClickButton("btnReset");
        QVERIFY(QTest::qWaitFor([this] { return !Editor()->ApplyPending(); }, 10000));
        QCOMPARE(Canvas()->Grid().Elements.value(0).Control, next.Control);
        QCOMPARE(Canvas()->Grid().Elements.value(0).Config, next.Config);
        QCOMPARE(Shown(Canvas()->Views().value(0)->Control().Config.GetValues()), Shown(next.Config));
        QVERIFY(!Canvas()->IsModified());

        QVERIFY(grids->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1")));
        QVERIFY(TypeLabel(QStringLiteral("Back")));
        QCOMPARE(PlacedElement(QStringLiteral("Mine")).Config.value("LE_txt/Label").toString(), QStringLiteral("Back"));
        PopupWatcher::OnModal<GridSettingsDlg>([](GridSettingsDlg* dlg) {
            QTest::keyClick(dlg->Field("edtGridName"), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dlg->Field("edtGridName"), QStringLiteral("Renamed"));
            PopupWatcher::Answer(dlg, PopupWnd::OK);
        });
        QTest::mouseClick(grids->Button("btnEdit"), Qt::LeftButton);
        QCOMPARE(Canvas()->Grid().Name, QStringLiteral("Renamed"));
        QVERIFY(TypeLabel(QStringLiteral("After")));
        QCOMPARE(PlacedElement(QStringLiteral("Mine")).Config.value("LE_txt/Label").toString(),
                 QStringLiteral("After"));
    }

    // A control chosen on its grid stays the element edited however the canvas comes back to that grid. Shown a new
    // grid (empty on the control's cell) or a grid with a control of another kind on that cell, typing reaches
    // nothing there; back on the control's grid by its tab, the grid menu, BROWSE, a refresh of its file written
    // anew from outside, its file moved away by another program and put back (the grid read anew), or NO to the save
    // question once the file came back, a label typed, Reset and the grid's SAVE reach the control, and a
    // configuration script's size check is made against it.
    void editsReachTheElementBackOnItsGrid_data() {
        QTest::addColumn<bool>("otherKind");
        QTest::addColumn<QString>("back");
        QTest::newRow("a new grid, back by the tab") << false << "tab";
        QTest::newRow("a new grid, back by the grid menu") << false << "menu";
        QTest::newRow("another kind on the cell, back through BROWSE") << true << "browse";
        QTest::newRow("another kind on the cell, back by the tab, then a refresh") << true << "refresh";
        QTest::newRow("a new grid, back by the tab; the file moved out and back") << false << "file back";
        QTest::newRow("a new grid, back by the tab; NO once the file came back") << false << "no";
    }
    void editsReachTheElementBackOnItsGrid() {
        QFETCH(bool, otherKind);
        QFETCH(QString, back);
        const QString first = QStringLiteral("CustomGrid:Custom Grid 1");
        MakeOwnControls();
        if (QTest::currentTestFailed())
            return;
        MTEGridEdit* grids = Tab()->GridEditor();
        const QPoint cell = PlacedElement(QStringLiteral("Mine")).Position;
        QVERIFY(ChooseOnGrid(QStringLiteral("Mine")));
        QVERIFY(TypeLabel(QStringLiteral("K1")));
        SaveGrid();

        PopupWatcher::OnModal<GridSettingsDlg>([](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::OK); });
        QTest::mouseClick(grids->Button("btnNew"), Qt::LeftButton);
        const QString second = Canvas()->Grid().GetKey();
        QVERIFY(second != first);
        QCOMPARE(Canvas()->ViewCount(), 0);
        if (otherKind) {
            DataCfg* cfg = m_program->Window()->Cfg();
            const DataCfg::TControl volume = cfg->FindControl(QStringLiteral("MVX_Base:Volume Slider"));
            QVERIFY(!volume.Name.isEmpty() && volume.Name != Editor()->WorkingControl().Name);
            QVERIFY(Canvas()->AddCtrl(volume, cell.x(), cell.y(), QStringLiteral("@Volume")));
            QCOMPARE(PlacedElement(QStringLiteral("@Volume")).Position, cell);
            SaveGrid();
        }
        const DataCfg::TGrid shown = Canvas()->Grid();
        QVERIFY(TypeLabel(QStringLiteral("Elsewhere")));
        QCOMPARE(Canvas()->Grid().Elements.size(), shown.Elements.size());
        for (int i = 0; i < shown.Elements.size(); ++i)
            QCOMPARE(Canvas()->Grid().Elements.at(i).Config, shown.Elements.at(i).Config);
        QVERIFY(!Canvas()->IsModified());
        // A configuration script's size check is not made against this grid either.
        QVERIFY(Editor()->ValidateSize(GridView::Columns - cell.x() + 1, 1));

        if (back == QLatin1String("menu")) {
            QTest::mouseClick(grids->GridCombo(), Qt::LeftButton);
            QTRY_VERIFY(grids->GridMenu()->isVisible());
            QAction* entry = nullptr;
            for (QAction* sub : grids->GridMenu()->actions()) {
                for (QAction* a : sub->menu() ? sub->menu()->actions() : QList<QAction*>()) {
                    if (a->data().toString() == first)
                        entry = a;
                }
            }
            QVERIFY(entry);
            grids->GridMenu()->hide();
            entry->trigger();
        } else if (back == QLatin1String("browse")) {
            QTest::mouseClick(m_program->Window()->TabButton(MervexWnd::TabBrowse), Qt::LeftButton);
            auto* browse = qobject_cast<MTEasyCtrl*>(m_program->Window()->Tab(MervexWnd::TabBrowse));
            AbstractBrowseItem* tile = nullptr;
            for (AbstractBrowseItem* item : browse->List()->Items())
                tile = item->Name() == QLatin1String("Custom Grid 1") ? item : tile;
            QVERIFY(tile);
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(Canvas()->Grid().GetKey(), first);
            QTest::mouseClick(m_program->Window()->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
        } else {
            TabView* tabs = grids->Tabs();
            QVERIFY(tabs->IndexOf(first) >= 0);
            QTest::mouseClick(tabs->Tab(tabs->IndexOf(first)), Qt::LeftButton);
        }
        QCOMPARE(Canvas()->Grid().GetKey(), first);
        if (back == QLatin1String("file back") || back == QLatin1String("no")) {
            // Another program moves the grid's file away and puts it back unchanged; BROWSE looks at the folder in
            // between, and the grid's record goes with its file.
            MervexWnd* wnd = m_program->Window();
            const QString path = wnd->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
            const QString away = m_files.filePath(QStringLiteral("Custom Grid 1.json"));
            TabView* tabs = grids->Tabs();
            if (back == QLatin1String("no"))
                QVERIFY(TypeLabel(QStringLiteral("Unsaved")));
            QVERIFY(QFile::rename(path, away));
            for (MervexWnd::MainTabKind kind : {MervexWnd::TabBrowse, MervexWnd::TabCreate})
                QTest::mouseClick(wnd->TabButton(kind), Qt::LeftButton);
            QTRY_COMPARE(tabs->IndexOf(first), -1);
            QVERIFY(wnd->Cfg()->FindGrid(first).Set != CustomGridSet);
            QVERIFY(QFile::rename(away, path));
            if (back == QLatin1String("no")) {
                // The unsaved label stays until NO, asked by a click on another tab, reads the file again.
                QVERIFY(Canvas()->IsModified());
                PopupWatcher no(PopupWnd::NO);
                QTest::mouseClick(tabs->Tab(0), Qt::LeftButton);
                QCOMPARE(no.seen.size(), 1);
                QVERIFY2(no.seen.first().startsWith(MTEGridEdit::tr("SAVE CHANGES?")), qPrintable(no.seen.first()));
            }
            for (MervexWnd::MainTabKind kind : {MervexWnd::TabBrowse, MervexWnd::TabCreate})
                QTest::mouseClick(wnd->TabButton(kind), Qt::LeftButton);
            QTRY_VERIFY(tabs->IndexOf(first) >= 0);
            QTest::mouseClick(tabs->Tab(tabs->IndexOf(first)), Qt::LeftButton);
            QCOMPARE(Canvas()->Grid().GetKey(), first);
            QCOMPARE(PlacedElement(QStringLiteral("Mine")).Config.value("LE_txt/Label").toString(),
                     QStringLiteral("K1"));
        }
        if (back == QLatin1String("refresh")) {
            // The same content written anew by another program: the grid is read again and laid out again.
            const QString path = m_program->Window()->GetCustomGridPath() + QStringLiteral("Custom Grid 1.json");
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            file.close();
            QVERIFY(QFile::remove(path));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes + "\n") == bytes.size() + 1);
            file.close();
            const QPointer<CtrlView> laidOut = PlacedControl(Canvas(), QStringLiteral("Mine"));
            QSignalSpy refreshed(m_program->Window()->Cfg(), &DataCfg::CustomGridFilesChanged);
            for (MervexWnd::MainTabKind kind : {MervexWnd::TabBrowse, MervexWnd::TabCreate})
                QTest::mouseClick(m_program->Window()->TabButton(kind), Qt::LeftButton);
            QCOMPARE(refreshed.count(), 1);
            QTRY_VERIFY(!laidOut);
            QCOMPARE(Canvas()->Grid().GetKey(), first);
        }

        QVERIFY(!Editor()->ValidateSize(GridView::Columns - cell.x() + 1, 1));
        QVERIFY(Editor()->ValidateSize(1, 1));
        QVERIFY(TypeLabel(QStringLiteral("K2")));
        QCOMPARE(PlacedElement(QStringLiteral("Mine")).Config.value("LE_txt/Label").toString(), QStringLiteral("K2"));
        QCOMPARE(PlacedControl(Canvas(), QStringLiteral("Mine"))->Control().Config.GetValues().value("LE_txt/Label"),
                 QVariant(QStringLiteral("K2")));
        ClickButton("btnReset");
        QVERIFY(QTest::qWaitFor([this] { return !Editor()->ApplyPending(); }, 10000));
        QCOMPARE(PlacedElement(QStringLiteral("Mine")).Config.value("LE_txt/Label").toString(),
                 QStringLiteral("MyPrev"));
        QVERIFY(TypeLabel(QStringLiteral("K3")));
        SaveGrid();
        QCOMPARE(SavedElementValues(QStringLiteral("Mine")).value("LE_txt/Label").toString(), QStringLiteral("K3"));
        if (otherKind) {
            QVERIFY(grids->ShowGrid(second));
            QCOMPARE(Canvas()->Grid().Elements.value(0).Config, shown.Elements.value(0).Config);
        }
    }
};

QTEST_MAIN(TestOwnControls)
#include "test_owncontrols.moc"
