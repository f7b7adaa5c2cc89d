#pragma once
// The phone server: UDP discovery, the TCP listener for HTTP requests and WebSocket upgrades, the phone
// sessions and their 100 ms update.

#include "server/earlysockets.h"
#include "server/httpreply.h"
#include "server/httprequestreader.h"
#include "server/lograte.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantMap>

#include <functional>

class QIODevice;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;
class QWsSocket;
class WebSocketUD;
class INetView;
class INetGridView;
class INetPairing;
class INetGrids;
class INetImages;
class INetPrograms;

class NetServer : public QObject, public IHttpRequestHandler, public IHttpInfoSource {
    Q_OBJECT
public:
    static constexpr quint16 DefaultTcpPort = 32241;
    static constexpr quint16 DefaultUdpPort = 32242;
    // Connections that have not upgraded yet; beyond this the oldest is closed, so idle connections cannot
    // hold the server's memory or lock the phone out.
    static constexpr int MaxPlainConnections = 64;
    // Upgraded sessions that have not connected (paired) yet; beyond this the oldest is closed.
    static constexpr int MaxUnconnectedSessions = 64;
    // Pairing: one question is shown at a time. A new device that asks while it is shown hears "PairPending" and
    // waits its turn in its session; turns go in the order the sessions asked, and a repeated Connect keeps the
    // turn it has. At most this many sessions wait behind the question shown; a Connect beyond them is refused
    // (the last comer is turned away, never a session that waits already). One host holds at most one place, the
    // question shown included; a session that closes gives its place up.
    static constexpr int MaxPairingWaiting = 16;
    // A question is shown this long at most, counted from when it is shown: then its session is told
    // "Not Paired" and the next one is asked. With n strangers that nobody answers before it, a waiting phone is
    // asked within n times this.
    static constexpr int PairingQuestionMs = 30000;
    // A host whose question was not answered in time gets no place for this long.
    static constexpr int PairingUnansweredPauseMs = 30000;
    // A host whose device the user refused is not asked about again for this long, or until the user opens
    // pairing again (EndRefusedPairingPauses).
    static constexpr int PairingRefusedPauseMs = 300000;
    // A session is pinged when it has sent nothing for half of this, and closed when it has sent nothing for
    // all of it, not even the answer to that ping: a silent peer holds no pairing place and no session for
    // ever. A phone's WebSocket answers pings by itself, so an idle phone stays.
    static constexpr int DefaultHeartbeatMs = 10000;
    // Tab indices the phone may show (the tab bar holds at most 48 tabs); the phone is sent the first this many
    // grids of the stored tab list that are there.
    static constexpr int MaxTabs = 48;
    // After the last session left, its memory is handed back this much later (its sockets go first).
    static constexpr int ReleaseDelayMs = 500;
    // A session gets at most one View push in this time, the session update's interval, apart from the answers to
    // its own messages: the first change of a quiet session goes at once, what changes within the interval goes
    // together at its end. A script that changes a look every few milliseconds costs the phone ten Views a second.
    static constexpr int PushIntervalMs = 100;
    // Whether an update's View push keeps that pace (the tick, changes the phone did not ask for) or goes at once
    // (the answer to the phone's own message).
    enum class PushPace { AtOnce, Paced };

    explicit NetServer(QObject* parent = nullptr);
    ~NetServer() override;

    // The one server of the process (the pairing and host-control panels and grid scripts reach it here).
    static NetServer* Global();
    // The kind ("CM", "View", ...) and the arguments of one phone message; false when it is none.
    static bool DecodeMessage(const QString& text, QString& kind, QMap<QString, QString>& args);
    // The same through the URL parser, for any text (DecodeMessage takes it for all but plain messages).
    static bool DecodeUrlMessage(const QString& text, QString& kind, QMap<QString, QString>& args);

    // Where Open listens; port 0 takes a free port (tests). Defaults: the IPv4 any-address, 32241, 32242.
    void SetEndpoints(const QHostAddress& address, quint16 tcpPort, quint16 udpPort);
    quint16 TcpPort() const;
    // How often the memory of the sessions was handed back after the last one left.
    int MemoryReleases() const { return m_memoryReleases; }
    quint16 UdpPort() const;

    // The higher parts of the program; none set means no pairing, no tabs, no images.
    void SetPairing(INetPairing* pairing) { m_pairing = pairing; }
    void SetGrids(INetGrids* grids) { m_grids = grids; }
    void SetImages(INetImages* images) { m_images = images; }
    void SetPrograms(INetPrograms* programs) { m_programs = programs; }

    // The period of the session update (100 ms; tests lengthen it to see what goes out without it).
    void SetUpdateIntervalMs(int ms);
    // The heartbeat interval (tests shorten it); 0 switches the silence check off.
    void SetHeartbeatMs(int ms) { m_heartbeatMs = ms; }
    int HeartbeatMs() const { return m_heartbeatMs; }
    // The clock the pairing places are timed by, in milliseconds (tests move it on); a steady clock by default.
    void SetPairingClock(std::function<qint64()> clock);

