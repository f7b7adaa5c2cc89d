// The program as it runs: phones on the loopback address pair through the window's question, which never
// blocks the server; a phone that leaves takes its question with it; a file dropped on the window that
// nothing imports is refused with a message.
#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "server/netserver.h"
#include "shell/mervexwnd.h"
#include "shell/programtabhooks.h"
#include "tests/common/phoneclient.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/popupwnd.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The device a pairing question asks about, from its label ("▪ " and the name).
QString AskedDevice(PopupWnd* question) {
    for (QLabel* label : question->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("\u25aa ")))
            return label->text().mid(2);
    }
    return QString();
}

// A stranger on an address of its own whose WebSocket answers the server's pings, as any client library does: it
// asks to pair, asks again as soon as it is answered, and comes back whenever it is closed.
class Stranger {
public:
    Stranger(int index, quint16 port)
        : m_host(QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + quint32(index))),
          m_port(port), m_connect(QStringLiteral("Connect?n=Stranger%1&t=STRANGER%1&d=x&v=0.45&hb=5").arg(index)) {}
    void Drive() {
        if (!m_phone || !m_phone->IsOpen()) {
            m_phone = std::make_unique<RawPhone>(m_host, m_port, true);
            if (!m_phone->Upgrade())
                return;
            m_phone->Send(m_connect);
            m_answers = 0;
        }
        const int answers = m_phone->Count("Connect?");
        if (answers > m_answers) {
            m_answers = answers;
            m_phone->Send(m_connect);
        }
    }

private:
    QHostAddress m_host;
    quint16 m_port;
    QString m_connect;
    std::unique_ptr<RawPhone> m_phone;
    int m_answers = 0;
};
} // namespace

class TestWiredPairing : public QObject {
    Q_OBJECT
    std::unique_ptr<WiredProgram> m_program;

private slots:
    void init() {
        m_program = std::make_unique<WiredProgram>();
        QVERIFY(m_program->Started());
        QVERIFY(m_program->Server()->IsOpen());
    }
    void cleanup() { m_program.reset(); }

