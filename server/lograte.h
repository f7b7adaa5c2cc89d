#pragma once
// Holds the log lines that outsiders can cause (malformed requests, broken frames, stray datagrams, connections
// coming and going, messages of sessions that are not connected) to a few lines per second per host, and all
// hosts together to a bound, so that nobody on the network can flood the log. The bound is shared: each second
// every host that caused lines (written or left out) in the last second with lines before it keeps an equal share
// of it, and hosts that come new share a small part kept for them, so a host that logs a few lines a second keeps
// them however much the others send, also while a flood begins and after a second in which the program wrote none
// (it was held up, or nobody sent anything). The first line after some were left out says how many.

#include "foundation/logger/QsLog.h"

#include <QHostAddress>
#include <QtGlobal>

#include <functional>

// The limit that every line a peer can cause goes through, whichever part of the server writes it.
namespace OutsiderLog {
// Lines per second of one host, and of all hosts together.
constexpr int HostLinesPerSecond = 10;
constexpr int TotalLinesPerSecond = 40;
// The total is shared equally among the hosts that caused lines in the last second with lines: with n of them,
// each keeps (TotalLinesPerSecond - NewcomerLinesPerSecond) / n lines a second, at least one and at most
// HostLinesPerSecond. What their shares leave of the total, at least NewcomerLinesPerSecond, goes to the hosts
// that caused none in that second (a new host, a quiet one after a pause), each within the same share.
// Beyond 36 hosts that send every second, the total goes to whoever comes first.
constexpr int NewcomerLinesPerSecond = 4;
// The share of each of that many hosts, as above. The one place the share is worked out: the limit counts by it,
// and tests ask it what a host keeps.
int EachHostShare(int hosts);
// Hosts followed one by one; beyond them, the hosts not heard from within the last two seconds make room, and
// while none does, the newcomers count as one host.
constexpr int MaxHosts = 256;

// Whether a line of this level that host caused may be written now: false when the logger leaves the level out
// (nothing is counted then), or when the host's share or the total of this second is used up. When lines were
// left out before, a line saying how many is written first, at the highest level among them. Any thread.
bool Allow(int level, const QHostAddress& host);
// Lines left out since the process started.
qint64 LeftOut();
// Tests: the clock in milliseconds the seconds are counted by; null: the process's own.
void SetClock(std::function<qint64()> nowMs);

// The peer whose request the thread serves now: lines written deeper down (a missing image of a request) are
// counted as its. Scopes nest; without one the peer is unknown (one host of its own).
class PeerScope {
public:
    explicit PeerScope(const QHostAddress& peer);
    ~PeerScope();
    PeerScope(const PeerScope&) = delete;
    PeerScope& operator=(const PeerScope&) = delete;

private:
    QHostAddress m_outer;
};
QHostAddress CurrentPeer();
} // namespace OutsiderLog

// QLOG_AT for a line that the peer at host caused.
#define QLOG_OUTSIDER(lvl, host)                                                                                       \
    for (bool qlogPending_ = OutsiderLog::Allow(lvl, host); qlogPending_; qlogPending_ = false)                        \
    QsLogging::Logger::Helper(lvl, __PRETTY_FUNCTION__).stream()
