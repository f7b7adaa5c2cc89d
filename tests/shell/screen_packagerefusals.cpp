// Packages that cannot be taken, as a user meets them on the program's real window under an X server, in each
// offered language: an archive whose names are too long, opened with the control editor's IMPORT, is refused as
// no package; a plug-in whose folder cannot take the installed one's place, opened with the control list's
// IMPORT and installed with YES, is told not installed and where the plug-in installed before is kept; a control
// whose export cannot read one of its files is told not written, and no file is left. Each box is checked for
// clipped texts and saved for review. Runs under xvfb-run and skips elsewhere.
#include "config/dataexchange.h"
#include "editor/exchangerenderer.h"
#include "editor/impexppluginpopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "functions/plugintools.h"
#include "shell/mervapp.h"
#include "shell/mervexwnd.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/controllist.h"
#include "tests/common/gldriver.h"
#include "tests/common/languages.h"
#include "tests/common/mervapptest.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/testfiles.h"
#include "tests/common/testzip.h"
#include "tests/common/unreadablefile.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <unistd.h>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"

using Screenshots::Language;

namespace {
// The open message box of the program, or null.
PopupWnd* OpenBox() {
    return ActivePopup<PopupWnd>();
}

} // namespace

class ScreenPackageRefusals : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    QTemporaryDir m_outside; // the user's own folder of downloaded packages
    MervexWnd* m_wnd = nullptr;

    MTMainCtrl* Tab() const { return m_program->TabHooks()->ControlsTab(); }

    // The user reads the box that comes up (its title and message kept in *seen, what keeps it from being read
    // in *fault), it is saved for review as shot, and the user answers it with the button.
    void ReadBox(const QString& shot, int button, QString* seen, QString* fault) {
        m_user->WaitFor([] { return OpenBox() != nullptr; });
        m_user->Then([=] {
            PopupWnd* box = OpenBox();
            *seen = box->windowTitle() + QLatin1Char('|') + box->text;
            *fault = Screenshots::MessageFault(box);
            Screenshots::Save(box, shot);
            return true;
        });
        m_user->Click([button] { return PopupWatcher::Button(OpenBox(), button); });
        m_user->WaitFor([] { return !QApplication::activeModalWidget(); });
    }

    // The user answers the box that comes up with the button, without reading it.
    void Answer(int button) {
        m_user->WaitFor([button] { return PopupWatcher::Button(OpenBox(), button) != nullptr; });
        m_user->Click([button] { return PopupWatcher::Button(OpenBox(), button); });
    }

    static QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

