#include "server/earlysockets.h"

#include "foundation/logger/QsLog.h"
#include "server/httpreply.h"
#include "server/httprequestreader.h"
#include "server/netserver.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct State {
    std::mutex mutex;
    QHostAddress address;
    quint16 tcpPort = 0;
    quint16 udpPort = 0;
    int tcpFd = -1;
    int udpFd = -1;
    int wakeFd = -1;
    QByteArray answer;
    QByteArray infoReply;
    // The connections accepted by the thread; theirs while it runs, the server's once taken.
    QVector<EarlySockets::Held> held;
    std::thread thread;
    std::atomic<bool> answering{false};
    std::atomic<int> answered{0};
    std::atomic<int> infoAnswered{0};
};

// Never destroyed: exit() (Qt calls it when the display goes away, perhaps before the phone server took the sockets
// over) would destroy the thread's state under it, and a running thread's std::thread ends the program.
State& S() {
    static State& state = *new State;
    return state;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The address as a socket address, the way the toolkit binds it: the any-address of both protocols is an IPv6
// socket that also takes IPv4, an IPv6 address takes only IPv6.
bool SocketAddress(const QHostAddress& address, quint16 port, sockaddr_storage& out, socklen_t& length, int& family,
                   bool& dualStack) {
    std::memset(&out, 0, sizeof(out));
    dualStack = false;
    if (address == QHostAddress(QHostAddress::Any)) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&out);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_any;
        a->sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
        family = AF_INET6;
        dualStack = true;
        return true;
    }
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* a = reinterpret_cast<sockaddr_in*>(&out);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(address.toIPv4Address());
        a->sin_port = htons(port);
        length = sizeof(sockaddr_in);
        family = AF_INET;
        return true;
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&out);
        a->sin6_family = AF_INET6;
        const Q_IPV6ADDR v6 = address.toIPv6Address();
        std::memcpy(&a->sin6_addr, &v6, sizeof(v6));
        a->sin6_scope_id = address.scopeId().toUInt();
        a->sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
        family = AF_INET6;
        return true;
    }
    return false;
}

int OpenSocket(const QHostAddress& address, quint16 port, int type) {
    sockaddr_storage sa;
    socklen_t length = 0;
    int family = AF_INET;
    bool dualStack = false;
    if (!SocketAddress(address, port, sa, length, family, dualStack))
        return -1;
    int fd = ::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    const int on = 1, off = 0;
    if (family == AF_INET6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, dualStack ? &off : &on, sizeof(int));
    // As the toolkit binds by default on this system: an address still in TIME_WAIT can be bound again.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), length) != 0 || (type == SOCK_STREAM && ::listen(fd, 50) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One accepted connection while the thread serves it.
struct Connection {
    int fd = -1;
    QByteArray pending;  // read, not answered
    bool reading = true; // false: it asked for more than "GetInfo", and waits for the server as it is
};

// Answers the plain "GetInfo" requests at the front of the connection's bytes, the way the server reads and
// answers them, and leaves the rest in `pending`. False when the connection is to be closed (it does not read
// its replies, or it asked for a body the server would not answer here).
bool AnswerInfo(Connection& c, const QByteArray& reply) {
    for (;;) {
        HttpRequestReader reader;
        reader.Append(c.pending);
        HttpRequest request;
        const HttpRequestReader::Status st = reader.Next(&request);
        if (st == HttpRequestReader::NeedMore && c.pending.size() < HttpRequestReader::MaxHeaderBytes)
            return true;
        // An upgrade, another path, a request with a body or a malformed one: the server serves it, and
        // every request after it, in order.
        if (st != HttpRequestReader::Ready || request.path != QLatin1String("GetInfo") || reader.BodyLeft() > 0 ||
            request.headers.value(QStringLiteral("Upgrade")) == QLatin1String("websocket")) {
            c.reading = false;
            return true;
        }
        c.pending = reader.TakeBuffered();
        if (::send(c.fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT) != reply.size())
            return false;
        S().infoAnswered.fetch_add(1);
    }
}

// Reads what arrived on a connection and answers it. False when the connection ended or is to be closed.
bool ReadConnection(Connection& c, const QByteArray& reply) {
    char buffer[4096];
    const qint64 room = HttpRequestReader::MaxHeaderBytes - c.pending.size();
    const ssize_t n = ::recv(c.fd, buffer, size_t(qMin<qint64>(room, sizeof(buffer))), MSG_DONTWAIT);
    if (n == 0)
        return false;
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    c.pending.append(buffer, int(n));
    return AnswerInfo(c, reply);
}

void AnswerDiscovery(int udpFd, const QByteArray& answer) {
    char buffer[2048];
    for (;;) {
        sockaddr_storage from;
        socklen_t fromLength = sizeof(from);
        const ssize_t n =
            ::recvfrom(udpFd, buffer, sizeof(buffer), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0)
            return;
        const void* nul = std::memchr(buffer, 0, size_t(n));
        const size_t textLength = nul ? size_t(static_cast<const char*>(nul) - buffer) : size_t(n);
        if (textLength != 3 || std::memcmp(buffer, "RSP", 3) != 0)
            continue;
        if (::sendto(udpFd, answer.constData(), size_t(answer.size()), 0, reinterpret_cast<sockaddr*>(&from),
                     fromLength) == answer.size())
            S().answered.fetch_add(1);
    }
}

// Answers discovery and "GetInfo" until woken; then leaves the connections it holds in the state for the
// server. The datagram's text up to the first NUL must be exactly "RSP", as the server's own discovery wants.
// At most as many connections as the server keeps plain ones are accepted; more wait in the backlog.
void Answer(int udpFd, int tcpFd, int wakeFd, QByteArray answer, QByteArray reply) {
    std::vector<Connection> connections;
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({wakeFd, POLLIN, 0});
        fds.push_back({udpFd, POLLIN, 0});
        const bool accepting = connections.size() < size_t(NetServer::MaxPlainConnections);
        fds.push_back({accepting ? tcpFd : -1, POLLIN, 0});
        for (const Connection& c : connections)
            fds.push_back({c.reading ? c.fd : -1, POLLIN, 0});
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
            continue;
        if (fds[0].revents)
            break;
        if (fds[1].revents)
            AnswerDiscovery(udpFd, answer);
        for (size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            if (fds[3 + i].revents && !ReadConnection(c, reply)) {
                ::close(c.fd);
                c.fd = -1;
            }
        }
        connections.erase(
            std::remove_if(connections.begin(), connections.end(), [](const Connection& c) { return c.fd < 0; }),
            connections.end());
        while (fds[2].revents && connections.size() < size_t(NetServer::MaxPlainConnections)) {
            const int fd = ::accept4(tcpFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                break;
            connections.push_back({fd, QByteArray(), true});
        }
    }
    State& s = S();
    for (const Connection& c : connections)
        s.held.append({c.fd, c.pending});
}

void StopLocked(State& s) {
    if (s.thread.joinable()) {
        const quint64 one = 1;
        if (::write(s.wakeFd, &one, sizeof(one)) != sizeof(one))
            QLOG_WARN() << "cannot wake the discovery thread";
        s.thread.join();
    }
    s.answering = false;
    CloseFd(s.wakeFd);
}

void CloseHeld(State& s) {
    for (EarlySockets::Held& h : s.held)
        ::close(int(h.fd));
    s.held.clear();
}

} // namespace

