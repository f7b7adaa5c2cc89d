#pragma once
// The application object: one instance per user session. The first start listens on a local socket named
// per user and holds a lock file in the private runtime folder; a later start finds the lock taken, hands
// its messages ("activate", then "arg: " and each argument) to the first one and ends. Each message says what it
// carries, so none is read by its place among the others. A message whose sender stopped waiting for the answer
// before it was read is not acted on: that start has said it was not handed over.

#include <QApplication>
#include <QList>
#include <QLockFile>
#include <QPointer>
#include <QString>

#include <memory>

class MervexWnd;
class QLocalServer;
class QLocalSocket;
class QSessionManager;

class MervApp : public QApplication {
    Q_OBJECT
public:
    // How long one message may take to reach the running instance.
    static constexpr int SendTimeoutMs = 5000;
    // Longest message accepted from another instance (a command-line argument is far shorter).
    static constexpr int MaxMessageBytes = 64 * 1024;

    // What a message of another start carries: "activate", or an argument ("arg: " and the argument) that is the
    // start's own path, an option, the code after its "-lang" or a file to open. The sender knows it from its whole
    // command line; a message that did not arrive cannot change what the next one is read as.
    enum MessageKind : quint8 { Activate = 1, ProgramPath = 2, Option = 3, LanguageCode = 4, File = 5 };
    Q_ENUM(MessageKind)

    // instanceName empty: "MERVEX_Velli_Chor_App" with the user id, or MERVEX_INSTANCE_NAME when that is set.
    MervApp(int& argc, char** argv, const QString& instanceName = QString());
    ~MervApp() override;

    // True when another instance of this session holds the instance lock; the first call decides and, for
    // the first instance, starts listening for messages.
    bool isRunning();
    // Delivers one message to the running instance; false when it could not within timeoutMs, or when it is
    // longer than the running instance takes.
    bool sendMessage(MessageKind kind, const QString& message, int timeoutMs = SendTimeoutMs);

    // The window to bring up when another instance writes (every message activates it when asked to).
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_window; }
    // The main window serves other starts: every message activates it, and it acts on their arguments.
    void ServeWindow(MervexWnd* window);

    QString instanceName() const { return m_name; }
    // The local socket name and the lock file of an instance name.
    static QString ServerName(const QString& instanceName);
    static QString LockPath(const QString& instanceName);

    // The end of the desktop session: the main window (shown first when it sits in the tray) runs the close
    // checks, once; answers false when the user refused (the session end is then cancelled). Nothing is taken
    // down: another program may still cancel the session end, and this one must then go on whole. The
    // application asks the window it serves (ServeWindow), and only where the session manager allows questions;
    // where it does not, the window saves what a close saves without asking (MervexWnd::SaveUnasked). Without a
    // window, or once it is ending, there is nothing to ask.
    static bool QueryEndSession(MervexWnd* wnd);

signals:
    void messageReceived(const QString& message, MervApp::MessageKind kind);

public slots:
    // Brings the window to the user, and over it every window of the program that waits for the user, in the order
    // they were shown, the last one active (the served window's ComeToUser; another window, with the modal window up
    // over it); the window itself is active where none waits. A popup menu up closes first. The picture of a control
    // being dragged stays over them all.
    void activateWindow();

private slots:
    void OnNewConnection();
    void OnCommitDataRequest(QSessionManager& manager);

private:
    void ReadMessages(QLocalSocket* socket);
    void DeliverPending();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    int m_running = -1; // -1 undecided, 0 first instance, 1 another runs
    QPointer<QWidget> m_window;
    QPointer<MervexWnd> m_mainWindow; // the window served, asked at the session's end
    bool m_activateOnMessage = false;
    struct Message {
        MessageKind kind;
        QString text;
    };
    QList<Message> m_pending;  // read and answered, not yet acted on
    bool m_delivering = false; // messageReceived is being emitted (a box of it may be open)
};