private slots:
    void initTestCase() {
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        // The toolkit's own file dialog, whatever desktop the display belongs to: the one the user types into.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_wnd = StartOnScreen(m_program);
        QVERIFY(m_wnd);
        if (Language() != QLatin1String("en"))
            QVERIFY(LanguageTexts::ChooseOnPanel(m_wnd, Language()));
        QTest::mouseClick(m_wnd->TabButton(MervexWnd::TabCreate), Qt::LeftButton);
        QVERIFY(SelectInControlList(Tab()->ControlList(), TranslateAtName(QStringLiteral("@Key"))));
        QTRY_COMPARE(Tab()->ControlEditor()->WorkingControl().Name, QStringLiteral("Key Button"));
    }

    void cleanupTestCase() {
        ImpExpPluginPopUp::SetFolderMover(nullptr);
        if (m_program)
            Tab()->GridEditor()->SetAskHandler([](int, const QString&, const QString&, int) { return 0x10000; });
        m_program.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    void anArchiveOfOverlongNamesIsNoPackage() {
        const QString path = m_outside.path() + QStringLiteral("/names.mvlp");
        QVERIFY(MakeOverNameBoundsZip(path, QStringLiteral("long name")));
        QString seen, fault;
        m_user->Click([this] { return Tab()->ControlEditor()->Button("btnImport"); });
        TypeFileName(*m_user, path);
        ReadBox(QStringLiteral("packages_refused_names"), PopupWnd::OK, &seen, &fault);
        QVERIFY2(m_user->Run(), qPrintable(QStringLiteral("steps left: %1").arg(m_user->Left())));
        QCOMPARE(seen,
                 Tr("MTEEditControl", "Error") + QLatin1Char('|') + Tr("MTEEditControl", "Invalid File: ") + path);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void aPluginThatCannotTakeItsPlaceIsTold() {
        const QString plugins = PluginTools::GetUserPath() + QStringLiteral("Plugins/");
        WriteFile(plugins + QStringLiteral("Lights/plugin.json"), "{\"Name\":\"Lights\"}");
        const QString path = m_outside.path() + QStringLiteral("/lights.mvlp");
        QVERIFY(MakeZip(path, {{"plugin.json", "{\"Name\":\"Lights\",\"Version\":2}"},
                               {"info.json", "{\"Name\":\"Lights\",\"Author\":\"Me\",\"Desc\":\"Desk lights\"}"}}));
        // Where no two folders change places in one step, neither the new folder nor the installed one takes
        // the place, and a file there keeps the installed one from being copied back.
        int renames = 0;
        ImpExpPluginPopUp::SetFolderMover([&](const QString& from, const QString& to,
                                              ImpExpPluginPopUp::FolderMove how) {
            if (how == ImpExpPluginPopUp::FolderMove::Exchange)
                return EINVAL;
            if (++renames == 1)
                return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0
                                                                                                                : errno;
            if (renames == 3)
                WriteFile(to, "IN THE WAY");
            return EACCES;
        });
        QString seen, fault;
        m_user->Click([this] { return Tab()->ControlList()->Button("btnImport"); });
        TypeFileName(*m_user, path);
        Answer(PopupWnd::YES);
        Answer(PopupWnd::OK); // the folder exists and will be overwritten
        ReadBox(QStringLiteral("packages_plugin_not_installed"), PopupWnd::OK, &seen, &fault);
        const bool done = m_user->Run();
        ImpExpPluginPopUp::SetFolderMover(nullptr);
        QVERIFY2(done, qPrintable(QStringLiteral("steps left: %1").arg(m_user->Left())));
        const QString kept = plugins + QStringLiteral(".Lights.old");
        QCOMPARE(seen, Tr("ImpExpPluginPopUp", "Error") + QLatin1Char('|') +
                           Tr("ImpExpPluginPopUp", "The plugin could not be installed: ") + plugins +
                           QStringLiteral("Lights\n") +
                           Tr("ImpExpPluginPopUp", "The plugin installed before is kept in: ") + kept);
        QCOMPARE(ReadAll(kept + QStringLiteral("/plugin.json")), QByteArray("{\"Name\":\"Lights\"}"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void anExportThatCannotReadAFileIsTold() {
        QVERIFY(MemoryReadFails());
        bool done = false;
        QString seen, fault;
        {
            UnreadableFileRenderer renderer;
            QVERIFY(renderer.program);
            m_user->Click([this] { return Tab()->ControlEditor()->Button("btnExport"); });
            TypeFileName(*m_user, QStringLiteral("desk key"));
            ReadBox(QStringLiteral("packages_export_not_written"), PopupWnd::OK, &seen, &fault);
            done = m_user->Run();
        }
        QVERIFY2(done, qPrintable(QStringLiteral("steps left: %1").arg(m_user->Left())));
        const QString file = PluginTools::GetUserPath() + QStringLiteral("Exchange/desk key.mvlc");
        QCOMPARE(seen,
                 Tr("MTEEditControl", "Error") + QLatin1Char('|') + Tr("MTEEditControl", "Can't write File: ") + file);
        QVERIFY(!QFileInfo::exists(file) && !QFileInfo::exists(file + QStringLiteral(".part")));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

int main(int argc, char** argv) {
    return ExecUnderMervApp<ScreenPackageRefusals>(argc, argv, QStringLiteral("screen-packagerefusals"));
}

#include "screen_packagerefusals.moc"
