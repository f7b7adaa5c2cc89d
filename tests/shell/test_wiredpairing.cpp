// The program as it runs: phones on the loopback address pair through the window's question, which never
// blocks the server; a phone waits its turn behind strangers that keep asking; a refusal ends when the user
// opens pairing again; a phone that leaves takes its question with it; a file dropped on the window that
// nothing imports is refused with a message.
#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "server/netserver.h"
#include "shell/adddevicepopup.h"
#include "shell/mervexwnd.h"
#include "shell/mtesettingsedit.h"
#include "shell/mtsettingsctrl.h"
#include "shell/pairingui.h"
#include "shell/programtabhooks.h"
#include "tests/common/phoneclient.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"
#include "widgets/stdbtn.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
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

// A stranger whose WebSocket answers the server's pings, as any client library does: it asks to pair, asks again
// as soon as it is answered (and, with an interval, every so often on its session whatever it heard), and comes
// back whenever it is closed. It asks from an address of its own, or, with newAddress, from an address never used
// before for each Connect, on a new session.
class Stranger {
public:
    Stranger(int index, quint16 port, int intervalMs, bool newAddress)
        : m_index(index), m_port(port), m_intervalMs(intervalMs), m_newAddress(newAddress),
          m_connect(QStringLiteral("Connect?n=Stranger%1&t=STRANGER%1&d=x&v=0.45&hb=5").arg(index)) {}
    void Drive() {
        const bool answered = m_phone && m_phone->Count("Connect?") > m_answers;
        if (answered && m_newAddress)
            m_phone.reset();
        if (!m_phone || !m_phone->IsOpen()) {
            m_phone = std::make_unique<RawPhone>(NextHost(), m_port, true);
            if (!m_phone->Upgrade())
                return;
            Ask();
            m_answers = 0;
            return;
        }
        if (answered) {
            m_answers = m_phone->Count("Connect?");
            Ask();
        } else if (m_intervalMs > 0 && m_sent.elapsed() >= m_intervalMs) {
            Ask();
        }
    }

private:
    // 127.0.0.2 and on; new addresses below 127.(10 + index).0.0 (the whole 127/8 block is this machine's).
    QHostAddress NextHost() {
        if (!m_newAddress)
            return QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + quint32(m_index));
        return QHostAddress(quint32(0x7f000000) | quint32(10 + m_index) << 16 | quint32(++m_addresses));
    }
    void Ask() {
        m_phone->Send(m_connect);
        m_sent.start();
    }

    int m_index;
    quint16 m_port;
    int m_intervalMs;
    bool m_newAddress;
    QString m_connect;
    std::unique_ptr<RawPhone> m_phone;
    int m_answers = 0;
    int m_addresses = 0;
    QElapsedTimer m_sent;
};
} // namespace

class TestWiredPairing : public QObject {
    Q_OBJECT
    std::unique_ptr<WiredProgram> m_program;

