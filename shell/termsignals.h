#pragma once
// Turns the signals that ask a process to end (SIGTERM, as a logout sends; SIGINT; SIGHUP) into a Qt signal
// on the main thread, so that the program ends through its close sequence, with its saves, instead of at
// once. The handler only writes the signal number into a pipe (all a signal handler may safely do); a socket
// notifier reads it in the event loop. Once the end is under way (Ending) a further signal is only logged, for as long
// as the object lives: the program keeps it until its end has let go of the keys it holds down on the display.

#include <QObject>

class QSocketNotifier;

class TermSignals : public QObject {
    Q_OBJECT
public:
    explicit TermSignals(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TermSignals() override;
    TermSignals(const TermSignals&) = delete;
    TermSignals& operator=(const TermSignals&) = delete;

    // Installs the handlers; false (with an ERROR line) when the pipe or a handler could not be set up. One
    // object at a time may be installed.
    bool Install();
    // The program's end is under way (its event loop has ended, or an exit() inside it runs the end): from now on a
    // signal gets its log line and nothing more, and the end goes on. What waits in the pipe is read and logged now,
    // as no event loop may come to read it: the end calls this again before the log closes.
    void Ending();

signals:
    // Emitted in the event loop for every signal received; the number is the signal's.
    void Received(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    bool m_ending = false;
};
