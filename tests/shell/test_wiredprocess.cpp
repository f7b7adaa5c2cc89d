// The running program and the world around its process. Opening a package from a file manager starts the program again
// with the package's path; that second start hands the path over and the running program imports it with its questions
// and boxes (a control package into the control editor), or refuses what is no package (a program file too), and goes
// on; a file named with a blank at an end of its name, on a first start or another, is that file. A signal (a logout,
// Ctrl+C) ends it without a question, its unsaved edits kept; a save that fails at the end is no success; a refused
// session end asks once, and one that allows no questions saves without asking, also when an edited grid's file went
// from outside; a plug-in library's question waits until the phone server is open; files of another start stop opening
// once the program ends, and one that the program does not answer says which files it did not hand over; a message of
// it that went unanswered changes nothing about the others; a start removes what an earlier run left staged and what an
// interrupted plug-in install left.
#include "config/datacfg.h"
#include "config/datacfgrecords.h"
#include "config/dataexchange.h"
#include "config/tusercfg.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabview.h"
#include "foundation/globals.h"
#include "foundation/json.h"
#include "functions/funcmgr.h"
#include "functions/plugintools.h"
#include "server/netserver.h"
#include "shell/mervapp.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "shell/termsignals.h"
#include "tests/common/controllist.h"
#include "tests/common/logcapture.h"
#include "tests/common/mervapptest.h"
#include "tests/common/popupanswer.h"
#include "tests/common/testzip.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSessionManager>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {
// The user at the screen: imports everything a package popup offers and answers every box with OK (or NO where
// there is none, as for the closing "save?" questions), or as answer says; remembers what was shown.
struct User : QObject {
    QStringList seen;
    std::function<int(PopupWnd*)> answer = [](PopupWnd*) { return int(PopupWnd::OK); };
    // What the user does first when a package popup shows.
    std::function<void()> onPackagePopup;
    QTimer timer;
    User() {
        connect(&timer, &QTimer::timeout, this, &User::Act);
        timer.start(30);
    }
    void Act() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* popup = qobject_cast<PopupWnd*>(top);
            if (!popup || !popup->isVisible() || handled.contains(popup))
                continue;
            handled << popup;
            if (auto* pkg = qobject_cast<ImpExpPopup*>(popup)) {
                seen << QStringLiteral("package popup");
                if (onPackagePopup)
                    onPackagePopup();
                for (QStandardItemModel* model : {pkg->GridModel(), pkg->ControlModel()})
                    for (int r = 0; r < model->rowCount(); ++r)
                        model->item(r)->setCheckState(Qt::Checked);
                QMetaObject::invokeMethod(pkg->ActionButton(), "click", Qt::QueuedConnection);
                continue;
            }
            seen << popup->windowTitle() + QLatin1Char('|') + popup->text;
            ClickPopupButton(popup, answer(popup));
        }
    }
    QList<QPointer<PopupWnd>> handled;
};

// The names of a stored list of named records.
QStringList Names(const QVariant& list) {
    QStringList names;
    for (const QVariant& entry : list.toList())
        names << entry.toMap().value(QStringLiteral("Name")).toString();
    return names;
}

QByteArray Grids(int count) {
    QByteArray out = "[";
    for (int i = 1; i <= count; ++i)
        out += (i > 1 ? "," : "") + QByteArray("{\"Name\":\"Opened ") + QByteArray::number(i) + "\",\"Elements\":[]}";
    return out + "]";
}

// Stands for the running program's instance towards another start: each message of that start (each comes on a
// connection of its own) goes on to the program, and the program's answer back. The message numbered `held` (0 is
// "activate") it holds back until the start stops waiting for the answer, and then hands it on with the start gone:
// so the program reads a message after it was held up longer than the start waits.
class HoldingRelay : public QObject {
public:
    HoldingRelay(const QString& name, const QString& program, int held)
        : m_lock(MervApp::LockPath(name)), m_program(program), m_held(held) {
        connect(&m_server, &QLocalServer::newConnection, this, &HoldingRelay::Accept);
        QLocalServer::removeServer(MervApp::ServerName(name));
        m_serving = m_lock.tryLock(0) && m_server.listen(MervApp::ServerName(name));
    }
    bool Serving() const { return m_serving; }
    int Messages() const { return m_messages; }

private:
    void Accept() {
        while (QLocalSocket* start = m_server.nextPendingConnection()) {
            auto* program = new QLocalSocket(start);
            program->connectToServer(m_program);
            if (!program->waitForConnected(30000)) {
                qWarning("the relay cannot reach the program: %s", qPrintable(program->errorString()));
                start->abort();
                continue;
            }
            const bool hold = m_messages++ == m_held;
            auto heldBytes = std::make_shared<QByteArray>();
            auto pass = [start, program, hold, heldBytes] {
                if (hold)
                    *heldBytes += start->readAll();
                else
                    program->write(start->readAll());
            };
            connect(start, &QLocalSocket::readyRead, program, pass);
            connect(program, &QLocalSocket::readyRead, start, [start, program] { start->write(program->readAll()); });
            connect(start, &QLocalSocket::disconnected, program, [start, program, hold, heldBytes] {
                if (hold) {
                    // Message and hang-up reach the program together, before its event loop reads either.
                    *heldBytes += start->readAll();
                    program->write(*heldBytes);
                    program->flush();
                    program->abort();
                } else {
                    program->disconnectFromServer();
                }
                start->deleteLater();
            });
            pass();
        }
    }

    QLockFile m_lock;
    QLocalServer m_server;
    QString m_program;
    int m_held;
    int m_messages = 0;
    bool m_serving = false;
};
} // namespace

