// A control made in the controls tab by mouse and keyboard, on the program's real window under an X server:
// the user picks it in the control list, types its label, records its shortcut, drags its preview onto a free cell of
// the grid editor (the window stays where it is), exports it under a bare name typed into the file dialog and imports
// that file again. The control on the grid and the imported one are exactly the one made; chosen on the grid and
// reset, it stays the control edited, also after a new grid was made and the control's grid shown again by its tab,
// and after the grid's file went from its folder and came back. Once its grid is deleted, the control editor's control
// reaches no grid that later comes under that name.
// Screenshots of the editor and the grid are saved for review. It runs under xvfb-run, once per offered language, and
// skips elsewhere.
#include "config/datacfg.h"
#include "config/datacfgrecords.h"
#include "config/dataexchange.h"
#include "config/tconfig.h"
#include "config/tcontrol.h"
#include "config/tgrid.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "functions/plugintools.h"
#include "runtime/ctrlview.h"
#include "shell/browseitems.h"
#include "shell/mervexstyle.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/controllist.h"
#include "tests/common/gldriver.h"
#include "tests/common/languages.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"

namespace {
// The open popup of the program (a question), or null.
PopupWnd* OpenPopup() {
    auto* popup = qobject_cast<PopupWnd*>(QApplication::activeModalWidget());
    return popup && popup->isVisible() ? popup : nullptr;
}

QWidget* PopupButton(int value) {
    return PopupWatcher::Button(OpenPopup(), value);
}

// The control on the canvas placed from the list entry of that name (null when none).
CtrlView* PlacedFrom(GridView* canvas, const QString& entry) {
    for (CtrlView* view : canvas->Views()) {
        if (canvas->ResetNameOf(view) == entry)
            return view;
    }
    return nullptr;
}

// The label the control shows, by its values.
QString LabelOf(const QVariantMap& values) {
    return values.value(QStringLiteral("LE_txt/Label")).toString();
}

// The element placed from the list entry of that name in the grid's file (empty when none).
QVariantMap SavedElement(const QString& file, const QString& entry) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QVariant& e : JsonParse(QString::fromUtf8(f.readAll())).toMap().value("Elements").toList()) {
        if (e.toMap().value(QStringLiteral("ResetName")).toString() == entry)
            return e.toMap();
    }
    return {};
}

} // namespace

