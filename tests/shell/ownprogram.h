#pragma once
// The program's own binary (VELLICHOR_BINARY) started as a process of its own, with runtime and user folders of its
// own, on an X display of the test's (tests/common/xserver.h), and where asked with a hand inside it that makes an
// edit with real presses and reports it to a file (PROGRAM_HAND, tests/shell/hand/programhand.cpp, put in with
// LD_PRELOAD). The including test defines both names.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The program's private runtime and user folders, kept across its starts.
struct Folders {
    QTemporaryDir runtime;
    QTemporaryDir user;
    Folders() { QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    QString Program() const { return runtime.path() + QStringLiteral("/MERVEX/Velli-Chor"); }
    QString Staging() const { return Program() + QStringLiteral("/Exchange/_tmp"); }
    QString Report() const { return runtime.filePath(QStringLiteral("hand.txt")); }
};

// One start of the program on a display.
struct Start {
    QProcess process;

    // display: DISPLAY's value, unset when empty. errors: a file for the standard error stream, else it goes to the
    // test's. hand: the edit the hand inside the program makes (see tests/shell/hand/programhand.cpp), none when
    // empty. extra: environment over the start's own (QT_QPA_PLATFORM=xcb among it).
    void Run(const QString& display, const Folders& folders, const QString& errors = QString(),
             const QString& hand = QString(), const QStringList& arguments = QStringList(),
             const QProcessEnvironment& extra = QProcessEnvironment()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtime.path());
        env.insert(QStringLiteral("MERVEX_USER_DIR"), folders.user.path());
        env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), QStringLiteral("own-program-test"));
        env.insert(QStringLiteral("MERVEX_TCP_PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("MERVEX_UDP_PORT"), QStringLiteral("0"));
        if (!hand.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PROGRAM_HAND));
            // Under the address sanitizer its library need not come first: the hand is loaded before it.
            const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
            env.insert(QStringLiteral("MERVEX_HAND_EDIT"), hand);
            env.insert(QStringLiteral("MERVEX_HAND_REPORT"), folders.Report());
        }
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(errors.isEmpty() ? QProcess::ForwardedChannels : QProcess::SeparateChannels);
        if (!errors.isEmpty()) {
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(errors);
        }
        process.start(QStringLiteral(VELLICHOR_BINARY), arguments);
    }
    ~Start() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
};

inline QStringList Lines(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')) : QStringList();
}

// What the hand reported: its one line, once it wrote one.
inline QString HandReport(const Folders& folders) {
    return Lines(folders.Report()).value(0);
}

// The hand's report once it wrote one (the start and the edit take a while on a busy machine), empty when the program
// ended first or never got to it.
inline QString WaitForHandReport(const Start& start, const Folders& folders) {
    const auto reportedOrEnded = [&] {
        return !HandReport(folders).isEmpty() || start.process.state() == QProcess::NotRunning;
    };
    return QTest::qWaitFor(reportedOrEnded, 300000) ? HandReport(folders) : QString();
}
