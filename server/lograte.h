#pragma once
// Holds the log lines that outsiders can cause (malformed requests, broken frames, stray datagrams, connections
// coming and going, messages of sessions that are not connected) to a few lines per second per host, and all
// hosts together to a bound, so that nobody on the network can flood the log, and one noisy host does not keep
// the lines of the others out of it. The first line after some were left out says how many.

#include "foundation/logger/QsLog.h"

#include <QHostAddress>
#include <QtGlobal>

class LogRateLimit {
public:
    explicit LogRateLimit(int linesPerWindow = 10, qint64 windowMs = 1000)
        : m_linesPerWindow(linesPerWindow), m_windowMs(windowMs) {}

    // Whether this window's lines are used up (time in milliseconds of any steady clock); a new window starts
    // when the last one is over.
    bool Full(qint64 nowMs) {
        if (nowMs - m_windowStart >= m_windowMs || nowMs < m_windowStart) {
            m_windowStart = nowMs;
            m_written = 0;
        }
        return m_written >= m_linesPerWindow;
    }
    // A line left out.
    void Drop() { ++m_dropped; }
    // Whether a line may be written now. When it may, dropped holds the number of lines left out since the last
    // one written.
    bool Allow(qint64 nowMs, int& dropped) {
        if (Full(nowMs)) {
            Drop();
            return false;
        }
        ++m_written;
        dropped = m_dropped;
        m_dropped = 0;
        return true;
    }
    // Whether the window in which the last line came is over.
    bool Idle(qint64 nowMs) const { return nowMs - m_windowStart >= m_windowMs || nowMs < m_windowStart; }

private:
    int m_linesPerWindow;
    qint64 m_windowMs;
    qint64 m_windowStart = -(qint64(1) << 62);
    int m_written = 0;
    int m_dropped = 0;
};

// The limit that every line a peer can cause goes through, whichever part of the server writes it.
namespace OutsiderLog {
// Lines per second of one host, and of all hosts together.
constexpr int HostLinesPerSecond = 10;
constexpr int TotalLinesPerSecond = 40;
// Hosts followed one by one; beyond them, the hosts not seen within the last second make room, and while none
// does, the newcomers share one budget.
constexpr int MaxHosts = 256;

// Whether a line of this level that host caused may be written now: false when the logger leaves the level out
// (nothing is counted then), or when the host's share or the total of this second is used up. When lines were
// left out before, a line saying how many is written first, at the highest level among them. Any thread.
bool Allow(int level, const QHostAddress& host);
// Lines left out since the process started.
qint64 LeftOut();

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