    void Pair(PhoneClient& phone, const QString& name, const QString& key) {
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(name, key);
        QVERIFY(!phone.WaitFor("PairPending").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_program->PairingQuestion() && m_program->PairingQuestion()->isVisible(), 5000);
        QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::YES));
        QCOMPARE(PhoneClient::JsonOf(phone.WaitFor("Connect?")).value("connected").toBool(), true);
    }
    // SETTINGS clicked: the program page's device list.
    PairingUI* ShowDevices() {
        MervexWnd* wnd = m_program->Window();
        wnd->show();
        QTest::mouseClick(wnd->TabButton(MervexWnd::TabSettings), Qt::LeftButton);
        auto* settings = qobject_cast<MTSettingsCtrl*>(wnd->Tab(MervexWnd::TabSettings));
        if (!settings || !settings->isVisible())
            return nullptr;
        return settings->Edit()->Pairing();
    }
    static void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    // Waits for the list's next once-a-second refresh, and answers whether one came.
    static bool Refreshed(PairingUI* pairing) {
        for (QTimer* timer : pairing->Table()->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == 1000)
                return QSignalSpy(timer, &QTimer::timeout).wait(10000);
        }
        return false;
    }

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

    void waitingPhoneIsAskedInTurn_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("askAgainMs");
        QTest::addColumn<bool>("newAddress");
        QTest::addColumn<bool>("refuseStrangers");
        // Nobody answers the strangers: each question is shown for its whole time, then the next one.
        QTest::newRow("ten hosts asking again every 50 ms") << 10 << 50 << false << false;
        QTest::newRow("five strangers on a new address for each Connect") << 5 << 0 << true << false;
        QTest::newRow("five strangers asking again when answered") << 5 << 0 << false << false;
        // A refused host is not asked about again for minutes.
        QTest::newRow("five strangers, the user refuses each") << 5 << 0 << false << true;
    }
    // Strangers keep asking to pair: they answer every ping, ask again (as soon as they are answered, or every
    // 50 ms), come back when closed, or take a new address for each Connect. They hold the question and the queue
    // before the user's phone asks. The phone, asking once a second as the phone does, waits in its session: it
    // hears "PairPending" and nothing else until its question, which comes after the turns of the strangers that
    // were there before it, not after those that asked again.
    void waitingPhoneIsAskedInTurn() {
        QFETCH(int, count);
        QFETCH(int, askAgainMs);
        QFETCH(bool, newAddress);
        QFETCH(bool, refuseStrangers);
        // Where nobody answers, the pairing clock runs six times as fast: a question is shown 5 s.
        if (!refuseStrangers) {
            auto clock = std::make_shared<QElapsedTimer>();
            clock->start();
            m_program->Server()->SetPairingClock([clock] { return clock->elapsed() * 6; });
        }
        std::vector<std::unique_ptr<Stranger>> strangers;
        for (int i = 0; i < count; ++i)
            strangers.push_back(std::make_unique<Stranger>(i, m_program->TcpPort(), askAgainMs, newAddress));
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
        // The strangers are there first: all of them hold a place (where nobody refuses them).
        for (int i = 0;
             i < 2000 && (asked.isEmpty() || (!refuseStrangers && m_program->Server()->PairingWaiting() < count)); ++i)
            drive();
        QVERIFY(!asked.isEmpty());
        if (!refuseStrangers)
            QCOMPARE(m_program->Server()->PairingWaiting(), count);

        PhoneClient phone(m_program->TcpPort());
        QVERIFY(phone.WaitConnected());
        const int askedBefore = asked.size();
        QElapsedTimer clock, sinceConnect;
        clock.start();
        while (!asked.contains(QStringLiteral("MyPhone")) && phone.Count("Connect?") == 0 && clock.elapsed() < 180000) {
            if (!sinceConnect.isValid() || sinceConnect.elapsed() >= 1000) {
                phone.SendConnect(QStringLiteral("MyPhone"), QStringLiteral("MYKEY"));
                sinceConnect.start();
            }
            drive();
        }
        const QString seen = asked.join(QLatin1Char(' '));
        QVERIFY2(phone.Count("Connect?") == 0, QByteArray(phone.received.last()).replace('\0', ' ').constData());
        QVERIFY2(asked.contains(QStringLiteral("MyPhone")), qPrintable(seen));
        QCOMPARE(phone.Count("PairPending"), 1);
        // In turn: at most the strangers that held a place when it asked came before it.
        QVERIFY2(asked.size() - 1 - askedBefore <= count, qPrintable(seen));
        if (refuseStrangers) {
            for (int i = 0; i < count; ++i)
                QVERIFY2(asked.count(QStringLiteral("Stranger%1").arg(i)) <= 1, qPrintable(seen));
        }
        QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::YES));
        QCOMPARE(PhoneClient::JsonOf(phone.WaitFor("Connect?n=MyPhone")).value("connected").toBool(), true);
        QVERIFY(!phone.WaitFor("Tabs").isEmpty());
    }

    // The user refuses a phone by mistake: it is not asked about again for minutes, whatever it sends, until the
    // user opens pairing again with "+ ADD NEW DEVICE" on the settings page; then it is asked about at once.
    void openingPairingAgainEndsARefusal() {
        MervexWnd* wnd = m_program->Window();
        PhoneClient phone(m_program->TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEYP"));
        QVERIFY(!phone.WaitFor("PairPending").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_program->PairingQuestion() && m_program->PairingQuestion()->isVisible(), 5000);
        QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::NO));
        QCOMPARE(PhoneClient::JsonOf(phone.WaitFor("Connect?")).value("error").toString(),
                 QStringLiteral("Not Paired"));
        phone.received.clear();
        phone.SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEYP"));
        QCOMPARE(PhoneClient::JsonOf(phone.WaitFor("Connect?")).value("error").toString(),
                 QStringLiteral("Not Paired"));
        QCOMPARE(phone.Count("PairPending"), 0);
        QVERIFY(!m_program->PairingQuestion());

        wnd->show();
        QTest::mouseClick(wnd->TabButton(MervexWnd::TabSettings), Qt::LeftButton);
        auto* settings = qobject_cast<MTSettingsCtrl*>(wnd->Tab(MervexWnd::TabSettings));
        QVERIFY(settings && settings->isVisible());
        QAbstractButton* add = settings->Edit()->Pairing()->DevicesBox()->findChild<StdBtn*>(QStringLiteral("btnAdd"));
        QVERIFY(add);
        bool paired = false;
        PopupWatcher::OnModal<AddDevicePopup>([&](AddDevicePopup* popup) {
            phone.received.clear();
            phone.SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEYP"));
            QVERIFY(!phone.WaitFor("PairPending").isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(m_program->PairingQuestion() && m_program->PairingQuestion()->isVisible(), 5000);
            QVERIFY(PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::YES));
            paired = PhoneClient::JsonOf(phone.WaitFor("Connect?")).value("connected").toBool();
            QVERIFY(PopupWatcher::Answer(popup, PopupWnd::CLOSE));
        });
        QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
        QVERIFY(paired);
        bool active = false;
        QVERIFY(wnd->Cfg()->UserCfg().FindDevice(QStringLiteral("Pixel"), QStringLiteral("KEYP"), &active));
        QVERIFY(active);
    }

    void deviceLampIsGreenOnlyWhileItsPhoneIsServed_data() {
        QTest::addColumn<bool>("otherName");
        // DEACTIVATE drops the phone; it comes back and is refused, and ACTIVATE does not let that session in.
        QTest::newRow("refused \"Not Active\", then ACTIVATE") << false;
        QTest::newRow("another name with the device's key, refused \"Not Paired\"") << true;
    }
    // The lamp of a device in SETTINGS is green, "Active (Paired)", while a phone of it is served, and only then: a
    // session that carries the device's key but was refused does not light it, and the lamp goes red when the
    // served phone leaves.
    void deviceLampIsGreenOnlyWhileItsPhoneIsServed() {
        QFETCH(bool, otherName);
        auto phone = std::make_unique<PhoneClient>(m_program->TcpPort());
        Pair(*phone, QStringLiteral("Pixel"), QStringLiteral("KEYP"));
        PairingUI* pairing = ShowDevices();
        QVERIFY(pairing);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->Table()->rowCount(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->RowLamp(0), QStringLiteral(":/images/LEDGreen"), 5000);
        QCOMPARE(pairing->RowStatus(0), QStringLiteral("Active (Paired)"));

        auto refused = std::make_unique<PhoneClient>(m_program->TcpPort());
        QVERIFY(refused->WaitConnected());
        if (otherName) {
            phone.reset();
            QTRY_COMPARE_WITH_TIMEOUT(pairing->RowLamp(0), QStringLiteral(":/images/LEDRed"), 5000);
            refused->SendConnect(QStringLiteral("Stranger"), QStringLiteral("KEYP"));
            QCOMPARE(PhoneClient::JsonOf(refused->WaitFor("Connect?")).value("error").toString(),
                     QStringLiteral("Not Paired"));
            QVERIFY(Refreshed(pairing));
        } else {
            QTest::mouseClick(pairing->DeactivateButton(), Qt::LeftButton, Qt::NoModifier,
                              pairing->DeactivateButton()->rect().center());
            QCOMPARE(pairing->RowLamp(0), QStringLiteral(":/images/LEDGray"));
            QTRY_COMPARE_WITH_TIMEOUT(phone->socket.state(), QAbstractSocket::UnconnectedState, 5000);
            phone.reset();
            refused->SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEYP"));
            QCOMPARE(PhoneClient::JsonOf(refused->WaitFor("Connect?")).value("error").toString(),
                     QStringLiteral("Not Active"));
            QTest::mouseClick(pairing->ActivateButton(), Qt::LeftButton, Qt::NoModifier,
                              pairing->ActivateButton()->rect().center());
        }
        QCOMPARE(pairing->RowLamp(0), QStringLiteral(":/images/LEDRed"));
        QCOMPARE(pairing->RowStatus(0), QStringLiteral("Inactive (Paired)"));

        // The device's phone connects (again): green while it is there, red once it left.
        refused->received.clear();
        refused->SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEYP"));
        QCOMPARE(PhoneClient::JsonOf(refused->WaitFor("Connect?")).value("connected").toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->RowLamp(0), QStringLiteral(":/images/LEDGreen"), 5000);
        QCOMPARE(pairing->RowStatus(0), QStringLiteral("Active (Paired)"));
        refused.reset();
        QTRY_COMPARE_WITH_TIMEOUT(pairing->RowLamp(0), QStringLiteral(":/images/LEDRed"), 5000);
        QCOMPARE(pairing->RowStatus(0), QStringLiteral("Inactive (Paired)"));
    }

    // A phone of a new name pairs with a stored device's key while SETTINGS shows the device list: the device is
    // renamed, and its row shows the new name without the page being shown again.
    void aPairingThatRenamesADeviceShowsTheNewName() {
        MervexWnd* wnd = m_program->Window();
        {
            PhoneClient phone(m_program->TcpPort());
            Pair(phone, QStringLiteral("Pixel"), QStringLiteral("KEYP"));
        }
        PairingUI* pairing = ShowDevices();
        QVERIFY(pairing);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->Table()->rowCount(), 1, 5000);
        QCOMPARE(pairing->RowName(0), QStringLiteral("Pixel"));
        QAbstractButton* add = pairing->DevicesBox()->findChild<StdBtn*>(QStringLiteral("btnAdd"));
        QVERIFY(add);
        PhoneClient renamed(m_program->TcpPort());
        PopupWatcher::OnModal<AddDevicePopup>([&](AddDevicePopup* popup) {
            Pair(renamed, QStringLiteral("Pixel 8"), QStringLiteral("KEYP"));
            QVERIFY(PopupWatcher::Answer(popup, PopupWnd::CLOSE));
        });
        QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
        QCOMPARE(wnd->Cfg()->UserCfg().Devices.size(), 1);
        QCOMPARE(wnd->Cfg()->UserCfg().GetDevice(QStringLiteral("KEYP")).Name, QStringLiteral("Pixel 8"));
        QTRY_COMPARE_WITH_TIMEOUT(pairing->RowName(0), QStringLiteral("Pixel 8"), 5000);
        QCOMPARE(pairing->Table()->rowCount(), 1);
        QCOMPARE(pairing->RowLamp(0), QStringLiteral(":/images/LEDGreen"));
    }

    void aPairingUnderANewNameLetsOnlyTheNewNameIn_data() {
        QTest::addColumn<bool>("deactivated");
        QTest::newRow("a phone served under the old name") << false;
        QTest::newRow("the device deactivated, a phone under the old name refused \"Not Active\"") << true;
    }
    // A phone of a new name pairs with a stored device's key through "+ ADD NEW DEVICE" and YES while a phone under
    // the device's old name is connected. The device is renamed and active: its lamp is green and DEACTIVATE may be
    // clicked, which drops the renamed phone. The session under the old name ends, as when the device is deleted,
    // and a phone that comes back under that name is not paired.
    void aPairingUnderANewNameLetsOnlyTheNewNameIn() {
        QFETCH(bool, deactivated);
        MervexWnd* wnd = m_program->Window();
        const QString key = QStringLiteral("KEYP");
        auto old = std::make_unique<PhoneClient>(m_program->TcpPort());
        Pair(*old, QStringLiteral("Pixel"), key);
        PairingUI* pairing = ShowDevices();
        QVERIFY(pairing);
        QTRY_COMPARE_WITH_TIMEOUT(pairing->Table()->rowCount(), 1, 5000);
        if (deactivated) {
            Click(pairing->DeactivateButton());
            QTRY_COMPARE_WITH_TIMEOUT(old->socket.state(), QAbstractSocket::UnconnectedState, 5000);
            old = std::make_unique<PhoneClient>(m_program->TcpPort());
            QVERIFY(old->WaitConnected());
            old->SendConnect(QStringLiteral("Pixel"), key);
            QCOMPARE(PhoneClient::JsonOf(old->WaitFor("Connect?")).value("error").toString(),
                     QStringLiteral("Not Active"));
        }

        QAbstractButton* add = pairing->DevicesBox()->findChild<StdBtn*>(QStringLiteral("btnAdd"));
        QVERIFY(add);
        PhoneClient renamed(m_program->TcpPort());
        PopupWatcher::OnModal<AddDevicePopup>([&](AddDevicePopup* popup) {
            Pair(renamed, QStringLiteral("Pixel 8"), key);
            QVERIFY(PopupWatcher::Answer(popup, PopupWnd::CLOSE));
        });
        Click(add);
        const DataCfg::TDevice device = wnd->Cfg()->UserCfg().GetDevice(key);
        QCOMPARE(device.Name, QStringLiteral("Pixel 8"));
        QVERIFY(device.Active);
        QTRY_COMPARE_WITH_TIMEOUT(old->socket.state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(!renamed.WaitFor("Tabs").isEmpty());
        renamed.Send(QStringLiteral("View?t=0"));
        QVERIFY(!renamed.WaitFor(QByteArray("View?t=0\0", 9)).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(pairing->RowLamp(0), QStringLiteral(":/images/LEDGreen"), 5000);
        QCOMPARE(pairing->RowStatus(0), QStringLiteral("Active (Paired)"));
        QTRY_VERIFY_WITH_TIMEOUT(pairing->DeactivateButton()->isEnabled(), 5000);
        QVERIFY(!pairing->ActivateButton()->isEnabled());

        PhoneClient back(m_program->TcpPort());
        QVERIFY(back.WaitConnected());
        back.SendConnect(QStringLiteral("Pixel"), key);
        QCOMPARE(PhoneClient::JsonOf(back.WaitFor("Connect?")).value("error").toString(), QStringLiteral("Not Paired"));

        Click(pairing->DeactivateButton());
        QCOMPARE(pairing->RowLamp(0), QStringLiteral(":/images/LEDGray"));
        QTRY_COMPARE_WITH_TIMEOUT(renamed.socket.state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(!wnd->Cfg()->UserCfg().GetDevice(key).Active);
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
