// The main window in-process: the program's start on the shipped data folder, tab switching, package messages
// from another start, the pairing decision with a scripted answer and the close checks.
#include "config/datacfgrecords.h"
#include "foundation/logger/QsLog.h"
#include "functions/plugintools.h"
#include "runtime/imgdatamgr.h"
#include "runtime/webimagecache.h"
#include "server/netserver.h"
#include "shell/mervexwnd.h"
#include "shell/pairingdecision.h"
#include "shell/programservices.h"
#include "shell/programstart.h"
#include "shell/startoptions.h"
#include "tests/common/logcapture.h"
#include "tests/common/testtabhooks.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/qlabelex.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <optional>

#include "widgets/popupwnd.h"

namespace {
void CloseRefusals(MervexWnd* wnd) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ImportRefused"))
            w->close();
    for (PopupWnd* box : wnd->findChildren<PopupWnd*>(QStringLiteral("ImportRefused")))
        box->close();
    QTest::qWait(1);
}

// Answers the next modal popup with the button of the given value (0: closes it without a button).
void AnswerNextPopup(int value, bool* seen) {
    QTimer::singleShot(0, [value, seen] {
        PopupWnd* popup = qobject_cast<PopupWnd*>(QApplication::activeModalWidget());
        if (!popup) {
            AnswerNextPopup(value, seen); // not up yet
            return;
        }
        *seen = true;
        for (QAbstractButton* b : popup->buttonBox()->buttons()) {
            if (value && popup->ButtonValue(b) == value) {
                b->click();
                return;
            }
        }
        popup->reject();
    });
}
// A grid package and a control package, as another start names them, and what the window's hooks see when both open.
struct TwoPackages {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.mvlp"));
    const QString second = dir.filePath(QStringLiteral("b.mvlc"));
    bool Made() const { return QFile(first).open(QIODevice::WriteOnly) && QFile(second).open(QIODevice::WriteOnly); }
    QStringList Opened() const {
        return {QStringLiteral("Import ") + first, QStringLiteral("RefillGridBrowser"),
                QStringLiteral("Import ") + second, QStringLiteral("RefillGridBrowser")};
    }
};
} // namespace

class TestMervexWnd : public QObject {
    Q_OBJECT

    QTemporaryDir m_user;
    std::optional<LogCapture> m_log;
    TestTabHooks m_hooks;
    // The shared parts, made here as the composition root makes them.
    std::unique_ptr<DataCfg> m_cfg;
    std::unique_ptr<NetServer> m_server;
    std::unique_ptr<ImgDataMgr> m_images;
    std::unique_ptr<WebImageCache> m_webImages;
    std::unique_ptr<PairingDecision> m_pairing;
    MervexWnd* m_wnd = nullptr;
    std::unique_ptr<ProgramStart> m_start;

    static QString DataFolder() { return QStringLiteral(MERVEX_TEST_SOURCE_DIR "/../../data"); }
    // The file as another start hands it over.
    void HandOver(const QString& path) { m_wnd->OnAppMessageReceived(QStringLiteral("arg: ") + path, MervApp::File); }
    // The file as a file manager drops it on the window.
    void Drop(const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_wnd, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_wnd, &drop);
    }

