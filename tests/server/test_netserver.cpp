#include "foundation/logger/QsLog.h"
#include "functions/pal/pal.h"
#include "server/earlysockets.h"
#include "server/lograte.h"
#include "server/websocketud.h"
#include "tests/common/logcapture.h"
#include "tests/server/netfakes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The JSON part of a message: what follows the NUL byte.
QJsonObject JsonOf(const QByteArray& message) {
    const int nul = message.indexOf('\0');
    return QJsonDocument::fromJson(message.mid(nul + 1)).object();
}

// The outsider rate's clock, standing where the test puts it: which lines share a second is the test's choice, not
// the machine's speed. The process's own clock comes back at the end.
struct OutsiderClock {
    qint64 nowMs;
    explicit OutsiderClock(qint64 startMs) : nowMs(startMs) {
        OutsiderLog::SetClock([this] { return nowMs; });
    }
    ~OutsiderClock() { OutsiderLog::SetClock(nullptr); }
    OutsiderClock(const OutsiderClock&) = delete;
    OutsiderClock& operator=(const OutsiderClock&) = delete;
};

// The level of a line as the logger writes it; -1 for none.
int LevelOf(const QString& line) {
    for (int level = QsLogging::TraceLevel; level <= QsLogging::FatalLevel; ++level) {
        if (line.startsWith(QsLogging::FormatLine(level, QString()).left(6)))
            return level;
    }
    return -1;
}

} // namespace

class TestNetServer : public QObject {
    Q_OBJECT

    FakeGrids* grids = nullptr;
    FakePairing* pairing = nullptr;
    FakePrograms* programs = nullptr;
    NetServer* server = nullptr;

    // A phone that has connected as the paired, active device "K1".
    FakePhone* ConnectedPhone(const QString& key = QStringLiteral("K1")) {
        pairing->known.insert(key, true);
        auto* phone = new FakePhone(server->TcpPort());
        if (!phone->WaitConnected())
            return nullptr;
        phone->Send(QStringLiteral("Connect?n=Phone&t=%1&d=Desc&v=0.45&hb=4").arg(key));
        // Connected: the tab list follows at the next tick.
        if (phone->WaitFor("Connect?").isEmpty() || phone->WaitFor("Tabs").isEmpty())
            return nullptr;
        return phone;
    }
    // A connected phone that shows the first tab, its session and the view built for it.
    struct Showing {
        std::unique_ptr<FakePhone> phone;
        WebSocketUD* session = nullptr;
        FakeView* view = nullptr;
    };
    Showing PhoneShowingFirstTab() {
        Showing showing;
        showing.phone.reset(ConnectedPhone());
        if (!showing.phone)
            return showing;
        showing.session = LastSession();
        showing.phone->Send(QStringLiteral("View?t=0"));
        if (!showing.phone->WaitFor("View?t=0").isEmpty())
            showing.view = grids->gridViews.value(0);
        return showing;
    }
    WebSocketUD* LastSession() { return server->Sessions().isEmpty() ? nullptr : server->Sessions().last(); }
    // A malformed request from a host: the server logs it as a line the peer caused, quoting the request.
    std::unique_ptr<QTcpSocket> BrokenRequest(const QHostAddress& from, const QByteArray& text = "BROKEN") {
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(from, 0);
        socket->connectToHost(QHostAddress::LocalHost, server->TcpPort());
        socket->write(text + "\r\n\r\n");
        return socket;
    }
    // No connection or session left on the server, and their sockets gone: whatever they cause is logged.
    bool ServerIdle() {
        const bool idle = QTest::qWaitFor(
            [this] { return server->PlainConnectionCount() == 0 && server->Sessions().isEmpty(); }, 30000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return idle;
    }
    // Connections from a host that send nothing: the server takes each (a line the peer caused), then they go.
    bool SilentConnections(const QHostAddress& from, int count) {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < count; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->bind(from, 0);
            sockets.back()->connectToHost(QHostAddress::LocalHost, server->TcpPort());
        }
        const bool taken = QTest::qWaitFor([&] { return server->PlainConnectionCount() == count; }, 30000);
        sockets.clear();
        return ServerIdle() && taken;
    }
    // Loopback addresses other than the server's own: 127.0.0.2, 127.0.0.3, ...
    static QHostAddress Host(int i) {
        return QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + quint32(i));
    }

