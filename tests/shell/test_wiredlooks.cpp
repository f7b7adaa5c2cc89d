// The program as it runs, with phones on the loopback address: whatever a control's script changes of its look
// (on a phone message, a touch, a script timer, a message box's answer, an update, a new function result) reaches
// each phone showing the control in one View, pushed because it changed, not at the session update's next round.
// The controls are the fixture set of fixtures/phonelooks, added to the shipped data folder.
#include "functions/funcmgr.h"
#include "functions/ifuncprovider.h"
#include "server/netserver.h"
#include "tests/common/logcapture.h"
#include "tests/common/phoneclient.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/popupwnd.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString FixtureDir() {
    return QStringLiteral(MERVEX_TEST_SOURCE_DIR "/fixtures/phonelooks");
}

// The value the fixture's "LookTest:Value" function answers.
int g_lookValue = 1;

class LookTestProvider : public IFuncProvider {
public:
    QString GetName() override { return QStringLiteral("LookTest"); }
    QStringList GetFunctionNames() override { return {QStringLiteral("Value")}; }
    QVariant GetValue(const QString& function, const QVariantList&) override {
        return function == QLatin1String("Value") ? QVariant(g_lookValue) : QVariant();
    }
};

bool EditJson(const QString& path, const std::function<void(QJsonObject&)>& edit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    QJsonObject object = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        return false;
    edit(object);
    file.close();
    QFile::remove(path);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(object).toJson()) > 0;
}

// The shipped data folder with the fixture's control set and grid added: its entries linked, the files that
// name what is read written anew with the fixture in them, and the fixture's grid as the phone's one tab.
bool MakeDataFolder(const QString& target) {
    const QDir shipped(WiredProgram::DataFolder());
    const QStringList written{QStringLiteral("mainCfg.json"), QStringLiteral("gridCfg.json"),
                              QStringLiteral("userCfg.json")};
    for (const QFileInfo& entry : shipped.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (written.contains(entry.fileName())) {
            if (!QFile::copy(entry.absoluteFilePath(), target + QLatin1Char('/') + entry.fileName()))
                return false;
        } else if (!QFile::link(entry.absoluteFilePath(), target + QLatin1Char('/') + entry.fileName())) {
            return false;
        }
    }
    if (!QFile::link(FixtureDir(), target + QStringLiteral("/phonelooks")))
        return false;
    const auto include = [](const QString& file) {
        return [file](QJsonObject& o) {
            QJsonArray includes = o.value(QStringLiteral("Includes")).toArray();
            includes.append(file);
            o.insert(QStringLiteral("Includes"), includes);
        };
    };
    return EditJson(target + QStringLiteral("/mainCfg.json"), include(QStringLiteral("phonelooks/phonelooks.json"))) &&
           EditJson(target + QStringLiteral("/gridCfg.json"),
                    include(QStringLiteral("phonelooks/phonelooks_grids.json"))) &&
           EditJson(target + QStringLiteral("/userCfg.json"), [](QJsonObject& o) {
               o.insert(QStringLiteral("Tabs"), QJsonArray{QJsonObject{{QStringLiteral("Name"), "PL:Looks"}}});
           });
}

// The phone's side: it pairs, shows the first tab and keeps what the Views told it, merged as the phone merges
// them, so that it finds controls by their cell and elements by what they show.
class LookPhone : public PhoneClient {
public:
    explicit LookPhone(quint16 port) : PhoneClient(port) {}

