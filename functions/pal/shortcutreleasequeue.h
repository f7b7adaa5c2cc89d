#pragma once
// The key-ups of the shortcuts sent, waiting for their time: each goes out no earlier than its delay after its
// downs, in the order they fall due (due time, then the order they came). One timer, armed for the earliest,
// serves them all, so a shortcut costs the same however many releases wait; a main thread that comes late sends
// everything due at once, in order. Main thread.

#include "functions/pal/inputsink.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>

namespace PAL_INT {

class ShortcutReleaseQueue : public QObject {
    Q_OBJECT
public:
    // The queue of the program, made at the first use (a child of the application object).
    static ShortcutReleaseQueue* Instance();
    // Sends what waits in the queue, if there is one; see SendAll.
    static void SendPending();

    ~ShortcutReleaseQueue() override;

    // The ups go out delayMs after now, and after every release that falls due before them or at the same time.
    void Append(const QVector<InputEvent>& ups, int delayMs);
    // Sends every waiting release in order, each when it is due (at most one delay from now): at the end nothing
    // may stay held down.
    void SendAll();
    int Pending() const { return int(m_pending.size()); }

private:
    explicit ShortcutReleaseQueue(QObject* parent);
    // Sends what is due and arms the timer for what is not.
    void SendDue();
    void SendDueNow();
    void Arm();

    struct Release {
        qint64 dueNs;
        QVector<InputEvent> ups;
    };
    std::deque<Release> m_pending;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace PAL_INT
