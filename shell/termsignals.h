#pragma once
// Turns the signals that ask a process to end (SIGTERM, as a logout sends; SIGINT; SIGHUP) into a Qt signal
// on the main thread, so that the program ends through its close sequence, with its saves, instead of at
// once. The handler only writes the signal number into a pipe (all a signal handler may safely do); a socket
// notifier reads it in the event loop. Once the end is under way (Ending) a further signal is only logged, and once the
// log closes (LogClosing) only told on the error stream, until the process has ended: a second Ctrl+C must not cut
// the end short, which lets go of the keys the program holds down on its display.

#include <QObject>

class QSocketNotifier;

class TermSignals : public QObject {
    Q_OBJECT
public:
    explicit TermSignals(QObject* parent = nullptr);
    // Puts the previous handlers back, unless the log has closed (LogClosing): the process is ending then.
    ~TermSignals() override;
    TermSignals(const TermSignals&) = delete;
    TermSignals& operator=(const TermSignals&) = delete;

    // Installs the handlers; false (with an ERROR line) when the pipe or a handler could not be set up. One
    // object at a time may be installed.
    bool Install();
    // The program's end is under way (its event loop has ended, or an exit() inside it runs the end): from now on a
    // signal gets its log line and nothing more, and the end goes on. What waits in the pipe is read and logged now,
    // as no event loop may come to read it.
    void Ending();
    // The log closes: what waits in the pipe is logged now (as by Ending), and from now on a signal is told on the
    // error stream and waited out, until the process has ended; the handlers stay after the object has gone.
    void LogClosing();

signals:
    // Emitted in the event loop for every signal received; the number is the signal's.
    void Received(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    bool m_ending = false;
};
