// The editors' prompts used as a user uses them, by real key presses and clicks (the X test extension) on the
// program's window, in each offered language: the shortcut popup shows the whole name of the key pressed in its
// key field; the macro manager's "Add Macro Set" prompt shows its question and its field and takes the name typed,
// with Enter; "+ NEW" without a macro set asks for the set first, and what OK and APPLY then store in userCfg.json
// holds no macro outside a set; "+ NEW" in a set opens the new row for its name. The shortcut popup and the set
// prompt show their titles light on their dark headers. The grid settings dialog of a new grid refuses a text file
// as its background with a box, and the grid's tab keeps the head of its long name; it refuses a new name for a grid
// whose file another program moved away, with a box read whole; a picture option's file dialog
// opens in the data folder's pictures. SAVE of a control the user deleted from "My Controls" meanwhile asks for its
// category and name in the control editor's save dialog. Runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tctrlset.h"
#include "config/tusercfg.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/macropopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/shortcutpopup.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "shell/mervexwnd.h"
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
#include "widgets/qcomboboxex.h"
#include "widgets/qpushbuttonex.h"
#include "widgets/stdbtn.h"
#include "widgets/tabfont.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"
#include "tests/common/xuser.h"

using Screenshots::Language;
using Screenshots::Save;
using Screenshots::ShowsWholeText;
using Screenshots::TitleIsLight;

namespace {

// The macro manager's prompt for a set name: the modal popup over it with a text field.
PopupWnd* SetNamePrompt() {
    auto* popup = ActivePopup<PopupWnd>();
    return popup && !qobject_cast<MacroPopup*>(popup) && popup->findChild<QLineEdit*>() ? popup : nullptr;
}

// What is wrong with the prompt's layout for a user, empty when nothing: the question, the field and the
// buttons each in view, one under the other.
QString PromptLayoutFault(PopupWnd* prompt) {
    QLineEdit* field = prompt->findChild<QLineEdit*>();
    if (!prompt->rect().contains(field->geometry()))
        return QStringLiteral("the name field lies outside the %1x%2 popup").arg(prompt->width()).arg(prompt->height());
    if (field->y() < 50 + prompt->textHeight)
        return QStringLiteral("the name field covers the question");
    if (field->geometry().bottom() >= prompt->buttonBox()->y())
        return QStringLiteral("the name field covers the buttons");
    if (!field->hasFocus())
        return QStringLiteral("the name field has no focus");
    return QString();
}

QVariantList StoredMacros(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return JsonParse(QString::fromUtf8(f.readAll())).toMap().value(QStringLiteral("Macros")).toList();
}

QString NewMacroName() {
    return QCoreApplication::translate("MacroPopup", "New Macro");
}

DataCfg::TMacro Macro(const QString& set, const QString& name) {
    DataCfg::TMacro m;
    m.Category = set;
    m.Name = name;
    m.Data = QStringLiteral("p SPACE;");
    return m;
}

// The name field the macro list opened on one of its rows, while it has the focus; else null.
QLineEdit* MacroNameField() {
    auto* popup = ActivePopup<MacroPopup>();
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return popup && field && popup->MacroList()->isAncestorOf(field) ? field : nullptr;
}

// The control editor's "Save Custom Control As ..." while it is up, else null.
QDialog* SaveControlAsDialog() {
    auto* dialog = ActivePopup<QDialog>();
    return dialog && dialog->windowTitle() == MTEEditControl::tr("Save Custom Control As ...") ? dialog : nullptr;
}

// The button of the save dialog with that caption, else null.
QPushButton* SaveControlAsButton(const QString& caption) {
    QDialog* dialog = SaveControlAsDialog();
    if (!dialog)
        return nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

} // namespace

class ScreenEditorPrompts : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    MervexWnd* m_wnd = nullptr;
    MTMainCtrl* m_tab = nullptr;

    MTEEditControl* Editor() const { return m_tab->ControlEditor(); }
    QString UserFile() const { return m_program->UserPath() + QStringLiteral("userCfg.json"); }

