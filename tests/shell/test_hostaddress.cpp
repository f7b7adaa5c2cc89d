// The computer's address beside the service button: read when the server opens and when the network changes,
// and otherwise left alone, so that an idle program is not woken every few seconds to look at it.
#include "functions/pal/addresswatch.h"
#include "functions/pal/pal.h"
#include "functions/pal/statsource.h"
#include "functions/pal/sysstat.h"
#include "functions/pal/sysstatthread.h"
#include "shell/hostctrl.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <atomic>

#include <sys/socket.h>
#include <unistd.h>

using namespace PAL_INT;

namespace {

// Answers the primary interface with an address the test sets.
class AddressSource : public StatSource {
public:
    std::atomic<quint32> ipv4{0xC0A80105}; // 192.168.1.5
    bool GetMem(StatMem&) override { return false; }
    bool GetCpuList(QVector<StatCpu>&) override { return false; }
    bool GetPrimaryInterface(StatNetConfig& c) override {
        c.name = QStringLiteral("eth0");
        c.ipv4 = ipv4.load();
        return true;
    }
    bool GetInterfaceCounters(const QString&, StatNetCounters&) override { return false; }
    bool GetFileSystems(QVector<StatFileSystem>&) override { return false; }
    bool GetFileSystemUsage(const QString&, StatFsUsage&) override { return false; }
    bool GetProcList(QVector<qint64>&) override { return false; }
    bool GetProcExe(qint64, QString&) override { return false; }
};

// A socket pair standing in for the kernel's route socket: the watch reads one end, the test writes the other.
// Packets keep their bounds as the kernel's messages do, and a closed end reads as the end.
struct FakeKernel {
    int ends[2] = {-1, -1};
    FakeKernel() { ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends); }
    ~FakeKernel() {
        if (ends[1] >= 0)
            ::close(ends[1]);
    }
    // The watch's end, handed over.
    int Take() {
        const int fd = ends[0];
        ends[0] = -1;
        return fd;
    }
    bool Announce() { return ::send(ends[1], "news", 4, 0) == 4; }
    void Hang() {
        ::close(ends[1]);
        ends[1] = -1;
    }
};

} // namespace

class TestHostAddress : public QObject {
    Q_OBJECT

    AddressSource* m_source = nullptr;

private slots:
    void initTestCase() {
        m_source = new AddressSource;
        SetStatSource(m_source);
        PAL::Init();
    }

    void cleanupTestCase() {
        PAL::Exit();
        SetStatSource(nullptr);
    }

    // A burst of announcements read in one go is one change; a socket that ends hands over to the timer.
    void watchReportsBurstsAndFallsBackWhenTheSocketEnds() {
        FakeKernel kernel;
        QVERIFY(kernel.ends[0] >= 0);
        AddressWatch watch(kernel.Take(), nullptr);
        QVERIFY(watch.IsWatching());
        QSignalSpy changed(&watch, &AddressWatch::Changed);
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
        QVERIFY(kernel.Announce());
        QVERIFY(kernel.Announce());
        QVERIFY(kernel.Announce());
        QTRY_COMPARE(changed.count(), 1);
        QTest::qWait(50);
        QCOMPARE(changed.count(), 1);

        kernel.Hang();
        QTRY_VERIFY(!watch.IsWatching());
        QVERIFY(watch.findChild<QTimer*>());
        QCOMPARE(watch.findChild<QTimer*>()->interval(), AddressWatch::FallbackIntervalMs);
        QVERIFY(watch.findChild<QTimer*>()->isActive());
    }

    // Shown at the server's start, still at rest while nothing changes, and a new address shows after the
    // kernel's word, also while the box is hidden (it shows the new one when it is shown again).
    void newAddressShowsAfterTheKernelTellsOfIt_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void newAddressShowsAfterTheKernelTellsOfIt() {
        QFETCH(bool, shown);
        m_source->ipv4 = 0xC0A80105;
        FakeKernel kernel;
        AddressWatch watch(kernel.Take(), nullptr);
        HostCtrl host(nullptr, nullptr, &watch);
        if (shown)
            host.show();
        host.OnNetSvcOpen();
        QTRY_COMPARE_WITH_TIMEOUT(host.AddressLabel()->text(), QStringLiteral("192.168.1.5"), 10000);
        // It holds still: nothing reads it any more.
        QTRY_VERIFY_WITH_TIMEOUT(!host.AddressTimer()->isActive(), 10000);

        m_source->ipv4 = 0x0A000007; // 10.0.0.7
        QVERIFY(kernel.Announce());
        QTRY_COMPARE_WITH_TIMEOUT(host.AddressLabel()->text(), QStringLiteral("10.0.0.7"), 10000);
        QVERIFY(host.AddressLabel()->isVisibleTo(&host));
        QTRY_VERIFY_WITH_TIMEOUT(!host.AddressTimer()->isActive(), 10000);

        // With the server closed, a change shows nothing and starts no reads.
        host.OnNetSvcClose();
        QVERIFY(kernel.Announce());
        QTest::qWait(100);
        QVERIFY(!host.AddressTimer()->isActive());
        QVERIFY(!host.AddressLabel()->isVisibleTo(&host));
    }

    // Where the kernel cannot tell, the address is read every 3 s as long as the server is open.
    void withoutTheKernelsWordTheAddressIsPolled() {
        m_source->ipv4 = 0xC0A80105;
        AddressWatch watch(-1, nullptr);
        QVERIFY(!watch.IsWatching());
        HostCtrl host(nullptr, nullptr, &watch);
        host.show();
        host.OnNetSvcOpen();
        QVERIFY(host.AddressTimer()->isActive());
        QCOMPARE(host.AddressTimer()->interval(), HostCtrl::PollIntervalMs);
        QTRY_COMPARE_WITH_TIMEOUT(host.AddressLabel()->text(), QStringLiteral("192.168.1.5"), 10000);
        QVERIFY(host.AddressTimer()->isActive());
        host.OnNetSvcClose();
        QVERIFY(!host.AddressTimer()->isActive());
    }
};

QTEST_MAIN(TestHostAddress)
#include "test_hostaddress.moc"
