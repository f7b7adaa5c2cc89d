#pragma once
// Loopback ports for tests that run beside other tests. A port taken with bind(0) and let go again can be
// taken by anybody before the test uses it (another test's server, or the source port of some connection), so
// a test that needs a port to stay unanswered holds it, and one that hands ports to another program takes them
// all at once, so that they at least differ from each other.

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>

#include <memory>
#include <vector>

// A loopback port bound but not listening, for as long as this lives: a connection to it is refused, and no
// other program can listen on it meanwhile.
class RefusingPort {
public:
    RefusingPort() { m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress); }
    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};

// count different free loopback ports, let go when this returns (for a program that binds them itself).
inline QVector<quint16> FreeLocalPorts(int count) {
    std::vector<std::unique_ptr<QTcpServer>> probes;
    QVector<quint16> ports;
    for (int i = 0; i < count; ++i) {
        probes.push_back(std::make_unique<QTcpServer>());
        probes.back()->listen(QHostAddress::LocalHost, 0);
        ports << probes.back()->serverPort();
    }
    return ports;
}
