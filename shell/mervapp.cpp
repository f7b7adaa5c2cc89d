#include "shell/mervapp.h"

#include "foundation/globals.h"
#include "foundation/logger/QsLog.h"
#include "shell/mervexwnd.h"
#include "shell/windowondisplay.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSessionManager>

#include <poll.h>
#include <unistd.h>

namespace {
// Each message is a 32-bit big-endian head, what the message carries (MessageKind) in its high byte and the length of
// its text in the lower three, and that many bytes of UTF-8; the receiver answers one byte per message, so a sender
// knows its message arrived before it sends the next. A head without a kind, as an older start sends it, is refused
// here; an older instance reads this head as a length beyond its bound and refuses it: neither takes the other's
// message for something it is not.
constexpr int KindShift = 24;
constexpr quint32 LengthMask = (1u << KindShift) - 1;
static_assert(MervApp::MaxMessageBytes <= int(LengthMask), "a message's length fits below its kind");

QByteArray Frame(MervApp::MessageKind kind, const QByteArray& text) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << (quint32(kind) << KindShift | quint32(text.size()));
    out.append(text);
    return out;
}

// Why a message of another start is not taken, or empty when it is: it says what it carries, and its text fits
// that. A path with a NUL byte would name another file than it says.
QString KindRefusal(int kind) {
    if (kind < MervApp::Activate || kind > MervApp::File)
        return QStringLiteral("it does not say what it carries (kind %1)").arg(kind);
    return QString();
}

QString TextRefusal(int kind, const QByteArray& text, QString& message) {
    if (text.contains('\0'))
        return QStringLiteral("its text holds a NUL byte");
    message = QString::fromUtf8(text);
    if (message.toUtf8() != text)
        return QStringLiteral("its text is not UTF-8");
    if (kind == MervApp::Activate ? message != QLatin1String("activate") : !message.startsWith(QLatin1String("arg: ")))
        return QStringLiteral("its text does not fit what it says it carries (kind %1)").arg(kind);
    return QString();
}

// The sender hung up: it stopped waiting for the answer, and its start has said that the message was not handed
// over.
bool SenderGone(QLocalSocket& socket) {
    if (socket.state() != QLocalSocket::ConnectedState)
        return true;
    pollfd hangUp{int(socket.socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&hangUp, 1, 0) > 0 && (hangUp.revents & (POLLRDHUP | POLLHUP | POLLERR));
}
} // namespace

MervApp::MervApp(int& argc, char** argv, const QString& instanceName) : QApplication(argc, argv) {
    m_name = instanceName;
    if (m_name.isEmpty())
        m_name = QString::fromLocal8Bit(qgetenv("MERVEX_INSTANCE_NAME"));
    if (m_name.isEmpty())
        m_name = QStringLiteral("MERVEX_Velli_Chor_App-%1").arg(::getuid());
    // For messageReceived in queued connections and signal spies.
    qRegisterMetaType<MessageKind>("MervApp::MessageKind");
    connect(this, &QGuiApplication::commitDataRequest, this, &MervApp::OnCommitDataRequest, Qt::DirectConnection);
    // The session's end asks its questions once, in OnCommitDataRequest: the toolkit's own fallback would close
    // every window after it and ask them again.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
}

MervApp::~MervApp() {
    if (m_server)
        m_server->close();
}

QString MervApp::ServerName(const QString& instanceName) {
    return MervexGlobals::PrivateTempRoot() + QLatin1Char('/') + instanceName + QStringLiteral(".sock");
}

QString MervApp::LockPath(const QString& instanceName) {
    return MervexGlobals::PrivateTempRoot() + QLatin1Char('/') + instanceName + QStringLiteral(".lock");
}

bool MervApp::isRunning() {
    if (m_running >= 0)
        return m_running == 1;
    m_lock.reset(new QLockFile(LockPath(m_name)));
    // A lock left by a process that died is taken over by QLockFile itself.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_running = 1;
        return true;
    }
    m_running = 0;
    const QString server = ServerName(m_name);
    QLocalServer::removeServer(server); // a socket file left by a crash
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(server))
        QLOG_WARN() << "cannot listen:" << server << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, &MervApp::OnNewConnection);
    return false;
}