    bool ActivateMainWindow() {
        m_wnd->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == m_wnd; }, 5000);
    }

    // Runs the user's steps; empty when all were done, else how many were left. A step that waits in vain inside
    // a popup's modal loop would hold the test there: at the deadline the open popups are closed and the steps
    // left dropped.
    QString RunSteps(int timeoutMs = 30000) {
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, this, [&deadline] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                deadline.start(100);
            }
        });
        deadline.start(timeoutMs);
        if (m_user->Run(timeoutMs + 5000))
            return QString();
        const QString left = QStringLiteral("steps left: %1").arg(m_user->Left());
        m_user->Clear();
        return left;
    }

    // Opens the macro manager from the control editor; its answer lands in *result when it closes.
    void OpenMacroManager(QString* result) {
        QTimer::singleShot(0, Editor(), [this, result] { *result = Editor()->DoMacroPopup(QString()); });
        m_user->WaitFor([] { return ActivePopup<MacroPopup>() != nullptr; });
    }

    // The set-name prompt is up: it is checked and saved for review, the name is typed and Enter pressed.
    void AnswerSetPrompt(const QString& name, const QString& shot, QString* fault) {
        m_user->WaitFor([] { return SetNamePrompt() && SetNamePrompt()->findChild<QLineEdit*>()->hasFocus(); });
        m_user->Then([=] {
            *fault = PromptLayoutFault(SetNamePrompt());
            if (!TitleIsLight(SetNamePrompt()))
                *fault += (fault->isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("the title is dark");
            Save(SetNamePrompt(), shot);
            return true;
        });
        m_user->Type(name);
        m_user->Key(XK_Return);
        m_user->WaitFor([] { return !SetNamePrompt() && ActivePopup<MacroPopup>(); });
    }

    // The set combo's "Add Macro Set", answered with the name.
    void AddMacroSet(const QString& name, const QString& shot, QString* fault) {
        m_user->Click([]() -> QWidget* { return ActivePopup<MacroPopup>()->SetCombo(); });
        m_user->WaitFor([] { return ActivePopup<MacroPopup>()->SetCombo()->view()->isVisible(); });
        m_user->Then([this] {
            QComboBoxEx* sets = ActivePopup<MacroPopup>()->SetCombo();
            const QModelIndex add = sets->model()->index(sets->findData(QStringLiteral("add_set")), 0);
            m_user->ClickNowAt(sets->view()->viewport(), sets->view()->visualRect(add).center());
            return true;
        });
        AnswerSetPrompt(name, shot, fault);
    }

    // OK in the macro manager, then APPLY in the main window, which writes the user configuration.
    void OkAndApply() {
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<MacroPopup>(), PopupWnd::OK); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QPushButtonEx*>(QStringLiteral("btnApply")); });
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        // The toolkit's own file dialog, whatever desktop the display belongs to: the one the user answers here.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_wnd = StartOnScreen(m_program);
        QVERIFY(m_wnd);
        if (Language() != QLatin1String("en"))
            QVERIFY(LanguageTexts::ChooseOnPanel(m_wnd, Language()));
        m_tab = m_program->TabHooks()->ControlsTab();
        QTest::mouseClick(m_wnd->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
        QVERIFY(SelectInControlList(m_tab->ControlList(), TranslateAtName(QStringLiteral("@Key"))));
        QTRY_COMPARE(Editor()->WorkingControl().Name, QStringLiteral("Key Button"));
    }

    void cleanupTestCase() {
        if (m_tab)
            m_tab->GridEditor()->SetAskHandler([](int, const QString&, const QString&, int) { return 0x10000; });
        m_program.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void shortcutPopupShowsTheWholeKeyName_data() {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<QString>("name");
        QTest::newRow("page down") << "Next"
                                   << "PGDN";
        QTest::newRow("pause") << "Pause"
                               << "PAUSE";
        QTest::newRow("scroll lock") << "Scroll_Lock"
                                     << "SCROLL";
        QTest::newRow("numpad 0") << "KP_Insert"
                                  << "NP0";
        QTest::newRow("numpad decimal") << "KP_Delete"
                                        << "NPDEC";
        QTest::newRow("browser back") << "XF86Back"
                                      << "BROWSEBACK";
        QTest::newRow("next track") << "XF86AudioNext"
                                    << "MEDIANEXT";
    }
    void shortcutPopupShowsTheWholeKeyName() {
        QFETCH(QString, keysym);
        QFETCH(QString, name);
        const KeySym sym = XStringToKeysym(keysym.toLatin1().constData());
        QVERIFY2(m_user->KeycodeOf(sym), qPrintable(keysym + QStringLiteral(" is not on the display's keyboard")));
        QVERIFY(ActivateMainWindow());
        QString shortcut = QStringLiteral("<open>");
        QTimer::singleShot(0, Editor(), [&] { shortcut = Editor()->DoShortcutPopup(QStringLiteral("old")); });
        m_user->WaitFor([] {
            auto* p = ActivePopup<ShortcutPopup>();
            return p && p->KeyEdit()->hasFocus() && CaptureOn();
        });
        m_user->Key(sym);
        m_user->WaitFor([] { return !ActivePopup<ShortcutPopup>()->KeyEdit()->text().isEmpty(); });
        QString shown;
        bool whole = false, light = false;
        m_user->Then([&] {
            ShortcutPopup* popup = ActivePopup<ShortcutPopup>();
            shown = popup->KeyEdit()->text();
            whole = ShowsWholeText(popup->KeyEdit());
            light = TitleIsLight(popup);
            return Save(popup, QStringLiteral("prompt_shortcut_") + name.toLower());
        });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<ShortcutPopup>(), PopupWnd::OK); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        const QString left = RunSteps(20000);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("the popup did not show the key; ") + left));
        QCOMPARE(shown, name);
        QVERIFY2(whole, qPrintable(name + QStringLiteral(" does not fit the key field")));
        QVERIFY2(light, "the popup's title is dark");
        QTRY_COMPARE(shortcut, name);
    }

    // "+ NEW" with no macro set: the set is asked for (a cancelled question makes nothing); the set comes with
    // the new macro, which the user names at once.
    void newMacroWithoutASetAsksForTheSet() {
        m_wnd->Cfg()->UserCfg().Macros.clear();
        QVERIFY(ActivateMainWindow());
        QString result;
        OpenMacroManager(&result);
        m_user->Click([]() -> QWidget* { return ActivePopup<MacroPopup>()->NewButton(); });
        m_user->WaitFor([] { return SetNamePrompt() != nullptr; });
        m_user->Key(XK_Escape);
        m_user->WaitFor([] { return !SetNamePrompt() && ActivePopup<MacroPopup>(); });
        bool nothingMade = false;
        m_user->Then([&] {
            nothingMade = ActivePopup<MacroPopup>()->WorkingMacros().isEmpty();
            return true;
        });
        m_user->Click([]() -> QWidget* { return ActivePopup<MacroPopup>()->NewButton(); });
        QString fault;
        AnswerSetPrompt(QStringLiteral("Games"), QStringLiteral("prompt_macro_set_for_new"), &fault);
        // The new macro's name is open for typing.
        m_user->WaitFor([] {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && ActivePopup<MacroPopup>()->MacroList()->isAncestorOf(editor);
        });
        m_user->Type(QStringLiteral("Jump"));
        m_user->Key(XK_Return);
        m_user->WaitFor([] {
            const QList<DataCfg::TMacro> macros = ActivePopup<MacroPopup>()->WorkingMacros();
            return macros.size() == 1 && macros.first().Name == QLatin1String("Jump");
        });
        m_user->Then([] { return Save(ActivePopup<MacroPopup>(), QStringLiteral("prompt_macro_new_in_set")); });
        OkAndApply();
        const QString left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(nothingMade, "a cancelled set question made a macro");
        QCOMPARE(result, QStringLiteral("Games/Jump"));
        QTRY_COMPARE_WITH_TIMEOUT(StoredMacros(UserFile()).size(), 1, 10000);
        const QVariantMap stored = StoredMacros(UserFile()).first().toMap();
        QCOMPARE(stored.value(QStringLiteral("Category")).toString(), QStringLiteral("Games"));
        QCOMPARE(stored.value(QStringLiteral("Name")).toString(), QStringLiteral("Jump"));
    }

    // "Add Macro Set" from the set box: its prompt is in view, takes the typed name with Enter, and the new set
    // with its first macro is stored.
    void addMacroSetPromptTakesTheTypedName() {
        QVERIFY(ActivateMainWindow());
        const int before = m_wnd->Cfg()->UserCfg().Macros.size();
        QString result;
        OpenMacroManager(&result);
        QString fault;
        AddMacroSet(QStringLiteral("Work Keys"), QStringLiteral("prompt_macro_add_set"), &fault);
        m_user->WaitFor([] { return ActivePopup<MacroPopup>()->CurrentSet() == QLatin1String("Work Keys"); });
        OkAndApply();
        const QString left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTRY_COMPARE_WITH_TIMEOUT(StoredMacros(UserFile()).size(), before + 1, 10000);
        const QVariantMap stored = StoredMacros(UserFile()).last().toMap();
        QCOMPARE(stored.value(QStringLiteral("Category")).toString(), QStringLiteral("Work Keys"));
        QCOMPARE(stored.value(QStringLiteral("Name")).toString(), NewMacroName());
        for (const QVariant& macro : StoredMacros(UserFile()))
            QVERIFY(!macro.toMap().value(QStringLiteral("Category")).toString().isEmpty());
    }

    // "+ NEW" in a set that has macros, and in a set just made with its first macro: the new row shows in the
    // list, in view, with its name open for typing; the name typed is what OK and APPLY store in userCfg.json.
    // Before, the row was added out of the list's sight: no name field opened, and OK stored the numbered name.
    void newMacroInASetOpensItsRowForItsName_data() {
        QTest::addColumn<bool>("newSet");
        QTest::newRow("set with macros") << false;
        QTest::newRow("new set") << true;
    }
    void newMacroInASetOpensItsRowForItsName() {
        QFETCH(bool, newSet);
        m_wnd->Cfg()->UserCfg().Macros = {Macro(QStringLiteral("Games"), QStringLiteral("Jump")),
                                          Macro(QStringLiteral("Games"), QStringLiteral("Run"))};
        const QString set = newSet ? QStringLiteral("Keys") : QStringLiteral("Games");
        const QString named =
            newSet ? QCoreApplication::translate("MacroPopup", "New Macro %1").arg(1) : NewMacroName();
        QVERIFY(ActivateMainWindow());
        QString result;
        OpenMacroManager(&result);
        QString fault;
        if (newSet)
            AddMacroSet(set, QStringLiteral("prompt_macro_set_before_new"), &fault);
        m_user->Click([]() -> QWidget* { return ActivePopup<MacroPopup>()->NewButton(); });
        m_user->WaitFor([] { return MacroNameField() != nullptr; });
        QString opened;
        bool inView = false;
        m_user->Then([&] {
            MacroPopup* popup = ActivePopup<MacroPopup>();
            QLineEdit* field = MacroNameField();
            opened = field->text();
            inView = field->isVisible() && popup->MacroList()->viewport()->rect().contains(field->geometry());
            return Save(popup, newSet ? QStringLiteral("prompt_macro_new_row_new_set")
                                      : QStringLiteral("prompt_macro_new_row"));
        });
        m_user->Type(QStringLiteral("Duck"));
        m_user->Key(XK_Return);
        m_user->WaitFor([] {
            const QList<DataCfg::TMacro> macros = ActivePopup<MacroPopup>()->WorkingMacros();
            return !macros.isEmpty() && macros.last().Name == QLatin1String("Duck");
        });
        OkAndApply();
        const QString left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("no name field opened on the new row; ") + left));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(opened, named);
        QVERIFY2(inView, "the name field is out of the list's sight");
        QCOMPARE(result, set + QStringLiteral("/Duck"));
        const int count = newSet ? 4 : 3;
        QTRY_COMPARE_WITH_TIMEOUT(StoredMacros(UserFile()).size(), count, 10000);
        QStringList stored;
        for (const QVariant& macro : StoredMacros(UserFile()))
            stored << macro.toMap().value(QStringLiteral("Category")).toString() + QLatin1Char('/') +
                          macro.toMap().value(QStringLiteral("Name")).toString();
        QVERIFY2(stored.contains(set + QStringLiteral("/Duck")), qPrintable(stored.join(QLatin1Char(','))));
        QVERIFY2(!stored.contains(set + QLatin1Char('/') + named), qPrintable(stored.join(QLatin1Char(','))));
    }

    // NEW in the grid editor: the grid settings dialog refuses a text file picked as the background with a box
    // that names it, and keeps the field empty; the grid named "Holiday_20231128" is added to the tab bar, whose
    // tab keeps the head of that name in view (not "..._20231128"), inside its tile.
    void newGridRefusesATextBackgroundAndItsTabKeepsItsName() {
        QTemporaryDir dir;
        const QString notes = dir.filePath(QStringLiteral("notes.png"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a shopping list, not a picture\n");
        file.close();
        MTEGridEdit* grids = m_tab->GridEditor();
        const QString key = QStringLiteral("CustomGrid:Holiday_20231128");
        QVERIFY(ActivateMainWindow());
        m_user->Click([grids]() -> QWidget* { return grids->Button("btnNew"); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Click([]() -> QWidget* {
            return ActivePopup<GridSettingsDlg>()->findChild<QPushButton*>(QStringLiteral("btnBGFile"));
        });
        TypeFileName(*m_user, notes);
        m_user->WaitFor([] { return BoxOver<GridSettingsDlg>() != nullptr; });
        QString said;
        bool light = false;
        m_user->Then([&] {
            PopupWnd* box = BoxOver<GridSettingsDlg>();
            said = box->text;
            light = TitleIsLight(box);
            return Save(box, QStringLiteral("grid_settings_background_refused"));
        });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(BoxOver<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        QString background = QStringLiteral("<not read>");
        m_user->Then([&] {
            background = ActivePopup<GridSettingsDlg>()->Field("edtBG")->text();
            return true;
        });
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtGridName"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(QStringLiteral("Holiday_20231128"));
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        m_user->Click([grids]() -> QWidget* { return grids->Button("btnAdd"); });
        m_user->WaitFor([grids, key] { return grids->Tabs()->IndexOf(key) >= 0; });
        const QString left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY2(said.endsWith(notes), qPrintable(said));
        QVERIFY2(light, "the box's title is dark");
        QCOMPARE(background, QString());
        TabElem* tab = grids->Tabs()->Tab(grids->Tabs()->IndexOf(key));
        const QString shown = tab->ShownCaption();
        QVERIFY2(shown.startsWith(QStringLiteral("Hol")) && shown.endsWith(QStringLiteral("...")), qPrintable(shown));
        QVERIFY2(QFontMetrics(TabCaptionFont()).horizontalAdvance(shown) <= 149, qPrintable(shown));
        // Beside it on the bar for the picture: a copy's number kept, and a long translated name.
        DataCfg::TGrid copy = m_wnd->Cfg()->FindGrid(key);
        copy.Title = QStringLiteral("My Remote Control_12");
        grids->Tabs()->AddTab(copy);
        copy.Title = QCoreApplication::translate("MTEGridEdit", "Custom Grids") + QStringLiteral("_2");
        grids->Tabs()->AddTab(copy);
        // The last one chosen scrolls the bar to the end, where the three stand side by side.
        grids->Tabs()->OnTabClicked(grids->Tabs()->Count() - 1);
        QCoreApplication::processEvents();
        QVERIFY(Save(grids, QStringLiteral("grid_tabs_long_captions")));
        grids->Tabs()->RemoveTab(grids->Tabs()->Count() - 1);
        grids->Tabs()->RemoveTab(grids->Tabs()->Count() - 1);
    }

    // The first start's grid, whose file another program moves away: a new name typed in the grid's settings dialog
    // and OK bring a box, in the language chosen and read whole, that says the grid's file is not in its folder and
    // that saving the grid writes it again; the dialog stays open, and its CANCEL leaves the grid and the folder as
    // they were.
    void aGridWhoseFileIsAwayIsNotRenamed() {
        const char* refusal = "The grid file is not in its folder: %1\nSave the grid to write it there again; then it "
                              "can be renamed.";
        MTEGridEdit* grids = m_tab->GridEditor();
        QTemporaryDir away;
        QVERIFY(ActivateMainWindow());
        QVERIFY(grids->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1")));
        const DataCfg::TGrid grid = grids->Canvas()->Grid();
        QVERIFY(grid.Custom && QFileInfo::exists(grid.File));
        const QString awayFile = away.filePath(QStringLiteral("grid.json"));
        QVERIFY(QFile::rename(grid.File, awayFile));

        m_user->Click([grids]() -> QWidget* { return grids->Button("btnEdit"); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr; });
        m_user->Click([]() -> QWidget* { return ActivePopup<GridSettingsDlg>()->Field("edtGridName"); });
        m_user->Key(XK_a, {XK_Control_L});
        m_user->Type(QStringLiteral("Elsewhere"));
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([] { return BoxOver<GridSettingsDlg>() != nullptr; });
        QString said, fault;
        m_user->Then([&] {
            said = BoxOver<GridSettingsDlg>()->text;
            fault = Screenshots::MessageFault(BoxOver<GridSettingsDlg>());
            return Save(BoxOver<GridSettingsDlg>(), QStringLiteral("grid_settings_rename_refused"));
        });
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(BoxOver<GridSettingsDlg>(), PopupWnd::OK); });
        m_user->WaitFor([] { return ActivePopup<GridSettingsDlg>() != nullptr && !BoxOver<GridSettingsDlg>(); });
        m_user->Click(
            []() -> QWidget* { return PopupWatcher::Button(ActivePopup<GridSettingsDlg>(), PopupWnd::CANCEL); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        const QString left = RunSteps();
        const bool back = QFile::rename(awayFile, grid.File);
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY(back);
        QCOMPARE(said, GridSettingsDlg::tr(refusal).arg(grid.File));
        if (Language() != QLatin1String("en"))
            QVERIFY2(GridSettingsDlg::tr(refusal) != QLatin1String(refusal), "the box is not translated");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(grids->Canvas()->Grid().GetKey(), grid.GetKey());
        QCOMPARE(grids->Canvas()->Grid().File, grid.File);
        QVERIFY(!QFileInfo::exists(QFileInfo(grid.File).absolutePath() + QStringLiteral("/Elsewhere.json")));
    }

    // A picture option's "choose file ..." opens the file dialog in the data folder's pictures, a folder that
    // exists; before, it was sent to the data folder's "Icons/", which the shipped data has not, and opened in the
    // working folder. Cancelled, the option keeps its picture.
    void pictureDialogOpensInThePictures() {
        QVERIFY(SelectInControlList(m_tab->ControlList(), TranslateAtName(QStringLiteral("@Picture"))));
        QTRY_COMPARE(Editor()->WorkingControl().Name, QStringLiteral("Picture Tile"));
        auto* box = qobject_cast<QComboBoxEx*>(Editor()->OptionWidget(QStringLiteral("Picture")));
        QVERIFY(box);
        const QString before = box->currentText();
        QVERIFY(ActivateMainWindow());
        // On the arrow at the box's right end, where the box is once its form is laid out.
        m_user->WaitFor([box] { return box->isVisible(); });
        m_user->Then([this, box] {
            m_user->ClickNowAt(box, QPoint(box->width() - 6, box->height() / 2));
            return true;
        });
        m_user->WaitFor([box] { return box->view()->isVisible(); });
        m_user->Then([this, box] {
            const QModelIndex pick = box->model()->index(box->findData(QStringLiteral("imagefile")), 0);
            m_user->ClickNowAt(box->view()->viewport(), box->view()->visualRect(pick).center());
            return true;
        });
        m_user->WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
        QString opened;
        m_user->Then([&] {
            opened = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->directory().canonicalPath();
            m_user->KeyNow(XK_Escape);
            return true;
        });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        const QString left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(opened, QDir(WiredProgram::DataFolder() + QStringLiteral("/Gfx")).canonicalPath());
        QCOMPARE(box->currentText(), before);
    }

    // SAVE of a control of the user's own list that was deleted from the list meanwhile asks for its category and
    // name as SAVE AS does, showing those it had, and Cancel writes nothing back. Before, SAVE wrote the deleted
    // control back into the list without a question.
    void saveOfADeletedOwnControlAsksForItsName() {
        MTEButtonElements* list = m_tab->ControlList();
        QVERIFY(SelectInControlList(list, TranslateAtName(QStringLiteral("@Key")),
                                    QStringLiteral("@[MERVEX] Standard Controls")));
        QTRY_COMPARE(Editor()->WorkingControl().Name, QStringLiteral("Key Button"));
        QVERIFY(ActivateMainWindow());
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnSaveAs"); });
        for (const char* field : {"edtCategory", "edtName"}) {
            m_user->Click([field]() -> QWidget* {
                return SaveControlAsDialog() ? SaveControlAsDialog()->findChild<QLineEdit*>(QLatin1String(field))
                                             : nullptr;
            });
            m_user->Key(XK_a, {XK_Control_L});
            m_user->Type(QLatin1String(field) == QLatin1String("edtName") ? QStringLiteral("Lamp")
                                                                          : QStringLiteral("Lights"));
        }
        m_user->Click([]() -> QWidget* { return SaveControlAsButton(MTEEditControl::tr("Ok")); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        QString left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        const DataCfg::TCtrlSet& mine = m_wnd->Cfg()->GetMyControlsSet();
        QVERIFY(mine.IndexOf(QStringLiteral("Lamp")) >= 0);

        // Chosen in the user's own list, deleted there with the Delete key and YES.
        list->OnCmbCategoryChanged(mine.Name);
        QVERIFY(PickInControlList(*m_user, list, QStringLiteral("Lamp")));
        m_user->WaitFor(
            [this, list] { return Editor()->EntryName() == QLatin1String("Lamp") && list->Tree()->hasFocus(); });
        m_user->Key(XK_Delete);
        m_user->Click([]() -> QWidget* { return PopupWatcher::Button(ActivePopup<PopupWnd>(), PopupWnd::YES); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        // SAVE asks.
        m_user->Click([this]() -> QWidget* { return Editor()->Button("btnSave"); });
        m_user->WaitFor([] { return SaveControlAsDialog() != nullptr; });
        QStringList shown;
        QStringList clipped;
        m_user->Then([&] {
            QDialog* dialog = SaveControlAsDialog();
            for (const char* field : {"edtCategory", "edtName"}) {
                auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(field));
                shown << edit->text();
                if (!ShowsWholeText(edit))
                    clipped << QLatin1String(field);
            }
            clipped << Screenshots::ClippedTexts(dialog);
            return Save(dialog, QStringLiteral("prompt_save_control_whose_entry_went"));
        });
        m_user->Click([]() -> QWidget* { return SaveControlAsButton(MTEEditControl::tr("Cancel")); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
        left = RunSteps();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QCOMPARE(shown, QStringList({QStringLiteral("Lights"), QStringLiteral("Lamp")}));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        QCOMPARE(mine.IndexOf(QStringLiteral("Lamp")), -1);
        QFile file(UserFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("Lamp"));
    }
};

QTEST_MAIN(ScreenEditorPrompts)
#include "screen_editorprompts.moc"
