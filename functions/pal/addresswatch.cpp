#include "functions/pal/addresswatch.h"

#include "foundation/logger/QsLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PAL_INT {

namespace {

// A route socket that hears of address, link and IPv4 route changes; -1 when the kernel refuses one.
int OpenRouteSocket() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl local;
    std::memset(&local, 0, sizeof local);
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

AddressWatch::AddressWatch(QObject* parent) : AddressWatch(OpenRouteSocket(), parent) {}

AddressWatch::AddressWatch(int fd, QObject* parent) : QObject(parent), m_fd(fd) {
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &AddressWatch::OnReadable);
        return;
    }
    StartFallback("the kernel's address announcements cannot be read");
}

void AddressWatch::StartFallback(const char* why) {
    QLOG_WARN() << why << "(" << (errno ? std::strerror(errno) : "closed") << "); looking again every"
                << FallbackIntervalMs / 1000 << "s";
    m_fallback = new QTimer(this);
    m_fallback->setInterval(FallbackIntervalMs);
    connect(m_fallback, &QTimer::timeout, this, &AddressWatch::Changed);
    m_fallback->start();
}

AddressWatch::~AddressWatch() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

AddressWatch* AddressWatch::Instance() {
    static QPointer<AddressWatch> instance;
    if (!instance)
        instance = new AddressWatch(QCoreApplication::instance());
    return instance;
}

void AddressWatch::OnReadable() {
    // Everything queued is read at once: a burst (an address and its routes) is one change.
    char buffer[8192];
    bool news = false;
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            news = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // ENOBUFS: announcements were lost while the program was busy; something changed all the same.
        if (n < 0 && errno == ENOBUFS) {
            news = true;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            // A socket that ended or failed would wake the loop without end: the timer takes over.
            const int error = n == 0 ? 0 : errno;
            m_notifier->setEnabled(false);
            m_notifier->deleteLater();
            m_notifier = nullptr;
            ::close(m_fd);
            m_fd = -1;
            errno = error;
            StartFallback("the route socket failed");
            news = true;
        }
        break;
    }
    if (news)
        emit Changed();
}

} // namespace PAL_INT