    // The control record at a cell of a tab, and its one element's id.
    QString ControlAt(int tab, int x, int y) {
        Merge();
        const QVariantMap records = views.value(tab);
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            const QVariantMap r = it.value().toMap();
            if (r.value(QStringLiteral("x")).toInt() == x && r.value(QStringLiteral("y")).toInt() == y)
                return it.key();
        }
        return QString();
    }
    // The control at a cell of the first tab and its one element, both empty when there is none.
    struct Cell {
        QString control, element;
    };
    Cell CellAt(int x, int y) {
        const QString control = ControlAt(0, x, y);
        return {control, control.isEmpty() ? QString() : ElementOf(0, control)};
    }
    QString ElementOf(int tab, const QString& control) {
        Merge();
        return views.value(tab).value(control).toMap().value(QStringLiteral("ly")).toMap().firstKey();
    }
    QString TextOf(int tab, const QString& control, const QString& element) {
        Merge();
        return views.value(tab)
            .value(control)
            .toMap()
            .value(QStringLiteral("ly"))
            .toMap()
            .value(element)
            .toMap()
            .value(QStringLiteral("tx"))
            .toString();
    }
    // A key of the record the phone holds for a control.
    QVariant ValueOf(int tab, const QString& control, const QString& key) {
        Merge();
        return views.value(tab).value(control).toMap().value(key);
    }
    // How many of the View messages of a tab wrote this text into the element.
    int Writes(int tab, const QString& control, const QString& element, const QString& text) {
        Merge();
        return writes.value(QStringList{QString::number(tab), control, element, text}.join(QLatin1Char('/')));
    }
    // The element of a tab that shows text and the one drawn in the same place under it (a button's face under
    // its caption), as the phone finds what a finger on the caption touches.
    QString FaceUnder(int tab, const QString& text) {
        Merge();
        const QVariantMap records = views.value(tab);
        for (const QVariant& record : records) {
            const QVariantMap ly = record.toMap().value(QStringLiteral("ly")).toMap();
            for (auto caption = ly.cbegin(); caption != ly.cend(); ++caption) {
                if (caption.value().toMap().value(QStringLiteral("tx")).toString() != text)
                    continue;
                const QVariant place = caption.value().toMap().value(QStringLiteral("rD"));
                for (auto face = ly.cbegin(); face != ly.cend(); ++face) {
                    if (face.key() != caption.key() && face.value().toMap().value(QStringLiteral("rD")) == place)
                        return face.key();
                }
            }
        }
        return QString();
    }
    // The phone's tap: down and up on an element.
    void Tap(const QString& element) {
        Send(QStringLiteral("MM?id=%1&type=dn&x=5&y=5").arg(element));
        Send(QStringLiteral("MM?id=%1&type=up&x=5&y=5").arg(element));
    }
    // A control message with a JSON text, encoded as the phone encodes it (once more than a URL needs).
    void Message(const QString& control, const QByteArray& json) {
        Send(QStringLiteral("CM?id=%1&m=").arg(control) +
             QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(json)))));
    }
    // Waits (bounded) for an element of a tab to show text.
    bool WaitText(int tab, const QString& control, const QString& element, const QString& text, int spins = 1000) {
        for (int i = 0; i < spins && TextOf(tab, control, element) != text; ++i)
            Spin();
        return TextOf(tab, control, element) == text;
    }
    // The View messages received from index from on.
    int ViewsFrom(int from) const {
        int n = 0;
        for (int i = from; i < received.size(); ++i)
            n += received.at(i).startsWith("View?") ? 1 : 0;
        return n;
    }

    QMap<int, QVariantMap> views; // tab -> control id -> the record the phone holds
    QHash<QString, int> writes;

private:
    static void MergeInto(QVariantMap& record, const QVariantMap& diff) {
        for (auto it = diff.cbegin(); it != diff.cend(); ++it) {
            if (it.value().userType() == QMetaType::QVariantMap) {
                QVariantMap inner = record.value(it.key()).toMap();
                MergeInto(inner, it.value().toMap());
                record.insert(it.key(), inner);
            } else {
                record.insert(it.key(), it.value());
            }
        }
    }
    void Merge() {
        for (; merged < received.size(); ++merged) {
            const QByteArray& m = received.at(merged);
            if (!m.startsWith("View?t="))
                continue;
            const int tab = m.mid(7, m.indexOf('\0') - 7).toInt();
            const QVariantMap body = JsonOf(m).toVariantMap();
            QVariantMap& records = views[tab];
            for (auto it = body.cbegin(); it != body.cend(); ++it) {
                if (it.key() == QLatin1String("s"))
                    continue;
                const QVariantMap ly = it.value().toMap().value(QStringLiteral("ly")).toMap();
                for (auto e = ly.cbegin(); e != ly.cend(); ++e) {
                    const QVariant tx = e.value().toMap().value(QStringLiteral("tx"));
                    if (tx.isValid())
                        ++writes[QStringList{QString::number(tab), it.key(), e.key(), tx.toString()}.join(
                            QLatin1Char('/'))];
                }
                QVariantMap record = records.value(it.key()).toMap();
                MergeInto(record, it.value().toMap());
                records.insert(it.key(), record);
            }
        }
    }
    int merged = 0;
};

} // namespace

