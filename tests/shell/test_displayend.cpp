// The program and its display: when the X server goes away under it (a logout), the program saves what a close
// saves and ends within seconds, without a crash record, and a new start on another display runs as the first
// instance; a start on a display that went away says so in a line and ends with 1, without a crash record.
#include "tests/common/xserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {
// The program's private runtime and user folders, kept across its starts.
struct Folders {
    QTemporaryDir runtime;
    QTemporaryDir user;
    Folders() { QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    QString Program() const { return runtime.path() + QStringLiteral("/MERVEX/Velli-Chor"); }
};

// One start of the program on a display.
struct Start {
    QProcess process;

    // errors: a file for the standard error stream, else it goes to the test's.
    void Run(const QString& display, const Folders& folders, const QString& errors = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtime.path());
        env.insert(QStringLiteral("MERVEX_USER_DIR"), folders.user.path());
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), QStringLiteral("display-end-test"));
        env.insert(QStringLiteral("MERVEX_TCP_PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("MERVEX_UDP_PORT"), QStringLiteral("0"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(errors.isEmpty() ? QProcess::ForwardedChannels : QProcess::SeparateChannels);
        if (!errors.isEmpty()) {
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(errors);
        }
        process.start(QStringLiteral(VELLICHOR_BINARY), QStringList());
    }
    ~Start() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
};

QStringList Lines(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')) : QStringList();
}
} // namespace

class TestDisplayEnd : public QObject {
    Q_OBJECT

private slots:
    void endsWithItsDisplay() {
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        const QString log = folders.Program() + QStringLiteral("/log.txt");
        const QString userCfg = folders.user.path() + QStringLiteral("/userCfg.json");

        auto server = std::make_unique<PrivateXServer>();
        QVERIFY(server->Started());
        Start first;
        first.Run(server->Display(), folders);
        QVERIFY(first.process.waitForStarted());
        // Running: its phone server listens (a first start then asks for a phone to pair).
        QTRY_VERIFY_WITH_TIMEOUT(
            !Lines(log).filter(QStringLiteral("ProgramStart::OpenProgram: phone server listening")).isEmpty(), 120000);
        QVERIFY(!QFile::exists(userCfg));

        // The display goes away under it.
        // It ends by itself, within milliseconds on a quiet machine; the limit only tells a hang from a slow
        // sanitizer build on a busy one.
        server->Stop();
        QVERIFY2(first.process.waitForFinished(60000), "the program still runs a minute after its display went away");
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 1);
        QVERIFY(!QFile::exists(folders.Program() + QStringLiteral("/crashlog.txt")));
        // What a close saves is saved: the user configuration a first start had not written yet.
        const QStringList lines = Lines(log);
        QVERIFY2(!lines.filter(QStringLiteral("MervexWnd::SaveAtExit: user configuration saved")).isEmpty(),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(userCfg));

        // A new start on a new display is the first instance again: it runs, and ends by its close sequence.
        server = std::make_unique<PrivateXServer>();
        QVERIFY(server->Started());
        QFile::remove(log);
        Start second;
        second.Run(server->Display(), folders);
        QVERIFY(second.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !Lines(log).filter(QStringLiteral("ProgramStart::OpenProgram: start-up finished")).isEmpty() ||
                second.process.state() == QProcess::NotRunning,
            120000);
        QCOMPARE(second.process.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(second.process.processId()), SIGTERM), 0);
        QVERIFY(second.process.waitForFinished(60000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
    }

    void startOnADisplayThatWentAway() {
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        Folders folders;
        QString display;
        {
            PrivateXServer server;
            QVERIFY(server.Started());
            display = server.Display();
        }
        const QString errors = folders.runtime.filePath(QStringLiteral("stderr.txt"));
        Start start;
        start.Run(display, folders, errors);
        QVERIFY(start.process.waitForFinished(60000));
        QCOMPARE(start.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.process.exitCode(), 1);
        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains(
                     QStringLiteral("vellichor: the display cannot be opened (DISPLAY=\"%1\"").arg(display).toUtf8()),
                 text.constData());
        QVERIFY(!QFile::exists(folders.Program() + QStringLiteral("/crashlog.txt")));
    }
};

QTEST_GUILESS_MAIN(TestDisplayEnd)
#include "test_displayend.moc"