class TestWiredProcess : public QObject {
    Q_OBJECT
    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<User> m_user;
    QTemporaryDir m_dir;

    // The program, to be started again: it finds this test's instance running.
    static void SecondStart(QProcess& second) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), static_cast<MervApp*>(qApp)->instanceName());
        env.insert(QStringLiteral("MERVEX_TCP_PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("MERVEX_UDP_PORT"), QStringLiteral("0"));
        second.setProcessEnvironment(env);
    }

    // The program started again with these arguments, as a file manager does; true when it handed them over
    // and ended as a second start ends.
    bool StartAgain(const QStringList& args) {
        QProcess second;
        SecondStart(second);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(QStringLiteral(VELLICHOR_BINARY), args);
        if (!second.waitForStarted())
            return false;
        // The messages reach this process through its own event loop.
        if (!QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000))
            return false;
        return second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
    }

    // The program's event loop, as program entry runs it, ends by itself; the tests' own loops go on after it.
    static bool RunsToTheEnd() {
        bool ended = true;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&ended] {
            ended = false;
            qApp->quit();
        });
        guard.start(20000);
        qApp->exec();
        QApplication::setQuitOnLastWindowClosed(false);
        return ended;
    }

    // The program's end, come inside a nested event loop, asked the event loops to quit: that loop's, and every one
    // started after it until program entry's own loop returns. The test's loop takes that place; its loops run again.
    static bool EndedInsideALoop() {
        QEventLoop probe;
        // After a quit still queued: a loop run meanwhile would end at once.
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
        const bool ended = probe.exec() != 1;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        qApp->exec();
        QApplication::setQuitOnLastWindowClosed(false);
        return ended;
    }

    static QByteArray FileText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The program's log, which a second start appends its line to.
    static QString LogPath() { return MervexGlobals::PrivateTempRoot() + QStringLiteral("/MERVEX/Velli-Chor/log.txt"); }

    // What a second start that ended said: its exit code, the line on its error stream, and the one line it added
    // to the program's log (the log emptied before it started), an ERROR when it did not hand over a file, else a
    // WARN.
    static void CheckWhatTheStartSaid(QProcess& second, int exitCode, const QString& told) {
        const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == exitCode,
                 qPrintable(QStringLiteral("code %1: %2").arg(second.exitCode()).arg(errors)));
        QVERIFY2(errors.split(QLatin1Char('\n')).contains(QStringLiteral("vellichor: ") + told), qPrintable(errors));
        const QStringList logged = QString::fromUtf8(FileText(LogPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(logged.size(), 1);
        const QRegularExpression line(
            QStringLiteral("^%1 [0-9T:.-]+ HandOverToRunningInstance: %2 ?$")
                .arg(exitCode ? QStringLiteral("ERROR") : QStringLiteral(" WARN"), QRegularExpression::escape(told)));
        QVERIFY2(line.match(logged.first()).hasMatch(), qPrintable(logged.first()));
    }

    // Two unsaved edits of the grid editor: a control added to the first start's custom grid, and that grid's tab
    // moved one place to the left.
    struct UnsavedEdits {
        QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        int at = -1; // the tab's place before it moved
        DataCfg::TControl control;
        QString gridFile;
    };
    void MakeUnsavedEdits(UnsavedEdits& edits) {
        MTEGridEdit* editor = m_program->TabHooks()->Editor();
        for (int i = 0; i < editor->Tabs()->Count(); ++i)
            if (editor->Tabs()->GetTabKey(i) == edits.key)
                edits.at = i;
        QVERIFY(edits.at > 0);
        editor->Tabs()->OnTabClicked(edits.at);
        edits.control = m_program->Parts().cfg->Controls().first();
        QVERIFY(editor->Canvas()->AddCtrl(edits.control, 0, 0));
        QVERIFY(editor->Canvas()->IsModified());
        editor->Button("btnArrL")->click();
        edits.gridFile = m_program->UserPath() + QStringLiteral("CustomGrids/Custom Grid 1.json");
        QVERIFY(!FileText(edits.gridFile).contains(edits.control.GetKey().toUtf8()));
    }

    // The grid menu opened with the mouse, which takes the custom-grid folder as it is, and closed.
    static void LookWithTheGridMenu(MTEGridEdit* editor) {
        QTest::mouseClick(editor->GridCombo(), Qt::LeftButton);
        QTRY_VERIFY(editor->GridMenu()->isVisible());
        editor->GridMenu()->hide();
    }

    // Another program deletes the edited grid's file, and the grid menu, opened, takes the folder as it is: the
    // grid's record goes from the model, its edits stay on the canvas.
    void DeleteGridFileOutside(const UnsavedEdits& edits) {
        MTEGridEdit* editor = m_program->TabHooks()->Editor();
        QVERIFY(QFile::remove(edits.gridFile));
        LookWithTheGridMenu(editor);
        QCOMPARE(m_program->Parts().cfg->FindGrid(edits.key).Set == CustomGridSet, false);
        // The editor follows at the next turn of the event loop.
        QCoreApplication::processEvents();
        QVERIFY(editor->Canvas()->IsModified());
    }

private slots:
    void init() {
        m_program = std::make_unique<WiredProgram>();
        QVERIFY(m_program->Started());
        static_cast<MervApp*>(qApp)->ServeWindow(m_program->Window());
        m_user = std::make_unique<User>();
    }
    void cleanup() {
        m_program.reset();
        m_user.reset();
    }

    // The box of an import runs while the second start that asked for it has already gone.
    void anOpenedPackageIsImportedAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("gridsAdded");
        QTest::newRow("refused archive") << "refused.mvlp" << QByteArray("PK\3\4 but no archive") << "Error|" << 0;
        QTest::newRow("empty archive") << "empty.mvlp" << QByteArray() << "|" << 0;
        QTest::newRow("valid package of five grids") << "five.mvlp" << QByteArray("five") << "package popup" << 5;
    }
    void anOpenedPackageIsImportedAndTheProgramGoesOn() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(int, gridsAdded);
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        if (bytes.isEmpty()) {
            QVERIFY(MakeZip(path, {}));
        } else if (bytes == "five") {
            QVERIFY(MakeZip(path, {{"info.json", "{\"Name\":\"Five\"}"},
                                   {"controls.json", "{\"Name\":\"P\",\"Elements\":[]}"},
                                   {"grids.json", Grids(5)}}));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const int grids = m_program->Parts().cfg->Grids().size();

        QVERIFY(StartAgain({path}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_user->seen.filter(shown).isEmpty(), 20000);
        // Every box answered, the program still takes the next start.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
        QCOMPARE(m_program->Parts().cfg->Grids().size(), grids + gridsAdded);
        for (int i = 1; i <= gridsAdded; ++i)
            QVERIFY(QFileInfo::exists(m_program->UserPath() + QStringLiteral("CustomGrids/Opened %1.json").arg(i)));
        const int seen = m_user->seen.size();
        QVERIFY(StartAgain({path}));
        QTRY_VERIFY_WITH_TIMEOUT(m_user->seen.size() > seen, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
        QVERIFY(m_program->Window()->isVisible());
    }

    // A file that is no package, named on another start's command line, is refused with a box and a log line
    // as a drop of it is, a program file too; the other start's own path and its options are no files.
    void aSecondStartsOtherFilesAreRefused() {
        QTemporaryDir folder;
        QFile picture(folder.path() + QStringLiteral("/photo.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        QFile tool(folder.path() + QStringLiteral("/tool"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n");
        tool.close();
        QVERIFY(tool.setPermissions(tool.permissions() | QFile::ExeOwner));
        LogCapture log;
        QProcess second;
        SecondStart(second);
        second.setWorkingDirectory(folder.path());
        second.start(QStringLiteral(VELLICHOR_BINARY),
                     {QStringLiteral("-log"), QStringLiteral("photo.png"), QStringLiteral("tool"),
                      QStringLiteral("-lang"), QStringLiteral("de")});
        QVERIFY(second.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
        QStringList told;
        for (const char* name : {"/photo.png", "/tool"})
            told << QStringLiteral("IMPORT|%1 is not a grid, control or plug-in package.")
                        .arg(QDir(folder.path()).canonicalPath() + QLatin1String(name));
        // Both boxes are told without waiting for an answer: when the second comes before the first is answered,
        // it is on top and answered first.
        auto seen = [this] {
            QStringList boxes = m_user->seen;
            boxes.sort();
            return boxes;
        };
        QTRY_COMPARE_WITH_TIMEOUT(seen(), told, 10000);
        QTest::qWait(200);
        QCOMPARE(seen(), told);
        for (const char* name : {"photo.png", "tool"})
            QCOMPARE(
                log.Lines()
                    .filter(QRegularExpression(QStringLiteral("^ WARN .*/%1 is not a grid").arg(QLatin1String(name))))
                    .size(),
                1);
    }

    // A file named on the command line is the file of that name, blanks at its ends included, where there is one: a
    // package whose name ends in a blank is imported rather than the one named without it, one whose name begins with
    // a blank is found, and a name with stray blanks that names no file still opens the file without them. On a first
    // start, and through a second start, which hands the file over, says nothing and ends with 0.
    void aFileIsOpenedAsNamed_data() {
        QTest::addColumn<bool>("secondStart");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("grid"); // the grid of the package imported
        for (bool second : {false, true}) {
            const char* start = second ? "second start" : "first start";
            QTest::addRow("a trailing blank, %s", start) << second << QString("trail.mvlp ") << QString("Blank");
            QTest::addRow("a leading blank, %s", start) << second << QString(" lead.mvlp") << QString("Lead");
            QTest::addRow("stray blanks, %s", start) << second << QString(" trail.mvlp  ") << QString("Trail");
        }
    }
    void aFileIsOpenedAsNamed() {
        QFETCH(bool, secondStart);
        QFETCH(QString, argument);
        QFETCH(QString, grid);
        QTemporaryDir folder;
        const QMap<QString, QString> packages{
            {"trail.mvlp ", "Blank"}, {"trail.mvlp", "Trail"}, {" lead.mvlp", "Lead"}};
        for (auto it = packages.begin(); it != packages.end(); ++it)
            QVERIFY(MakeZip(folder.filePath(it.key()),
                            {{"grid.json", "{\"Name\":\"" + it.value().toUtf8() + "\",\"Elements\":[]}"}}));
        if (secondStart) {
            QProcess second;
            SecondStart(second);
            second.setWorkingDirectory(folder.path());
            second.start(QStringLiteral(VELLICHOR_BINARY), {argument});
            QVERIFY(second.waitForStarted());
            QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
            const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
            QVERIFY2(!errors.contains(QLatin1String("vellichor:")), qPrintable(errors));
        } else {
            // Named relative to the folder the program starts in. The start's first phone question is answered by
            // the wired program, not the user here.
            m_program.reset();
            m_user.reset();
            const QString current = QDir::currentPath();
            QVERIFY(QDir::setCurrent(folder.path()));
            m_program = std::make_unique<WiredProgram>(QString(), true, QStringList{argument});
            QVERIFY(QDir::setCurrent(current));
            QVERIFY(m_program->Started());
            m_user = std::make_unique<User>();
        }
        const QString grids = m_program->UserPath() + QStringLiteral("CustomGrids/");
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(grids + grid + QStringLiteral(".json")),
                                  qPrintable(QDir(grids).entryList(QDir::Files).join(QStringLiteral(", "))), 20000);
        for (const QString& other : packages)
            QCOMPARE(QFileInfo::exists(grids + other + QStringLiteral(".json")), other == grid);
        QVERIFY2(m_program->Window()->LastImportRefusal().isEmpty(),
                 qPrintable(m_program->Window()->LastImportRefusal()));
        QVERIFY2(m_user->seen.isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    // The running program does not answer another start (busy longer than a send waits: here its event loop does
    // not run while the other start runs). That start says on its error stream and in the program's log which files
    // it did not hand over, a relative path as the absolute one, and ends with 1; without files it lost nothing and
    // ends with 0, and still says that the program did not answer. The program, free again, reads the messages whose
    // senders gave up and acts on none.
    void aSecondStartThatIsNotAnsweredSaysSo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("exitCode");
        const QString first = m_dir.path() + QStringLiteral("/first.mvlp");
        // Made absolute in the other start's working folder, which the system names without links.
        const QString second = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/second.mvlc");
        QTest::newRow("two packages")
            << QStringList{first, QStringLiteral("second.mvlc")}
            << QStringLiteral("the running program did not answer; not handed over: %1, %2").arg(first, second) << 1;
        QTest::newRow("no file") << QStringList{} << QStringLiteral("the running program did not answer every message")
                                 << 0;
    }
    void aSecondStartThatIsNotAnsweredSaysSo() {
        QFETCH(QStringList, args);
        QFETCH(QString, told);
        QFETCH(int, exitCode);
        for (const char* name : {"first.mvlp", "second.mvlc"})
            QVERIFY(MakeZip(m_dir.path() + QLatin1Char('/') + QLatin1String(name),
                            {{"info.json", "{\"Name\":\"Unanswered\"}"},
                             {"controls.json", "{\"Name\":\"P\",\"Elements\":[]}"},
                             {"grids.json", Grids(1)}}));
        QFile::remove(LogPath());
        const int grids = m_program->Parts().cfg->Grids().size();
        LogCapture log;

        QProcess second;
        SecondStart(second);
        second.setWorkingDirectory(m_dir.path());
        second.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        second.start(QStringLiteral(VELLICHOR_BINARY), args);
        QVERIFY(second.waitForStarted());
        // Without events served here nothing answers the other start; it waits for each message in vain.
        QVERIFY(second.waitForFinished(180000));
        CheckWhatTheStartSaid(second, exitCode, told);
        if (QTest::currentTestFailed())
            return;

        // "activate", the program path and each argument.
        QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("not acted on")), 2 + args.size(), 30000);
        QVERIFY2(m_user->seen.isEmpty(), qPrintable(m_user->seen.join('\n')));
        QCOMPARE(m_program->Parts().cfg->Grids().size(), grids);
        QVERIFY(!QFileInfo::exists(m_program->UserPath() + QStringLiteral("CustomGrids/Opened 1.json")));
    }

    // One message of another start goes unanswered: the program was held up longer than that start waits for the
    // answer, and reads the message after the start gave up on it. Every other message is read as what it is: the
    // start's own path and the code after its "-lang" open no box, and every file whose message was answered opens.
    // The start fails (1) only when a file was not handed over, and names just that file; a message that carries no
    // file loses nothing (0), and the start says that every file was handed over.
    void aMessageLeftUnansweredChangesNoOther_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("held");           // 0: "activate", 1: the program path, then the arguments
        QTest::addColumn<QStringList>("opened"); // the grids of the packages the program imports
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        const QString handedOver =
            QStringLiteral("the running program did not answer every message; every file was handed over");
        QTest::newRow("activate") << QStringList{"first.mvlp"} << 0 << QStringList{"First"} << 0 << handedOver;
        QTest::newRow("the program path") << QStringList{"first.mvlp"} << 1 << QStringList{"First"} << 0 << handedOver;
        QTest::newRow("-lang before its code")
            << QStringList{"-lang", "de", "first.mvlp"} << 2 << QStringList{"First"} << 0 << handedOver;
        QTest::newRow("one file of two") << QStringList{"first.mvlp", "second.mvlp"} << 2 << QStringList{"Second"} << 1
                                         << QStringLiteral(
                                                "the running program did not answer; not handed over: %1/first.mvlp")
                                                .arg(QDir(m_dir.path()).canonicalPath());
        // The file not handed over is named as the running program would have opened it: the one whose name ends in
        // the blank, not the other package.
        QTest::newRow("a name ending in a blank")
            << QStringList{"second.mvlp ", "first.mvlp"} << 2 << QStringList{"First"} << 1
            << QStringLiteral("the running program did not answer; not handed over: %1/second.mvlp ")
                   .arg(QDir(m_dir.path()).canonicalPath());
    }
    void aMessageLeftUnansweredChangesNoOther() {
        QFETCH(QStringList, args);
        QFETCH(int, held);
        QFETCH(QStringList, opened);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        const QStringList grids{QStringLiteral("First"), QStringLiteral("Second")};
        for (const QString& grid : grids)
            for (const char* extension : {".mvlp", ".mvlp "})
                QVERIFY(MakeZip(m_dir.filePath(grid.toLower() + QLatin1String(extension)),
                                {{"info.json", "{\"Name\":\"Held\"}"},
                                 {"controls.json", "{\"Name\":\"P\",\"Elements\":[]}"},
                                 {"grids.json", "[{\"Name\":\"" + grid.toUtf8() + "\",\"Elements\":[]}]"}}));
        const QString relayName = QStringLiteral("relay-%1").arg(::getpid());
        HoldingRelay relay(relayName, MervApp::ServerName(static_cast<MervApp*>(qApp)->instanceName()), held);
        QVERIFY(relay.Serving());
        QFile::remove(LogPath());
        LogCapture log;

        QProcess second;
        SecondStart(second);
        QProcessEnvironment env = second.processEnvironment();
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), relayName);
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(m_dir.path());
        second.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        second.start(QStringLiteral(VELLICHOR_BINARY), args);
        QVERIFY(second.waitForStarted());
        // The start waits for the held message's answer as long as it waits for any.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 120000);
        QCOMPARE(relay.Messages(), 2 + args.size());
        CheckWhatTheStartSaid(second, exitCode, told);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(log.Count(QStringLiteral("not acted on")), 1, 30000);
        for (const QString& grid : opened)
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo::exists(m_program->UserPath() + QStringLiteral("CustomGrids/%1.json").arg(grid)), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
        QStringList popups;
        for (int i = 0; i < opened.size(); ++i)
            popups << QStringLiteral("package popup");
        QCOMPARE(m_user->seen, popups);
        for (const QString& grid : grids)
            QCOMPARE(QFileInfo::exists(m_program->UserPath() + QStringLiteral("CustomGrids/%1.json").arg(grid)),
                     opened.contains(grid));
    }

    // Two packages opened at once from a file manager; while the first one's popup is up the user quits the
    // program (the tray's Quit): the first import is answered, the second package opens nothing during the end, and
    // the log names it.
    void filesOfAnotherStartStopWhenTheProgramEnds() {
        QStringList packages;
        for (const char* name : {"first", "second"}) {
            packages << m_dir.path() + QStringLiteral("/%1.mvlp").arg(QLatin1String(name));
            QVERIFY(MakeZip(packages.last(), {{"info.json", "{\"Name\":\"Two\"}"},
                                              {"controls.json", "{\"Name\":\"P\",\"Elements\":[]}"},
                                              {"grids.json", Grids(1)}}));
        }
        // However the test ends: the end that the close asks for comes inside the popup's loop, and the program's own
        // loop, run again, ends at once; the next test's program needs a loop that runs.
        struct LoopRunsAgain {
            ~LoopRunsAgain() {
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                qApp->exec();
                QApplication::setQuitOnLastWindowClosed(false);
            }
        } loopRunsAgain;
        MervexWnd* wnd = m_program->Window();
        m_user->onPackagePopup = [wnd] {
            if (!wnd->IsQuitting())
                QVERIFY(wnd->close());
        };
        LogCapture log;
        QVERIFY(StartAgain(packages));
        QTRY_VERIFY_WITH_TIMEOUT(!log.Lines().filter(QStringLiteral("not opened:")).isEmpty(), 20000);
        QVERIFY(wnd->IsQuitting());
        QCOMPARE(m_user->seen, QStringList{QStringLiteral("package popup")});
        const QStringList left = log.Lines().filter(QStringLiteral("the program is ending; not opened:"));
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().startsWith(QLatin1String(" INFO ")) && left.first().contains(packages.last()),
                 qPrintable(left.first()));
    }

    // A control package opened from a file manager, while another control is in the editor: the controls tab
    // comes forward with the package's control selected in the control editor, as the editor's own import
    // selects it, and no box.
    void aControlPackageOfASecondStartIsSelectedInTheEditor() {
        MTMainCtrl* tab = m_program->TabHooks()->ControlsTab();
        MTEEditControl* edit = tab->ControlEditor();
        QVERIFY(SelectInControlList(tab->ControlList(), QStringLiteral("Previous")));
        auto* label = qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")));
        QVERIFY(label);
        label->setText(QStringLiteral("Opened"));
        const QString package = m_dir.path() + QStringLiteral("/opened.mvlc");
        edit->SetSaveFileAsker([&](const QString&, const QString&, const QString&) { return package; });
        edit->Button("btnExport")->click();
        QCOMPARE(DetectExchangeKind(package), int(EK_Control));
        const QString entry = edit->EntryName();
        const QVariantMap values = edit->WorkingControl().Config.GetValues();
        QVERIFY(SelectInControlList(tab->ControlList(), QStringLiteral("Next")));
        QTRY_VERIFY(edit->WorkingControl().Config.GetValues() != values);
        m_program->Window()->showEasyWindow();

        QVERIFY(StartAgain({package}));
        QTRY_COMPARE_WITH_TIMEOUT(edit->WorkingControl().Config.GetValues(), values, 20000);
        QCOMPARE(edit->EntryName(), entry);
        QCOMPARE(qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")))->text(),
                 QStringLiteral("Opened"));
        QCOMPARE(m_program->Window()->CurrentTab(), int(MervexWnd::TabCreate));
        QVERIFY(m_program->Parts().cfg->GetMyControlsSet().IndexOf(entry) < 0);
        QTest::qWait(200);
        QVERIFY2(m_user->seen.isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    // A plug-in library nobody decided on is asked about once the start is done: the phone server is open
    // while the question waits, and the library loads once the user allows it.
    void aPluginQuestionDoesNotHoldUpThePhoneServer() {
        m_program.reset();
        QTemporaryDir user;
        const QString folder = user.path() + QStringLiteral("/Plugins/Prov/");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QStringLiteral(MERVEX_TEST_PROVIDER), folder + QStringLiteral("provider.so")));
        QFile description(folder + QStringLiteral("plugin.json"));
        QVERIFY(description.open(QIODevice::WriteOnly));
        description.write(R"({ "Name": "Prov", "DynamicLibraries": ["provider.dll"] })");
        description.close();

        bool serverOpenWhenAsked = false;
        m_user->answer = [&](PopupWnd* popup) {
            if (!popup->text.contains(QLatin1String("wants to load")))
                return int(PopupWnd::OK);
            // Asked maybe before the wired program is handed back: the window knows its server.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* wnd = qobject_cast<MervexWnd*>(w))
                    serverOpenWhenAsked = wnd->Server()->IsOpen();
            return int(PopupWnd::YES);
        };
        m_program = std::make_unique<WiredProgram>(user.path());
        QVERIFY(m_program->Started());
        QVERIFY(m_program->Server()->IsOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!m_user->seen.filter(QStringLiteral("wants to load")).isEmpty(), 10000);
        QVERIFY(serverOpenWhenAsked);
        QTRY_VERIFY_WITH_TIMEOUT(FindPluginByName(GetFuncProviderList(), QStringLiteral("X")), 10000);
        QCOMPARE(m_user->seen.filter(QStringLiteral("wants to load")).size(), 1);
    }

    // A signal ends the program with nobody to ask: the edited grid and the moved tab are kept as their SAVE
    // and APPLY keep them, the log says so, and a further signal asks nothing either. So they are when the grid's
    // file went from outside before: the file is written again.
    void aSignalKeepsUnsavedEditsWithoutAQuestion_data() {
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("grid file in place") << false;
        QTest::newRow("grid file deleted outside") << true;
    }
    void aSignalKeepsUnsavedEditsWithoutAQuestion() {
        QFETCH(bool, fileGone);
        UnsavedEdits edits;
        MakeUnsavedEdits(edits);
        if (fileGone && !QTest::currentTestFailed())
            DeleteGridFileOutside(edits);
        if (QTest::currentTestFailed())
            return;
        MTEGridEdit* editor = m_program->TabHooks()->Editor();

        LogCapture log;
        TermSignals termSignals;
        QVERIFY(termSignals.Install());
        MervexWnd* wnd = m_program->Window();
        // As program entry wires it.
        QObject::connect(&termSignals, &TermSignals::Received, wnd,
                         [wnd](int n) { wnd->CloseUnasked(QStringLiteral("signal %1").arg(n)); });
        // Both arrive while the program runs; the first ends it, the second finds it ending.
        QCOMPARE(::raise(SIGTERM), 0);
        QCOMPARE(::raise(SIGHUP), 0);
        QVERIFY(RunsToTheEnd());
        QVERIFY(wnd->IsQuitting());
        QCOMPARE(log.Lines().filter(QStringLiteral("is ending already")).size(), 1);

        QVERIFY2(m_user->seen.isEmpty(), qPrintable(m_user->seen.join('\n')));
        QVERIFY(!editor->Canvas()->IsModified());
        QVERIFY(FileText(edits.gridFile).contains(edits.control.GetKey().toUtf8()));
        const QList<DataCfg::TNamed>& tabs = m_program->Parts().cfg->UserCfg().Tabs;
        QVERIFY(edits.at - 1 < tabs.size());
        QCOMPARE(tabs.at(edits.at - 1).Name, edits.key);
        const QStringList kept = log.Lines().filter(QStringLiteral("ending without asking"));
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.first().startsWith(QLatin1String(" WARN ")));
        QVERIFY(kept.filter(QRegularExpression(QStringLiteral("the grid .*Custom Grid 1.* was saved"))).size() == 1);
        QVERIFY(kept.filter(QStringLiteral("the tab list was kept")).size() == 1);
    }

    // Custom Grid 1 with a control, saved; its caption changed to "K2" in the settings dialog; SAVE AS, and a signal
    // while its SUCCESS box is open. The grid was saved before the box: the end saves nothing again, unasked. The
    // file chosen holds "K2", the backup the version saved before, and no "could not be saved" ERROR is logged. So it
    // is for the grid's own name, for a grid read from a file whose extension is in capitals, and for a new name.
    void aSignalDuringSaveAsBoxSavesNothingAgain_data() {
        QTest::addColumn<QString>("readFrom");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("its own name") << "Custom Grid 1.json"
                                      << "Custom Grid 1.json";
        QTest::newRow("its own name, read from .JSON") << "Custom Grid 1.JSON"
                                                       << "Custom Grid 1.json";
        QTest::newRow("a new name") << "Custom Grid 1.json"
                                    << "Renamed.json";
    }
    void aSignalDuringSaveAsBoxSavesNothingAgain() {
        QFETCH(QString, readFrom);
        QFETCH(QString, chosen);
        MTEGridEdit* editor = m_program->TabHooks()->Editor();
        MervexWnd* wnd = m_program->Window();
        const QString folder = m_program->UserPath() + QStringLiteral("CustomGrids/");
        const QString key = QStringLiteral("CustomGrid:Custom Grid 1");
        if (readFrom != QLatin1String("Custom Grid 1.json")) {
            QVERIFY(QFile::rename(folder + QStringLiteral("Custom Grid 1.json"), folder + readFrom));
            LookWithTheGridMenu(editor);
            QCOMPARE(m_program->Parts().cfg->FindGrid(key).SavedFile, folder + readFrom);
        }
        LogCapture log;
        TermSignals termSignals;
        QVERIFY(termSignals.Install());
        // As program entry wires it.
        QObject::connect(&termSignals, &TermSignals::Received, wnd,
                         [wnd](int n) { wnd->CloseUnasked(QStringLiteral("signal %1").arg(n)); });
        // SAVE's box is answered; the signal comes while SAVE AS's is open. The test types into the settings dialog.
        m_user->answer = [successes = 0](PopupWnd* popup) mutable {
            if (qobject_cast<GridSettingsDlg*>(popup))
                return 0;
            if (popup->windowTitle() == MTEGridEdit::tr("SUCCESS") && ++successes == 2) {
                ::raise(SIGTERM);
                return 0;
            }
            return int(PopupWnd::OK);
        };

        editor->Tabs()->OnTabClicked(editor->Tabs()->IndexOf(key));
        QCOMPARE(editor->Canvas()->Grid().GetKey(), key);
        QVERIFY(editor->Canvas()->AddCtrl(m_program->Parts().cfg->Controls().first(), 0, 0));
        QTest::mouseClick(editor->Button("btnSave"), Qt::LeftButton);
        const QByteArray versionA = FileText(folder + readFrom);
        QVERIFY(versionA.contains(m_program->Parts().cfg->Controls().first().GetKey().toUtf8()));
        PopupWatcher::OnModal<GridSettingsDlg>([](GridSettingsDlg* dlg) {
            QTest::keyClick(dlg->Field("edtTabName0"), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dlg->Field("edtTabName0"), QStringLiteral("K2"));
            PopupWatcher::Answer(dlg, PopupWnd::OK);
        });
        QTest::mouseClick(editor->Button("btnEdit"), Qt::LeftButton);
        QVERIFY(editor->Canvas()->Grid().Title.startsWith(QLatin1String("K2\n")));
        QVERIFY(editor->Canvas()->IsModified());
        editor->SetSaveFileAsker(
            [folder, chosen](const QString&, const QString&, const QString&) { return folder + chosen; });
        QTest::mouseClick(editor->Button("btnSaveAs"), Qt::LeftButton);
        QVERIFY(wnd->IsQuitting());
        QVERIFY(EndedInsideALoop());

        QCOMPARE(m_user->seen.filter(MTEGridEdit::tr("SUCCESS") + QLatin1Char('|')).size(), 2);
        QVERIFY2(m_user->seen.filter(MTEGridEdit::tr("SAVE CHANGES?")).isEmpty(), qPrintable(m_user->seen.join('\n')));
        QCOMPARE(FileText(folder + QStringLiteral("Custom Grid 1.jsbk")), versionA);
        QVERIFY(FileText(folder + chosen).contains("K2"));
        if (readFrom != chosen)
            QVERIFY(!QFileInfo::exists(folder + readFrom));
        QVERIFY2(log.Lines().filter(QStringLiteral("could not be saved")).isEmpty(), qPrintable(log.All()));
        QVERIFY2(log.Lines().filter(QStringLiteral("ending without asking")).isEmpty(), qPrintable(log.All()));
    }

    // The user configuration cannot be written at the end: an ERROR line, not a "saved" one, and the user who
    // quit is told in a box; after a signal nobody is there for a box.
    void aFailedSaveAtTheEndIsAnError_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("the user quits") << false;
        QTest::newRow("a signal") << true;
    }
    void aFailedSaveAtTheEndIsAnError() {
        QFETCH(bool, bySignal);
        MervexWnd* wnd = m_program->Window();
        QDir().mkpath(JsonTempName(m_program->UserPath() + QStringLiteral("userCfg.json")));
        if (bySignal)
            wnd->CloseUnasked(QStringLiteral("signal 15"));
        else
            QVERIFY(wnd->close());
        QVERIFY(RunsToTheEnd());
        LogCapture log;
        QVERIFY(!wnd->SaveAtExit());
        const QStringList errors = log.Lines().filter(QStringLiteral("user configuration was not saved"));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith(QLatin1String("ERROR ")));
        QVERIFY(log.Lines().filter(QStringLiteral("user configuration saved")).isEmpty());
        const QStringList boxes = m_user->seen.filter(QStringLiteral("Your settings could not be saved"));
        QCOMPARE(boxes.size(), bySignal ? 0 : 1);
        QDir(JsonTempName(m_program->UserPath() + QStringLiteral("userCfg.json"))).removeRecursively();
    }

    // The desktop session is to end while the window sits in the tray with an unsaved grid: the window comes
    // up and asks once; the user refuses, the session end is refused, and nothing asks again after it (the
    // toolkit's own session handling would close every window and ask a second time).
    void refusingASessionEndAsksOnce() {
        MTEGridEdit* editor = m_program->TabHooks()->Editor();
        editor->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1"));
        QVERIFY(editor->Canvas()->AddCtrl(m_program->Parts().cfg->Controls().first(), 0, 0));
        MervexWnd* wnd = m_program->Window();
        wnd->hide();
        m_user->answer = [](PopupWnd* popup) {
            return popup->windowTitle() == QLatin1String("SAVE CHANGES?") ? int(PopupWnd::CANCEL) : int(PopupWnd::OK);
        };
        QVERIFY(!MervApp::QueryEndSession(wnd));
        // What the toolkit does next on a session end when its fallback handling is on.
        if (QGuiApplication::isFallbackSessionManagementEnabled())
            QApplication::closeAllWindows();
        QTest::qWait(100);
        QCOMPARE(m_user->seen.filter(QStringLiteral("SAVE CHANGES?|")).size(), 1);
        QVERIFY(wnd->isVisible());
        QVERIFY(!wnd->IsQuitting());
        QVERIFY(editor->Canvas()->IsModified());
        editor->RevertGrid();
    }

    // An earlier run ended while a package was unpacked (a crash, a power cut): the next start removes what it had
    // staged, and says so.
    void aStartRemovesWhatAnEarlierRunLeftStaged() {
        m_program.reset();
        const QString staging = PluginTools::GetTempPath() + QStringLiteral("Exchange/_tmp/");
        QVERIFY(QDir().mkpath(staging + QStringLiteral("rsc")));
        for (const char* name : {"grid.json", "rsc/a.png", "rsc/b.png"}) {
            QFile file(staging + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("left") == 4);
        }
        LogCapture log;
        m_program = std::make_unique<WiredProgram>();
        QVERIFY(m_program->Started());
        QVERIFY(!QFileInfo::exists(staging));
        QCOMPARE(log.Lines().filter(QStringLiteral("removed the staging folder an earlier run left, 3 files")).size(),
                 1);
    }

    // Plug-in installs that ended before they were done (the program killed during the copy or the swap): the new
    // tree's hidden copy goes; an installed plug-in that had stepped aside goes back to its place when nothing took
    // it; one whose place a finished install took goes. Plug-ins and other hidden files stay, files named like such
    // leftovers and links to folders too: an install leaves only folders.
    void aStartRemovesWhatAnInterruptedPluginInstallLeft() {
        m_program.reset();
        QTemporaryDir user;
        const QString plugins = user.path() + QStringLiteral("/Plugins/");
        auto plugin = [&](const QString& folder, const QString& name) {
            QVERIFY(QDir().mkpath(plugins + folder + QStringLiteral("/rsc")));
            QFile description(plugins + folder + QStringLiteral("/plugin.json"));
            QVERIFY(description.open(QIODevice::WriteOnly));
            description.write(QStringLiteral("{ \"Name\": \"%1\" }").arg(name).toUtf8());
            QFile big(plugins + folder + QStringLiteral("/rsc/data.bin"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(1 << 20));
        };
        plugin(QStringLiteral("Copied"), QStringLiteral("Copied"));
        plugin(QStringLiteral(".Copied.new"), QStringLiteral("Copied"));
        plugin(QStringLiteral(".Aside.old"), QStringLiteral("Aside"));
        plugin(QStringLiteral("Swapped"), QStringLiteral("Swapped"));
        plugin(QStringLiteral(".Swapped.old_2"), QStringLiteral("Swapped"));
        plugin(QStringLiteral(".hidden"), QStringLiteral("Hidden"));
        for (const QString& name :
             {QStringLiteral(".notes.new.txt"), QStringLiteral(".notes.old"), QStringLiteral(".x.new")}) {
            QFile file(plugins + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(plugins + QStringLiteral("Copied"), plugins + QStringLiteral(".Linked.old")));
        LogCapture log;
        m_program = std::make_unique<WiredProgram>(user.path());
        QVERIFY(m_program->Started());
        QStringList left = QDir(plugins).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left,
                 QStringList({QStringLiteral(".Linked.old"), QStringLiteral(".hidden"),
                              QStringLiteral(".notes.new.txt"), QStringLiteral(".notes.old"), QStringLiteral(".x.new"),
                              QStringLiteral("Aside"), QStringLiteral("Copied"), QStringLiteral("Swapped")}));
        QVERIFY(!QFileInfo::exists(plugins + QStringLiteral("Linked")));
        QVERIFY(QFileInfo(plugins + QStringLiteral("Aside/rsc/data.bin")).size() == 1 << 20);
        QCOMPARE(log.Lines().filter(QStringLiteral("removed what an interrupted plug-in install left")).size(), 2);
        QCOMPARE(log.Lines().filter(QStringLiteral("put back:")).size(), 1);
    }

    // The desktop session is to end, and its manager allows no questions (the toolkit's own manager without a
    // session, as here): nothing is asked and the window stays in the tray; the edited grid and the moved tab are
    // saved as a close saves them, the user configuration written; the program goes on, as the session may. A grid
    // whose file went from outside is written again and listed again.
    void aSessionEndThatAllowsNoQuestionsSavesWithoutAsking_data() {
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("grid file in place") << false;
        QTest::newRow("grid file deleted outside") << true;
    }
    void aSessionEndThatAllowsNoQuestionsSavesWithoutAsking() {
        QFETCH(bool, fileGone);
        UnsavedEdits edits;
        MakeUnsavedEdits(edits);
        if (fileGone && !QTest::currentTestFailed())
            DeleteGridFileOutside(edits);
        if (QTest::currentTestFailed())
            return;
        MervexWnd* wnd = m_program->Window();
        wnd->hide();
        auto* manager = qApp->findChild<QSessionManager*>();
        QVERIFY(manager);
        const QString userFile = m_program->UserPath() + QStringLiteral("userCfg.json");
        const QByteArray before = FileText(userFile);

        emit qApp->commitDataRequest(*manager);
        QTest::qWait(200);
        QVERIFY2(m_user->seen.isEmpty(), qPrintable(m_user->seen.join('\n')));
        QVERIFY(!wnd->isVisible());
        QVERIFY(!wnd->IsQuitting());
        QVERIFY(!m_program->TabHooks()->Editor()->Canvas()->IsModified());
        QVERIFY(FileText(edits.gridFile).contains(edits.control.GetKey().toUtf8()));
        const QByteArray after = FileText(userFile);
        QVERIFY(after != before);
        const QStringList tabs = Names(JsonParse(QString::fromUtf8(after)).toMap().value(QStringLiteral("Tabs")));
        QCOMPARE(tabs.value(edits.at - 1), edits.key);
        MTEGridEdit* editor = m_program->TabHooks()->Editor();
        QCOMPARE(editor->Tabs()->GetTabKey(edits.at - 1), edits.key);
        QCOMPARE(m_program->Parts().cfg->FindGrid(edits.key).Set, CustomGridSet);
    }
};

int main(int argc, char** argv) {
    return ExecUnderMervApp<TestWiredProcess>(argc, argv, QStringLiteral("second-start-test"));
}

#include "test_wiredprocess.moc"
