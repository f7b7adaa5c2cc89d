#pragma once
// A private X server of a test's own, which the test may take away under a program as a logout does. Xvfb
// chooses a free display number itself and tells it (-displayfd): no number is taken from a fixed list.

#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>

#include <cstddef>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Ends a process a test started as a logout ends it (SIGTERM), and waits for it; killed when it does not end.
inline void EndProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(30000);
    }
}

class PrivateXServer {
public:
    // Starts Xvfb with a screen of that size and waits until it takes connections; Started() tells whether it does.
    explicit PrivateXServer(const QSize& screen = QSize(1024, 768)) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(xvfb,
                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_process->waitForStarted(30000))
            return;
        // The number arrives, ended by a line end, once the server listens.
        QByteArray told;
        while (!told.contains('\n') && m_process->waitForReadyRead(60000))
            told += m_process->readAllStandardOutput();
        bool ok = false;
        const int number = told.trimmed().toInt(&ok);
        if (ok && told.contains('\n'))
            m_display = QStringLiteral(":%1").arg(number);
    }
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool Started() const { return !m_display.isEmpty(); }
    // ":<number>", empty when the server did not start.
    QString Display() const { return m_display; }
    static bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
    // The server's process, for a test that stops it or kills it; 0 when it does not run.
    qint64 ProcessId() const { return m_process ? m_process->processId() : 0; }

    // Ends the server the way a logout ends it (SIGTERM) and waits for it.
    void Stop() {
        if (m_process)
            EndProcess(*m_process);
    }

private:
    std::unique_ptr<QProcess> m_process;
    QString m_display;
};

// A display that a server of the test's own served and gave up, its number then held by this process: it binds the
// server's abstract socket name without listening, as no X server can then, so a server of a test running beside this
// one (Xvfb picks the lowest number whose sockets it can make) does not take the number meanwhile, and a program
// started on it is refused there as on a display that went away. The number is free again with the object.
class GoneDisplay {
public:
    GoneDisplay() {
        for (int attempt = 0; attempt < 10 && m_display.isEmpty(); ++attempt) {
            QString display;
            {
                PrivateXServer server;
                if (!server.Started())
                    return;
                display = server.Display();
            }
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return;
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = "/tmp/.X11-unix/X" + display.mid(1).toLatin1();
            // Abstract: the name starts after a NUL.
            std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
            const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
            // Another server took the number the moment it was free: another server, another number.
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
                ::close(fd);
                continue;
            }
            m_socket = fd;
            m_display = display;
        }
    }
    ~GoneDisplay() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    GoneDisplay(const GoneDisplay&) = delete;
    GoneDisplay& operator=(const GoneDisplay&) = delete;

    // ":<number>", empty when no display could be had.
    QString Display() const { return m_display; }

private:
    int m_socket = -1;
    QString m_display;
};
