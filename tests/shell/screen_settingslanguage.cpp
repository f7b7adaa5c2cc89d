// The settings page with unsaved edits while the user switches the language, by real clicks (the X test extension)
// on the program's window: the page speaks German, Chinese, then English again, and shows the edits all along, with the
// tab marker under SETTINGS, whose button the new captions moved; APPLY then stores them in userCfg.json. Screenshots
// of the page after each switch for review; fails on clipped texts. Runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "foundation/json.h"
#include "shell/languageswitcher.h"
#include "shell/mervexwnd.h"
#include "shell/mtesettingsedit.h"
#include "shell/mtsettingsctrl.h"
#include "tests/common/gldriver.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/wiredprogram.h"
#include "widgets/imgwidget.h"
#include "widgets/langbtn.h"
#include "widgets/langselbtn.h"
#include "widgets/langselector.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/qcomboboxex.h"
#include "widgets/qpushbuttonex.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QtTest>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xuser.h"

using Screenshots::ClippedTexts;
using Screenshots::Save;

class ScreenSettingsLanguage : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    MervexWnd* m_wnd = nullptr;

    MTESettingsEdit* Edit() const { return qobject_cast<MTSettingsCtrl*>(m_wnd->Tab(MervexWnd::TabSettings))->Edit(); }
    QComboBoxEx* Players() const {
        return qobject_cast<QComboBoxEx*>(Edit()->ValueWidget(QStringLiteral("DefaultMediaPlayer")));
    }
    QCheckBox* Sounds() const {
        return qobject_cast<QCheckBox*>(Edit()->ValueWidget(QStringLiteral("ActivateBottonSounds")));
    }
    // The page's group of additional settings, the one built last.
    QGroupBox* Group() const {
        const QList<QGroupBox*> groups = Edit()->EditContainer()->findChildren<QGroupBox*>();
        for (QGroupBox* group : groups)
            if (group->isVisible() && group->findChild<QCheckBox*>())
                return group;
        return nullptr;
    }

    // The tab button the marker points at (under the middle of its span), by its caption's English text; empty where
    // it points at none.
    QString MarkerUnder() const {
        const QWidget* marker = m_wnd->TabMarker();
        const int middle = marker->x() + marker->width() / 2;
        const char* const names[] = {"CREATE", "SETTINGS", "SUPPORT", "BROWSE"};
        for (int kind = 0; kind < MervexWnd::MainTabCount; ++kind) {
            const QWidget* button = m_wnd->TabButton(MervexWnd::MainTabKind(kind));
            if (qAbs(button->x() + button->width() / 2 - middle) <= 1 && marker->y() > button->y() &&
                marker->y() < button->geometry().bottom())
                return QLatin1String(names[kind]);
        }
        return QString();
    }

    // The language panel opened with its button, and the language's entry clicked; done when the page shows the
    // group's title in that language.
    void ChooseLanguage(const QString& code) {
        m_user->Click([this]() -> QWidget* { return m_wnd->LanguageButton(); });
        m_user->WaitFor([this] { return m_wnd->LanguagePanel()->isVisible(); });
        m_user->Click([this, code]() -> QWidget* {
            for (LangSelBtn* entry : m_wnd->LanguagePanel()->findChildren<LangSelBtn*>())
                if (entry->GetCode() == code && entry->isVisible())
                    return entry;
            return nullptr;
        });
        m_user->WaitFor([this, code] {
            return CurrentLanguage() == code.left(2) && Group() &&
                   Group()->title() == QCoreApplication::translate("MTESettingsEdit", "Additional Settings");
        });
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
        // Edits a failed run left are dropped: the close would ask about them.
        if (m_wnd)
            Edit()->Cancel();
        m_program.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void unsavedEditsFollowTheLanguage() {
        const QVariantMap stored = m_wnd->Cfg()->UserCfg().CfgBase;
        m_user->Click([this]() -> QWidget* { return m_wnd->TabButton(MervexWnd::TabSettings); });
        m_user->WaitFor([this] { return Players() && Players()->isVisible() && Sounds(); });
        // The third media player from the list, and the button sounds on.
        m_user->Click([this]() -> QWidget* { return Players(); });
        m_user->WaitFor([this] { return Players()->view()->isVisible(); });
        m_user->Then([this] {
            QAbstractItemView* list = Players()->view();
            m_user->ClickNowAt(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
            return true;
        });
        m_user->WaitFor([this] { return !Players()->view()->isVisible() && Players()->currentIndex() == 2; });
        m_user->Then([this] {
            m_user->ClickNowAt(Sounds(), QPoint(8, Sounds()->height() / 2)); // on its box
            return true;
        });
        m_user->WaitFor([this] { return Sounds()->isChecked() && Edit()->IsModified(); });

        QStringList shown, clipped;
        auto look = [&](const QString& shot) {
            m_user->Then([&, shot] {
                shown << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(CurrentLanguage())
                             .arg(Players()->currentIndex())
                             .arg(Sounds()->isChecked())
                             .arg(Edit()->IsModified())
                             .arg(MarkerUnder());
                clipped << ClippedTexts(Edit());
                return Save(m_wnd, shot);
            });
        };
        ChooseLanguage(QStringLiteral("de"));
        look(QStringLiteral("settings_edits_after_switch_de"));
        ChooseLanguage(QStringLiteral("cn"));
        look(QStringLiteral("settings_edits_after_switch_cn"));
        ChooseLanguage(QStringLiteral("en"));
        look(QStringLiteral("settings_edits_after_switch_en"));
        m_user->Click([this]() -> QWidget* { return m_wnd->findChild<QPushButtonEx*>(QStringLiteral("btnApply")); });
        m_user->WaitFor([this] { return !Edit()->IsModified(); });
        QVERIFY2(m_user->Run(60000), qPrintable(QStringLiteral("steps left: %1").arg(m_user->Left())));

        QCOMPARE(shown, QStringList({"de 2 1 1 SETTINGS", "cn 2 1 1 SETTINGS", "en 2 1 1 SETTINGS"}));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        // Nothing was stored before APPLY; APPLY stored what the page showed.
        QVERIFY(stored.value(QStringLiteral("DefaultMediaPlayer")).toString() != QLatin1String("Windows Media Player"));
        QFile file(m_program->UserPath() + QStringLiteral("userCfg.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVariantMap base = JsonParse(QString::fromUtf8(file.readAll())).toMap().value("CfgBase").toMap();
        QCOMPARE(base.value(QStringLiteral("DefaultMediaPlayer")).toString(), QStringLiteral("Windows Media Player"));
        QCOMPARE(base.value(QStringLiteral("ActivateBottonSounds")).toBool(), true);
    }
};

QTEST_MAIN(ScreenSettingsLanguage)
#include "screen_settingslanguage.moc"
