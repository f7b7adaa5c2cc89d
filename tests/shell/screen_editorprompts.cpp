// The control editor's prompts used as a user uses them, by real key presses and clicks (the X test extension)
// on the program's window, in each offered language: the shortcut popup shows the whole name of the key pressed
// in its key field; the macro manager's "Add Macro Set" prompt shows its question and its field and takes the
// name typed, with Enter; "+ NEW" without a macro set asks for the set first, and what OK and APPLY then store in
// userCfg.json holds no macro outside a set. The shortcut popup and the set prompt show their titles light on
// their dark headers. Runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "editor/macropopup.h"
#include "editor/mteeditcontrol.h"
#include "editor/shortcutpopup.h"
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

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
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
        m_user->Click([]() -> QWidget* { return ActivePopup<MacroPopup>()->SetCombo(); });
        m_user->WaitFor([] { return ActivePopup<MacroPopup>()->SetCombo()->view()->isVisible(); });
        m_user->Then([this] {
            QComboBoxEx* sets = ActivePopup<MacroPopup>()->SetCombo();
            const QModelIndex add = sets->model()->index(sets->findData(QStringLiteral("add_set")), 0);
            m_user->ClickNowAt(sets->view()->viewport(), sets->view()->visualRect(add).center());
            return true;
        });
        QString fault;
        AnswerSetPrompt(QStringLiteral("Work Keys"), QStringLiteral("prompt_macro_add_set"), &fault);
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
};

QTEST_MAIN(ScreenEditorPrompts)
#include "screen_editorprompts.moc"