bool MervApp::sendMessage(MessageKind kind, const QString& message, int timeoutMs) {
    const QByteArray text = message.toUtf8();
    if (text.size() > MaxMessageBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Frame(kind, text));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The one-byte answer tells that the running instance took the message.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void MervApp::setActivationWindow(QWidget* window, bool activateOnMessage) {
    m_window = window;
    m_activateOnMessage = activateOnMessage;
}

void MervApp::ServeWindow(MervexWnd* window) {
    m_mainWindow = window;
    setActivationWindow(window, true);
    connect(this, &MervApp::messageReceived, window, &MervexWnd::OnAppMessageReceived);
}

void MervApp::activateWindow() {
    if (!m_window)
        return;
    // A menu open under the window would be left behind it, holding the pointer: it closes, as it does when the user
    // goes elsewhere.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
    // Brought to the user as the display has it (the toolkit's record may say shown of a window the display keeps
    // iconic, or minimised of one that is only on another desktop), with the display's time: another start is the
    // user's act of now.
    if (m_mainWindow && m_window.data() == m_mainWindow.data()) {
        m_mainWindow->ComeToUser(0, Qt::WindowMinimized);
        return;
    }
    QList<QWidget*> waiting;
    if (QWidget* modal = QApplication::activeModalWidget())
        waiting << modal;
    BringToUser(m_window, Qt::WindowMinimized, 0, waiting.isEmpty());
    BringWaitingToFront(waiting, 0);
}

void MervApp::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ReadMessages(socket);
    }
}

void MervApp::ReadMessages(QLocalSocket* socket) {
    // Every whole message is read and answered here, and acted on later from the event loop: acting may open a
    // box whose own event loop sees the sender disconnect and the socket go away, while the socket is still
    // inside its signal.
    QPointer<QLocalSocket> guard(socket);
    while (guard && guard->bytesAvailable() >= 4) {
        QByteArray head = guard->peek(4);
        QDataStream s(head);
        quint32 word = 0;
        s >> word;
        const int kind = int(word >> KindShift);
        const quint32 size = word & LengthMask;
        QString message;
        // What the head says is checked before its text is waited for.
        QString refusal = KindRefusal(kind);
        if (refusal.isEmpty() && size > quint32(MaxMessageBytes))
            refusal = QStringLiteral("it is longer than %1 bytes").arg(MaxMessageBytes);
        if (refusal.isEmpty()) {
            if (guard->bytesAvailable() < qint64(4 + size))
                break;
            guard->read(4);
            refusal = TextRefusal(kind, guard->read(size), message);
        }
        if (!refusal.isEmpty()) {
            QLOG_WARN().noquote() << QStringLiteral("a message of another start refused, %1 bytes: %2; nothing more is "
                                                    "read from that start")
                                         .arg(size)
                                         .arg(refusal);
            guard->abort();
            break;
        }
        if (SenderGone(*guard)) {
            QLOG_WARN() << "another start stopped waiting before its message was read; not acted on:" << message;
            continue;
        }
        m_pending.append({MessageKind(kind), message});
        guard->write("1", 1);
        guard->flush();
    }
    if (!m_pending.isEmpty())
        QMetaObject::invokeMethod(this, &MervApp::DeliverPending, Qt::QueuedConnection);
}

void MervApp::DeliverPending() {
    // A message that arrives while one is being acted on waits for it, so they are acted on in the order sent. Acting
    // on a file only queues it: it opens from a turn of its own (MervexWnd::OpenHandedFiles), so that while its import
    // asks a question a later start is still heard, and its activation brings the question up.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_pending.isEmpty()) {
        const Message message = m_pending.takeFirst();
        if (m_activateOnMessage)
            activateWindow();
        emit messageReceived(message.text, message.kind);
    }
    m_delivering = false;
}

bool MervApp::QueryEndSession(MervexWnd* wnd) {
    if (!wnd || wnd->IsQuitting())
        return true;
    // A window in the tray comes up first, shown normally, so the user sees what the questions are about.
    if (!wnd->isVisible())
        wnd->ComeToUser(0, Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    return wnd->prepclose();
}

void MervApp::OnCommitDataRequest(QSessionManager& manager) {
    MervexWnd* wnd = m_mainWindow;
    if (!wnd || wnd->IsQuitting())
        return;
    // The program asks only when the session manager lets it; where it may not, what a close saves is saved
    // without a question.
    if (!manager.allowsInteraction()) {
        wnd->SaveUnasked(QStringLiteral("the session ends without room for questions"));
        return;
    }
    const bool mayEnd = QueryEndSession(wnd);
    manager.release();
    if (!mayEnd)
        manager.cancel();
}
