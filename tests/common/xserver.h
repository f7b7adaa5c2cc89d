#pragma once
// A private X server of a test's own, which the test may take away under a program as a logout does. Xvfb
// chooses a free display number itself and tells it (-displayfd): no number is taken from a fixed list.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <memory>

class PrivateXServer {
public:
    // Starts Xvfb and waits until it takes connections; Started() tells whether it does.
    PrivateXServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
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

    // Ends the server the way a logout ends it (SIGTERM) and waits for it.
    void Stop() {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(30000)) {
            m_process->kill();
            m_process->waitForFinished(30000);
        }
    }

private:
    std::unique_ptr<QProcess> m_process;
    QString m_display;
};