    bool Open();
    void Close();
    bool IsOpen() const { return m_open; }
    // Whether a phone of the device is served now: a session with its key that the pairing decision let in and
    // that is still open. A session refused "Not Active" or "Not Paired" carries the key too, and does not count.
    bool IsDeviceConnected(const QString& deviceKey) const;
    void DropSessions(const QString& deviceKey);
    // The user opened pairing (the add-device popup): the hosts refused lately may be asked about again, so that a
    // NO by mistake costs nothing.
    void EndRefusedPairingPauses();

    const QList<WebSocketUD*>& Sessions() const { return m_sessions; }
    // The session whose pairing question is shown (0: none), and the sessions holding a place (that one and
    // those waiting behind it).
    quint64 PairingAsked() const { return m_pairAsked; }
    int PairingWaiting() const { return m_pairWaiting.size(); }
    int PlainConnectionCount() const { return m_plain.size(); }

    // Message handling and the session update (public for the tests and the benchmarks).
    QByteArray HandleClientMessage(WebSocketUD* session, const QString& kind, const QMap<QString, QString>& args);
    bool CheckClientVersion(WebSocketUD* session) const;
    void UpdateSession(WebSocketUD* session, PushPace pace = PushPace::AtOnce);
    void TickViews(INetView* view);
    bool PushTabs(WebSocketUD* session);
    bool PushView(WebSocketUD* session, INetView* view, int index);
    QByteArray HandleHttpGet(const QString& path, const QMap<QString, QString>& query) override;

    // What the HTTP replies read: the values stored at Open, the system's name asked anew, image bytes.
    QString ComputerName() const override { return m_computerName; }
    QString OsName() const override;
    QString MachineId() const override { return m_machineId; }
    QByteArray GetRscData(quint64 id, double scale) const override;

signals:
    void OpenSucc();
    void OpenFail();
    void Closed();

public slots:
    void OnNewDatagram();
    void OnNewConnection();
    void OnNewConnection(QIODevice* device);
    void OnSockReadyRead();
    void OnSockBytesWritten(qint64 bytes);
    void OnSockStateChanged(QAbstractSocket::SocketState state);
    void OnSockError(QAbstractSocket::SocketError error);
    void OnSockDisconnected();
    void OnWSSockDisconnected();
    void OnWSSockRcvS(const QString& text);
    void OnWSSockRcvB(const QByteArray& bytes);
    void OnWSSockPong(quint64 ms);
    void OnUpdate();
    // Once no session is left: script garbage collected and free memory handed back to the system.
    void ReleaseMemory();
    void CloseAll();
    void ClientReset(quint64 sessionId);
    // The user's answer to the pairing question of a session; ignored when that question is no longer open.
    void AnswerPairing(quint64 ticket, bool yes);

private:
    void WirePlainSocket(QIODevice* device);
    void UnwirePlainSocket(QIODevice* device);
    // The connections accepted before the server opened, wired as if accepted now; what they sent is served.
    void TakeHeldConnections(const QVector<EarlySockets::Held>& held);
    // Reads and answers the complete requests of a plain connection.
    void ServePlainSocket(QTcpSocket* socket);
    void DoWebSocketHandshake(QTcpSocket* socket, const QString& path, const QMap<QString, QString>& query,
                              const QMap<QString, QString>& headers, const QByteArray& pending) override;
    // Closes the oldest sessions that never connected while more than MaxUnconnectedSessions wait.
    void DropExcessUnconnected();
    // Sends one message to the phone as a single frame (or, with maxPayload 0, the default frames).
    void SendToSession(WebSocketUD* session, const QByteArray& message, int maxPayload);
    // True while the session's connection still holds output the phone has not taken.
    bool HasBacklog(WebSocketUD* session) const;
    QByteArray HandleConnect(WebSocketUD* session, const QMap<QString, QString>& args);
    QByteArray ConnectReply(WebSocketUD* session, bool paired, bool pairPending);
    // Shows the question of the next waiting session when none is open. A session whose device was stored while
    // it waited is answered without one.
    void AskNextPairing();
    // Takes closed sessions out of the pairing queue; an open question of one is withdrawn.
    void ForgetClosedPairings();
    void CheckProgramStarts(WebSocketUD* session);
    // Switches the phone to the last tab of the list just sent where that list no longer holds the grid tab it
    // shows, or holds a grid tab again while it was left on a tab that went. With no grid tab left, the phone stays
    // on its tab, which is sent without a control. A phone on its own tab stays there.
    void FollowTabList(WebSocketUD* session);
    // Tells the phone to show a tab of the list it was sent last.
    void SwitchPhone(WebSocketUD* session, int tab);
    // Whether the grid of the tab the phone shows went since the session's views were built.
    bool ShownGridGone(const WebSocketUD* session);
    // One session's views are built per turn of the event loop (see UpdateSession); the sessions beyond wait
    // for the next turn.
    void SpendViewBuild();
    void ScheduleViewBuildTurn();
    void OnViewBuildTurn();
    // Updates a session that is still listed, open and connected, kept from removal meanwhile.
    void UpdateLiveSession(WebSocketUD* session, PushPace pace);
    // A view of the session has a change for the phone: its session is updated at the next turn of the event
    // loop, or at the end of its push interval, once however many changes came meanwhile.
    void WatchView(INetView* view, quint64 sessionId);
    void WantPush(quint64 sessionId);
    void OnPushTurn();
    // Runs the pending updates of the view's controls; true when one of them has something new for the phone.
    static bool CheckViewChange(INetView* view);
    // The time left of the session's push interval (0: none, a push may go now).
    static qint64 PushIntervalLeft(const WebSocketUD* session);
    // The session is updated when its push interval is over, once however many changes come meanwhile.
    void PushAtIntervalEnd(WebSocketUD* session);
    // A closed session with no handler running leaves the list; its socket and record go later.
    void RemSession(WebSocketUD* session);
    // Pings a session silent for half the heartbeat interval and closes one silent for all of it; true when
    // it was closed.
    bool CheckHeartbeat(WebSocketUD* session);
    // Whether another session from the session's host holds a pairing place (asked or waiting).
    bool HostHoldsPairingPlace(const WebSocketUD* session) const;
    // Whether the host may not take a pairing place now (the user refused it, or its question was not answered,
    // lately).
    bool HostPairingPaused(const QHostAddress& host);
    // Ends the question shown when it was not answered within PairingQuestionMs of being shown.
    void EndOverduePairingPlaces();
    // The other open sessions of the asking session's device key whose name is the stored device's name: those the
    // stored device let in, or refused as not active.
    QList<WebSocketUD*> SessionsOfStoredDevice(const WebSocketUD* asking);
    // Marks the session closed; the next tick removes it.
    static void DropSession(WebSocketUD* session);
    // Ends a session's place in the pairing queue with the Connect reply (paired: its device is stored; asked: it
    // heard "PairPending").
    void EndPairingPlace(WebSocketUD* session, bool paired, bool asked);
    // The host gets no pairing place for ms from now (or longer, when it was paused longer already).
    void PausePairingHost(const QHostAddress& host, qint64 ms, bool refused);
    // Whether a line of this level that a session's peer caused may go to the log now: a connected phone's
    // always, anybody else's within the outsider limit (OutsiderLog).
    static bool PeerLogAllowed(const WebSocketUD* session, int level);
    // How much a plain connection has sent: 0 nothing, 1 part of a request, 2 a request that was answered.
    int Usefulness(QIODevice* device) const;
    // The index in m_plain of the connection to close when there are too many.
    int EvictionCandidate() const;
    static constexpr const char* kSentBytesProperty = "mervexSentBytes";

