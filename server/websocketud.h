#pragma once
// The state of one phone session, attached to its WebSocket and destroyed with it.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWsSocket;
class INetView;
class INetGridView;
class INetOverlayView;

// What the phone shows: the tab index and what it stands for. Set where the phone asks for a View and where the
// server switches it; every push reads it, and nothing works it out again from the index and the tab list.
struct PhoneTab {
    enum class Kind {
        // Nothing asked for yet (index -1), or a tab asked for before the phone was sent any tab list: the first list
        // tells whether it is a grid tab or the phone's own.
        None,
        // A grid tab of the list the phone was sent last: the tab it asked for, or the one the server switched it to.
        Grid,
        // The phone's own tab (its settings): it asked for an index past the list it held. It stays there, however
        // the list grows and shrinks, until the phone asks for another tab.
        Own,
        // A grid tab that went when no grid tab was left: the phone was left on it, and is switched to the last tab
        // once a grid tab is back.
        Parked,
    };
    Kind kind = Kind::None;
    int index = -1;
};

class WebSocketUD {
public:
    WebSocketUD(QWsSocket* socket, quint64 sessionId);
    ~WebSocketUD();
    WebSocketUD(const WebSocketUD&) = delete;
    WebSocketUD& operator=(const WebSocketUD&) = delete;

    // Drops every built view (deleted later: a script of theirs may be on the stack) and asks for the tab
    // list again. What the phone shows, the sent script sources, the running programs and the tabs sent last stay.
    void ResetViews();
    // The view of the tab the phone shows; none when there is no such entry or the socket is gone.
    INetGridView* CurrentView() const;

    // Hangs the record on its socket; it is destroyed together with the socket.
    static void Attach(QObject* socket, WebSocketUD* record);
    // The record attached to a socket, or none.
    static WebSocketUD* Of(const QObject* socket);

    QWsSocket* socket;
    quint64 sessionId;
    INetOverlayView* overlay = nullptr;
    QList<INetGridView*> views;
    // The grid keys of the tabs the phone was sent last, in its order: its tab index names one of these, in View
    // and ChangeView alike, whatever entries of the stored tab list have no grid.
    QStringList sentTabs;
    // Whether the phone was sent a tab list at all (sentTabs may be empty when it was).
    bool tabsSent = false;
    // Views built for a tab that the phone has not been sent yet: their first View goes out even without a
    // control, so that the phone drops what the tab showed before.
    QSet<const INetView*> unsentViews;
    QVariantMap sentScripts; // "function <name>" -> source already shipped to the phone
    QStringList runningPrograms;
    PhoneTab shown;
    bool overlayShown = false;
    int editorChangeSeen = 0;
    bool tabsDirty = true;
    bool closed = false;
    int inFlight = 0;
    bool connected = false;
    // A Connect is waiting for the user's pairing answer (its question shown, or waiting its turn); further
    // Connects are ignored meanwhile. The request is kept, as its reply repeats it.
    bool pairingPending = false;
    // When it took its place in the pairing queue (of the server's pairing clock).
    qint64 pairingSince = 0;
    QByteArray connectRequest;
    double hb = 5;
    QString n, t, d, v;
    // The peer's address (an IPv4 address in IPv6 form as IPv4): one host holds one pairing place.
    QHostAddress host;
    // Pinged for silence, and since when (a frame heard after the ping answers it).
    bool heartbeatPinged = false;
    QElapsedTimer heartbeatPing;
    // Its views wait to be built in a later turn of the event loop.
    bool viewBuildWaiting = false;
    // Since its last View push (invalid: none yet), and whether a change waits for the push interval's end.
    QElapsedTimer lastViewPush;
    bool viewPushWaiting = false;
};

// Raises a session's handler count for the lifetime of a message handler.
class SessionInFlight {
public:
    explicit SessionInFlight(WebSocketUD* ud) : m_ud(ud) { ++m_ud->inFlight; }
    ~SessionInFlight() { --m_ud->inFlight; }
    SessionInFlight(const SessionInFlight&) = delete;
    SessionInFlight& operator=(const SessionInFlight&) = delete;

private:
    WebSocketUD* m_ud;
};
