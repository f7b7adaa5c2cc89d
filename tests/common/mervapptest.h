#pragma once
// Tests that run under the program's own application object (a second start talks to it, the packages' exchange
// stages below its runtime folder): the instance lock, its socket and the staging folder are kept below a runtime
// folder of the test's own, so that tests running side by side do not meet.

#include "shell/mervapp.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

template <typename Test> int ExecUnderMervApp(int argc, char** argv, const QString& instanceName) {
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    MervApp app(argc, argv, QStringLiteral("%1-%2").arg(instanceName).arg(::getpid()));
    if (app.isRunning())
        return 1;
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// Starts the program's binary again with these arguments, as a desktop or a file manager starts it: it hands them over
// to the program the test serves (under the application object's instance name) and ends, with exit code 0 once the
// program has taken them. It shows nothing of its own (offscreen); its output goes to the test's.
inline void StartAgain(QProcess& second, const QString& binary, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MERVEX_INSTANCE_NAME"), static_cast<MervApp*>(qApp)->instanceName());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(binary, arguments);
}
