#include "functions/pal/shortcutreleasequeue.h"

#include "foundation/profiler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace PAL_INT {

namespace {
QPointer<ShortcutReleaseQueue> g_queue;
constexpr qint64 kNsPerMs = 1000000;
} // namespace

ShortcutReleaseQueue* ShortcutReleaseQueue::Instance() {
    if (!g_queue)
        g_queue = new ShortcutReleaseQueue(QCoreApplication::instance());
    return g_queue;
}

void ShortcutReleaseQueue::SendPending() {
    if (g_queue)
        g_queue->SendAll();
}

ShortcutReleaseQueue::ShortcutReleaseQueue(QObject* parent) : QObject(parent) {
    m_clock.start();
    m_timer.setSingleShot(true);
    // A coarse timer may fire a little early; the releases are never sent before their time anyway.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ShortcutReleaseQueue::SendDue);
}

ShortcutReleaseQueue::~ShortcutReleaseQueue() {
    SendAll();
}

void ShortcutReleaseQueue::Append(const QVector<InputEvent>& ups, int delayMs) {
    if (ups.isEmpty())
        return;
    const qint64 due = m_clock.nsecsElapsed() + qint64(qMax(0, delayMs)) * kNsPerMs;
    // Every shortcut waits as long as the others, so a new release nearly always falls due last.
    auto at = m_pending.end();
    if (!m_pending.empty() && m_pending.back().dueNs > due)
        at = std::upper_bound(m_pending.begin(), m_pending.end(), due,
                              [](qint64 d, const Release& r) { return d < r.dueNs; });
    const bool earliest = at == m_pending.begin();
    m_pending.insert(at, Release{due, ups});
    if (earliest)
        Arm();
}

void ShortcutReleaseQueue::SendDue() {
    PROFILE_SCOPE("ShortcutReleaseQueue::SendDue");
    SendDueNow();
    Arm();
}

void ShortcutReleaseQueue::SendDueNow() {
    const qint64 now = m_clock.nsecsElapsed();
    QVector<InputEvent> due;
    while (!m_pending.empty() && m_pending.front().dueNs <= now) {
        due += m_pending.front().ups;
        m_pending.pop_front();
    }
    if (!due.isEmpty())
        GetInputSink()->Send(due);
}

void ShortcutReleaseQueue::Arm() {
    if (m_pending.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 left = m_pending.front().dueNs - m_clock.nsecsElapsed();
    m_timer.start(int(qMax<qint64>(0, (left + kNsPerMs - 1) / kNsPerMs)));
}

void ShortcutReleaseQueue::SendAll() {
    m_timer.stop();
    while (!m_pending.empty()) {
        const qint64 left = m_pending.front().dueNs - m_clock.nsecsElapsed();
        if (left > 0)
            QThread::usleep(ulong((left + 999) / 1000));
        SendDueNow();
    }
}

} // namespace PAL_INT
