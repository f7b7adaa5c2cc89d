// The control editor's prompts used as a user uses them, by real key presses and clicks (the X test extension)
// on the program's window, in each offered language: the shortcut popup shows the whole name of the key pressed
// in its key field, and its title light on its dark header. Runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "editor/mteeditcontrol.h"
#include "editor/shortcutpopup.h"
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

#include <QLineEdit>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xuser.h"

using Screenshots::Language;
using Screenshots::Save;
using Screenshots::ShowsWholeText;
using Screenshots::TitleIsLight;

class ScreenEditorPrompts : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    MervexWnd* m_wnd = nullptr;
    MTMainCtrl* m_tab = nullptr;

    MTEEditControl* Editor() const { return m_tab->ControlEditor(); }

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
};

QTEST_MAIN(ScreenEditorPrompts)
#include "screen_editorprompts.moc"