private slots:
    void initTestCase() {
        m_log.emplace();
        InstallProgramServices();
        qputenv("MERVEX_TCP_PORT", "0");
        qputenv("MERVEX_UDP_PORT", "0");
        ProgramFolders folders;
        QString tried;
        QVERIFY(ProgramFolders::Pick(DataFolder(), m_user.path(), folders, tried));
        m_cfg = std::make_unique<DataCfg>();
        m_server = std::make_unique<NetServer>();
        m_server->SetEndpoints(QHostAddress(QHostAddress::LocalHost), 0, 0);
        m_images = std::make_unique<ImgDataMgr>();
        m_webImages = std::make_unique<WebImageCache>();
        m_pairing = std::make_unique<PairingDecision>(*m_cfg, *m_server, m_hooks);
        m_server->SetPairing(m_pairing.get());
        ProgramContext parts;
        parts.cfg = m_cfg.get();
        parts.server = m_server.get();
        parts.webImages = m_webImages.get();
        // What the composition root tells the parts below the window.
        PluginTools::SetDataPath(folders.data);
        PluginTools::SetUserPath(folders.user);
        m_wnd = new MervexWnd(m_hooks, parts, folders);
        // The test's functions serve the window's events, outside any event loop.
        m_wnd->SetMainLoopLevel(0);
        // The test's own command line is no program's.
        m_start = std::make_unique<ProgramStart>(*m_wnd, m_hooks, parts, folders,
                                                 QStringList{QCoreApplication::applicationFilePath()});
        QSignalSpy started(m_start.get(), &ProgramStart::Finished);
        m_start->Begin();
        QVERIFY(started.wait(20000));
    }

    void cleanupTestCase() {
        m_server->Close();
        m_server->SetPairing(nullptr);
        m_start.reset();
        delete m_wnd;
        m_pairing.reset();
        m_webImages.reset();
        m_images.reset();
        m_server.reset();
        m_cfg.reset();
        RemoveProgramServices();
        m_log.reset();
    }

    void startupLoadsTheDataFolderQuietly() {
        QVERIFY(m_start->IsFinished());
        QVERIFY(m_wnd->Cfg()->IsUserCfgLoaded());
        QVERIFY(m_wnd->isVisible());
        QVERIFY(!m_wnd->Cfg()->Grids().isEmpty());
        QVERIFY(!m_wnd->Cfg()->Controls().isEmpty());
        QVERIFY(m_wnd->Server()->IsOpen());
        const QStringList bad = m_log->Lines().filter(QRegularExpression(QStringLiteral("^\\s*(ERROR|FATAL) ")));
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
        QCOMPARE(m_wnd->GetCustomGridPath(), m_user.path() + QStringLiteral("/CustomGrids/"));
    }

    void firstStartCreatesTheFirstCustomGrid() {
        QVERIFY(m_wnd->Cfg()->UserCfg().CfgBase.value(QStringLiteral("FirstHelpShown")).toBool());
        QVERIFY(QFileInfo::exists(m_user.path() + QStringLiteral("/CustomGrids/Custom Grid 1.json")));
        const DataCfg::TGrid grid = m_wnd->Cfg()->FindGrid(QStringLiteral("Custom Grid 1"), CustomGridSet);
        QCOMPARE(grid.Title, QStringLiteral("CUSTOM\nGRID #1"));
        QCOMPARE(grid.Icon, QStringLiteral("TabIconCustom"));
        QCOMPARE(m_wnd->Cfg()->UserCfg().Tabs.last().Name, QStringLiteral("CustomGrid:Custom Grid 1"));
        // Once made it is not made again.
        const int tabs = m_wnd->Cfg()->UserCfg().Tabs.size();
        m_start->CreateInitialCustomTab();
        QCOMPARE(m_wnd->Cfg()->UserCfg().Tabs.size(), tabs);
    }

    void tabSwitching_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("settingsMayLeave");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("expected");
        QTest::newRow("browse to create")
            << int(MervexWnd::TabBrowse) << true << int(MervexWnd::TabCreate) << int(MervexWnd::TabCreate);
        QTest::newRow("settings kept when refused")
            << int(MervexWnd::TabSettings) << false << int(MervexWnd::TabCreate) << int(MervexWnd::TabSettings);
        QTest::newRow("settings left when allowed")
            << int(MervexWnd::TabSettings) << true << int(MervexWnd::TabSupport) << int(MervexWnd::TabSupport);
        QTest::newRow("support to browse")
            << int(MervexWnd::TabSupport) << false << int(MervexWnd::TabBrowse) << int(MervexWnd::TabBrowse);
    }
    void tabSwitching() {
        QFETCH(int, from);
        QFETCH(bool, settingsMayLeave);
        QFETCH(int, target);
        QFETCH(int, expected);
        auto show = [this](int tab) {
            switch (tab) {
            case MervexWnd::TabCreate:
                m_wnd->showMainWindow();
                break;
            case MervexWnd::TabSettings:
                m_wnd->showSettingsWindow();
                break;
            case MervexWnd::TabSupport:
                m_wnd->showSupportWindow();
                break;
            default:
                m_wnd->showEasyWindow();
                break;
            }
        };
        m_hooks.settingsMayLeave = true;
        show(from);
        m_hooks.settingsMayLeave = settingsMayLeave;
        show(target);
        m_hooks.settingsMayLeave = true;
        QCOMPARE(m_wnd->CurrentTab(), expected);
        for (int i = 0; i < MervexWnd::MainTabCount; ++i)
            QCOMPARE(m_wnd->Tab(MervexWnd::MainTabKind(i))->isVisible(), i == expected);
        QVERIFY(m_wnd->TabButton(MervexWnd::MainTabKind(expected))->isActive());
    }

    void messagesFromAnotherStart_data() {
        // Each message with what it carries first: A "activate", P the program path, O an option, C the code after
        // "-lang", F a file. %D: a folder holding "a b.mvlp", "x.mvlc" and "photo.png"; %P: a program file.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("refused");
        // The other start's own path opens nothing, whatever it names and wherever it comes; a program file among its
        // arguments is refused as any other file that is no package.
        QTest::newRow("activate and the program path")
            << QStringList{"A activate", "P arg: %P"} << QStringList() << false;
        QTest::newRow("a program as an argument")
            << QStringList{"A activate", "P arg: %P", "F arg: %P"} << QStringList() << true;
        QTest::newRow("a package as the program path, no activate before it")
            << QStringList{"P arg: %D/a b.mvlp"} << QStringList() << false;
        QTest::newRow("grid package") << QStringList{"F arg:  %D/a b.mvlp "}
                                      << (QStringList() << QStringLiteral("Import %D/a b.mvlp")
                                                        << QStringLiteral("RefillGridBrowser"))
                                      << false;
        QTest::newRow("control package") << QStringList{"F arg: %D/x.mvlc"}
                                         << (QStringList() << QStringLiteral("Import %D/x.mvlc")
                                                           << QStringLiteral("RefillGridBrowser"))
                                         << false;
        QTest::newRow("missing package") << QStringList{"F arg: %D/gone.mvlp"} << QStringList() << true;
        // What is no package is refused with a box, as a drop of it is.
        QTest::newRow("extension in capitals") << QStringList{"F arg: %D/x.MVLP"} << QStringList() << true;
        QTest::newRow("a picture") << QStringList{"F arg: %D/photo.png"} << QStringList() << true;
        QTest::newRow("options") << QStringList{"O arg: -log", "O arg: /m", "O arg: -unknown"} << QStringList()
                                 << false;
        // An option opens nothing, also when its text names a package.
        QTest::newRow("a package as an option") << QStringList{"O arg: %D/x.mvlc"} << QStringList() << false;
        QTest::newRow("language code") << QStringList{"O arg: -lang", "C arg: de"} << QStringList() << false;
        QTest::newRow("a code without its -lang") << QStringList{"C arg: de"} << QStringList() << false;
        QTest::newRow("one-letter code is a file") << QStringList{"O arg: -lang", "F arg: d"} << QStringList() << true;
        QTest::newRow("no arg prefix") << QStringList{"F Arg: x.mvlp"} << QStringList() << false;
    }
    void messagesFromAnotherStart() {
        QFETCH(QStringList, messages);
        QFETCH(QStringList, calls);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        for (const char* name : {"/a b.mvlp", "/x.mvlc", "/x.MVLP", "/photo.png"})
            QVERIFY(QFile(dir.path() + QLatin1String(name)).open(QIODevice::WriteOnly));
        m_hooks.calls.clear();
        const QString refusal = m_wnd->LastImportRefusal();
        const QMap<QChar, MervApp::MessageKind> kinds{{'A', MervApp::Activate},
                                                      {'P', MervApp::ProgramPath},
                                                      {'O', MervApp::Option},
                                                      {'C', MervApp::LanguageCode},
                                                      {'F', MervApp::File}};
        for (QString message : messages)
            m_wnd->OnAppMessageReceived(message.mid(2)
                                            .replace(QLatin1String("%D"), dir.path())
                                            .replace(QLatin1String("%P"), QCoreApplication::applicationFilePath()),
                                        kinds.value(message.at(0)));
        // A file opens from the event loop's next turn, not inside the delivery of the message.
        QCOMPARE(m_hooks.calls, QStringList());
        QCoreApplication::processEvents();
        QCOMPARE(m_hooks.calls, calls.replaceInStrings(QLatin1String("%D"), dir.path()));
        QCOMPARE(m_wnd->LastImportRefusal() != refusal, refused);
        CloseRefusals(m_wnd);
    }

    // Packages of another start open one at a time in the order they came: the next one's message arrives while
    // the first import's question waits for the user. The log says that it waits, and its import starts when the
    // first has ended, not inside it.
    void packagesOfAnotherStartOpenInTurn() {
        TwoPackages packages;
        QVERIFY(packages.Made());
        m_hooks.calls.clear();
        m_log->Clear();
        bool waitsTold = false;
        QStringList atAnswer;
        m_hooks.duringImport = [&] {
            PopupWnd question(m_wnd);
            QTimer::singleShot(0, &question, [&] {
                HandOver(packages.second);
                waitsTold = QTest::qWaitFor([&] {
                    return !m_log->Lines()
                                .filter(QStringLiteral("waits for its end"))
                                .filter(packages.second)
                                .isEmpty();
                });
                atAnswer = m_hooks.calls;
                question.done(PopupWnd::NO);
            });
            question.exec();
        };
        HandOver(packages.first);
        QTRY_COMPARE(m_hooks.calls, packages.Opened());
        QVERIFY(waitsTold);
        QCOMPARE(atAnswer, packages.Opened().mid(0, 1));
    }

    // Packages of another start that come while a window of the program waits for the user wait until the last such
    // window has closed and the step that opened it has its answer (the dialog's loop has returned to it, though the
    // dialog is hidden before); then they open in the order they came. A window shown without a loop of its own
    // (a window-modal box) holds them while it is up. A loop with no window up (a drag's, an unpacking's) holds them
    // too, and so it does a dropped file, whatever was shown before.
    void packagesOfAnotherStartWaitForTheWindowTheUserAnswers_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("dialog") << "dialog";
        QTest::newRow("a box over a dialog") << "nested";
        QTest::newRow("window-modal box without a loop") << "window modal";
        QTest::newRow("popup menu") << "menu";
        QTest::newRow("a drop and a hand-over in a loop without a window") << "loop";
    }
    void packagesOfAnotherStartWaitForTheWindowTheUserAnswers() {
        QFETCH(QString, window);
        TwoPackages packages;
        QVERIFY(packages.Made());
        const QStringList opened = packages.Opened();
        m_hooks.calls.clear();
        auto handOver = [this, &packages] {
            HandOver(packages.first);
            HandOver(packages.second);
        };
        // What was opened when the window was answered, with every event that came before the answer delivered.
        QStringList atAnswer;
        auto answered = [this, &atAnswer] {
            QCoreApplication::processEvents();
            atAnswer = m_hooks.calls;
        };
        if (window == QLatin1String("window modal")) {
            QPointer<PopupWnd> box = new PopupWnd(m_wnd);
            box->setWindowModality(Qt::WindowModal);
            box->open();
            handOver();
            QTest::qWait(1);
            atAnswer = m_hooks.calls;
            box->done(PopupWnd::OK);
            QCOMPARE(atAnswer, QStringList());
            QTRY_COMPARE(m_hooks.calls, opened);
            return;
        }
        if (window == QLatin1String("loop")) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                Drop(packages.first);
                HandOver(packages.second);
                QCoreApplication::processEvents();
                atAnswer = m_hooks.calls;
                loop.quit();
            });
            loop.exec();
            m_hooks.calls << QStringLiteral("loop ended");
            QTRY_COMPARE(m_hooks.calls, QStringList{QStringLiteral("loop ended")} + opened);
            QCOMPARE(atAnswer, QStringList());
            return;
        }
        if (window == QLatin1String("menu")) {
            QMenu menu(m_wnd);
            QAction* entry = menu.addAction(QStringLiteral("entry"));
            QTimer::singleShot(0, &menu, [&] {
                handOver();
                QCoreApplication::processEvents();
                atAnswer = m_hooks.calls;
                menu.close();
            });
            QVERIFY(menu.exec(QPoint(10, 10)) != entry);
            m_hooks.calls << QStringLiteral("answer taken");
            QTRY_COMPARE(m_hooks.calls, QStringList{QStringLiteral("answer taken")} + opened);
            QCOMPARE(atAnswer, QStringList());
            return;
        }
        auto* dialog = new PopupWnd(m_wnd);
        connect(dialog, &QDialog::finished, this, answered);
        QStringList afterTheBox;
        QTimer::singleShot(0, dialog, [&] {
            handOver();
            if (window == QLatin1String("nested")) {
                auto* box = new PopupWnd(dialog);
                QTimer::singleShot(0, box, [box] { box->done(PopupWnd::OK); });
                box->exec();
                QCoreApplication::processEvents();
                afterTheBox = m_hooks.calls;
            }
            dialog->done(PopupWnd::OK);
        });
        dialog->exec();
        m_hooks.calls << QStringLiteral("answer taken");
        QCOMPARE(afterTheBox, QStringList());
        QCOMPARE(atAnswer, QStringList());
        QTRY_COMPARE(m_hooks.calls, QStringList{QStringLiteral("answer taken")} + opened);
    }

    void pairing_data() {
        QTest::addColumn<QStringList>("devices"); // name|token|active
        QTest::addColumn<bool>("pairingMode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("needs");
        QTest::addColumn<bool>("paired");
        QTest::addColumn<bool>("active");

        QTest::newRow("first phone") << QStringList() << false << "Phone"
                                     << "T1" << true << false << false;
        QTest::newRow("unknown, list not empty") << (QStringList() << "Old|T0|1") << false << "Phone"
                                                 << "T1" << false << false << false;
        QTest::newRow("unknown, pairing mode") << (QStringList() << "Old|T0|1") << true << "Phone"
                                               << "T1" << true << false << false;
        QTest::newRow("registered inactive") << (QStringList() << "Phone|T1|0") << false << "Phone"
                                             << "T1" << false << true << false;
        QTest::newRow("registered active") << (QStringList() << "Phone|T1|1") << false << "Phone"
                                           << "T1" << false << true << true;
        QTest::newRow("no name, no token") << QStringList() << true << ""
                                           << "" << false << false << false;
    }
    void pairing() {
        QFETCH(QStringList, devices);
        QFETCH(bool, pairingMode);
        QFETCH(QString, name);
        QFETCH(QString, token);
        QFETCH(bool, needs);
        QFETCH(bool, paired);
        QFETCH(bool, active);

        DataCfg::TUserCfg& user = m_wnd->Cfg()->UserCfg();
        user.Devices.clear();
        for (const QString& d : devices) {
            const QStringList f = d.split(QLatin1Char('|'));
            DataCfg::TDevice dev;
            dev.Name = f[0];
            dev.Token = f[1];
            dev.Active = f[2] == QLatin1String("1");
            user.Devices << dev;
        }
        m_hooks.pairingMode = pairingMode;
        QCOMPARE(m_pairing->NeedsPairingConfirm(name, token, QStringLiteral("desc")), needs);
        bool isActive = false;
        QCOMPARE(m_pairing->IsPaired(name, token, isActive), paired);
        QCOMPARE(isActive, active);
        m_hooks.pairingMode = false;
        user.Devices.clear();
    }

    void pairingQuestionShowsWithoutWaitingAndStores() {
        DataCfg::TUserCfg& user = m_wnd->Cfg()->UserCfg();
        user.Devices.clear();
        m_pairing->AskPairing(41, QStringLiteral("My Phone"), QStringLiteral("T9"), QStringLiteral("desc"));
        QPointer<PopupWnd> question = m_pairing->Question();
        QVERIFY(question);
        QVERIFY(question->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QStringList texts;
        for (QLabel* l : question->findChildren<QLabel*>())
            texts << l->text();
        QVERIFY2(texts.contains(QStringLiteral("\u25aa My Phone")), qPrintable(texts.join('|')));
        // A second question replaces the first; withdrawing a question that is not open changes nothing.
        m_pairing->AskPairing(42, QStringLiteral("Other"), QStringLiteral("T8"), QString());
        QTRY_VERIFY(!question);
        m_pairing->WithdrawPairing(41);
        QVERIFY(m_pairing->Question());
        m_pairing->WithdrawPairing(42);
        QVERIFY(!m_pairing->Question());

        QVERIFY(m_pairing->StorePairing(QStringLiteral("My Phone"), QStringLiteral("T9"), QStringLiteral("desc")));
        bool stored = false;
        QVERIFY(user.FindDevice(QStringLiteral("My Phone"), QStringLiteral("T9"), &stored));
        QVERIFY(stored);
        QFile file(m_user.path() + QStringLiteral("/userCfg.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("T9"));
        user.Devices.clear();
    }

    void okApplyCancel_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("minimised"); // put away: without a tray (none here) minimised, not hidden
        QTest::newRow("OK") << "btnOk"
                            << (QStringList() << "ApplyTabs"
                                              << "SaveSettings")
                            << true << true;
        QTest::newRow("APPLY") << "btnApply"
                               << (QStringList() << "ApplyTabs"
                                                 << "SaveSettings")
                               << true << false;
        QTest::newRow("CANCEL") << "btnCancel"
                                << (QStringList() << "RevertGrid"
                                                  << "RevertSettings")
                                << false << true;
    }
    void okApplyCancel() {
        QFETCH(QString, button);
        QFETCH(QStringList, calls);
        QFETCH(bool, saved);
        QFETCH(bool, minimised);
        const QString file = m_user.path() + QStringLiteral("/userCfg.json");
        QFile::remove(file);
        m_wnd->showNormal();
        m_hooks.calls.clear();
        auto* b = m_wnd->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(m_hooks.calls, calls);
        QCOMPARE(QFileInfo::exists(file), saved);
        QVERIFY(m_wnd->isVisible());
        QCOMPARE(m_wnd->isMinimized(), minimised);
        m_wnd->showNormal();
    }

    void keys() {
        m_wnd->show();
        m_hooks.calls.clear();
        // '#' held shows the build label.
        QTest::keyPress(m_wnd, Qt::Key_NumberSign);
        QVERIFY(!m_wnd->BuildLabel()->isHidden());
        QTest::keyRelease(m_wnd, Qt::Key_NumberSign);
        QVERIFY(m_wnd->BuildLabel()->isHidden());
        // F1 opens the help only on the controls tab; Escape closes it and opens nothing.
        m_wnd->showEasyWindow();
        QTest::keyClick(m_wnd, Qt::Key_F1);
        QTest::keyClick(m_wnd, Qt::Key_Escape);
        QVERIFY(m_hooks.calls.filter("Help").isEmpty());
        m_wnd->showMainWindow();
        m_hooks.calls.clear();
        QTest::keyClick(m_wnd, Qt::Key_F1);
        QTest::keyClick(m_wnd, Qt::Key_Escape);
        QTest::keyClick(m_wnd, Qt::Key_Escape);
        QCOMPARE(m_hooks.calls, QStringList() << "ShowHelpGuide"
                                              << "CloseHelpGuide");
    }

    void drops_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("asFileNameW");
        QTest::addColumn<bool>("hookTakes");
        QTest::addColumn<bool>("padded");     // blanks around the path dropped
        QTest::addColumn<QString>("refusal"); // empty: imported
        QTest::newRow("grid package, uri list") << "g.mvlp" << true << false << true << false << "";
        QTest::newRow("control package, FileNameW") << "c.mvlc" << true << true << true << false << "";
        QTest::newRow("missing file") << "m.mvlp" << false << false << true << false << "was not found";
        QTest::newRow("other extension") << "x.zip" << true << false << true << false << "is not a grid";
        QTest::newRow("extension in capitals") << "X.MVLC" << true << true << true << false << "is not a grid";
        // The importer has told why (or the user cancelled): the window adds no box of its own.
        QTest::newRow("nothing taken") << "n.mvlp" << true << false << false << false << "-";
        // The file dropped is the one opened, also beside one of its name without the blank; blanks around a path
        // that names no file are not part of it.
        QTest::newRow("name ending in a blank, uri list") << "t.mvlp " << true << false << true << false << "";
        QTest::newRow("name ending in a blank, FileNameW") << "t.mvlc " << true << true << true << false << "";
        QTest::newRow("blanks around, FileNameW") << "b.mvlp" << true << true << true << true << "";
    }
    void drops() {
        QFETCH(QString, file);
        QFETCH(bool, create);
        QFETCH(bool, asFileNameW);
        QFETCH(bool, hookTakes);
        QFETCH(bool, padded);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.path() + QLatin1Char('/') + file;
        if (create) {
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            QVERIFY(QFile(path.trimmed()).open(QIODevice::WriteOnly));
        }
        QMimeData mime;
        if (asFileNameW) {
            const QString around = padded ? QStringLiteral(" ") : QString();
            const QString text = around + path + around + QChar(0);
            mime.setData(QStringLiteral("FileNameW"),
                         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
        } else {
            mime.setUrls({QUrl::fromLocalFile(path)});
        }
        // Every file is taken; one that is not imported is refused with a message, never dropped silently.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(m_wnd, &enter);
        QVERIFY(enter.isAccepted());
        m_hooks.calls.clear();
        m_hooks.importTakes = hookTakes;
        const QString before = m_wnd->LastImportRefusal();
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_wnd, &drop);
        QTest::qWait(10);
        m_hooks.importTakes = true;
        if (refusal.isEmpty() || refusal == QLatin1String("-")) {
            QStringList expected = QStringList() << "Import " + path;
            if (refusal.isEmpty())
                expected << "RefillGridBrowser";
            QCOMPARE(m_hooks.calls, expected);
            QCOMPARE(m_wnd->LastImportRefusal(), before);
            QVERIFY(!m_wnd->findChild<PopupWnd*>(QStringLiteral("ImportRefused")));
        } else {
            QVERIFY2(m_wnd->LastImportRefusal().contains(refusal), qPrintable(m_wnd->LastImportRefusal()));
            auto* box = m_wnd->findChild<PopupWnd*>(QStringLiteral("ImportRefused"));
            QVERIFY(box && box->isVisible());
            QVERIFY(!m_hooks.calls.contains(QStringLiteral("RefillGridBrowser")));
        }
        CloseRefusals(m_wnd);
    }

    // Each row names the folders that hold a data folder ("Data" with mainCfg.json); the others hold an empty
    // "Data". The installed places come last, the first of them before the second; MERVEX_DATA_DIR overrides
    // all, and a wrong one is an error rather than a reason to take another. The folder looked in first is the
    // one a start without a data folder names.
    void dataFolder_data() {
        QTest::addColumn<QStringList>("holding");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("tried");
        const QStringList all = {"work", "prog", "inst1", "inst2", "env"};
        QTest::newRow("working folder first") << all << ""
                                              << "work/Data/"
                                              << "work/Data/";
        QTest::newRow("beside the program") << QStringList{"prog", "inst1", "inst2"} << ""
                                            << "prog/Data/"
                                            << "work/Data/";
        QTest::newRow("installed") << QStringList{"inst1", "inst2"} << ""
                                   << "inst1/Data/"
                                   << "work/Data/";
        QTest::newRow("installed at the configured path") << QStringList{"inst2"} << ""
                                                          << "inst2/Data/"
                                                          << "work/Data/";
        QTest::newRow("none") << QStringList() << ""
                              << ""
                              << "work/Data/";
        QTest::newRow("environment over all") << all << "env/Data"
                                              << "env/Data/"
                                              << "env/Data/";
        // The folder set is the one the user is told of, not the working folder's that was never looked in.
        QTest::newRow("environment without a data folder") << all << "inst9/Data"
                                                           << ""
                                                           << "inst9/Data/";
        QTest::newRow("environment named relative, with a slash") << all << "work/../env/Data/"
                                                                  << "env/Data/"
                                                                  << "env/Data/";
    }
    void dataFolder() {
        QFETCH(QStringList, holding);
        QFETCH(QString, env);
        QFETCH(QString, expected);
        QFETCH(QString, tried);
        QTemporaryDir root;
        for (const QString place : {"work", "prog", "inst1", "inst2", "env"}) {
            const QString data = root.path() + "/" + place + "/Data";
            QVERIFY(QDir().mkpath(data));
            if (holding.contains(place))
                QVERIFY(QFile(data + "/mainCfg.json").open(QIODevice::WriteOnly));
        }
        const QByteArray saved = qgetenv("MERVEX_DATA_DIR");
        if (env.isEmpty())
            qunsetenv("MERVEX_DATA_DIR");
        else
            qputenv("MERVEX_DATA_DIR", (root.path() + "/" + env).toLocal8Bit());
        QString looked;
        const QString found =
            ProgramFolders::FindDataFolder(root.path() + "/work", root.path() + "/prog",
                                           {root.path() + "/inst1/Data", root.path() + "/inst2/Data"}, &looked);
        if (saved.isEmpty())
            qunsetenv("MERVEX_DATA_DIR");
        else
            qputenv("MERVEX_DATA_DIR", saved);
        QCOMPARE(found, expected.isEmpty() ? QString() : root.path() + "/" + expected);
        QCOMPARE(looked, root.path() + "/" + tried);
    }

    void userFolderMoves() {
        QTemporaryDir home, docs;
        const QString old = home.path() + "/MERVEX/Velli-Chor/";
        QVERIFY(QDir().mkpath(old + "CustomGrids"));
        for (const QString& f : {old + "userCfg.json", old + "CustomGrids/A.json"}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(f.toUtf8());
        }
        const QString user = ProgramFolders::MigrateUserFolder(home.path(), docs.path());
        QCOMPARE(user, docs.path() + "/MERVEX/Velli-Chor/");
        QVERIFY(QFileInfo::exists(user + "userCfg.json"));
        QVERIFY(QFileInfo::exists(user + "CustomGrids/A.json"));
        QVERIFY(!QFileInfo::exists(home.path() + "/MERVEX"));
        // Without a Documents folder the home-based folder stays, the older name renamed into it.
        QVERIFY(QDir().mkpath(home.path() + "/MERVEX/Vellichor"));
        QCOMPARE(ProgramFolders::MigrateUserFolder(home.path(), QString()), old);
        QVERIFY(QFileInfo(old).isDir());
    }

    void startOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("log");
        QTest::addColumn<QStringList>("files");
        // What each argument is in its place, the way a second start tells the running program: P the program path,
        // L "-lang", C its code, G "-log", O another option, U an unknown option, F a file.
        QTest::addColumn<QString>("kinds");
        QTest::newRow("dash") << QStringList{"prog", "-lang", "de"} << "de" << false << QStringList() << "PLC";
        QTest::newRow("slash, capitals") << QStringList{"prog", "/LANG", "de"} << "de" << false << QStringList()
                                         << "PLC";
        // The one-letter code is no code: it is a file to open, as any other argument.
        QTest::newRow("one-letter code") << QStringList{"prog", "-lang", "x", "-log"} << "" << true << QStringList{"x"}
                                         << "PLFG";
        QTest::newRow("code read as option")
            << QStringList{"prog", "-lang", "-log"} << "-log" << false << QStringList() << "PLC";
        // A code that reads as "-lang" is taken as the code: the argument after it is a file.
        QTest::newRow("code read as -lang")
            << QStringList{"prog", "-lang", "-lang", "de"} << "-lang" << false << QStringList{"de"} << "PLCF";
        QTest::newRow("last argument") << QStringList{"prog", "-lang"} << "" << false << QStringList() << "PL";
        QTest::newRow("log trimmed") << QStringList{"prog", " /Log "} << "" << true << QStringList() << "PG";
        QTest::newRow("code unchanged") << QStringList{"prog", "-lang", " de_DE"} << " de_DE" << false << QStringList()
                                        << "PLC";
        // Everything that is no option is a file to open, packages or not; the program path is none.
        QTest::newRow("files among options")
            << QStringList{"/usr/bin/prog", "/m", " a b.mvlp ", "photo.png", "--smoke", "-x", "/tmp/y.MVLC"} << ""
            << false << QStringList{"a b.mvlp", "photo.png", "/tmp/y.MVLC"} << "POFFOUF";
    }
    void startOptions() {
        QFETCH(QStringList, args);
        QFETCH(QString, language);
        QFETCH(bool, log);
        QFETCH(QStringList, files);
        QFETCH(QString, kinds);
        const StartOptions o = StartOptions::Parse(args);
        QCOMPARE(o.language, language);
        QCOMPARE(o.showLog, log);
        QCOMPARE(o.files, files);
        const QMap<StartOptions::ArgKind, QChar> letters{
            {StartOptions::ProgramPath, 'P'}, {StartOptions::LanguageOption, 'L'}, {StartOptions::LanguageCode, 'C'},
            {StartOptions::LogOption, 'G'},   {StartOptions::Option, 'O'},         {StartOptions::UnknownOption, 'U'},
            {StartOptions::File, 'F'}};
        QString read;
        for (StartOptions::ArgKind kind : o.kinds)
            read += letters.value(kind);
        QCOMPARE(read, kinds);
    }

    void closeChecks() {
        // A refusal keeps the program running and can be asked again.
        m_hooks.calls.clear();
        m_hooks.gridMayClose = false;
        QVERIFY(!m_wnd->prepclose());
        QCOMPARE(m_hooks.calls, QStringList() << "GridEditorMayClose");
        m_hooks.gridMayClose = true;
        m_hooks.settingsMayLeave = false;
        m_hooks.calls.clear();
        QVERIFY(!m_wnd->prepclose());
        QCOMPARE(m_hooks.calls, QStringList() << "GridEditorMayClose"
                                              << "SettingsMayLeave");
        // Accepted, the clean-up runs once even though close() reaches closeEvent too.
        m_hooks.settingsMayLeave = true;
        m_hooks.calls.clear();
        QVERIFY(m_wnd->close());
        QCOMPARE(m_hooks.calls, QStringList() << "GridEditorMayClose"
                                              << "SettingsMayLeave"
                                              << "StoreTreeState");
        QVERIFY(!m_wnd->isVisible());
    }
};

QTEST_MAIN(TestMervexWnd)
#include "test_mervexwnd.moc"
