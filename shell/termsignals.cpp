#include "shell/termsignals.h"

#include "foundation/logger/QsLog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end is read by the handler, which may run on any thread at any time.
volatile sig_atomic_t g_writeFd = -1;
int g_readFd = -1;
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
// Set once the log has closed: nobody reads the pipe any more.
volatile sig_atomic_t g_logClosed = 0;

// What the log would have said, with only what a handler may call.
void TellOnErrorStream(int signalNumber) {
    static const char head[] = "vellichor: signal ";
    static const char tail[] = " received while the program ends; the end goes on\n";
    char text[sizeof(head) + 10 + sizeof(tail)];
    size_t n = 0;
    for (const char* c = head; *c; ++c)
        text[n++] = *c;
    char digits[10];
    int count = 0;
    unsigned value = unsigned(signalNumber);
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 10);
    while (count > 0)
        text[n++] = digits[--count];
    for (const char* c = tail; *c; ++c)
        text[n++] = *c;
    if (::write(STDERR_FILENO, text, n) < 0) {
    }
}

void OnSignal(int signalNumber) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    if (g_logClosed) {
        TellOnErrorStream(signalNumber);
    } else if (g_writeFd >= 0 && ::write(g_writeFd, &number, 1) < 0) {
        // A full pipe drops the byte: an end is asked for already.
    }
    errno = saved;
}

} // namespace

TermSignals::TermSignals(QObject* parent) : QObject(parent) {}

TermSignals::~TermSignals() {
    if (!m_installed)
        return;
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]) && !g_logClosed; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    const int writeFd = g_writeFd;
    g_writeFd = -1;
    ::close(writeFd);
    ::close(g_readFd);
    g_readFd = -1;
}

bool TermSignals::Install() {
    if (m_installed)
        return true;
    if (g_writeFd >= 0) {
        QLOG_ERROR() << "another handler is installed";
        return false;
    }
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        QLOG_ERROR() << "no socket pair:" << strerror(errno);
        return false;
    }
    g_readFd = fds[0];
    g_writeFd = fds[1];
    g_logClosed = 0;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
        if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            QLOG_ERROR() << "signal" << kSignals[i] << "not handled:" << strerror(errno);
            for (size_t j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &g_previous[j], nullptr);
            g_writeFd = -1;
            ::close(fds[1]);
            ::close(fds[0]);
            g_readFd = -1;
            return false;
        }
    }
    m_notifier = new QSocketNotifier(g_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TermSignals::OnReadable);
    m_installed = true;
    return true;
}

void TermSignals::Ending() {
    m_ending = true;
    if (m_installed)
        OnReadable();
}

void TermSignals::LogClosing() {
    // First: a signal from now on goes to the error stream, one before it waits in the pipe, which is read last.
    if (m_installed)
        g_logClosed = 1;
    Ending();
}

void TermSignals::OnReadable() {
    unsigned char numbers[16];
    ssize_t n = 0;
    while ((n = ::read(g_readFd, numbers, sizeof(numbers))) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (m_ending) {
                QLOG_INFO() << "signal" << int(numbers[i]) << "received while the program ends; the end goes on";
                continue;
            }
            QLOG_INFO() << "signal" << int(numbers[i]) << "received, closing";
            emit Received(int(numbers[i]));
        }
    }
}