class TestWiredLooks : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    std::unique_ptr<WiredProgram> m_program;
    // Two phones of the same device show the fixture's tab; the first one acts.
    std::unique_ptr<LookPhone> m_phone, m_other;

    std::unique_ptr<LookPhone> ShowingPhone() {
        auto phone = std::make_unique<LookPhone>(m_program->TcpPort());
        if (!phone->WaitConnected())
            return nullptr;
        phone->SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEY1"));
        if (!m_phone) {
            // The first phone of a new program is asked about.
            for (int i = 0; i < 1000 && !(m_program->PairingQuestion() && m_program->PairingQuestion()->isVisible());
                 ++i)
                FakePhone::Spin();
            if (!PopupWatcher::Answer(m_program->PairingQuestion(), PopupWnd::YES))
                return nullptr;
        }
        if (phone->WaitFor("Tabs").isEmpty())
            return nullptr;
        phone->Send(QStringLiteral("View?t=0"));
        if (phone->WaitFor("View?t=0").isEmpty())
            return nullptr;
        return phone;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        QVERIFY(MakeDataFolder(m_data.path()));
    }

    void init() {
        // The program forgets its built-in providers when it ends: the fixture's is made known to each.
        g_lookValue = 1;
        RegisterBuiltInFuncProvider([]() -> IFuncProvider* { return new LookTestProvider; });
        m_program = std::make_unique<WiredProgram>(QString(), true, QStringList(), m_data.path());
        QVERIFY(m_program->Started());
        m_phone = ShowingPhone();
        QVERIFY(m_phone);
        m_other = ShowingPhone();
        QVERIFY(m_other);
        // Without the session update's rounds, whatever reaches the phones was pushed because it changed.
        m_program->Server()->SetUpdateIntervalMs(3600000);
    }
    void cleanup() {
        m_phone.reset();
        m_other.reset();
        m_program.reset();
    }

    void scriptChangesReachThePhoneOnce_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<bool>("bothPhones");
        const auto row = [](const char* name, int cell, const char* action, const char* shows, bool both) {
            QTest::newRow(name) << cell << QString::fromLatin1(action) << QString::fromLatin1(shows) << both;
        };
        row("phone message", 0, "message", "echo:t", false);
        row("touch", 1, "tap", "touch:1", false);
        row("script timer", 2, "timer", "timer:t", false);
        row("client data from a script timer", 2, "timer data", "timer:d", false);
        row("message box answer", 3, "answer", "ask:16384", false);
        row("update", 4, "update", "update:t", false);
        row("function result", 5, "value", "value:2", true);
    }
    // Each control of the fixture changes its label on one way a script is reached; the phone whose control
    // changed gets one View with the new text, and a phone that shows another copy of the control sees only
    // what changed in its own.
    void scriptChangesReachThePhoneOnce() {
        QFETCH(int, cell);
        QFETCH(QString, action);
        QFETCH(QString, shows);
        QFETCH(bool, bothPhones);
        LookPhone& phone = *m_phone;
        const QString control = phone.ControlAt(0, cell % 4, cell / 4);
        QVERIFY(!control.isEmpty());
        const QString label = phone.ElementOf(0, control);
        QVERIFY(!label.isEmpty());
        const QString before = phone.TextOf(0, control, label);
        const QString otherControl = m_other->ControlAt(0, cell % 4, cell / 4);
        const QString otherLabel = m_other->ElementOf(0, otherControl);

        if (action == QLatin1String("message") || action == QLatin1String("update")) {
            phone.Message(control, R"({"k":"t"})");
        } else if (action == QLatin1String("tap")) {
            phone.Tap(label);
        } else if (action == QLatin1String("timer")) {
            phone.Message(control, R"({"k":"t","ms":200})");
        } else if (action == QLatin1String("timer data")) {
            // Nothing of the look changes: the control tells the phone's script something.
            phone.Message(control, R"({"k":"d","ms":200,"data":true})");
            for (int i = 0; i < 1000 && phone.ValueOf(0, control, QStringLiteral("cd")) != shows; ++i)
                FakePhone::Spin();
            QCOMPARE(phone.ValueOf(0, control, QStringLiteral("cd")).toString(), shows);
            return;
        } else if (action == QLatin1String("value")) {
            g_lookValue = 2;
        } else if (action == QLatin1String("answer")) {
            // The box is the overlay's view on the phone; the phone taps its YES.
            phone.Message(control, "{}");
            QString yes;
            for (int i = 0; i < 1000 && yes.isEmpty(); ++i) {
                FakePhone::Spin();
                yes = phone.FaceUnder(-1, QStringLiteral("Yes"));
            }
            QVERIFY(!yes.isEmpty());
            phone.Tap(yes);
        }
        QVERIFY2(phone.WaitText(0, control, label, shows), qPrintable(phone.TextOf(0, control, label)));
        if (bothPhones)
            QVERIFY2(m_other->WaitText(0, otherControl, otherLabel, shows),
                     qPrintable(m_other->TextOf(0, otherControl, otherLabel)));

        // A message to another control, answered at once, marks the point by which a second View of the change
        // would have come.
        const QString echo = phone.ControlAt(0, 0, 0);
        const QString echoLabel = phone.ElementOf(0, echo);
        phone.Message(echo, R"({"k":"sync"})");
        QVERIFY(phone.WaitText(0, echo, echoLabel, QStringLiteral("echo:sync")));
        QCOMPARE(phone.Writes(0, control, label, shows), 1);
        if (bothPhones)
            QCOMPARE(m_other->Writes(0, otherControl, otherLabel, shows), 1);
        else
            QCOMPARE(m_other->TextOf(0, otherControl, otherLabel), before);
    }

    // A script timer changes a label every 10 ms for 2 s. The phone gets at most one View in each 100 ms, about
    // twenty where a View a change would be two hundred, and the last one carries the last text. A message the
    // phone sends meanwhile is answered at once all the same: its View comes before the answer to a ping the
    // phone sends right after it.
    void pushesKeepTheSessionUpdatesPace() {
        LookPhone& phone = *m_phone;
        const auto [count, label] = phone.CellAt(2, 1);
        const auto [echo, echoLabel] = phone.CellAt(0, 0);
        QVERIFY(!label.isEmpty() && !echoLabel.isEmpty());
        bool ponged = false, answeredBeforePong = false;
        const QMetaObject::Connection pong =
            connect(&phone.socket, &QWebSocket::pong, &phone, [&](quint64, const QByteArray&) {
                ponged = true;
                answeredBeforePong = phone.TextOf(0, echo, echoLabel) == QLatin1String("echo:amid");
            });

        const int first = phone.received.size();
        QElapsedTimer clock;
        clock.start();
        phone.Message(count, R"({"ms":10,"n":200})");
        for (int i = 0; i < 3000 && phone.TextOf(0, count, label).mid(6).toInt() < 20; ++i)
            FakePhone::Spin();
        phone.Message(echo, R"({"k":"amid"})");
        phone.socket.ping();
        for (int i = 0; i < 1000 && !ponged; ++i)
            FakePhone::Spin();
        disconnect(pong);
        QVERIFY(ponged);
        QVERIFY(answeredBeforePong);

        QVERIFY2(phone.WaitText(0, count, label, QStringLiteral("count:200"), 6000),
                 qPrintable(phone.TextOf(0, count, label)));
        const qint64 spanMs = clock.elapsed();
        const int views = phone.ViewsFrom(first);
        // Pushes at least an interval apart, and the answer to the message besides.
        QVERIFY2(views >= 3 && views <= spanMs / NetServer::PushIntervalMs + 2,
                 qPrintable(QStringLiteral("%1 Views in %2 ms").arg(views).arg(spanMs)));
        qInfo("%d Views in %lld ms", views, spanMs);

        // Nothing follows the last text.
        phone.Message(echo, R"({"k":"sync"})");
        QVERIFY(phone.WaitText(0, echo, echoLabel, QStringLiteral("echo:sync")));
        QCOMPARE(phone.ViewsFrom(first), views + 1);
        QCOMPARE(phone.Writes(0, count, label, QStringLiteral("count:200")), 1);
    }

    // A script gives the phone's script client data that has no JSON form: that control's part is left out of the
    // View, which still goes as JSON, with a line in the log; once the data can be sent, the phone gets all that the
    // control changed.
    void unsendableDataIsLeftOut() {
        LookPhone& phone = *m_phone;
        const auto [data, label] = phone.CellAt(3, 1);
        const auto [echo, echoLabel] = phone.CellAt(0, 0);
        QVERIFY(!label.isEmpty() && !echoLabel.isEmpty());
        LogCapture log;
        const int first = phone.received.size();
        phone.Message(data, R"({"k":"1"})");
        phone.Message(echo, R"({"k":"sync"})");
        QVERIFY(phone.WaitText(0, echo, echoLabel, QStringLiteral("echo:sync")));
        for (int i = first; i < phone.received.size(); ++i) {
            const QByteArray& m = phone.received.at(i);
            QVERIFY2(QJsonDocument::fromJson(m.mid(m.indexOf('\0') + 1)).isObject(), m.constData());
        }
        QCOMPARE(phone.TextOf(0, data, label), QStringLiteral("data"));
        QVERIFY2(log.Has(QStringLiteral("the View part \"%1\" holds a value that cannot be sent").arg(data)),
                 qPrintable(log.Lines().filter(QStringLiteral("NetServer")).join(QLatin1Char('\n'))));

        phone.Message(data, R"({"k":"2","fine":true})");
        QVERIFY(phone.WaitText(0, data, label, QStringLiteral("data:2")));
        QCOMPARE(phone.ValueOf(0, data, QStringLiteral("cd")).toString(), QStringLiteral("fine:2"));
    }
};

QTEST_MAIN(TestWiredLooks)
#include "test_wiredlooks.moc"