    void firstPhonePairsThroughTheQuestion() {
        MervexWnd* wnd = m_program->Window();
        PhoneClient phone(m_program->TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEY1"));
        QVERIFY(!phone.WaitFor("PairPending").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_program->PairingQuestion() && m_program->PairingQuestion()->isVisible(), 5000);
        // The question is no nested modal loop: the server keeps serving meanwhile.
        QVERIFY(!QApplication::activeModalWidget());
        // A phone of another host (one host holds one place).
        RawPhone other(QHostAddress(QStringLiteral("127.0.0.2")), m_program->TcpPort(), true);
        QVERIFY(other.Upgrade());
        other.Send(QStringLiteral("Connect?n=Stranger&t=KEY2&d=Test%20phone&v=0.45&hb=5"));
        QVERIFY(!other.WaitFor("PairPending").isEmpty());

        QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::YES));
        const QJsonObject reply = PhoneClient::JsonOf(phone.WaitFor("Connect?"));
        QCOMPARE(reply.value("connected").toBool(), true);
        QCOMPARE(reply.value("pairsucc").toBool(), true);
        QVERIFY(!phone.WaitFor("Tabs").isEmpty());
        bool active = false;
        QVERIFY(wnd->Cfg()->UserCfg().FindDevice(QStringLiteral("Pixel"), QStringLiteral("KEY1"), &active));
        QVERIFY(active);
        QFile stored(m_program->UserPath() + QStringLiteral("userCfg.json"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll().contains("KEY1"));

        // The second phone had asked while the first question was open: its question follows, and NO
        // leaves it unpaired.
        QTRY_VERIFY_WITH_TIMEOUT(m_program->PairingQuestion() && m_program->PairingQuestion()->isVisible(), 5000);
        QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::NO));
        QCOMPARE(PhoneClient::JsonOf(other.WaitFor("Connect?")).value("error").toString(),
                 QStringLiteral("Not Paired"));
        QVERIFY(!wnd->Cfg()->UserCfg().FindDevice(QStringLiteral("Stranger"), QStringLiteral("KEY2"), &active));

        // With a device stored and no pairing mode, a new phone is refused without a question.
        PhoneClient late(m_program->TcpPort());
        QVERIFY(late.WaitConnected());
        late.SendConnect(QStringLiteral("Late"), QStringLiteral("KEY3"));
        QCOMPARE(PhoneClient::JsonOf(late.WaitFor("Connect?")).value("error").toString(), QStringLiteral("Not Paired"));
        QCOMPARE(late.Count("PairPending"), 0);
        QVERIFY(!m_program->PairingQuestion());
    }

    void strangersCannotHoldThePairingPlaces_data() {
        QTest::addColumn<bool>("refuseStrangers");
        // Nobody answers the strangers: their places run out after 30 s, and a host whose place ran out waits
        // before it gets another.
        QTest::newRow("the user leaves the strangers' questions alone") << false;
        // A refused host is not asked about again for minutes.
        QTest::newRow("the user refuses each stranger") << true;
    }
    // Five strangers keep asking to pair from five addresses, answer every ping, ask again as soon as they are
    // answered and come back when closed. The user's phone, asking once a second as the phone does, gets its
    // question within a minute.
    void strangersCannotHoldThePairingPlaces() {
        QFETCH(bool, refuseStrangers);
        std::vector<std::unique_ptr<Stranger>> strangers;
        for (int i = 0; i < 5; ++i)
            strangers.push_back(std::make_unique<Stranger>(i, m_program->TcpPort()));
        QStringList asked;
        QPointer<PopupWnd> shown;
        const auto drive = [&] {
            for (const auto& stranger : strangers)
                stranger->Drive();
            PopupWnd* question = m_program->PairingQuestion();
            if (question && question != shown && question->isVisible()) {
                shown = question;
                asked << AskedDevice(question);
                if (refuseStrangers && asked.last().startsWith(QLatin1String("Stranger")))
                    PopupWatcher::Answer(question, PopupWnd::NO);
            }
            FakePhone::Spin();
        };
        // The strangers are there first.
        for (int i = 0; i < 500 && asked.isEmpty(); ++i)
            drive();
        QVERIFY(!asked.isEmpty());

        PhoneClient phone(m_program->TcpPort());
        QVERIFY(phone.WaitConnected());
        QElapsedTimer clock, sinceConnect;
        clock.start();
        while (!asked.contains(QStringLiteral("MyPhone")) && clock.elapsed() < 60000) {
            if (!sinceConnect.isValid() || sinceConnect.elapsed() >= 1000) {
                phone.SendConnect(QStringLiteral("MyPhone"), QStringLiteral("MYKEY"));
                sinceConnect.start();
            }
            drive();
        }
        QVERIFY2(asked.contains(QStringLiteral("MyPhone")), qPrintable(asked.join(QLatin1Char(' '))));
        QVERIFY(!phone.WaitFor("PairPending").isEmpty());
        if (refuseStrangers) {
            for (int i = 0; i < 5; ++i)
                QVERIFY2(asked.count(QStringLiteral("Stranger%1").arg(i)) <= 1,
                         qPrintable(asked.join(QLatin1Char(' '))));
        }
        // Refused while the strangers held the places, it is answered now.
        const int from = phone.received.size();
        QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::YES));
        QCOMPARE(PhoneClient::JsonOf(phone.WaitFor("Connect?n=MyPhone", from)).value("connected").toBool(), true);
        QVERIFY(!phone.WaitFor("Tabs").isEmpty());
    }

    // The program ends while the first start's add-device popup is still up (nobody answered it): the popup goes
    // with the program, and its once-a-second check of the configuration never runs on what is gone.
    void firstStartPopupEndsWithTheProgram() {
        m_program.reset();
        m_program = std::make_unique<WiredProgram>(QString(), false);
        QVERIFY(m_program->Started());
        QPointer<QWidget> popup = WiredProgram::FirstPairingPopup();
        QVERIFY(popup);
        m_program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
        QTest::qWait(1200);
    }

    // A first start (no help shown yet) on a user folder that holds a paired phone already, as one from an earlier
    // installation: the add-device popup goes as soon as it shows and the window comes up; the phone stays. Before,
    // the popup waited for SKIP.
    void firstStartWithAStoredPhoneDoesNotWaitForOne() {
        m_program.reset();
        QTemporaryDir user;
        QFile file(user.path() + QStringLiteral("/userCfg.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"Name": "UserConfig", "Version": 1,
                      "Devices": [{"Name": "Pixel", "Token": "KEYP", "Desc": "", "Active": true}]})");
        file.close();
        m_program = std::make_unique<WiredProgram>(user.path(), false);
        QVERIFY(m_program->Started());
        MervexWnd* wnd = m_program->Window();
        QVERIFY(wnd->Cfg()->UserCfg().CfgBase.value(QStringLiteral("FirstHelpShown")).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!WiredProgram::FirstPairingPopup(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(wnd->isVisible(), 5000);
        QCOMPARE(wnd->Cfg()->UserCfg().Devices.size(), 1);
        m_program.reset(); // before its user folder goes
    }

    void phoneThatLeavesTakesItsQuestionAlong() {
        MervexWnd* wnd = m_program->Window();
        auto phone = std::make_unique<PhoneClient>(m_program->TcpPort());
        QVERIFY(phone->WaitConnected());
        phone->SendConnect(QStringLiteral("Gone"), QStringLiteral("KEYG"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program->PairingQuestion(), 5000);
        QPointer<PopupWnd> question = m_program->PairingQuestion();
        phone.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!question, 5000);
        QVERIFY(wnd->Cfg()->UserCfg().Devices.isEmpty());
    }

    void dropThatNothingImportsIsRefusedWithAMessage() {
        MervexWnd* wnd = m_program->Window();
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/notes.txt");
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(wnd, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(wnd, &drop);
        QTRY_VERIFY(wnd->findChild<PopupWnd*>(QStringLiteral("ImportRefused")));
        QVERIFY(wnd->LastImportRefusal().contains(QStringLiteral("notes.txt")));
    }
};

QTEST_MAIN(TestWiredPairing)
#include "test_wiredpairing.moc"
