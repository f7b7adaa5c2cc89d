#pragma once
// Tells the main thread when the computer's network addresses, links or IPv4 routes change. The kernel
// announces these on a route socket (netlink); the socket is read when it has news, so nothing wakes the
// program while the network stays as it is. Where no such socket can be opened, a slow timer stands in and
// Changed comes on every tick; IsWatching then answers false, so a caller that needs a quicker answer can poll
// itself.

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace PAL_INT {

class AddressWatch : public QObject {
    Q_OBJECT
public:
    // The timer's interval when the kernel cannot be asked.
    static constexpr int FallbackIntervalMs = 10000;

    explicit AddressWatch(QObject* parent = nullptr);
    // Reads the given socket instead (taken over, closed with the watch); a test hands one end of a socket
    // pair. A descriptor below 0 starts the fallback timer.
    AddressWatch(int fd, QObject* parent);
    ~AddressWatch() override;

    // The program's one watch, made on the first call (main thread; it goes with the application object).
    static AddressWatch* Instance();

    // True while the kernel's announcements are read; false when the fallback timer runs.
    bool IsWatching() const { return m_fd >= 0; }

signals:
    // Something about the addresses, links or routes changed (one signal for a burst of announcements).
    void Changed();

private:
    void OnReadable();
    // Logs why (with errno) and starts the timer.
    void StartFallback(const char* why);

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_fallback = nullptr;
};

} // namespace PAL_INT
