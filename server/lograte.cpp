#include "server/lograte.h"

#include <QElapsedTimer>
#include <QHash>

#include <mutex>

namespace {

// One host's share of the log, and the lines of it left out.
struct HostShare {
    LogRateLimit limit{OutsiderLog::HostLinesPerSecond};
    int leftOutLevel = -1;
};

std::mutex g_mutex;
QHash<QHostAddress, HostShare> g_hosts;
// The hosts beyond MaxHosts while every followed one is busy.
HostShare g_crowd;
LogRateLimit g_total{OutsiderLog::TotalLinesPerSecond};
int g_totalLeftOutLevel = -1;
qint64 g_leftOut = 0;
thread_local QHostAddress t_peer;

qint64 NowMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

// An IPv4 peer that reaches an IPv6 socket counts as its IPv4 address.
QHostAddress HostKey(const QHostAddress& host) {
    bool isIPv4 = false;
    const quint32 ipv4 = host.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4) : host;
}

// The share of a host; under the lock.
HostShare& ShareOf(const QHostAddress& host, qint64 now) {
    auto it = g_hosts.find(host);
    if (it != g_hosts.end())
        return it.value();
    if (g_hosts.size() >= OutsiderLog::MaxHosts) {
        // A host that wrote nothing within its last window, and left nothing out, has nothing to keep.
        for (auto idle = g_hosts.begin(); idle != g_hosts.end();)
            idle = idle->limit.Idle(now) && idle->leftOutLevel < 0 ? g_hosts.erase(idle) : std::next(idle);
        if (g_hosts.size() >= OutsiderLog::MaxHosts)
            return g_crowd;
    }
    return g_hosts[host];
}

} // namespace

bool OutsiderLog::Allow(int level, const QHostAddress& host) {
    if (GetLogger().GetLevel() > level)
        return false;
    const QHostAddress key = HostKey(host);
    int hostDropped = 0, hostDroppedLevel = -1;
    int totalDropped = 0, totalDroppedLevel = -1;
    bool crowd = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const qint64 now = NowMs();
        HostShare& share = ShareOf(key, now);
        crowd = &share == &g_crowd;
        // The host's own share first: a host over it takes nothing of the total the others need.
        if (share.limit.Full(now) || g_total.Full(now)) {
            if (share.limit.Full(now)) {
                share.limit.Drop();
                share.leftOutLevel = qMax(share.leftOutLevel, level);
            } else {
                g_total.Drop();
                g_totalLeftOutLevel = qMax(g_totalLeftOutLevel, level);
            }
            ++g_leftOut;
            return false;
        }
        share.limit.Allow(now, hostDropped);
        g_total.Allow(now, totalDropped);
        hostDroppedLevel = share.leftOutLevel;
        share.leftOutLevel = -1;
        totalDroppedLevel = g_totalLeftOutLevel;
        g_totalLeftOutLevel = -1;
    }
    if (totalDropped > 0)
        QLOG_AT(totalDroppedLevel) << "NetServer: left out" << totalDropped
                                   << "log lines caused by peers on the network, above the bound of all hosts";
    if (hostDropped > 0)
        QLOG_AT(hostDroppedLevel) << "NetServer: left out" << hostDropped << "log lines caused by"
                                  << (crowd          ? QStringLiteral("hosts beyond the ones followed one by one")
                                      : key.isNull() ? QStringLiteral("an unknown peer")
                                                     : key.toString());
    return true;
}

qint64 OutsiderLog::LeftOut() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_leftOut;
}

OutsiderLog::PeerScope::PeerScope(const QHostAddress& peer) : m_outer(t_peer) {
    t_peer = peer;
}

OutsiderLog::PeerScope::~PeerScope() {
    t_peer = m_outer;
}

QHostAddress OutsiderLog::CurrentPeer() {
    return t_peer;
}