class ScreenEditorDrag : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    MervexWnd* m_wnd = nullptr;
    MTMainCtrl* m_tab = nullptr;
    QTemporaryDir m_runtime;

    QLineEdit* LabelField() const {
        return qobject_cast<QLineEdit*>(m_tab->ControlEditor()->OptionWidget(QStringLiteral("LE_txt/Label")));
    }
    // The label of the grid element placed from the list entry, as the grid holds it (empty when none is shown).
    QString ElementLabel(const QString& entry) const {
        GridView* canvas = m_tab->GridEditor()->Canvas();
        CtrlView* view = PlacedFrom(canvas, entry);
        return view ? LabelOf(canvas->Grid().Elements.value(canvas->ElementIndexOf(view)).Config) : QString();
    }
    // Steps: the main tab's button clicked, until the tab shows.
    void SwitchTo(MervexWnd::MainTabKind kind) {
        m_user->Click([this, kind]() -> QWidget* { return m_wnd->TabButton(kind); });
        m_user->WaitFor([this, kind] { return m_wnd->CurrentTab() == int(kind); });
    }
    // Steps: the label field clicked, its text selected and typed over.
    void TypeLabel(const QString& text) {
        m_user->Click([this]() -> QWidget* { return LabelField(); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(text);
    }
    // Steps: a click on the grid's control placed from the entry, until the control editor edits it.
    void ChooseOnGrid(const QString& entry) {
        GridView* canvas = m_tab->GridEditor()->Canvas();
        MTEEditControl* edit = m_tab->ControlEditor();
        m_user->Click([canvas, entry]() -> QWidget* { return PlacedFrom(canvas, entry); }, QPoint(10, 10));
        m_user->WaitFor([edit, canvas, entry] {
            CtrlView* view = PlacedFrom(canvas, entry);
            return view && edit->WorkingControl().id == view->Control().id;
        });
    }
    // The label typed, until it reaches the grid's control placed from the entry; the grid's SAVE clicked and its
    // box answered: the saved file of Custom Grid 1 holds the label.
    void TypeLabelAndSave(const QString& text, const QString& entry) {
        MTEEditControl* edit = m_tab->ControlEditor();
        MTEGridEdit* grids = m_tab->GridEditor();
        TypeLabel(text);
        m_user->WaitFor([this, edit, text, entry] { return !edit->ApplyPending() && ElementLabel(entry) == text; });
        m_user->Click([grids] { return grids->Button("btnSave"); });
        m_user->WaitFor([this] {
            if (QWidget* ok = PopupButton(PopupWnd::OK))
                m_user->ClickNow(ok);
            return !QApplication::activeModalWidget() && !m_tab->GridEditor()->Canvas()->IsModified();
        });
        QVERIFY2(m_user->Run(), qPrintable(QStringLiteral("the grid was not saved with ") + ElementLabel(entry)));
        const QVariantMap saved = SavedElement(DataCfg::CustomGridPath() + QStringLiteral("Custom Grid 1.json"), entry);
        QCOMPARE(LabelOf(saved.value(QStringLiteral("Config")).toMap()), text);
    }

    // The control editor edits the grid's control placed from the entry: a label typed reaches it, Reset brings back
    // the entry's label on it, and the label saved last is in the grid's file; the window saved as shot.
    void EditsReachTheGridsControl(const QString& entry, const QString& saved, const QString& shot) {
        MTEEditControl* edit = m_tab->ControlEditor();
        GridView* canvas = m_tab->GridEditor()->Canvas();
        TypeLabel(QStringLiteral("K2"));
        m_user->WaitFor([this, edit, entry] { return !edit->ApplyPending() && ElementLabel(entry) == "K2"; });
        QVERIFY2(m_user->Run(), qPrintable(QStringLiteral("the grid's control shows ") + ElementLabel(entry)));
        QCOMPARE(LabelOf(PlacedFrom(canvas, entry)->Control().Config.GetValues()), QStringLiteral("K2"));
        m_user->Click([edit] { return edit->Button("btnReset"); });
        m_user->WaitFor([this, edit, entry] { return !edit->ApplyPending() && ElementLabel(entry) != "K2"; });
        QVERIFY2(m_user->Run(), "Reset did not reach the grid's control");
        QCOMPARE(ElementLabel(entry), LabelField()->text());
        TypeLabelAndSave(saved, entry);
        QTest::qWait(200);
        QVERIFY(Screenshots::Save(m_wnd, shot));
    }

private slots:
    void initTestCase() {
        // Packages are staged below the runtime folder: one of this test alone, as tests beside it stage theirs.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        // The toolkit's own file dialog, whatever desktop the display belongs to: the one whose fields the user
        // types into here.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_wnd = StartOnScreen(m_program);
        QVERIFY(m_wnd);
        m_tab = m_program->TabHooks()->ControlsTab();
        if (Screenshots::Language() != QLatin1String("en"))
            QVERIFY(LanguageTexts::ChooseOnPanel(m_wnd, Screenshots::Language()));
        m_tab->GridEditor()->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1"));
    }

    void cleanupTestCase() {
        // What the test made is not kept: the close asks nothing about it.
        if (m_tab)
            m_tab->GridEditor()->SetAskHandler([](int, const QString&, const QString&, int) { return 0x10000; });
        m_program.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void aControlDraggedExportedAndImportedEndsUpAsMade() {
        MTEEditControl* edit = m_tab->ControlEditor();
        MTEGridEdit* grids = m_tab->GridEditor();
        GridView* canvas = grids->Canvas();

        // Picked in the list and given a label of the user's own.
        QVERIFY(PickInControlList(*m_user, m_tab->ControlList(), TranslateAtName(QStringLiteral("@Previous"))));
        m_user->WaitFor([edit] { return edit->WorkingControl().Name == QLatin1String("Key Button"); });
        m_user->Click([edit] { return qobject_cast<QWidget*>(edit->OptionWidget(QStringLiteral("LE_txt/Label"))); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(QStringLiteral("Lights On"));
        // And a shortcut of its own, recorded by pressing it.
        m_user->Click([edit]() -> QWidget* {
            return edit->FormContainer()->findChild<QPushButton*>(QStringLiteral("ShortcutRecord"));
        });
        m_user->Key(XK_l, {XK_Control_L, XK_Shift_L});
        m_user->WaitFor([edit] {
            const QVariantMap values = edit->PreviewControl().Config.GetValues();
            return !edit->ApplyPending() &&
                   values.value(QStringLiteral("LE_txt/Label")).toString() == QLatin1String("Lights On") &&
                   values.value(QStringLiteral("Shortcut")).toString() == QLatin1String("LSHIFT,LCTRL+L");
        });
        QVERIFY(m_user->Run());
        const DataCfg::TControl made = edit->PreviewControl();
        const QVariantMap madeValues = made.Config.GetValues();

        // A free cell of the grid that the screen shows whole.
        const QSize cells(qMax(made.Size.width(), 1), qMax(made.Size.height(), 1));
        const QRect shown = canvas->visibleRegion().boundingRect();
        QRect target;
        for (int row = 0; row < 8 && target.isNull(); ++row) {
            for (int column = 0; column < 8 && target.isNull(); ++column) {
                const QRect r(column * GridView::EditCell, row * GridView::EditCell, cells.width() * GridView::EditCell,
                              cells.height() * GridView::EditCell);
                bool free = shown.contains(r);
                for (CtrlView* v : canvas->findChildren<CtrlView*>())
                    free = free && !(v->isVisible() && v->geometry().intersects(r));
                if (free)
                    target = r;
            }
        }
        QVERIFY2(!target.isNull(), "no free cell on the screen");
        const int before = canvas->Grid().Elements.size();
        const QPoint windowAt = m_wnd->pos();

        // Pressed on the preview and dropped on the cell.
        CtrlView* preview = edit->Preview();
        const QPoint grip = preview->rect().center();
        const QPoint dropAt = target.topLeft() + QPoint(20, 20);
        m_user->MoveTo([preview] { return preview; }, grip, 3);
        m_user->Press();
        m_user->MoveTo([preview] { return preview; }, grip + QPoint(30, 0), 4);
        m_user->MoveTo([canvas] { return canvas; }, dropAt, 16);
        m_user->Pause(3);
        m_user->Release();
        m_user->WaitFor([canvas, before] { return canvas->Grid().Elements.size() > before; });
        QVERIFY2(m_user->Run(), "the dropped control did not reach the grid");
        QTest::qWait(200);
        QCOMPARE(m_wnd->pos(), windowAt);
        QCOMPARE(canvas->Grid().Elements.size(), before + 1);
        const DataCfg::TGridElem placed = canvas->Grid().Elements.last();
        QCOMPARE(placed.Position, QPoint(target.x() / GridView::EditCell, target.y() / GridView::EditCell));
        QCOMPARE(placed.Config.value(QStringLiteral("LE_txt/Label")).toString(), QStringLiteral("Lights On"));
        QCOMPARE(placed.Config.value(QStringLiteral("Shortcut")).toString(), QStringLiteral("LSHIFT,LCTRL+L"));
        // It remembers the list entry it was chosen from, as ADD TO GRID does.
        QCOMPARE(placed.ResetName, QStringLiteral("@Previous"));
        QVERIFY(Screenshots::Save(grids, QStringLiteral("dragged_to_grid")));

        // Exported under a bare name typed into the file dialog.
        const QString exchange = PluginTools::GetUserPath() + QStringLiteral("Exchange/");
        QFile::remove(exchange + QStringLiteral("made by hand.mvlc"));
        m_user->Click([edit] { return edit->Button("btnExport"); });
        TypeFileName(*m_user, QStringLiteral("made by hand"));
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        QVERIFY2(m_user->Run(), "the export did not end");
        const QString file = exchange + QStringLiteral("made by hand.mvlc");
        QCOMPARE(DetectExchangeKind(file), int(EK_Control));

        // Another control in the editor, then the file imported: the grid's change is saved first.
        QVERIFY(SelectInControlList(m_tab->ControlList(), TranslateAtName(QStringLiteral("@Volume"))));
        QTRY_VERIFY(edit->WorkingControl().Config.GetValues() != madeValues);
        m_user->Click([edit] { return edit->Button("btnImport"); });
        auto answered = std::make_shared<bool>(false);
        m_user->WaitFor([this, answered] {
            if (FileDialogName())
                return true;
            QWidget* yes = PopupButton(PopupWnd::YES);
            if (yes && !*answered) {
                *answered = true;
                m_user->ClickNow(yes);
            }
            return false;
        });
        TypeFileName(*m_user, QStringLiteral("made by hand.mvlc"));
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        QVERIFY2(m_user->Run(), "the import did not end");
        QTRY_COMPARE(edit->WorkingControl().Name, made.Name);
        QCOMPARE(edit->WorkingControl().Config.GetValues(), madeValues);
        QCOMPARE(qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")))->text(),
                 QStringLiteral("Lights On"));
        QTest::qWait(200);
        QVERIFY(Screenshots::Save(edit, QStringLiteral("imported_control")));
        QVERIFY(Screenshots::Save(m_wnd, QStringLiteral("controls_tab_after_import")));
    }

    // The dropped control chosen on the grid by a click, its label typed over, then Reset clicked: the control on
    // the grid gets its entry's values and stays the one edited, so the next label reaches it and the grid's SAVE
    // writes it, with the entry it came from.
    void resetOnTheGridsControlByClicks() {
        MTEEditControl* edit = m_tab->ControlEditor();
        GridView* canvas = m_tab->GridEditor()->Canvas();
        const QString entry = QStringLiteral("@Previous");
        QVERIFY2(PlacedFrom(canvas, entry), "the dropped control is not on the grid");

        // The label the entry gives the control, as the list shows it.
        QVERIFY(PickInControlList(*m_user, m_tab->ControlList(), TranslateAtName(entry)));
        m_user->WaitFor([edit, entry] { return edit->EntryName() == entry && edit->ListName() != QString(); });
        QVERIFY(m_user->Run());
        const QString entryLabel = LabelField()->text();

        ChooseOnGrid(entry);
        TypeLabel(QStringLiteral("P2"));
        m_user->WaitFor([this, edit, entry] { return !edit->ApplyPending() && ElementLabel(entry) == "P2"; });
        m_user->Click([edit] { return edit->Button("btnReset"); });
        m_user->WaitFor(
            [this, edit, entry, entryLabel] { return !edit->ApplyPending() && ElementLabel(entry) == entryLabel; });
        QVERIFY2(m_user->Run(), qPrintable(QStringLiteral("the grid's control shows ") + ElementLabel(entry)));
        QCOMPARE(LabelField()->text(), entryLabel);
        CtrlView* view = PlacedFrom(canvas, entry);
        QCOMPARE(edit->WorkingControl().id, view->Control().id);
        QCOMPARE(LabelOf(view->Control().Config.GetValues()), entryLabel);
        QTest::qWait(200);
        QVERIFY(Screenshots::Save(m_wnd, QStringLiteral("controls_tab_reset_on_grid")));
        TypeLabelAndSave(QStringLiteral("P3"), entry);
    }

    // The grid's control chosen by a click; a new grid made with the grid editor's button and its settings' OK (it is
    // empty where the control is); the first grid's tab clicked. The control editor still edits the control: a label
    // typed, Reset and the grid's SAVE reach it.
    void backOnItsGridAfterANewGridByClicks() {
        MTEGridEdit* grids = m_tab->GridEditor();
        GridView* canvas = grids->Canvas();
        const QString first = QStringLiteral("CustomGrid:Custom Grid 1");
        const QString entry = QStringLiteral("@Previous");
        QCOMPARE(canvas->Grid().GetKey(), first);
        QVERIFY2(PlacedFrom(canvas, entry), "the dropped control is not on the grid");
        const QPoint cell(PlacedFrom(canvas, entry)->GetGridX(), PlacedFrom(canvas, entry)->GetGridY());
        auto dialog = [] { return qobject_cast<GridSettingsDlg*>(QApplication::activeModalWidget()); };

        ChooseOnGrid(entry);
        m_user->Click([grids] { return grids->Button("btnNew"); });
        m_user->WaitFor([dialog] { return dialog() && dialog()->isVisible(); });
        m_user->Click([dialog]() -> QWidget* { return PopupWatcher::Button(dialog(), PopupWnd::OK); });
        m_user->WaitFor([canvas, first] {
            return !QApplication::activeModalWidget() && !canvas->Grid().Name.isEmpty() &&
                   canvas->Grid().GetKey() != first;
        });
        QVERIFY2(m_user->Run(), "no new grid was shown");
        const QString second = canvas->Grid().GetKey();
        QCOMPARE(canvas->ViewCount(), 0);
        QTest::qWait(200);
        QVERIFY(Screenshots::Save(m_wnd, QStringLiteral("controls_tab_new_grid")));

        TabView* tabs = grids->Tabs();
        QVERIFY(tabs->IndexOf(first) >= 0);
        m_user->Click([tabs, first]() -> QWidget* { return tabs->Tab(tabs->IndexOf(first)); });
        m_user->WaitFor([canvas, first] { return canvas->Grid().GetKey() == first; });
        QVERIFY2(m_user->Run(), "the grid's tab did not show the grid");
        QCOMPARE(QPoint(PlacedFrom(canvas, entry)->GetGridX(), PlacedFrom(canvas, entry)->GetGridY()), cell);

        EditsReachTheGridsControl(entry, QStringLiteral("K3"), QStringLiteral("controls_tab_back_on_grid"));
        if (QTest::currentTestFailed())
            return;
        // The new grid got nothing of it.
        QVERIFY(m_program->Window()->Cfg()->FindGrid(second).Elements.isEmpty());
    }

    // The grid's control chosen by a click and its label saved; another program moves the grid's file away, and the
    // switch to BROWSE takes the grid and its tab away; the file put back unchanged, CREATE and BROWSE clicked bring
    // them back; on CREATE, the grid's tab clicked. The control editor still edits the control: a label typed, Reset
    // and the grid's SAVE reach it.
    void backOnItsGridAfterItsFileWentAndCameBackByClicks() {
        MTEGridEdit* grids = m_tab->GridEditor();
        GridView* canvas = grids->Canvas();
        TabView* tabs = grids->Tabs();
        const QString first = QStringLiteral("CustomGrid:Custom Grid 1");
        const QString entry = QStringLiteral("@Previous");
        const QString file = DataCfg::CustomGridPath() + QStringLiteral("Custom Grid 1.json");
        QTemporaryDir away;
        const QString awayFile = away.filePath(QStringLiteral("Custom Grid 1.json"));
        QCOMPARE(canvas->Grid().GetKey(), first);
        QVERIFY2(PlacedFrom(canvas, entry), "the dropped control is not on the grid");

        ChooseOnGrid(entry);
        TypeLabelAndSave(QStringLiteral("K1"), entry);
        QVERIFY(QFile::rename(file, awayFile));
        SwitchTo(MervexWnd::TabBrowse);
        m_user->WaitFor([tabs, first] { return tabs->IndexOf(first) < 0; });
        QVERIFY2(m_user->Run(), "the grid's tab stayed after its file went");
        QVERIFY(QFile::rename(awayFile, file));
        SwitchTo(MervexWnd::TabCreate);
        SwitchTo(MervexWnd::TabBrowse);
        m_user->WaitFor([tabs, first] { return tabs->IndexOf(first) >= 0; });
        SwitchTo(MervexWnd::TabCreate);
        m_user->Click([tabs, first]() -> QWidget* { return tabs->Tab(tabs->IndexOf(first)); });
        m_user->WaitFor(
            [canvas, first, entry] { return canvas->Grid().GetKey() == first && PlacedFrom(canvas, entry); });
        QVERIFY2(m_user->Run(), "the grid did not come back with its file");
        QCOMPARE(ElementLabel(entry), QStringLiteral("K1"));

        EditsReachTheGridsControl(entry, QStringLiteral("K4"), QStringLiteral("controls_tab_back_after_the_file"));
    }

    // The grid's control chosen by a click, a label saved and another typed; another program moves the grid's file
    // away, BROWSE and CREATE; DELETE, YES. Another program then writes a grid of the same name with the same key on
    // the same cell, BROWSE, its tile, CREATE: a label typed and the grid's SAVE reach nothing of it, as the control
    // editor's control went with the deleted grid.
    void deletedWhileItsFileWasAwayTheElementIsLetGo() {
        MTEGridEdit* grids = m_tab->GridEditor();
        MTEEditControl* edit = m_tab->ControlEditor();
        GridView* canvas = grids->Canvas();
        TabView* tabs = grids->Tabs();
        const QString first = QStringLiteral("CustomGrid:Custom Grid 1");
        const QString entry = QStringLiteral("@Previous");
        const QString file = DataCfg::CustomGridPath() + QStringLiteral("Custom Grid 1.json");
        QTemporaryDir away;
        QCOMPARE(canvas->Grid().GetKey(), first);
        QVERIFY2(PlacedFrom(canvas, entry), "the dropped control is not on the grid");

        ChooseOnGrid(entry);
        TypeLabelAndSave(QStringLiteral("K1"), entry);
        TypeLabel(QStringLiteral("K3"));
        m_user->WaitFor([this, edit, entry] { return !edit->ApplyPending() && ElementLabel(entry) == "K3"; });
        QVERIFY2(m_user->Run(), "the label did not reach the grid's control");
        QVERIFY(QFile::rename(file, away.filePath(QStringLiteral("Custom Grid 1.json"))));
        SwitchTo(MervexWnd::TabBrowse);
        m_user->WaitFor([tabs, first] { return tabs->IndexOf(first) < 0; });
        SwitchTo(MervexWnd::TabCreate);
        m_user->Click([grids] { return grids->Button("btnDelete"); });
        m_user->WaitFor([] { return PopupButton(PopupWnd::YES) != nullptr; });
        m_user->Then([] { return Screenshots::Save(OpenPopup(), QStringLiteral("delete_question_file_away")); });
        m_user->Click([] { return PopupButton(PopupWnd::YES); });
        m_user->WaitFor([canvas] { return !QApplication::activeModalWidget() && canvas->Grid().Name.isEmpty(); });
        QVERIFY2(m_user->Run(), "DELETE did not take the grid away");

        // Another grid of that name, the same key on the same cell, with a label of its own.
        QFile kept(away.filePath(QStringLiteral("Custom Grid 1.json")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVariantMap other = JsonParse(QString::fromUtf8(kept.readAll())).toMap();
        QVariantList elements = other.value(QStringLiteral("Elements")).toList();
        for (QVariant& e : elements) {
            QVariantMap element = e.toMap();
            QVariantMap config = element.value(QStringLiteral("Config")).toMap();
            config.insert(QStringLiteral("LE_txt/Label"), QStringLiteral("Other"));
            element.insert(QStringLiteral("Config"), config);
            e = element;
        }
        other.insert(QStringLiteral("Elements"), elements);
        other.insert(QStringLiteral("Title"), QStringLiteral("OTHER"));
        QString error;
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QVERIFY(written.write(JsonSerialize(other, error, 0)) > 0);
        written.close();
        SwitchTo(MervexWnd::TabCreate);
        SwitchTo(MervexWnd::TabBrowse);
        auto* browse = qobject_cast<MTEasyCtrl*>(m_wnd->Tab(MervexWnd::TabBrowse));
        auto tile = [browse]() -> QWidget* {
            for (AbstractBrowseItem* item : browse->List()->Items()) {
                if (item->Name() == QLatin1String("Custom Grid 1") && item->isVisible())
                    return item;
            }
            return nullptr;
        };
        m_user->WaitFor([tile] { return tile() != nullptr; });
        m_user->Click(tile);
        m_user->WaitFor(
            [canvas, first, entry] { return canvas->Grid().GetKey() == first && PlacedFrom(canvas, entry); });
        SwitchTo(MervexWnd::TabCreate);
        QVERIFY2(m_user->Run(), "the other grid was not shown");
        QCOMPARE(ElementLabel(entry), QStringLiteral("Other"));

        TypeLabel(QStringLiteral("K4"));
        m_user->WaitFor([this, edit] { return !edit->ApplyPending() && LabelField()->text() == "K4"; });
        m_user->Click([grids] { return grids->Button("btnSave"); });
        // Until SAVE's box has come and gone: on a slow machine the press may not have reached the program yet.
        auto answered = std::make_shared<bool>(false);
        m_user->WaitFor([this, answered] {
            if (QWidget* ok = PopupButton(PopupWnd::OK)) {
                *answered = true;
                m_user->ClickNow(ok);
            }
            return *answered && !QApplication::activeModalWidget();
        });
        QVERIFY2(m_user->Run(), "the grid was not saved");
        QCOMPARE(ElementLabel(entry), QStringLiteral("Other"));
        const QVariantMap saved = SavedElement(file, entry);
        QCOMPARE(LabelOf(saved.value(QStringLiteral("Config")).toMap()), QStringLiteral("Other"));
        QTest::qWait(200);
        QVERIFY(Screenshots::Save(m_wnd, QStringLiteral("controls_tab_deleted_grid_let_go")));
    }
};

QTEST_MAIN(ScreenEditorDrag)
#include "screen_editordrag.moc"
