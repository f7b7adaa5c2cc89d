#include "server/lograte.h"

#include <QElapsedTimer>
#include <QHash>

#include <mutex>

namespace {

// One host's use of the log in the second it last caused a line in, and the lines of it left out.
struct HostShare {
    // The serial of that second (see Second).
    qint64 second = -2;
    int written = 0;
    // It caused lines (written or left out) in that second.
    bool active = false;
    // It caused lines in the last second with lines before that one: it has a share of the total.
    bool established = false;
    int leftOut = 0;
    int leftOutLevel = -1;
};

// The second being counted: how many lines went to the log in it, how many of them came from newcomers, how
// many hosts caused lines (written or left out), the share of each host that caused lines in the last second with
// lines before it, and the lines newcomers may write (what the shares of those hosts leave of the total). Seconds with
// lines are numbered one after another (serial): the clock's second may come again when a test's clock gives way to
// the real one, and hosts must then not count as heard from in it already.
struct Second {
    qint64 index = -2;
    qint64 serial = 0;
    int written = 0;
    int newcomers = 0;
    int hosts = 0;
    int share = OutsiderLog::HostLinesPerSecond;
    int newcomerLines = OutsiderLog::TotalLinesPerSecond;
    // Lines left out above the bound of all hosts (or the newcomers' part of it), and the highest level among them.
    int leftOut = 0;
    int leftOutLevel = -1;
};

std::mutex g_mutex;
QHash<QHostAddress, HostShare> g_hosts;
// The hosts beyond MaxHosts while every followed one is busy.
HostShare g_crowd;
Second g_second;
qint64 g_leftOut = 0;
thread_local QHostAddress t_peer;
std::function<qint64()> g_clock;

// Under the lock.
qint64 NowMs() {
    if (g_clock)
        return g_clock();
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

// Moves the count on to the given second; under the lock. The hosts that caused lines in the last second with lines
// share the total of the new one: those left out by the bound of all hosts too, or they would take the part kept for
// newcomers in the next second; and also when seconds without lines came between, as a program held up for a while
// (a busy machine) then reads the queued requests of every host at once. Either way a quiet host's line must not be
// left to whoever comes first.
void StartSecond(qint64 index) {
    if (index == g_second.index)
        return;
    const int established = g_second.hosts;
    g_second.share = OutsiderLog::EachHostShare(established);
    g_second.newcomerLines = qMax(0, OutsiderLog::TotalLinesPerSecond - established * g_second.share);
    g_second.index = index;
    ++g_second.serial;
    g_second.written = 0;
    g_second.newcomers = 0;
    g_second.hosts = 0;
}

// A host's counts, moved on to the current second; under the lock.
void StartHostSecond(HostShare& share) {
    if (share.second == g_second.serial)
        return;
    share.established = share.second == g_second.serial - 1 && share.active;
    share.second = g_second.serial;
    share.written = 0;
    share.active = false;
}

// The share of a host; under the lock.
HostShare& ShareOf(const QHostAddress& host) {
    auto it = g_hosts.find(host);
    if (it != g_hosts.end())
        return it.value();
    if (g_hosts.size() >= OutsiderLog::MaxHosts) {
        // A host heard from in neither this second with lines nor the one before, with nothing left out, has
        // nothing to keep.
        for (auto idle = g_hosts.begin(); idle != g_hosts.end();) {
            const bool quiet = idle->second < g_second.serial - 1 && idle->leftOut == 0;
            idle = quiet ? g_hosts.erase(idle) : std::next(idle);
        }
        if (g_hosts.size() >= OutsiderLog::MaxHosts)
            return g_crowd;
    }
    return g_hosts[host];
}

} // namespace

int OutsiderLog::EachHostShare(int hosts) {
    const int shared = TotalLinesPerSecond - NewcomerLinesPerSecond;
    return qBound(1, shared / qMax(1, hosts), HostLinesPerSecond);
}

bool OutsiderLog::Allow(int level, const QHostAddress& host) {
    if (GetLogger().GetLevel() > level)
        return false;
    const QHostAddress key = HostKey(host);
    int hostDropped = 0, hostDroppedLevel = -1;
    int totalDropped = 0, totalDroppedLevel = -1;
    bool crowd = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        StartSecond(NowMs() / 1000);
        HostShare& share = ShareOf(key);
        crowd = &share == &g_crowd;
        StartHostSecond(share);
        if (!share.active) {
            share.active = true;
            ++g_second.hosts;
        }
        // The host's own share first: a host over it takes nothing of the total the others need.
        if (share.written >= g_second.share) {
            ++share.leftOut;
            share.leftOutLevel = qMax(share.leftOutLevel, level);
            ++g_leftOut;
            return false;
        }
        const bool newcomerFull = !share.established && g_second.newcomers >= g_second.newcomerLines;
        if (newcomerFull || g_second.written >= TotalLinesPerSecond) {
            ++g_second.leftOut;
            g_second.leftOutLevel = qMax(g_second.leftOutLevel, level);
            ++g_leftOut;
            return false;
        }
        if (!share.established)
            ++g_second.newcomers;
        ++share.written;
        ++g_second.written;
        hostDropped = share.leftOut;
        hostDroppedLevel = share.leftOutLevel;
        share.leftOut = 0;
        share.leftOutLevel = -1;
        totalDropped = g_second.leftOut;
        totalDroppedLevel = g_second.leftOutLevel;
        g_second.leftOut = 0;
        g_second.leftOutLevel = -1;
    }
    if (totalDropped > 0)
        QLOG_AT(totalDroppedLevel) << "left out" << totalDropped
                                   << "log lines caused by peers on the network, above the bound of all hosts";
    if (hostDropped > 0)
        QLOG_AT(hostDroppedLevel) << "left out" << hostDropped << "log lines caused by"
                                  << (crowd          ? QStringLiteral("hosts beyond the ones followed one by one")
                                      : key.isNull() ? QStringLiteral("an unknown peer")
                                                     : key.toString());
    return true;
}

void OutsiderLog::SetClock(std::function<qint64()> nowMs) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_clock = std::move(nowMs);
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