private slots:
    void init() {
        grids = new FakeGrids;
        pairing = new FakePairing;
        programs = new FakePrograms;
        server = new NetServer;
        pairing->server = server;
        server->SetEndpoints(QHostAddress::LocalHost, 0, 0);
        server->SetGrids(grids);
        server->SetPairing(pairing);
        server->SetPrograms(programs);
        QVERIFY(server->Open());
    }
    void cleanup() {
        delete server;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete grids;
        delete pairing;
        delete programs;
    }

    // Plain messages are split directly; whatever they hold, the result must be the URL reader's.
    void decodesMessagesAsTheUrlReaderDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("args");
        QTest::newRow("mouse") << "MM?id=3&type=up&x=10&y=-4"
                               << "MM"
                               << "id=3 type=up x=10 y=-4";
        QTest::newRow("no arguments") << "GetInfo"
                                      << "GetInfo"
                                      << "";
        QTest::newRow("empty query") << "View?"
                                     << "View"
                                     << "";
        QTest::newRow("empty items and keys") << "MM?a&&b=&=c&d=e=f"
                                              << "MM"
                                              << "=c a= b= d=e=f";
        QTest::newRow("repeated key, last wins") << "CM?id=1&id=2"
                                                 << "CM"
                                                 << "id=2";
        QTest::newRow("version dots") << "Connect?n=P&v=0.45&hb=4"
                                      << "Connect"
                                      << "hb=4 n=P v=0.45";
        QTest::newRow("escaped") << "ST?id=2&t=a%2520b"
                                 << "ST"
                                 << "id=2 t=a b";
        QTest::newRow("escaped once") << "CM?id=1&m=%7B%7D"
                                      << "CM"
                                      << "id=1 m={}";
        QTest::newRow("plus stays") << "ST?t=a+b"
                                    << "ST"
                                    << "t=a+b";
        QTest::newRow("empty item") << "MM?a&&b"
                                    << "MM"
                                    << "= a= b=";
        QTest::newRow("trailing separator") << "MM?a=1&"
                                            << "MM"
                                            << "a=1";
        QTest::newRow("separator only") << "MM?&"
                                        << "MM"
                                        << "=";
        QTest::newRow("non-Latin text") << QStringLiteral("ST?t=\u00e9\u4e2d") << "ST" << QStringLiteral("t=\ufffd?");
    }
    void decodesMessagesAsTheUrlReaderDoes() {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, args);
        QString gotKind, urlKind;
        QMap<QString, QString> got, url;
        QCOMPARE(NetServer::DecodeMessage(text, gotKind, got), NetServer::DecodeUrlMessage(text, urlKind, url));
        QCOMPARE(gotKind, urlKind);
        QCOMPARE(got, url);
        QCOMPARE(gotKind, kind);
        QStringList pairs;
        for (auto it = got.constBegin(); it != got.constEnd(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        QCOMPARE(pairs.join(QLatin1Char(' ')), args);
    }

    // ---- Discovery ----

    void discovery_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("answered");
        QTest::newRow("RSP") << QByteArray("RSP") << true;
        QTest::newRow("RSP NUL tail") << QByteArray("RSP\0xyz", 7) << true;
        QTest::newRow("lower case") << QByteArray("rsp") << false;
        QTest::newRow("trailing blank") << QByteArray("RSP ") << false;
        QTest::newRow("line feed") << QByteArray("RSP\n") << false;
        QTest::newRow("longer") << QByteArray("RSPX") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void discovery() {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, answered);
        QUdpSocket phone;
        QVERIFY(phone.bind(QHostAddress(QHostAddress::LocalHost), 0));
        phone.writeDatagram(datagram, QHostAddress::LocalHost, server->UdpPort());
        // A plain "RSP" afterwards: its answer comes after any answer to the datagram under test.
        phone.writeDatagram(QByteArray("RSP"), QHostAddress::LocalHost, server->UdpPort());
        QList<QByteArray> answers;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     while (phone.hasPendingDatagrams())
                                         answers << phone.receiveDatagram().data();
                                     return !answers.isEmpty() && (!answered || answers.size() >= 2);
                                 }()),
                                 5000);
        QCOMPARE(answers.size(), answered ? 2 : 1);

        QString os = PAL::GetOSName();
        os.replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString expected = QStringLiteral("RCP %1 %2 %3").arg(PAL::GetComputerName(), os, PAL::GetMachineId());
        QCOMPARE(QString::fromUtf8(answers.first()), expected);
        QCOMPARE(answers.first().count(' '), 3); // blanks only between the parts
    }

    void httpRequestsUseServerValues() {
        // GetInfo answers the discovery values; GetRsc reaches the image data manager.
        struct Images : INetImages {
            QByteArray GetRscData(quint64 id, double scale) override {
                return id == 77 ? QByteArray::number(scale) : QByteArray();
            }
            void EncodeAhead(quint64) override {}
        } images;
        server->SetImages(&images);
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server->TcpPort());
        QVERIFY(client.waitForConnected(5000));
        client.write("GET /GetInfo HTTP/1.1\r\nHost: x\r\n\r\nGET /GetRsc?cs=77&is=2 HTTP/1.1\r\n\r\n");
        QByteArray replies;
        QTRY_VERIFY_WITH_TIMEOUT((replies += client.readAll()).endsWith("0.5"), 5000);
        QString os = PAL::GetOSName();
        os.replace(QLatin1Char(' '), QLatin1Char('_'));
        const QByteArray info =
            "MervexSrv\n" +
            QStringLiteral("%1 %2 %3\n\n").arg(PAL::GetComputerName(), os, PAL::GetMachineId()).toUtf8();
        QVERIFY(replies.startsWith("HTTP/1.1 200 OK\r\n"));
        QVERIFY2(replies.contains("\r\n\r\n" + info + "HTTP/1.1 200 OK"), replies.constData());

        // An upgrade without its key is refused and makes no session.
        QTcpSocket upgrade;
        upgrade.connectToHost(QHostAddress::LocalHost, server->TcpPort());
        QVERIFY(upgrade.waitForConnected(5000));
        upgrade.write("GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(upgrade.state(), QAbstractSocket::UnconnectedState, 5000);
        QVERIFY(server->Sessions().isEmpty());
        server->SetImages(nullptr);
    }

    // A client that half-closes right after its request still gets the whole reply: the reply must not wait
    // in the socket's buffer until the next turn of the event loop, which sees the end of input first.
    void replyReachesAHalfClosedClient_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("bodySize");
        QTest::newRow("GetInfo") << QByteArray("GET /GetInfo HTTP/1.1\r\nHost: x\r\n\r\n") << -1;
        QTest::newRow("GetRsc 200 KB") << QByteArray("GET /GetRsc?cs=78 HTTP/1.1\r\n\r\n") << 200 * 1024;
    }
    void replyReachesAHalfClosedClient() {
        QFETCH(QByteArray, request);
        QFETCH(int, bodySize);
        struct Images : INetImages {
            QByteArray body;
            QByteArray GetRscData(quint64 id, double) override { return id == 78 ? body : QByteArray(); }
            void EncodeAhead(quint64) override {}
        } images;
        images.body.resize(qMax(0, bodySize));
        for (char& c : images.body)
            c = char(QRandomGenerator::global()->bounded(256));
        server->SetImages(&images);

        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(server->TcpPort());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        QCOMPARE(::send(fd, request.constData(), size_t(request.size()), 0), ssize_t(request.size()));
        QCOMPARE(::shutdown(fd, SHUT_WR), 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        QByteArray reply;
        bool ended = false;
        QElapsedTimer clock;
        clock.start();
        while (!ended && clock.elapsed() < 10000) {
            QTest::qWait(5); // the server runs in this thread
            char buffer[65536];
            for (;;) {
                const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
                if (n > 0) {
                    reply.append(buffer, int(n));
                    continue;
                }
                ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
        }
        ::close(fd);
        server->SetImages(nullptr);
        QVERIFY(ended);
        QVERIFY2(reply.startsWith("HTTP/1.1 200 OK\r\n"), reply.left(200).constData());
        const int split = reply.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        if (bodySize < 0) {
            QVERIFY(reply.mid(split + 4).startsWith("MervexSrv\n"));
        } else {
            const QRegularExpression length(QStringLiteral("Content-Length: (\\d+)\r\n"));
            const auto match = length.match(QString::fromLatin1(reply.left(split + 2)));
            QVERIFY(match.hasMatch());
            QCOMPARE(reply.size() - split - 4, match.captured(1).toInt());
            QVERIFY(reply.size() - split - 4 > bodySize / 2); // random bytes do not shrink
        }
    }

    // ---- Open and close ----

    // ---- Sockets opened at the program's start ----

    // A program whose ports the environment moves (the tests', the load runs') listens on the loopback address
    // unless an address is named; untouched, it serves the network on every address.
    void endpointsFollowTheEnvironment_data() {
        QTest::addColumn<QByteArray>("tcp");
        QTest::addColumn<QByteArray>("udp");
        QTest::addColumn<QByteArray>("named");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("tcpPort");
        QTest::addColumn<int>("udpPort");
        QTest::addColumn<bool>("ok");
        const int tcpDefault = NetServer::DefaultTcpPort, udpDefault = NetServer::DefaultUdpPort;
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << "0.0.0.0" << tcpDefault
                                     << udpDefault << true;
        QTest::newRow("ports only") << QByteArray("0") << QByteArray("0") << QByteArray() << "127.0.0.1" << 0 << 0
                                    << true;
        QTest::newRow("tcp port only") << QByteArray("4711") << QByteArray() << QByteArray() << "127.0.0.1" << 4711
                                       << udpDefault << true;
        QTest::newRow("every address named")
            << QByteArray("0") << QByteArray("0") << QByteArray("0.0.0.0") << "0.0.0.0" << 0 << 0 << true;
        QTest::newRow("address only") << QByteArray() << QByteArray() << QByteArray("::1") << "::1" << tcpDefault
                                      << udpDefault << true;
        QTest::newRow("no address") << QByteArray("0") << QByteArray() << QByteArray("localhorst") << "127.0.0.1" << 0
                                    << udpDefault << false;
    }
    void endpointsFollowTheEnvironment() {
        QFETCH(QByteArray, tcp);
        QFETCH(QByteArray, udp);
        QFETCH(QByteArray, named);
        const char* const names[] = {"MERVEX_TCP_PORT", "MERVEX_UDP_PORT", "MERVEX_SERVER_ADDRESS"};
        const QByteArray values[] = {tcp, udp, named};
        QByteArray saved[3];
        for (int i = 0; i < 3; ++i) {
            saved[i] = qgetenv(names[i]);
            values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);
        }
        QHostAddress bound;
        quint16 tcpPort = 1, udpPort = 1;
        const bool ok = EarlySockets::Endpoints(bound, tcpPort, udpPort);
        for (int i = 0; i < 3; ++i)
            saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
        QTEST(ok, "ok");
        QFETCH(QString, address);
        QCOMPARE(bound, QHostAddress(address));
        QTEST(int(tcpPort), "tcpPort");
        QTEST(int(udpPort), "udpPort");
    }

    // Discovery and "GetInfo" are answered before the server opens; a connection that asks for more waits, with
    // what it sent, and is served once the server has taken the sockets over, which then answers both itself.
    void earlySocketsServeUntilTheServerTakesThemOver() {
        const QHostAddress loopback(QHostAddress::LocalHost);
        quint16 tcpPort = 0, udpPort = 0;
        {
            QTcpServer probeTcp;
            QUdpSocket probeUdp;
            QVERIFY(probeTcp.listen(loopback, 0));
            QVERIFY(probeUdp.bind(loopback, 0));
            tcpPort = probeTcp.serverPort();
            udpPort = probeUdp.localPort();
        }
        QVERIFY(EarlySockets::Start(loopback, tcpPort, udpPort, QStringLiteral("host os id")));
        QVERIFY(EarlySockets::IsAnswering());
        QVERIFY(!EarlySockets::Start(loopback, tcpPort, udpPort, QStringLiteral("again")));
        const int infoBefore = EarlySockets::InfoAnswered();

        QUdpSocket phone;
        QVERIFY(phone.bind(loopback, 0));
        // The answers to the datagram and to a plain "RSP" sent after it.
        auto ask = [&](const QByteArray& datagram) {
            phone.writeDatagram(datagram, loopback, udpPort);
            phone.writeDatagram(QByteArray("RSP"), loopback, udpPort);
            QList<QByteArray> answers;
            (void)QTest::qWaitFor(
                [&] {
                    while (phone.hasPendingDatagrams())
                        answers << phone.receiveDatagram().data();
                    return !answers.isEmpty();
                },
                5000);
            QTest::qWait(50);
            while (phone.hasPendingDatagrams())
                answers << phone.receiveDatagram().data();
            return answers;
        };
        // Only an exact "RSP" is answered, as the server answers it.
        QCOMPARE(ask("RSP\n"), QList<QByteArray>{"RCP host os id"});
        QCOMPARE(ask(QByteArray("RSP\0x", 5)), (QList<QByteArray>{"RCP host os id", "RCP host os id"}));

        // Everything read from a connection so far.
        auto readAll = [](QTcpSocket& s, QByteArray& got, const QByteArray& until, int times) {
            return QTest::qWaitFor(
                [&] {
                    got += s.readAll();
                    return got.count(until) >= times;
                },
                5000);
        };
        const QByteArray infoReply = HttpReply::BuildHttpResponse(HttpReply::InfoBody(QStringLiteral("host os id")));
        auto connectEarly = [&](QTcpSocket& s) {
            s.connectToHost(loopback, tcpPort);
            return s.waitForConnected(5000);
        };

        // GetInfo is answered as the server answers it, also split over writes, pipelined, after blank lines and
        // whatever the method; a GetRsc behind it waits for the server, and so does the GetInfo after that.
        QTcpSocket info;
        QVERIFY(connectEarly(info));
        info.write("GET /GetI");
        QVERIFY(info.waitForBytesWritten(5000));
        QTest::qWait(20);
        info.write("nfo HTTP/1.1\r\nHost: x\r\n\r\n\r\nPOST /GetInfo HTTP/1.1\r\n\r\n"
                   "GET /GetRsc?cs=5 HTTP/1.1\r\n\r\nGET /GetInfo HTTP/1.1\r\n\r\n");
        QByteArray infoGot;
        QVERIFY(readAll(info, infoGot, "MervexSrv\n", 2));
        QCOMPARE(infoGot, infoReply + infoReply);
        QCOMPARE(EarlySockets::InfoAnswered() - infoBefore, 2);

        // A WebSocket upgrade, a request with a body and a malformed one wait for the server, as it is.
        FakePhone early(tcpPort);
        QTcpSocket withBody, malformed, silent;
        for (QTcpSocket* s : {&withBody, &malformed, &silent})
            QVERIFY(connectEarly(*s));
        withBody.write("POST /GetInfo HTTP/1.1\r\nContent-length: 3\r\n\r\nabcGET /GetInfo HTTP/1.1\r\n\r\n");
        malformed.write("GET\r\n\r\n");
        // A connection from an address of its own, whose line the server writes when it takes it over.
        QTcpSocket fromElsewhere;
        fromElsewhere.bind(Host(40), 0);
        QVERIFY(connectEarly(fromElsewhere));
        QTest::qWait(100);
        QCOMPARE(early.socket.state(), QAbstractSocket::ConnectingState);
        QCOMPARE(withBody.bytesAvailable(), 0);
        QCOMPARE(malformed.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(EarlySockets::InfoAnswered() - infoBefore, 2);

        // Other endpoints take nothing over.
        qintptr tcpFd = -1, udpFd = -1;
        QVector<EarlySockets::Held> held;
        QVERIFY(!EarlySockets::Take(loopback, tcpPort, quint16(udpPort + 1), tcpFd, udpFd, held));
        QCOMPARE(tcpFd, qintptr(-1));
        QVERIFY(held.isEmpty());
        QVERIFY(EarlySockets::IsAnswering());

        LogCapture log;
        FakeGrids lateGrids;
        FakePairing latePairing;
        NetServer late;
        latePairing.server = &late;
        latePairing.known.insert(QStringLiteral("K1"), true);
        late.SetGrids(&lateGrids);
        late.SetPairing(&latePairing);
        late.SetEndpoints(loopback, tcpPort, udpPort);
        QVERIFY(late.Open());
        QVERIFY(!EarlySockets::IsAnswering());
        QVERIFY2(log.Has(QStringLiteral("NetServer::TakeHeldConnections: connection accepted at start \"%1\"")
                             .arg(Host(40).toString())),
                 qPrintable(log.All()));
        log.Stop();
        QCOMPARE(late.TcpPort(), tcpPort);
        QCOMPARE(late.UdpPort(), udpPort);

        // The held requests are answered in order by the server: the empty GetRsc, then the GetInfo with the
        // server's own values.
        const QByteArray serverInfo = HttpReply::BuildHttpResponse(HttpReply::InfoBody(HttpReply::InfoText(late)));
        QVERIFY(readAll(info, infoGot, "HTTP/1.1 200 OK", 4));
        QCOMPARE(infoGot, infoReply + infoReply + HttpReply::BuildHttpResponse(QByteArray()) + serverInfo);
        QByteArray bodyGot;
        QVERIFY(readAll(withBody, bodyGot, "MervexSrv\n", 2));
        QCOMPARE(bodyGot, serverInfo + serverInfo);
        QTRY_COMPARE_WITH_TIMEOUT(malformed.state(), QAbstractSocket::UnconnectedState, 5000);
        // The phone that asked to upgrade before the server opened gets its session.
        QVERIFY(early.WaitConnected());
        early.Send(QStringLiteral("Connect?n=Phone&t=K1&d=Desc&v=0.45&hb=4"));
        QVERIFY(!early.WaitFor("Connect?").isEmpty());
        // A connection that has said nothing yet is the server's too.
        silent.write("GET /GetInfo HTTP/1.1\r\n\r\n");
        QByteArray silentGot;
        QVERIFY(readAll(silent, silentGot, "MervexSrv\n", 1));
        QCOMPARE(silentGot, serverInfo);
        QCOMPARE(EarlySockets::InfoAnswered() - infoBefore, 2);

        const QList<QByteArray> answers = ask("RSP");
        QCOMPARE(answers.size(), 2);
        QVERIFY(answers.first().startsWith("RCP ") && answers.first() != "RCP host os id");
        QVERIFY(!EarlySockets::Take(loopback, tcpPort, udpPort, tcpFd, udpFd, held));

        // Closed and opened again, the server binds its own sockets as ever.
        late.Close();
        QVERIFY(late.Open());
        QCOMPARE(late.TcpPort(), tcpPort);
        late.Close();
        EarlySockets::Stop();
    }

    void earlySocketsNotTakenAreClosed() {
        const QHostAddress loopback(QHostAddress::LocalHost);
        QTcpServer probe;
        QVERIFY(probe.listen(loopback, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(EarlySockets::Start(loopback, port, 0, QStringLiteral("a b c")));
        QTcpServer other;
        QVERIFY(!other.listen(loopback, port));
        // A connection held for the server is closed with the sockets.
        QTcpSocket held;
        held.connectToHost(loopback, port);
        QVERIFY(held.waitForConnected(5000));
        held.write("GET /GetRsc?cs=1 HTTP/1.1\r\n\r\n");
        QVERIFY(held.waitForBytesWritten(5000));
        QTest::qWait(50);
        EarlySockets::Stop();
        QVERIFY(!EarlySockets::IsAnswering());
        QTRY_COMPARE_WITH_TIMEOUT(held.state(), QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(held.bytesAvailable(), 0);
        QVERIFY(other.listen(loopback, port));
        // A port that is taken leaves nothing open.
        QVERIFY(!EarlySockets::Start(loopback, port, 0, QStringLiteral("a b c")));
        QVERIFY(!EarlySockets::IsAnswering());
    }

    void openFailsOnTakenPort() {
        NetServer second;
        second.SetEndpoints(QHostAddress::LocalHost, server->TcpPort(), 0);
        QSignalSpy fail(&second, &NetServer::OpenFail);
        QVERIFY(!second.Open());
        QCOMPARE(fail.count(), 1);
        QVERIFY(!second.IsOpen());
    }

    void closeRemovesSessions() {
        QSignalSpy closed(server, &NetServer::Closed);
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        QCOMPARE(server->Sessions().size(), 1);
        server->Close();
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(phone->socket.state(), QAbstractSocket::UnconnectedState, 5000);
        // Closing again, without sessions, still reports it.
        server->Close();
        QCOMPARE(closed.count(), 2);
    }

    void memoryGoesBackOnceTheLastSessionLeft() {
        const int scriptReleases = grids->scriptMemoryReleases;
        std::unique_ptr<FakePhone> first(ConnectedPhone(QStringLiteral("K1")));
        std::unique_ptr<FakePhone> second(ConnectedPhone(QStringLiteral("K2")));
        QVERIFY(first && second);
        first.reset();
        QTRY_COMPARE_WITH_TIMEOUT(server->Sessions().size(), 1, 5000);
        QTest::qWait(NetServer::ReleaseDelayMs + 200);
        QCOMPARE(server->MemoryReleases(), 0);
        second.reset();
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(server->MemoryReleases(), 1, 5000);
        // The grids' script engines collect what the views made.
        QCOMPARE(grids->scriptMemoryReleases, scriptReleases + 1);
        // A session that comes and goes again releases again.
        std::unique_ptr<FakePhone> third(ConnectedPhone(QStringLiteral("K3")));
        QVERIFY(third);
        third.reset();
        QTRY_COMPARE_WITH_TIMEOUT(server->MemoryReleases(), 2, 5000);
    }

    void idleConnectionsAreBounded() {
        // Connections that never upgrade: beyond the bound the oldest are closed.
        const int total = NetServer::MaxPlainConnections + 40;
        QList<QTcpSocket*> clients;
        for (int i = 0; i < total; ++i) {
            auto* c = new QTcpSocket(this);
            c->connectToHost(QHostAddress::LocalHost, server->TcpPort());
            clients << c;
        }
        auto closedCount = [&] {
            int n = 0;
            for (QTcpSocket* c : clients)
                n += c->state() == QAbstractSocket::UnconnectedState ? 1 : 0;
            return n;
        };
        // The server holds no more than its bound, and the oldest went first.
        QTRY_VERIFY_WITH_TIMEOUT(closedCount() >= total - NetServer::MaxPlainConnections - 8, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server->PlainConnectionCount(), NetServer::MaxPlainConnections, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(clients.last()->state(), QAbstractSocket::ConnectedState, 10000);
        QCOMPARE(clients.first()->state(), QAbstractSocket::UnconnectedState);
        // The newest connection still works as a phone.
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        qDeleteAll(clients);
    }

    // A flood of idle connections must not lock the phone out: the server closes those that sent nothing
    // first, so a phone that was answered keeps its connection and a new GetInfo amid the flood is answered.
    void floodKeepsAnsweringGetInfo() {
        auto open = [this](bool blocking) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(server->TcpPort());
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            return fd;
        };
        const QByteArray getInfo("GET /GetInfo HTTP/1.1\r\nHost: x\r\n\r\n");
        // Spins the server until the reply is whole (or the connection ends).
        auto reply = [](int fd) {
            QByteArray got;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 10000 && !got.contains("\r\n\r\nMervexSrv\n")) {
                QTest::qWait(5);
                char buffer[4096];
                const ssize_t n = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
                if (n == 0)
                    break;
                if (n > 0)
                    got.append(buffer, int(n));
            }
            return got;
        };

        const int answered = open(true);
        QCOMPARE(::send(answered, getInfo.constData(), size_t(getInfo.size()), 0), ssize_t(getInfo.size()));
        QVERIFY(reply(answered).contains("MervexSrv"));

        QVector<int> flood;
        int phone = -1;
        for (int i = 0; i < 1000; ++i) {
            flood << open(false);
            if (i % 50 == 49)
                QTest::qWait(1);
            if (i == 500) {
                phone = open(true);
                QCOMPARE(::send(phone, getInfo.constData(), size_t(getInfo.size()), 0), ssize_t(getInfo.size()));
            }
        }
        const QByteArray phoneReply = reply(phone);
        QVERIFY2(phoneReply.startsWith("HTTP/1.1 200 OK"), phoneReply.constData());
        QTRY_VERIFY_WITH_TIMEOUT(server->PlainConnectionCount() <= NetServer::MaxPlainConnections, 10000);
        // The phone answered before the flood is still served on its connection.
        QCOMPARE(::send(answered, getInfo.constData(), size_t(getInfo.size()), MSG_NOSIGNAL), ssize_t(getInfo.size()));
        QVERIFY(reply(answered).contains("MervexSrv"));
        for (int fd : flood)
            ::close(fd);
        ::close(phone);
        ::close(answered);
    }

    // ---- Connect ----

    // One host floods the server with malformed requests and broken frames: whichever part of the server writes their
    // lines, the host gets its share of a second's lines, no more. Its first line after some were left out comes
    // after a notice that says how many, at the worst level among them: an ERROR though the last ones left out were
    // DEBUG lines, and later a DEBUG line, though the notice before was an ERROR and the marker after it is one. The
    // rate's seconds are the test's, so where a second begins does not depend on the machine's speed.
    void peerFloodIsHeldToTheOutsiderRate() {
        LogCapture log;
        OutsiderClock clock(qint64(7000000000) * 1000);
        const qint64 firstSecond = clock.nowMs;
        const QRegularExpression noticeText(QStringLiteral("left out (\\d+) log lines caused by \"%1\"")
                                                .arg(QRegularExpression::escape(Host(0).toString())));
        // Where each second's lines begin in the log, and the count of lines left out then.
        QList<int> starts;
        QList<qint64> leftOutAtStart;
        const auto beginSecond = [&](qint64 ms) {
            clock.nowMs = ms;
            starts << log.Lines().size();
            leftOutAtStart << OutsiderLog::LeftOut();
        };
        const auto linesOf = [&](int second) {
            const QStringList all = log.Lines();
            const int end = second + 1 < starts.size() ? starts.at(second + 1) : all.size();
            return all.mid(starts.at(second), end - starts.at(second));
        };
        const auto notices = [&](int second) {
            QStringList found;
            for (const QString& line : linesOf(second)) {
                if (noticeText.match(line).hasMatch())
                    found << line;
            }
            return found;
        };
        const auto written = [&](int second) {
            QStringList lines = linesOf(second);
            for (const QString& notice : notices(second))
                lines.removeOne(notice);
            return lines;
        };
        // A malformed request whose text the line quotes, in a new second: the notice of what the host had left out
        // in the second before is the first line of this one, before the server's line of taking the connection,
        // at the level given, with their count.
        const auto noticeOpens = [&](qint64 ms, const QByteArray& marker, int level) {
            beginSecond(ms);
            const int second = starts.size() - 1;
            const auto late = BrokenRequest(Host(0), marker);
            QTRY_VERIFY_WITH_TIMEOUT(log.Has(QString::fromLatin1(marker)), 30000);
            QVERIFY(ServerIdle());
            const QStringList lines = linesOf(second);
            QVERIFY2(notices(second).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
            QVERIFY2(lines.first() == notices(second).first(), qPrintable(lines.join(QLatin1Char('\n'))));
            QVERIFY(lines.indexOf(lines.filter(QString::fromLatin1(marker)).first()) > 1);
            QCOMPARE(LevelOf(lines.first()), level);
            QCOMPARE(noticeText.match(lines.first()).captured(1).toLongLong(),
                     leftOutAtStart.at(second) - leftOutAtStart.at(second - 1));
        };

        // A second in which this host alone causes a line, a connection that sends nothing: in the next one the host
        // has the share of one host.
        beginSecond(firstSecond);
        QVERIFY(ServerIdle());
        QVERIFY(SilentConnections(Host(0), 1));
        QCOMPARE(written(0).size(), 1);
        const int silentLevel = LevelOf(written(0).first());

        // The flood, from the first millisecond of the next second.
        beginSecond(firstSecond + 1000);
        const int rounds = 150;
        std::vector<std::unique_ptr<QTcpSocket>> plain;
        std::vector<std::unique_ptr<RawPhone>> framed;
        for (int i = 0; i < rounds; ++i) {
            plain.push_back(BrokenRequest(Host(0)));
            if (i % 3 == 0) {
                framed.push_back(std::make_unique<RawPhone>(Host(0), server->TcpPort()));
                QVERIFY(framed.back()->Upgrade());
                framed.back()->SendFrame(9, QByteArray(126, 'p')); // a control frame may carry 125 bytes
            }
        }
        for (const auto& socket : plain)
            QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 30000);
        for (const auto& phone : framed)
            QTRY_VERIFY_WITH_TIMEOUT(!phone->IsOpen(), 30000);
        QVERIFY(ServerIdle());
        const int share = OutsiderLog::EachHostShare(1);
        QCOMPARE(written(1).size(), share);
        const QStringList broken = written(1).filter(QStringLiteral("inv_header"));
        QVERIFY(!broken.isEmpty());
        const int brokenLevel = LevelOf(broken.first());
        QVERIFY(brokenLevel > silentLevel);
        // In the last millisecond of that second one more malformed request, then connections that send nothing:
        // their lines are left out, the silent connections' last.
        clock.nowMs = firstSecond + 1999;
        const qint64 leftOutBeforeTail = OutsiderLog::LeftOut();
        const auto tail = BrokenRequest(Host(0));
        QTRY_COMPARE_WITH_TIMEOUT(tail->state(), QAbstractSocket::UnconnectedState, 30000);
        QVERIFY(ServerIdle());
        QVERIFY(SilentConnections(Host(0), 3));
        QCOMPARE(written(1).size(), share);
        QVERIFY(OutsiderLog::LeftOut() - leftOutBeforeTail >= 1 + 3); // a line each at least
        QVERIFY(OutsiderLog::LeftOut() - leftOutAtStart.at(1) >= rounds);

        // The worst of what the notice covers is the malformed request's line (nothing a peer causes is worse), not
        // the last, a silent connection's.
        noticeOpens(firstSecond + 2000, "LATE-MARKER", qMax(brokenLevel, silentLevel));
        if (QTest::currentTestFailed())
            return;
        // In the same second more silent connections than the share: only their lines are left out.
        QVERIFY(SilentConnections(Host(0), 2 * share));
        QCOMPARE(written(2).size(), share);
        QVERIFY(leftOutAtStart.constLast() < OutsiderLog::LeftOut());
        noticeOpens(firstSecond + 3500, "LAST-MARKER", silentLevel);
        if (QTest::currentTestFailed())
            return;
        // At most one notice a host each second.
        for (int second = 0; second < starts.size(); ++second)
            QVERIFY(notices(second).size() <= 1);
    }

    // While one host floods the server, another host's session comes and goes: its lines reach the log, from the
    // host's own share. All in one second of the test's.
    void quietHostIsLoggedDuringAnothersFlood() {
        LogCapture log;
        OutsiderClock clock(qint64(7100000000) * 1000);
        // A second in which only the flooding host causes a line: in the next it has a share, the other host comes
        // new.
        QVERIFY(SilentConnections(Host(0), 1));
        clock.nowMs += 1000;
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        const auto burst = [&] {
            for (int i = 0; i < 10; ++i)
                flood.push_back(BrokenRequest(Host(0)));
            FakePhone::Spin();
        };
        // The flooding host's share of this second is used up before the other host does anything.
        const qint64 leftOut = OutsiderLog::LeftOut();
        for (int i = 0; i < 200 && OutsiderLog::LeftOut() == leftOut; ++i)
            burst();
        QVERIFY(OutsiderLog::LeftOut() > leftOut);
        auto quiet = std::make_unique<RawPhone>(Host(1), server->TcpPort());
        QVERIFY(quiet->Upgrade());
        burst();
        quiet.reset();
        for (int i = 0; i < 500 && !server->Sessions().isEmpty(); ++i)
            burst();
        QVERIFY(server->Sessions().isEmpty());
        for (const char* line :
             {"New Session:", "NetServer::OnWSSockDisconnected: WebSocket:", "NetServer::RemSession:"})
            QVERIFY2(log.Has(QLatin1String(line)), line);
    }

    // Many hosts flooding at once: all of them together get no more than the total bound (with one notice of
    // left-out lines per host and one for the bound, at most, each second), shared among them.
    void floodingHostsStayWithinTheTotal() {
        LogCapture log;
        QElapsedTimer clock;
        clock.start();
        const int hosts = 10;
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        // Longer than a second: every host has a new share in it, whatever it used before.
        for (int round = 0; round < 30 || clock.elapsed() < 1200; ++round) {
            for (int h = 0; h < hosts; ++h) {
                for (int i = 0; i < 4; ++i)
                    flood.push_back(BrokenRequest(Host(h)));
            }
            FakePhone::Spin();
        }
        for (const auto& socket : flood)
            QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
        const qint64 seconds = clock.elapsed() / 1000 + 1;
        const int lines = log.Lines().size();
        const int bound = OutsiderLog::TotalLinesPerSecond + hosts + 1;
        QVERIFY2(lines <= bound * (seconds + 1),
                 qPrintable(QStringLiteral("%1 lines in %2 s").arg(lines).arg(seconds)));
        int heard = 0;
        for (int h = 0; h < hosts; ++h)
            heard += log.Has(Host(h).toString()) ? 1 : 0;
        QVERIFY2(heard > 1, qPrintable(QString::number(heard)));
    }

    // Ten hosts begin a flood, the program reading one host's queued requests after another's, so that some of them
    // have no line through in the first second; later the program is held up for seconds (a busy machine) and then
    // reads the queued requests of all at once. The line of a quiet host that comes after theirs reaches the log in
    // each second: the flooding hosts share the bound, and leave the newcomers' part to the quiet one.
    void aQuietHostKeepsItsLineWhileAFloodBeginsAndAfterSecondsWithoutLines() {
        OutsiderClock clock(5000000000000);
        const auto host = [](int h) { return QHostAddress(QStringLiteral("10.9.0.%1").arg(h + 1)); };
        const int hosts = 10, lines = 20;
        const auto flood = [&](bool hostByHost) {
            for (int i = 0; i < hosts * lines; ++i) {
                const int h = hostByHost ? i / lines : i % hosts;
                OutsiderLog::Allow(QsLogging::ErrorLevel, host(h));
            }
        };
        QList<bool> quietKept;
        flood(true);
        for (const qint64 step : {1000, 1000, 1000, 3000}) {
            clock.nowMs += step;
            flood(false);
            quietKept << OutsiderLog::Allow(QsLogging::ErrorLevel, host(hosts));
        }
        QCOMPARE(quietKept, QList<bool>({true, true, true, true}));
    }

    // Hosts that each caused a line in one second keep, in the next, what the log promises them: ten lines a second
    // for a host alone, one each for forty (the whole bound shared); the lines beyond are left out. The figures are
    // the promise itself, not asked of the limit.
    void eachHostKeepsThePromisedShare_data() {
        QTest::addColumn<int>("hosts");
        QTest::addColumn<int>("lines");
        QTest::newRow("one host") << 1 << 10;
        QTest::newRow("40 hosts") << 40 << 1;
    }
    void eachHostKeepsThePromisedShare() {
        QFETCH(int, hosts);
        QFETCH(int, lines);
        OutsiderClock clock(qint64(7200000000) * 1000);
        const auto host = [](int h) { return QHostAddress(QStringLiteral("10.8.0.%1").arg(h + 1)); };
        for (int h = 0; h < hosts; ++h)
            OutsiderLog::Allow(QsLogging::ErrorLevel, host(h));
        clock.nowMs += 1000;
        QVector<int> kept;
        for (int h = 0; h < hosts; ++h) {
            int written = 0;
            for (int i = 0; i < 3 * lines; ++i)
                written += OutsiderLog::Allow(QsLogging::ErrorLevel, host(h)) ? 1 : 0;
            kept << written;
        }
        QCOMPARE(kept, QVector<int>(hosts, lines));
    }

    // Ten hosts flood the server with malformed requests while another host sends a datagram every 0.7 s:
    // every line of the quiet host reaches the log, however much the others send, nothing of it is counted as
    // left out, and all of them together stay within the total.
    void quietHostKeepsItsLinesUnderTenFloods() {
        LogCapture log;
        const int hosts = 10, quietLines = 9;
        const QHostAddress quietHost = Host(hosts);
        QUdpSocket quiet;
        QVERIFY(quiet.bind(quietHost, 0));
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        QElapsedTimer clock, sinceQuiet;
        clock.start();
        // The flood is under way before the quiet host says anything, and goes on a second after its last line.
        int sent = 0;
        while (sent < quietLines || sinceQuiet.elapsed() < 1000) {
            for (int h = 0; h < hosts; ++h)
                flood.push_back(BrokenRequest(Host(h)));
            FakePhone::Spin();
            flood.erase(std::remove_if(flood.begin(), flood.end(),
                                       [](const std::unique_ptr<QTcpSocket>& socket) {
                                           return socket->state() == QAbstractSocket::UnconnectedState;
                                       }),
                        flood.end());
            if (sent < quietLines && clock.elapsed() >= 1500 &&
                (!sinceQuiet.isValid() || sinceQuiet.elapsed() >= 700)) {
                quiet.writeDatagram("QUIET", QHostAddress::LocalHost, server->UdpPort());
                ++sent;
                sinceQuiet.start();
            }
        }
        const qint64 seconds = clock.elapsed() / 1000 + 1;
        // Lines that say both, the host quoted as the log writes it.
        const auto lines = [&log](const char* what, const QHostAddress& host) {
            const QString quoted = QLatin1Char('"') + host.toString() + QLatin1Char('"');
            int n = 0;
            for (const QString& line : log.Lines())
                n += line.contains(QLatin1String(what)) && line.contains(quoted) ? 1 : 0;
            return n;
        };
        QVERIFY2(lines("UDP:", quietHost) == quietLines,
                 qPrintable(log.Lines().filter(QRegularExpression(QStringLiteral("UDP:|left out"))).join('\n')));
        QCOMPARE(lines("log lines caused by", quietHost), 0);
        // Every flooding host was heard, and the flood was held: lines of each were left out.
        for (int h = 0; h < hosts; ++h)
            QVERIFY2(lines("log lines caused by", Host(h)) > 0, qPrintable(Host(h).toString()));
        const int bound = OutsiderLog::TotalLinesPerSecond + hosts + 2;
        QVERIFY2(log.Lines().size() <= bound * (seconds + 1),
                 qPrintable(QStringLiteral("%1 lines in %2 s").arg(log.Lines().size()).arg(seconds)));
    }

    void connectVersionGate_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("passes");
        QTest::newRow("0.4") << "0.4" << true;
        QTest::newRow("0.45") << "0.45" << true;
        QTest::newRow("0.5.2") << "0.5.2" << true;
        QTest::newRow("0.6") << "0.6" << false;
        QTest::newRow("1.0") << "1.0" << false;
        QTest::newRow("0.3") << "0.3" << false;
        QTest::newRow("missing") << "" << false;
        QTest::newRow("one part") << "4" << false;
    }
    void connectVersionGate() {
        QFETCH(QString, version);
        QFETCH(bool, passes);
        pairing->known.insert(QStringLiteral("K1"), true);
        FakePhone phone(server->TcpPort());
        QVERIFY(phone.WaitConnected());
        const QString request = QStringLiteral("Connect?n=P&t=K1&d=D&v=") + version;
        phone.Send(request);
        const QByteArray reply = phone.WaitFor("Connect?");
        QVERIFY(reply.startsWith(request.toLatin1() + '\0'));
        const QJsonObject json = JsonOf(reply);
        if (passes) {
            QCOMPARE(json.value("connected").toBool(), true);
            QCOMPARE(json.value("locale").toString(), QStringLiteral("de"));
            QVERIFY(!json.contains("error"));
        } else {
            QCOMPARE(json, QJsonObject({{"error", "Invalid Version"}}));
            QCOMPARE(pairing->asked, 0);
        }
        QCOMPARE(LastSession()->connected, passes);
    }

    void connectGridHeight_data() {
        QTest::addColumn<QString>("hb");
        QTest::addColumn<double>("height");
        QTest::newRow("zero") << "&hb=0" << 5.0;
        QTest::newRow("missing") << "" << 5.0;
        QTest::newRow("negative") << "&hb=-3" << 5.0;
        QTest::newRow("one") << "&hb=1" << 2.0;
        QTest::newRow("twenty") << "&hb=20" << 12.0;
        QTest::newRow("fraction") << "&hb=7.5" << 7.5;
        QTest::newRow("not a number") << "&hb=abc" << 5.0;
    }
    void connectGridHeight() {
        QFETCH(QString, hb);
        QFETCH(double, height);
        pairing->known.insert(QStringLiteral("K1"), true);
        FakePhone phone(server->TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.Send(QStringLiteral("Connect?n=P&t=K1&v=0.4") + hb);
        QVERIFY(!phone.WaitFor("Connect?").isEmpty());
        QCOMPARE(LastSession()->hb, height);
    }

    void connectPairing_data() {
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expectedJson");
        QTest::newRow("paired and active") << true << true << false << R"({"connected":true,"locale":"de"})";
        QTest::newRow("deactivated") << true << false << false
                                     << R"({"connected":false,"error":"Not Active","locale":"de"})";
        QTest::newRow("new, accepted") << false << false << true
                                       << R"({"connected":true,"locale":"de","pairsucc":true})";
        QTest::newRow("new, declined") << false << false << false
                                       << R"({"connected":false,"error":"Not Paired","locale":"de","pairsucc":true})";
    }
    void connectPairing() {
        QFETCH(bool, known);
        QFETCH(bool, active);
        QFETCH(bool, accept);
        QFETCH(QString, expectedJson);
        if (known)
            pairing->known.insert(QStringLiteral("K1"), active);
        pairing->accept = accept;
        FakePhone phone(server->TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.Send(QStringLiteral("Connect?n=P&t=K1&d=D&v=0.4"));
        const QByteArray reply = phone.WaitFor("Connect?");
        QVERIFY(!reply.isEmpty());
        // A device that needs the user's answer hears "PairPending" first, as a message of its own.
        const int pendingAt = phone.received.indexOf(QByteArray("PairPending\0", 12));
        QCOMPARE(pendingAt >= 0, !known);
        if (!known)
            QVERIFY(pendingAt < phone.received.indexOf(reply));
        QCOMPARE(reply.mid(reply.indexOf('\0') + 1), expectedJson.toUtf8());
    }

    void replyKeepsTheRawRequest() {
        pairing->known.insert(QStringLiteral("K 1"), true);
        FakePhone phone(server->TcpPort());
        QVERIFY(phone.WaitConnected());
        const QString request = QStringLiteral("Connect?n=My%2520Phone&t=K%25201&v=0.4");
        phone.Send(request);
        const QByteArray reply = phone.WaitFor("Connect?");
        QVERIFY(reply.startsWith(request.toLatin1() + '\0'));
        QCOMPARE(LastSession()->n, QStringLiteral("My Phone"));
        QVERIFY(LastSession()->connected);
    }

    void failedVersionAfterConnectDisconnects() {
        // A connected phone must not keep its connection under a key that was never asked about.
        pairing->known.insert(QStringLiteral("DEACT"), false);
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        WebSocketUD* session = LastSession();
        QVERIFY(session->connected);
        phone->Send(QStringLiteral("Connect?n=P&t=DEACT&v=9.9"));
        QVERIFY(!phone->WaitFor("Connect?n=P&t=DEACT").isEmpty());
        QVERIFY(!session->connected);
        phone->Send(QStringLiteral("View?t=0"));
        phone->Send(QStringLiteral("log?t=x"));
        phone->Send(QStringLiteral("Connect?n=P&t=DEACT&v=0.4"));
        QVERIFY(!phone->WaitFor("Connect?n=P&t=DEACT&v=0.4").isEmpty());
        QVERIFY(!session->connected);
        QCOMPARE(session->shown.index, -1);
        QCOMPARE(phone->Count("Tabs"), 1); // only from the first, legitimate connection
    }

    void phoneThatLeavesWithdrawsItsQuestion() {
        // The question stays open while the phone repeats Connect; when the phone goes, the question is
        // withdrawn and a late YES pairs nothing.
        pairing->autoAnswer = false;
        auto phone = std::make_unique<FakePhone>(server->TcpPort());
        QVERIFY(phone->WaitConnected());
        phone->Send(QStringLiteral("Connect?n=P&t=NEW&v=0.4"));
        QVERIFY(!phone->WaitFor("PairPending").isEmpty());
        phone->Send(QStringLiteral("Connect?n=P&t=NEW&v=0.4"));
        for (int i = 0; i < 10; ++i)
            FakePhone::Spin();
        QCOMPARE(pairing->asked, 1);
        const quint64 ticket = pairing->open;
        QVERIFY(ticket != 0);
        QVERIFY(!LastSession()->connected);
        phone.reset();
        QTRY_COMPARE_WITH_TIMEOUT(pairing->withdrawn, QList<quint64>{ticket}, 5000);
        QCOMPARE(server->PairingAsked(), quint64(0));
        server->AnswerPairing(ticket, true);
        QVERIFY(!pairing->known.contains(QStringLiteral("NEW")));
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);
    }

    void oneQuestionAtATimeAndABoundedQueue() {
        // A burst of new phones, each from a host of its own: one question is shown, a few wait behind it, the
        // rest are refused at once.
        pairing->autoAnswer = false;
        std::vector<std::unique_ptr<RawPhone>> phones;
        const int total = NetServer::MaxPairingWaiting + 4;
        for (int i = 0; i < total; ++i) {
            phones.push_back(std::make_unique<RawPhone>(Host(i), server->TcpPort(), true));
            QVERIFY(phones.back()->Upgrade());
            phones.back()->Send(QStringLiteral("Connect?n=P%1&t=N%1&v=0.4").arg(i));
            // One at a time, so that the server takes them in this order.
            QVERIFY(!phones.back()->WaitFor(i <= NetServer::MaxPairingWaiting ? "PairPending" : "Connect?").isEmpty());
        }
        for (int i = NetServer::MaxPairingWaiting + 1; i < total; ++i) {
            const QByteArray reply = phones[i]->WaitFor("Connect?");
            QCOMPARE(JsonOf(reply).value("error").toString(), QStringLiteral("Not Paired"));
            QCOMPARE(phones[i]->Count("PairPending"), 0);
        }
        QCOMPARE(pairing->asked, 1);
        QCOMPARE(server->PairingWaiting(), NetServer::MaxPairingWaiting + 1);

        // YES to the first: it connects, and only then is the next one asked.
        const quint64 first = pairing->open;
        server->AnswerPairing(first, true);
        QCOMPARE(JsonOf(phones[0]->WaitFor("Connect?")).value("connected").toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 2, 5000);
        QVERIFY(pairing->open != first);
        // NO to the second: refused, still told that a question was asked.
        server->AnswerPairing(pairing->open, false);
        QCOMPARE(JsonOf(phones[1]->WaitFor("Connect?")),
                 QJsonObject({{"connected", false}, {"error", "Not Paired"}, {"locale", "de"}, {"pairsucc", true}}));
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 3, 5000);
        // An answer to a question no longer open changes nothing.
        server->AnswerPairing(first, true);
        QCOMPARE(pairing->asked, 3);
        QVERIFY(!pairing->known.contains(QStringLiteral("N1")));
    }

    void oneHostHoldsOnePairingPlace() {
        // A second new device from a host whose question is open or waiting is refused at once; other hosts
        // still queue, and the host gets a place again once its device was accepted.
        pairing->autoAnswer = false;
        RawPhone first(Host(0), server->TcpPort(), true), second(Host(0), server->TcpPort(), true);
        RawPhone other(Host(1), server->TcpPort(), true), third(Host(0), server->TcpPort(), true);
        QVERIFY(first.Upgrade() && second.Upgrade() && other.Upgrade() && third.Upgrade());
        first.Send(QStringLiteral("Connect?n=A&t=NA&v=0.4"));
        QVERIFY(!first.WaitFor("PairPending").isEmpty());
        second.Send(QStringLiteral("Connect?n=B&t=NB&v=0.4"));
        QCOMPARE(JsonOf(second.WaitFor("Connect?")).value("error").toString(), QStringLiteral("Not Paired"));
        QCOMPARE(second.Count("PairPending"), 0);
        other.Send(QStringLiteral("Connect?n=C&t=NC&v=0.4"));
        QVERIFY(!other.WaitFor("PairPending").isEmpty());
        QCOMPARE(server->PairingWaiting(), 2);

        server->AnswerPairing(pairing->open, true);
        QCOMPARE(JsonOf(first.WaitFor("Connect?")).value("connected").toBool(), true);
        third.Send(QStringLiteral("Connect?n=D&t=ND&v=0.4"));
        QVERIFY(!third.WaitFor("PairPending").isEmpty());
        QCOMPARE(server->PairingWaiting(), 2);
    }

    // A question is shown for PairingQuestionMs at most, counted from when it is shown: then its session hears
    // "Not Paired" and the question closes. A session waiting behind it keeps its place however long it waits,
    // and gets the whole time once its question is shown. On the server's own clock, moved on by the test.
    void questionTimeCountsFromWhenShown() {
        qint64 now = 1000;
        server->SetPairingClock([&now] { return now; });
        pairing->autoAnswer = false;
        const auto place = [this](RawPhone& phone, const QString& name) {
            if (!phone.Upgrade())
                return false;
            phone.Send(QStringLiteral("Connect?n=%1&t=%1&v=0.4").arg(name));
            return !phone.WaitFor("PairPending").isEmpty();
        };
        RawPhone asked(Host(0), server->TcpPort(), true), early(Host(1), server->TcpPort(), true);
        RawPhone late(Host(2), server->TcpPort(), true);
        QVERIFY(place(asked, QStringLiteral("ASKED")));
        QVERIFY(place(early, QStringLiteral("EARLY")));
        now += 20000;
        QVERIFY(place(late, QStringLiteral("LATE")));
        const quint64 first = pairing->open;
        QVERIFY(first != 0);

        // Just before the time is up, everybody keeps a place.
        now = 1000 + NetServer::PairingQuestionMs - 1;
        QTest::qWait(250);
        QCOMPARE(asked.Count("Connect?"), 0);
        QCOMPARE(pairing->open, first);

        // Time's up for the question shown: it is told and withdrawn. The session that waited as long is asked
        // now, with the whole time before it, and so is the one that came later, after it.
        const QJsonObject unanswered{
            {"connected", false}, {"error", "Not Paired"}, {"locale", "de"}, {"pairsucc", true}};
        now = 1000 + NetServer::PairingQuestionMs;
        QCOMPARE(JsonOf(asked.WaitFor("Connect?")), unanswered);
        QCOMPARE(pairing->withdrawn, QList<quint64>{first});
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 2, 5000);
        const quint64 second = pairing->open;
        QVERIFY(second != 0 && second != first);
        QCOMPARE(server->PairingWaiting(), 2);
        const qint64 secondShown = now;
        now = secondShown + NetServer::PairingQuestionMs - 1;
        QTest::qWait(250);
        QCOMPARE(early.Count("Connect?"), 0);
        QCOMPARE(late.Count("Connect?"), 0);
        QCOMPARE(pairing->open, second);
        now = secondShown + NetServer::PairingQuestionMs;
        QCOMPARE(JsonOf(early.WaitFor("Connect?")), unanswered);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 3, 5000);
        QCOMPARE(late.Count("Connect?"), 0);
        now += NetServer::PairingQuestionMs;
        QCOMPARE(JsonOf(late.WaitFor("Connect?")), unanswered);
        QTRY_COMPARE_WITH_TIMEOUT(server->PairingWaiting(), 0, 5000);
        QCOMPARE(pairing->withdrawn.size(), 3);
        QVERIFY(asked.IsOpen() && early.IsOpen() && late.IsOpen());
    }

    // More strangers than the queue held before ask to pair, and ask again at once when they are told: the
    // user's phone, which asks after them, waits in its session ("PairPending", never "Not Paired") and is asked
    // after the strangers that were there before it, not after those that asked again. Its repeated Connects
    // keep its turn; a stranger that leaves gives its turn up.
    void waitingPhoneKeepsItsTurn() {
        qint64 now = 1000;
        server->SetPairingClock([&now] { return now; });
        pairing->autoAnswer = false;
        const int strangers = 6;
        std::vector<std::unique_ptr<RawPhone>> phones;
        const auto ask = [&](int i) { phones[i]->Send(QStringLiteral("Connect?n=S%1&t=S%1&v=0.45").arg(i)); };
        for (int i = 0; i < strangers; ++i) {
            phones.push_back(std::make_unique<RawPhone>(Host(i), server->TcpPort(), true));
            QVERIFY(phones.back()->Upgrade());
            ask(i);
            QVERIFY(!phones.back()->WaitFor("PairPending").isEmpty());
        }
        RawPhone mine(Host(strangers), server->TcpPort(), true);
        QVERIFY(mine.Upgrade());
        mine.Send(QStringLiteral("Connect?n=Mine&t=MINE&v=0.45"));
        QVERIFY(!mine.WaitFor("PairPending").isEmpty());
        QCOMPARE(mine.Count("Connect?"), 0);
        QCOMPARE(server->PairingWaiting(), strangers + 1);

        // The stranger waiting last leaves: its place goes.
        phones.back()->socket.abort();
        QTRY_COMPARE_WITH_TIMEOUT(server->PairingWaiting(), strangers, 5000);

        // Each question runs out in turn; its stranger asks again at once (paused, told at once), and once its
        // pause is over (when the next question runs out), from then on behind the phone. The phone repeats its
        // Connect meanwhile, as the phone does.
        QVERIFY(NetServer::PairingUnansweredPauseMs <= NetServer::PairingQuestionMs);
        for (int turn = 0; turn < strangers - 1; ++turn) {
            mine.Send(QStringLiteral("Connect?n=Mine&t=MINE&v=0.45"));
            QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, turn + 1, 5000);
            const int before = phones[turn]->Count("Connect?");
            now += NetServer::PairingQuestionMs;
            QTRY_COMPARE_WITH_TIMEOUT(phones[turn]->Count("Connect?"), before + 1, 5000);
            ask(turn);
            QTRY_COMPARE_WITH_TIMEOUT(phones[turn]->Count("Connect?"), before + 2, 5000);
            QCOMPARE(phones[turn]->Count("PairPending"), 1);
            if (turn > 0) {
                ask(turn - 1);
                QTRY_COMPARE_WITH_TIMEOUT(phones[turn - 1]->Count("PairPending"), 2, 5000);
            }
        }
        // The phone is asked after the five strangers before it.
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, strangers, 5000);
        server->AnswerPairing(pairing->open, true);
        const QByteArray reply = mine.WaitFor("Connect?");
        QVERIFY(reply.startsWith("Connect?n=Mine&t=MINE&v=0.45"));
        QCOMPARE(JsonOf(reply), QJsonObject({{"connected", true}, {"locale", "de"}, {"pairsucc", true}}));
        QCOMPARE(mine.Count("Connect?"), 1);
        QCOMPARE(mine.Count("PairPending"), 1);
        QVERIFY(pairing->known.contains(QStringLiteral("MINE")));
        // Then the strangers, in the order they asked again.
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, strangers + 1, 5000);
        const int before = phones[0]->Count("Connect?");
        server->AnswerPairing(pairing->open, false);
        QTRY_COMPARE_WITH_TIMEOUT(phones[0]->Count("Connect?"), before + 1, 5000);
        QCOMPARE(JsonOf(phones[0]->received.last()).value("pairsucc").toBool(), true);
    }

    void hostWaitsAfterItsPlace_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("pairingOpened");
        QTest::newRow("the user refused it") << true << NetServer::PairingRefusedPauseMs << false;
        QTest::newRow("its question was not answered") << false << NetServer::PairingUnansweredPauseMs << false;
        QTest::newRow("the user refused it, then opened pairing") << true << NetServer::PairingRefusedPauseMs << true;
        QTest::newRow("not answered, then pairing opened") << false << NetServer::PairingUnansweredPauseMs << true;
    }
    // A host whose device the user refused is not asked about again for some minutes, unless the user opens
    // pairing again meanwhile, and one whose question was not answered gets no place for a while, whatever it
    // sends; a host that has not had its turn meanwhile gets a place at once.
    void hostWaitsAfterItsPlace() {
        QFETCH(bool, refused);
        QFETCH(int, pauseMs);
        QFETCH(bool, pairingOpened);
        qint64 now = 1000;
        server->SetPairingClock([&now] { return now; });
        pairing->autoAnswer = false;
        auto phone = std::make_unique<RawPhone>(Host(0), server->TcpPort(), true);
        QVERIFY(phone->Upgrade());
        phone->Send(QStringLiteral("Connect?n=A&t=NA&v=0.4"));
        QVERIFY(!phone->WaitFor("PairPending").isEmpty());
        const qint64 ended = now + (refused ? 0 : NetServer::PairingQuestionMs);
        if (refused)
            server->AnswerPairing(pairing->open, false);
        else
            now = ended;
        QCOMPARE(JsonOf(phone->WaitFor("Connect?")).value("error").toString(), QStringLiteral("Not Paired"));
        QTRY_COMPARE_WITH_TIMEOUT(server->PairingWaiting(), 0, 5000);

        // The user opens pairing: a NO by mistake costs nothing, the device is asked about again at once.
        if (pairingOpened) {
            now += 1000;
            server->EndRefusedPairingPauses();
            if (refused) {
                phone->received.clear();
                phone->Send(QStringLiteral("Connect?n=A&t=NA&v=0.4"));
                QVERIFY(!phone->WaitFor("PairPending").isEmpty());
                QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 2, 5000);
                return;
            }
        }

        // The same host again, on the same session and on a new one, just before the pause is over: refused,
        // with nobody asked; another host is asked at once.
        now = ended + pauseMs - 1;
        phone->received.clear();
        phone->Send(QStringLiteral("Connect?n=A&t=NA&v=0.4"));
        QCOMPARE(JsonOf(phone->WaitFor("Connect?")).value("error").toString(), QStringLiteral("Not Paired"));
        phone = std::make_unique<RawPhone>(Host(0), server->TcpPort(), true);
        QVERIFY(phone->Upgrade());
        phone->Send(QStringLiteral("Connect?n=B&t=NB&v=0.4"));
        QCOMPARE(JsonOf(phone->WaitFor("Connect?")).value("error").toString(), QStringLiteral("Not Paired"));
        QCOMPARE(phone->Count("PairPending"), 0);
        QCOMPARE(pairing->asked, 1);
        RawPhone other(Host(1), server->TcpPort(), true);
        QVERIFY(other.Upgrade());
        other.Send(QStringLiteral("Connect?n=C&t=NC&v=0.4"));
        QVERIFY(!other.WaitFor("PairPending").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 2, 5000);
        server->AnswerPairing(pairing->open, true);

        // Once the pause is over, the host is asked about again.
        now = ended + pauseMs;
        phone->received.clear();
        phone->Send(QStringLiteral("Connect?n=B&t=NB&v=0.4"));
        QVERIFY(!phone->WaitFor("PairPending").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(pairing->asked, 3, 5000);
    }

    void silentSessionIsPingedThenClosed_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("answersPings");
        QTest::addColumn<bool>("stays");
        QTest::newRow("upgraded, silent") << "upgraded" << false << false;
        QTest::newRow("waiting for pairing, silent") << "waiting" << false << false;
        QTest::newRow("connected, silent") << "connected" << false << false;
        QTest::newRow("waiting for pairing, answers pings") << "waiting" << true << true;
        QTest::newRow("connected, answers pings") << "connected" << true << true;
    }
    void silentSessionIsPingedThenClosed() {
        // Nothing but the answer to a ping is needed to stay: an idle phone stays, a silent peer goes with its
        // pairing place.
        QFETCH(QString, state);
        QFETCH(bool, answersPings);
        QFETCH(bool, stays);
        const int heartbeat = 800;
        server->SetHeartbeatMs(heartbeat);
        pairing->autoAnswer = false;
        pairing->known.insert(QStringLiteral("PAIRED"), true);
        RawPhone phone(Host(0), server->TcpPort(), answersPings);
        QVERIFY(phone.Upgrade());
        if (state == QLatin1String("waiting")) {
            phone.Send(QStringLiteral("Connect?n=P&t=NEW&v=0.4"));
            QVERIFY(!phone.WaitFor("PairPending").isEmpty());
            QVERIFY(pairing->open != 0);
        } else if (state == QLatin1String("connected")) {
            phone.Send(QStringLiteral("Connect?n=P&t=PAIRED&v=0.4"));
            QCOMPARE(JsonOf(phone.WaitFor("Connect?")).value("connected").toBool(), true);
        }
        const quint64 ticket = pairing->open;
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(phone.pings >= 1, 5000);
        if (stays) {
            QTest::qWait(3 * heartbeat);
            QVERIFY(phone.IsOpen());
            QVERIFY(phone.pings >= 3);
            QCOMPARE(server->Sessions().size(), 1);
            QCOMPARE(pairing->withdrawn.size(), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!phone.IsOpen(), 5000);
        QVERIFY2(clock.elapsed() >= heartbeat / 2 - 150, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);
        if (ticket)
            QCOMPARE(pairing->withdrawn, QList<quint64>{ticket});
    }

    void heldEventLoopIsNobodysSilence() {
        // The program's thread held up for longer than the heartbeat (a long import): the phone's answers wait
        // unread meanwhile, so nobody is taken for silent when the loop runs again.
        const int heartbeat = 600;
        server->SetHeartbeatMs(heartbeat);
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        QTest::qWait(heartbeat);
        QThread::msleep(2 * heartbeat);
        QTest::qWait(2 * heartbeat);
        QCOMPARE(phone->socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(server->Sessions().size(), 1);
        QVERIFY(LastSession()->connected && !LastSession()->closed);
    }

    void anAnswerAroundABriefHoldIsHeard_data() {
        QTest::addColumn<bool>("readBeforeTheHold");
        QTest::newRow("answer read before the hold") << true;
        QTest::newRow("answer unread at the tick after it") << false;
    }
    void anAnswerAroundABriefHoldIsHeard() {
        // The program's thread held up after its ping for less than a hold that suspends the heartbeat, yet past the
        // end of the interval. The phone answered the ping: read before the hold, the answer ends that silence, and
        // the silence after it gets a ping of its own; left unread in the socket by the hold, it is read before the
        // session is judged. Either way the session stays.
        QFETCH(bool, readBeforeTheHold);
        const int heartbeat = 1500;
        server->SetHeartbeatMs(heartbeat);
        pairing->known.insert(QStringLiteral("PAIRED"), true);
        RawPhone phone(Host(0), server->TcpPort(), readBeforeTheHold);
        QVERIFY(phone.Upgrade());
        phone.Send(QStringLiteral("Connect?n=P&t=PAIRED&v=0.4"));
        QCOMPARE(JsonOf(phone.WaitFor("Connect?")).value("connected").toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(phone.pings >= 1, 5000);
        if (!readBeforeTheHold)
            phone.SendFrame(10, QByteArray());
        QThread::msleep(heartbeat / 2 + 100);
        // The tick before the socket is read, as the loop may take them after a hold.
        server->OnUpdate();
        QVERIFY(!LastSession()->closed);
        phone.answerPings = true;
        QTest::qWait(2 * heartbeat);
        QVERIFY(phone.IsOpen());
        QVERIFY(LastSession()->connected && !LastSession()->closed);
    }

    void repairingServesNothingUntilDecided() {
        // A connected phone asks to pair under a new key: while the question is open nothing reaches the
        // controls, and a declined answer leaves it disconnected.
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone(QStringLiteral("A")));
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        FakeCtrlView* ctrl = grids->gridViews.value(0)->ctrls.at(0);
        pairing->autoAnswer = false;
        phone->Send(QStringLiteral("Connect?n=P&t=OTHER&v=0.4"));
        QVERIFY(!phone->WaitFor("PairPending").isEmpty());
        phone->Send(QStringLiteral("CM?id=100&m=sneaky"));
        for (int i = 0; i < 30; ++i)
            FakePhone::Spin();
        QVERIFY(ctrl->messages.isEmpty());
        server->AnswerPairing(pairing->open, false);
        const QByteArray reply = phone->WaitFor("Connect?n=P&t=OTHER");
        QCOMPARE(JsonOf(reply).value("connected").toBool(), false);
        QVERIFY(!LastSession()->connected);
    }

    void waitingSessionsAreBounded() {
        // Phones that upgrade but never connect: beyond the bound the oldest are closed.
        std::vector<std::unique_ptr<FakePhone>> phones;
        const int total = NetServer::MaxUnconnectedSessions + 6;
        for (int i = 0; i < total; ++i) {
            phones.push_back(std::make_unique<FakePhone>(server->TcpPort()));
            QVERIFY(phones.back()->WaitConnected());
        }
        int open = 0;
        for (const WebSocketUD* session : server->Sessions())
            open += session->closed ? 0 : 1;
        QCOMPARE(open, NetServer::MaxUnconnectedSessions);
        QTRY_COMPARE_WITH_TIMEOUT(phones.front()->socket.state(), QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(phones.back()->socket.state(), QAbstractSocket::ConnectedState);
        QTRY_COMPARE_WITH_TIMEOUT(server->Sessions().size(), NetServer::MaxUnconnectedSessions, 5000);
    }

    void dropSessionsLeavesOtherDevices() {
        std::unique_ptr<FakePhone> a(ConnectedPhone(QStringLiteral("A")));
        std::unique_ptr<FakePhone> b(ConnectedPhone(QStringLiteral("B")));
        QVERIFY(a && b);
        QVERIFY(server->IsDeviceConnected(QStringLiteral("A")));
        server->DropSessions(QStringLiteral("A"));
        // Dropped: not served any more, though the session leaves the list only at the next tick.
        QVERIFY(!server->IsDeviceConnected(QStringLiteral("A")));
        QCOMPARE(server->Sessions().size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(server->Sessions().size(), 1, 5000);
        QVERIFY(server->IsDeviceConnected(QStringLiteral("B")));
        QTRY_COMPARE_WITH_TIMEOUT(a->socket.state(), QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(b->socket.state(), QAbstractSocket::ConnectedState);
    }

    void messagesBeforeConnectAreIgnored() {
        grids->AddGrid(QStringLiteral("G0"));
        FakePhone phone(server->TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.Send(QStringLiteral("View?t=0"));
        phone.Send(QStringLiteral("CM?id=100&m=x"));
        pairing->known.insert(QStringLiteral("K1"), true);
        phone.Send(QStringLiteral("Connect?n=P&t=K1&v=0.4"));
        QVERIFY(!phone.WaitFor("Connect?").isEmpty());
        QCOMPARE(LastSession()->shown.index, -1);
        QVERIFY(grids->gridViews.isEmpty());
    }

    void malformedMessages_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("not a URL") << QStringLiteral("http://[::1");
        QTest::newRow("binary junk") << QString::fromLatin1("\x01\xff%%%\x7f");
        QTest::newRow("unknown kind") << QStringLiteral("Format?c=all");
        QTest::newRow("leading slash") << QStringLiteral("/View?t=1");
        QTest::newRow("view too far") << QStringLiteral("View?t=48");
        QTest::newRow("view negative") << QStringLiteral("View?t=-1");
    }
    void malformedMessages() {
        QFETCH(QString, text);
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        const int before = phone->received.size();
        phone->Send(text);
        phone->Send(QStringLiteral("Connect?n=P&t=K1&v=0.4&marker=1"));
        QVERIFY(!phone->WaitFor("Connect?n=P&t=K1&v=0.4&marker=1").isEmpty());
        // Only the marker's reply (and, with a tick in between, maybe the tab list) came back.
        for (int i = before; i < phone->received.size(); ++i)
            QVERIFY(phone->received.at(i).startsWith("Connect?") || phone->received.at(i).startsWith("Tabs"));
        QCOMPARE(LastSession()->shown.index, -1);
        QVERIFY(LastSession()->connected);
    }

    // ---- Control messages ----

    void controlMessagesReachTheirControls() {
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        FakeView* view = grids->gridViews.value(0);
        QVERIFY(view);
        FakeCtrlView* ctrl = view->ctrls.at(1);                      // id 101
        FakeCtrlView* popup = grids->overlays.value(0)->ctrls.at(0); // id 900

        phone->Send(QStringLiteral("CM?id=101&m=%257B%2522a%2522%253A1%257D"));
        phone->Send(QStringLiteral("MM?id=101&x=3&y=-4&type=dn"));
        phone->Send(QStringLiteral("CM?id=900&m=popup"));
        phone->Send(QStringLiteral("ST?id=102&t=p%2526w"));
        QTRY_COMPARE_WITH_TIMEOUT(view->ctrls.at(2)->texts, QStringList{QStringLiteral("p&w")}, 5000);
        QCOMPARE(ctrl->messages, QStringList{QStringLiteral("{\"a\":1}")});
        QCOMPARE(ctrl->mouse, QStringList{QStringLiteral("dn 3 -4")});
        QCOMPARE(popup->messages, QStringList{QStringLiteral("popup")});
        QVERIFY(view->ctrls.at(0)->messages.isEmpty());
    }

    // A whole scripted session at the most verbose level: the pairing key, typed text and whatever a phone
    // sends before it is connected never reach the log; lines of unconnected peers are few per second.
    void secretsNeverReachTheLog() {
        grids->AddGrid(QStringLiteral("G0"));
        LogCapture dest;
        const QString key = QStringLiteral("PairKey-7f3a9c");

        // Before pairing: a flood of messages and datagrams with secrets in them.
        std::unique_ptr<FakePhone> stranger(new FakePhone(server->TcpPort()));
        QVERIFY(stranger->WaitConnected());
        for (int i = 0; i < 200; ++i)
            stranger->Send(QStringLiteral("CM?id=1&m=Str4ngerSecret%1").arg(i));
        stranger->socket.sendBinaryMessage(QByteArray("BinSecret-42"));
        QUdpSocket udp;
        for (int i = 0; i < 50; ++i)
            udp.writeDatagram(QByteArray("UdpSecret-99"), QHostAddress::LocalHost, server->UdpPort());

        std::unique_ptr<FakePhone> phone(ConnectedPhone(key));
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        phone->Send(QStringLiteral("ST?id=100&t=Sw0rdfish"));
        phone->Send(QStringLiteral("CM?id=100&m=Cm-Secret-5"));
        phone->Send(QStringLiteral("log?t=hello%2520there"));
        QTRY_COMPARE_WITH_TIMEOUT(grids->gridViews.value(0)->ctrls.at(0)->texts.size(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(dest.All().contains(QLatin1String("ClientLog: \"hello there\"")), 5000);
        FakePhone::Spin();
        dest.Stop();

        QVERIFY(!dest.Lines().isEmpty());
        for (const QString& line : dest.Lines())
            for (const char* secret :
                 {"PairKey-7f3a9c", "Sw0rdfish", "Cm-Secret-5", "Str4ngerSecret", "BinSecret", "UdpSecret"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        // Typed text by its length; the 200 messages and 50 datagrams of the stranger by a few lines.
        QVERIFY(dest.All().contains(QLatin1String("\"ST\" id 100 of 21 characters")));
        QVERIFY2(dest.Lines().filter(QStringLiteral("OnWSSockRcvS")).size() < 40, qPrintable(dest.All()));
        QVERIFY(dest.Lines().filter(QStringLiteral("UDP:")).size() < 20);
    }

    // ---- Session update ----

    void tabsListFoundGridsWithUnverifiedCount() {
        grids->AddGrid(QStringLiteral("A"), false);
        grids->tabs << QStringLiteral("Set:Gone"); // its grid no longer exists
        grids->AddGrid(QStringLiteral("B"), true);
        grids->AddGrid(QStringLiteral("C"), false);
        grids->grids[QStringLiteral("Set:C")].background = QStringLiteral("bg.png");
        // Every image the list names is encoded before the phone asks for it.
        struct Images : INetImages {
            QSet<quint64> ahead;
            QByteArray GetRscData(quint64, double) override { return QByteArray(); }
            void EncodeAhead(quint64 id) override { ahead.insert(id); }
        } images;
        server->SetImages(&images);
        std::unique_ptr<FakePhone> phone(ConnectedPhone()); // hb=4
        QVERIFY(phone);
        const QByteArray tabs = phone->WaitFor("Tabs");
        QVERIFY(tabs.startsWith(QByteArray("Tabs\0", 5)));
        const QJsonObject json = JsonOf(tabs);
        QCOMPARE(json.value("tbg").toInt(), 11);
        QCOMPARE(json.value("tao").toInt(), 12);
        const QJsonArray list = json.value("t").toArray();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).toObject(), QJsonObject({{"t", "A"}, {"n", "Set:A"}, {"iN", 14}, {"iA", 15}, {"ci", 0}}));
        QCOMPARE(list.at(1).toObject().value("ci").toInt(), -1);
        QCOMPARE(list.at(2).toObject().value("ci").toInt(), 1);
        QCOMPARE(list.at(2).toObject().value("gbg").toInt(), 13);
        QCOMPARE(grids->deckRequests, QStringList{QStringLiteral("bg.png 640x640")});
        QCOMPARE(images.ahead, (QSet<quint64>{11, 12, 13, 14, 15}));
        server->SetImages(nullptr);
    }

    // Whatever the stored tab list holds (entries without a grid, a grid on two tabs, more entries than the phone
    // shows, the phone's own settings tab), the phone is sent the grids that are there, and its tab index names the
    // same grid in its View and in the switch to the tab whose program started.
    void tabIndicesNameTheTabsSent_data() {
        QTest::addColumn<QStringList>("entries"); // grid names; "-" before one: an entry without a grid
        QTest::addColumn<int>("tab");             // the tab the phone shows
        QTest::addColumn<QString>("shows");       // that tab's grid; empty: none, an empty deck never sent
        QTest::addColumn<int>("switchTo");        // the tab a start of that grid's program switches to
        QTest::newRow("an entry without a grid before") << QStringList{"A", "-Gone", "B", "C"} << 2 << "Set:C" << 2;
        QTest::newRow("a grid on two tabs") << QStringList{"A", "-Gone", "B", "A"} << 2 << "Set:A" << 0;
        QStringList many{"-G0", "-G1", "-G2"};
        for (int i = 3; i < 55; ++i)
            many << QStringLiteral("G%1").arg(i);
        QTest::newRow("more entries than tabs") << many << 47 << "Set:G50" << 47;
        QTest::newRow("the phone's own tab after the grids")
            << QStringList{"A", "-Gone", "B", "-[MERVEX]:AppSettings"} << 2 << "" << -1;
    }
    void tabIndicesNameTheTabsSent() {
        QFETCH(QStringList, entries);
        QFETCH(int, tab);
        QFETCH(QString, shows);
        QFETCH(int, switchTo);
        QStringList sent;
        for (const QString& entry : entries) {
            const QString key = QStringLiteral("Set:") + entry;
            if (entry.startsWith(QLatin1Char('-')))
                grids->tabs << entry.mid(1);
            else if (grids->grids.contains(key))
                grids->tabs << key;
            else
                grids->AddGrid(entry);
            if (!entry.startsWith(QLatin1Char('-')) && sent.size() < NetServer::MaxTabs)
                sent << key;
        }
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        QStringList tabs;
        for (const QJsonValue& t : JsonOf(phone->WaitFor("Tabs")).value("t").toArray())
            tabs << t.toObject().value("n").toString();
        QCOMPARE(tabs, sent);

        phone->Send(QStringLiteral("View?t=%1").arg(tab));
        if (shows.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(grids->gridViews.size(), 1, 5000);
            QVERIFY(!grids->gridViews.value(0)->grid.IsFound());
            QCOMPARE(phone->Count("View?"), 0);
            return;
        }
        QVERIFY(!phone->WaitFor(QByteArray("View?t=") + QByteArray::number(tab) + '\0').isEmpty());
        QCOMPARE(grids->gridViews.value(0)->grid.key, shows);
        grids->grids[shows].exe[0] = QStringLiteral("/usr/bin/probe");
        programs->running << QStringLiteral("/usr/bin/probe");
        QVERIFY(!phone->WaitFor(QByteArray("ChangeView?t=") + QByteArray::number(switchTo) + '\0').isEmpty());
        QCOMPARE(phone->Count("ChangeView?"), 1);
    }

    void viewPushesDifferences() {
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        WebSocketUD* session = LastSession();
        phone->Send(QStringLiteral("View?t=0"));
        const QByteArray first = phone->WaitFor("View?t=0");
        QCOMPARE(JsonOf(first),
                 QJsonObject(
                     {{"100", QJsonObject{{"v", 0}}}, {"101", QJsonObject{{"v", 0}}}, {"102", QJsonObject{{"v", 0}}}}));
        FakeView* view = grids->gridViews.value(0);
        QCOMPARE(view->height, 4.0);
        QCOMPARE(view->sessionId, session->sessionId);
        QCOMPARE(view->client.value("Token").toString(), QStringLiteral("K1"));
        QCOMPARE(view->grid.key, QStringLiteral("Set:G0"));

        // Nothing changed: nothing is built or sent.
        QVERIFY(!server->PushView(session, view, 0));

        // One control changes; every control is listed, the unchanged ones empty; "ld" is never kept.
        FakeCtrlView* ctrl = view->ctrls.at(1);
        ctrl->Set(QStringLiteral("v"), 7);
        ctrl->Set(QStringLiteral("ld"), QVariantList{5});
        ctrl->script = QStringLiteral("function(){}");
        const int before = phone->received.size();
        const int builtBefore[] = {view->ctrls.at(0)->builds, ctrl->builds, view->ctrls.at(2)->builds};
        phone->Send(QStringLiteral("CM?id=101&m=go"));
        const QByteArray second = phone->WaitFor("View?t=0", before);
        // Only the changed control's record was built.
        QCOMPARE(view->ctrls.at(0)->builds, builtBefore[0]);
        QCOMPARE(ctrl->builds, builtBefore[1] + 1);
        QCOMPARE(view->ctrls.at(2)->builds, builtBefore[2]);
        QCOMPARE(JsonOf(second), QJsonObject({{"100", QJsonObject{}},
                                              {"101", QJsonObject{{"v", 7}, {"ld", QJsonArray{5}}}},
                                              {"102", QJsonObject{}},
                                              {"s", QJsonObject{{"function f101", "function(){}"}}}}));
        QCOMPARE(view->kept.value("101").toMap(), QVariantMap({{"v", 7}}));

        // The script source went out once; the ld entry goes out again as it is not kept.
        ctrl->changed = true;
        const int beforeThird = phone->received.size();
        QVERIFY(server->PushView(session, view, 0));
        const QByteArray third = phone->WaitFor("View?t=0", beforeThird);
        QCOMPARE(JsonOf(third).value("101").toObject(), QJsonObject({{"ld", QJsonArray{5}}}));
        QVERIFY(!JsonOf(third).contains("s"));
    }

    // A View is the JSON object of the control ids as texts, in the order the phone's object has them, whatever
    // the order of the controls; the kept records follow the controls shown.
    void viewListsControlsInTextOrder() {
        grids->AddGrid(QStringLiteral("G0"));
        const auto [phone, session, view] = PhoneShowingFirstTab();
        QVERIFY(view);
        // 100, 101 and 102 were shown; 101 goes, 9 and 1000 come in front, 102 changes.
        delete view->ctrls.takeAt(1);
        view->ctrls.prepend(new FakeCtrlView(1000));
        view->ctrls.prepend(new FakeCtrlView(9));
        view->ctrls.last()->Set(QStringLiteral("t"), QStringLiteral("a \"b\""));
        const int before = phone->received.size();
        QVERIFY(server->PushView(session, view, 0));
        const QByteArray message = phone->WaitFor("View?t=0", before);
        QCOMPARE(message.mid(message.indexOf('\0') + 1),
                 QByteArray("{\"100\":{},\"1000\":{\"v\":0},\"102\":{\"t\":\"a \\\"b\\\"\"},\"9\":{\"v\":0}}"));
        QCOMPARE(view->kept.keys(), (QStringList{"100", "1000", "102", "9"}));
    }

    // A control whose difference holds a value without a JSON form is left out of the View, with a line in the log,
    // while the other controls' changes go; the phone's record of it stays as it was, so that its next change
    // sends all it lacks.
    void unsendablePartIsLeftOut() {
        grids->AddGrid(QStringLiteral("G0"));
        const auto [phone, session, view] = PhoneShowingFirstTab();
        QVERIFY(view);
        FakeCtrlView* bad = view->ctrls.at(0);
        QObject object;
        bad->Set(QStringLiteral("t"), QStringLiteral("new"));
        bad->Set(QStringLiteral("cd"), QVariant::fromValue<QObject*>(&object));
        view->ctrls.at(2)->Set(QStringLiteral("v"), 3);
        const QVariantMap keptBefore = view->kept.value(QStringLiteral("100")).toMap();
        LogCapture log;
        int before = phone->received.size();
        QVERIFY(server->PushView(session, view, 0));
        QCOMPARE(JsonOf(phone->WaitFor("View?t=0", before)),
                 QJsonObject({{"101", QJsonObject{}}, {"102", QJsonObject{{"v", 3}}}}));
        QCOMPARE(view->kept.value(QStringLiteral("100")).toMap(), keptBefore);
        QVERIFY2(log.Has(QStringLiteral("the View part \"100\" holds a value that cannot be sent")),
                 qPrintable(log.All()));

        // Nothing else changed: nothing goes.
        bad->Set(QStringLiteral("t"), QStringLiteral("newer"));
        QVERIFY(!server->PushView(session, view, 0));
        bad->Set(QStringLiteral("cd"), QStringLiteral("fine"));
        before = phone->received.size();
        QVERIFY(server->PushView(session, view, 0));
        QCOMPARE(JsonOf(phone->WaitFor("View?t=0", before)),
                 QJsonObject({{"100", QJsonObject{{"t", "newer"}, {"cd", "fine"}}},
                              {"101", QJsonObject{}},
                              {"102", QJsonObject{}}}));
    }

    // The server's lines name their function once, in front, where the logger writes it; the removal of a closed
    // session reads "NetServer::RemSession:" and the session's id.
    void linesNameTheirFunctionOnce() {
        LogCapture log;
        // The connection the server closes when one too many came is the oldest idle one: from an address of its
        // own, whose lines no other connection uses up.
        QTcpSocket oldest;
        oldest.bind(Host(30), 0);
        oldest.connectToHost(QHostAddress::LocalHost, server->TcpPort());
        QTRY_VERIFY_WITH_TIMEOUT(log.Has(Host(30).toString()), 5000);
        std::vector<std::unique_ptr<QTcpSocket>> more;
        for (int i = 0; i < NetServer::MaxPlainConnections; ++i) {
            more.push_back(std::make_unique<QTcpSocket>());
            more.back()->bind(Host(31), 0);
            more.back()->connectToHost(QHostAddress::LocalHost, server->TcpPort());
        }
        QTRY_COMPARE_WITH_TIMEOUT(oldest.state(), QAbstractSocket::UnconnectedState, 10000);
        more.clear();

        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        const quint64 id = LastSession()->sessionId;
        phone.reset();
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);

        const QStringList lines = log.Lines();
        const QStringList expected{
            QStringLiteral("NetServer::OnNewConnection: \"\" \"%1\"").arg(Host(30).toString()),
            QStringLiteral("NetServer::WirePlainSocket: too many connections, closing one that sent the least"),
            QStringLiteral("NetServer::RemSession: %1 - the closed session is removed").arg(id)};
        for (const QString& line : expected)
            QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(line + QStringLiteral("\n") + log.All()));
        for (const QString& line : lines.filter(QStringLiteral("NetServer::")))
            QVERIFY2(line.count(QStringLiteral("NetServer::")) == 1, qPrintable(line));
    }

    void viewBeyondTabsIsEmptyDeck() {
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=5"));
        QTRY_COMPARE_WITH_TIMEOUT(grids->gridViews.size(), 1, 5000);
        FakeView* view = grids->gridViews.value(0);
        QVERIFY(view->deck);
        QVERIFY(view->ctrls.isEmpty());
        QVERIFY(!view->grid.IsFound());
        QCOMPARE(phone->Count("View?"), 0);
    }

    void manyPhonesGetTheirViewsBuiltOnePerTurn() {
        // Phones that ask for their first View in the same turn: one session's views are built at once, the
        // others in the following turns (in between, the event loop answers everybody else), and every phone
        // gets its View.
        grids->AddGrid(QStringLiteral("G0"));
        std::vector<std::unique_ptr<FakePhone>> phones;
        QList<WebSocketUD*> sessions;
        for (const char* key : {"K1", "K2", "K3"}) {
            phones.emplace_back(ConnectedPhone(QLatin1String(key)));
            QVERIFY(phones.back());
            sessions << LastSession();
        }
        const QMap<QString, QString> view{{QStringLiteral("t"), QStringLiteral("0")}};
        for (WebSocketUD* session : sessions)
            server->HandleClientMessage(session, QStringLiteral("View"), view);
        QCOMPARE(grids->gridViews.size(), 1);
        QCOMPARE(grids->overlays.size(), 1);
        QVERIFY(!sessions.at(0)->viewBuildWaiting);
        QVERIFY(sessions.at(1)->viewBuildWaiting && sessions.at(2)->viewBuildWaiting);

        QCoreApplication::sendPostedEvents(server, QEvent::MetaCall);
        QCOMPARE(grids->gridViews.size(), 2);
        QCOMPARE(grids->gridViews.at(1)->sessionId, sessions.at(1)->sessionId);
        QCoreApplication::sendPostedEvents(server, QEvent::MetaCall);
        QCOMPARE(grids->gridViews.size(), 3);
        for (const auto& phone : phones)
            QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        // A session that left while it waited is skipped.
        grids->editorChanges = 1;
        for (WebSocketUD* session : sessions)
            server->UpdateSession(session);
        QCOMPARE(grids->gridViews.size(), 4);
        sessions.at(1)->closed = true;
        QCoreApplication::sendPostedEvents(server, QEvent::MetaCall);
        QCOMPARE(grids->gridViews.size(), 5);
        QCOMPARE(grids->gridViews.at(4)->sessionId, sessions.at(2)->sessionId);
    }

    void resetRebuildsAndResendsTabs() {
        grids->AddGrid(QStringLiteral("G0"));
        grids->AddGrid(QStringLiteral("G1"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        QCOMPARE(phone->Count("Tabs"), 1);

        phone->Send(QStringLiteral("View?t=1&r=1"));
        QVERIFY(!phone->WaitFor("View?t=1").isEmpty());
        QCOMPARE(phone->Count("Tabs"), 2);
        QTRY_VERIFY_WITH_TIMEOUT(grids->gridViews.at(0).isNull(), 5000); // deleted later
        QTRY_VERIFY_WITH_TIMEOUT(grids->overlays.at(0).isNull(), 5000);

        // A change in the grid editor resets the views too; the current one is rebuilt in full.
        const int before = phone->received.size();
        grids->editorChanges = 5;
        const QByteArray full = phone->WaitFor("View?t=1", before);
        QCOMPARE(JsonOf(full).size(), 3);
        QCOMPARE(phone->Count("Tabs"), 3);
        QCOMPARE(LastSession()->editorChangeSeen, 5);

        // A grid script resets its session's views by id; 0 and unknown ids change nothing.
        const int views = grids->gridViews.size();
        server->ClientReset(0);
        server->ClientReset(LastSession()->sessionId + 1);
        QVERIFY(!LastSession()->tabsDirty);
        server->ClientReset(LastSession()->sessionId);
        QTRY_COMPARE_WITH_TIMEOUT(grids->gridViews.size(), views + 1, 5000);
    }

    void overlayShownReplacesView() {
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        FakeView* overlay = grids->overlays.value(0);
        overlay->showing = true;
        overlay->ctrls.at(0)->Set(QStringLiteral("msg"), QStringLiteral("Hello"));
        grids->gridViews.value(0)->ctrls.at(0)->Set(QStringLiteral("v"), 1);
        const QByteArray pushed = phone->WaitFor("View?t=-1");
        QCOMPARE(JsonOf(pushed).value("900").toObject().value("msg").toString(), QStringLiteral("Hello"));
        QCOMPARE(phone->Count("View?t=0"), 1);
        QVERIFY(LastSession()->overlayShown);
    }

    void programStartSwitchesView() {
        grids->AddGrid(QStringLiteral("G0"));
        grids->AddGrid(QStringLiteral("G1"));
        grids->AddGrid(QStringLiteral("G2"));
        grids->grids[QStringLiteral("Set:G1")].exe[1] = QStringLiteral("/opt/Player/player");
        grids->grids[QStringLiteral("Set:G2")].exe[0] = QStringLiteral("/usr/bin/editor");
        // Running before the phone chose a view: new at the first update with a view.
        programs->running = QStringList{QStringLiteral("/usr/bin/shell"), QStringLiteral("/opt/player/PLAYER")};
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor(QByteArray("ChangeView?t=1\0", 15)).isEmpty());
        QCOMPARE(LastSession()->shown.index, 1);
        QVERIFY(!phone->WaitFor("View?t=1").isEmpty());

        // Two grids' programs start in the same tick: the first in tab order wins, and only once.
        programs->running << QStringLiteral("/usr/bin/editor") << QStringLiteral("/opt/Player/player2");
        grids->grids[QStringLiteral("Set:G0")].exe[2] = QStringLiteral("/opt/Player/player2");
        QVERIFY(!phone->WaitFor(QByteArray("ChangeView?t=0\0", 15)).isEmpty());
        for (int i = 0; i < 5; ++i)
            server->OnUpdate();
        QCOMPARE(phone->Count("ChangeView?"), 2);
    }

    void sessionSurvivesTicksDuringItsUpdate() {
        // A control's update check opens a nested loop (a script's dialog) in which the phone goes away
        // and ticks run: the session being updated stays until its update returns.
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        WebSocketUD* session = LastSession();
        bool survived = true;
        int nested = 0;
        grids->gridViews.value(0)->ctrls.at(0)->onCheck = [&] {
            if (nested++ > 0)
                return;
            phone->socket.abort();
            for (int i = 0; i < 500 && !session->closed; ++i)
                FakePhone::Spin();
            for (int i = 0; i < 5; ++i) {
                server->OnUpdate();
                survived = survived && server->Sessions().contains(session);
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(nested > 0, 5000);
        QVERIFY(survived);
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);
    }

    void closedSessionWaitsForHandler() {
        grids->AddGrid(QStringLiteral("G0"));
        std::unique_ptr<FakePhone> phone(ConnectedPhone());
        QVERIFY(phone);
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor("View?t=0").isEmpty());
        // A control's handler runs a nested loop in which the phone goes away.
        bool survived = true;
        grids->gridViews.value(0)->ctrls.at(0)->onMessage = [&](const QString&) {
            phone->socket.abort();
            for (int i = 0; i < 500 && !LastSession()->closed; ++i)
                FakePhone::Spin();
            survived = LastSession()->closed;
            for (int i = 0; i < 5; ++i) {
                FakePhone::Spin();
                server->OnUpdate();
                survived = survived && server->Sessions().size() == 1;
            }
        };
        phone->Send(QStringLiteral("CM?id=100&m=x"));
        QTRY_VERIFY_WITH_TIMEOUT(server->Sessions().isEmpty(), 5000);
        QVERIFY(survived);
    }
};

QTEST_GUILESS_MAIN(TestNetServer)
#include "test_netserver.moc"