bool EarlySockets::Endpoints(QHostAddress& address, quint16& tcpPort, quint16& udpPort) {
    address = QHostAddress(QHostAddress::AnyIPv4);
    tcpPort = NetServer::DefaultTcpPort;
    udpPort = NetServer::DefaultUdpPort;
    const QByteArray tcp = qgetenv("MERVEX_TCP_PORT");
    const QByteArray udp = qgetenv("MERVEX_UDP_PORT");
    const QByteArray named = qgetenv("MERVEX_SERVER_ADDRESS");
    if (tcp.isEmpty() && udp.isEmpty() && named.isEmpty())
        return true;
    // Tests and load runs move the ports, and their program is reached from this machine only: unless an
    // address is named (0.0.0.0 for every one), the server binds the loopback address, where nothing outside
    // the machine reaches it. Without any of these settings the phones of the network connect to any address.
    address = QHostAddress(QHostAddress::LocalHost);
    bool ok = true;
    if (!named.isEmpty() && !address.setAddress(QString::fromLatin1(named))) {
        address = QHostAddress(QHostAddress::LocalHost);
        ok = false;
    }
    if (!tcp.isEmpty())
        tcpPort = tcp.toUShort();
    if (!udp.isEmpty())
        udpPort = udp.toUShort();
    return ok;
}

bool EarlySockets::Start(const QHostAddress& address, quint16 tcpPort, quint16 udpPort, const QString& info) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.tcpFd >= 0 || s.udpFd >= 0 || s.thread.joinable())
        return false;
    int tcpFd = OpenSocket(address, tcpPort, SOCK_STREAM);
    int udpFd = tcpFd >= 0 ? OpenSocket(address, udpPort, SOCK_DGRAM) : -1;
    int wakeFd = udpFd >= 0 ? ::eventfd(0, EFD_CLOEXEC) : -1;
    if (wakeFd < 0) {
        CloseFd(tcpFd);
        CloseFd(udpFd);
        return false;
    }
    s.address = address;
    s.tcpPort = tcpPort;
    s.udpPort = udpPort;
    s.tcpFd = tcpFd;
    s.udpFd = udpFd;
    s.wakeFd = wakeFd;
    s.answer = QStringLiteral("RCP %1").arg(info).toUtf8();
    s.infoReply = HttpReply::BuildHttpResponse(HttpReply::InfoBody(info));
    s.held.clear();
    s.answering = true;
    s.thread = std::thread(Answer, udpFd, tcpFd, wakeFd, s.answer, s.infoReply);
    return true;
}

bool EarlySockets::Take(const QHostAddress& address, quint16 tcpPort, quint16 udpPort, qintptr& tcpFd, qintptr& udpFd,
                        QVector<Held>& held) {
    tcpFd = -1;
    udpFd = -1;
    held.clear();
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.tcpFd < 0 || s.udpFd < 0 || s.address != address || s.tcpPort != tcpPort || s.udpPort != udpPort)
        return false;
    StopLocked(s);
    tcpFd = s.tcpFd;
    udpFd = s.udpFd;
    s.tcpFd = -1;
    s.udpFd = -1;
    held.swap(s.held);
    return true;
}

void EarlySockets::Stop() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    StopLocked(s);
    CloseHeld(s);
    CloseFd(s.tcpFd);
    CloseFd(s.udpFd);
}

bool EarlySockets::IsAnswering() {
    return S().answering;
}

int EarlySockets::Answered() {
    return S().answered;
}

int EarlySockets::InfoAnswered() {
    return S().infoAnswered;
}
