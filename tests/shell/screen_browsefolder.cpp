// The custom-grid folder changed by another program while the program runs, seen as a user sees it on the real
// window under an X server, in English and in German: a grid file copied into the folder shows as a tile of BROWSE
// after a switch of tabs by mouse, a click on it shows it in the grid editor, and once the file is deleted the next
// switch takes the tile away and empties the editor. Screenshots of both states are saved for review. It runs under
// xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/tgrid.h"
#include "editor/gridview.h"
#include "editor/mtegridedit.h"
#include "shell/browseitems.h"
#include "shell/languageswitcher.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gldriver.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/wiredprogram.h"
#include "widgets/langbtn.h"
#include "widgets/langselbtn.h"
#include "widgets/langselector.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/qcomboboxex.h"

#include <QFile>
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

    void inEnglish() { CopyInAndDelete(QStringLiteral("Copied Grid"), QStringLiteral("browse_folder")); }

    void inGerman() {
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
        CopyInAndDelete(QStringLiteral("Kopiertes Raster"), QStringLiteral("browse_folder_de"));
    }
};

QTEST_MAIN(ScreenBrowseFolder)
#include "screen_browsefolder.moc"