    QHostAddress m_address;
    quint16 m_tcpPort = DefaultTcpPort;
    quint16 m_udpPort = DefaultUdpPort;
    bool m_open = false;
    QString m_computerName;
    QString m_machineId;
    QUdpSocket* m_udp;
    QTcpServer* m_tcp;
    QTimer* m_timer;
    int m_memoryReleases = 0;
    int m_heartbeatMs = DefaultHeartbeatMs;
    // Time between ticks, and since the event loop was last held up (a long import, a busy script): a held
    // loop read nothing, so the silence before its end counts for no session.
    QElapsedTimer m_tickClock;
    QElapsedTimer m_heldUntil;
    QList<WebSocketUD*> m_sessions;
    QList<QIODevice*> m_plain; // accepted, not upgraded, oldest first

    // Plain connections that had a request answered, and the one being served now.
    QSet<QIODevice*> m_served;
    QIODevice* m_serving = nullptr;

    INetPairing* m_pairing = nullptr;
    // The session whose question is shown, and since when (of the pairing clock).
    quint64 m_pairAsked = 0;
    qint64 m_pairAskedAt = 0;
    // The sessions holding a pairing place, in the order they asked; the one asked first.
    QList<quint64> m_pairWaiting;
    std::function<qint64()> m_pairingClock;
    // Hosts that get no pairing place until the time given (of the pairing clock), and whether the user refused
    // them.
    struct PairingPause {
        qint64 until = 0;
        bool refused = false;
    };
    QHash<QHostAddress, PairingPause> m_pairingPaused;
    INetGrids* m_grids = nullptr;
    INetImages* m_images = nullptr;
    INetPrograms* m_programs = nullptr;
    // A session's views were built in this turn of the event loop, and the turn that serves the waiting
    // sessions is scheduled.
    bool m_viewBuildSpent = false;
    bool m_viewBuildQueued = false;
    // Sessions with a change for the phone, updated at the next turn (or at the end of their push interval).
    QSet<quint64> m_pushWanted;
    bool m_pushQueued = false;
    int m_updateIntervalMs = 100;
};
