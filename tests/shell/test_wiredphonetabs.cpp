// A phone's tabs in the program as program entry builds it, with a phone on the loopback address: after the tab
// list changed, each tab's View shows what the tab holds now.

#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "editor/gridview.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "server/netserver.h"
#include "server/websocketud.h"
#include "shell/mervexwnd.h"
#include "shell/programtabhooks.h"
#include "tests/common/phoneclient.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/tiledbtn.h"

#include <QJsonArray>
#include <QtTest>

namespace {
const QString kMedia = QStringLiteral("[MERVEX]:Media");
const QString kSystem = QStringLiteral("[MERVEX]:System");
const QString kShortcuts = QStringLiteral("[MERVEX]:Shortcuts");
const QString kCustom = QStringLiteral("CustomGrid:Custom Grid 1");

MTEGridEdit* Editor(WiredProgram& p) {
    return p.TabHooks()->Editor();
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void ClickTab(WiredProgram& p, const QString& key) {
    TabView* tabs = Editor(p)->Tabs();
    QVERIFY2(tabs->IndexOf(key) >= 0, qPrintable(key));
    Click(tabs->Tab(tabs->IndexOf(key)));
    QCOMPARE(tabs->GetCurrentKey(), key);
}

void Apply(WiredProgram& p) {
    Click(p.Window()->findChild<TiledBtn*>(QStringLiteral("btnApply")));
}

QStringList StoredTabs(WiredProgram& p) {
    QStringList stored;
    for (const DataCfg::TNamed& t : p.Window()->Cfg()->UserCfg().Tabs)
        stored << t.Name;
    return stored;
}

// The first phone of the program, paired through the question (YES); null when it did not connect.
std::unique_ptr<PhoneClient> PairedPhone(WiredProgram& p) {
    auto phone = std::make_unique<PhoneClient>(p.TcpPort());
    if (!phone->WaitConnected())
        return nullptr;
    phone->SendConnect(QStringLiteral("Pixel"), QStringLiteral("KEY1"));
    for (int i = 0; i < 1000 && !(p.PairingQuestion() && p.PairingQuestion()->isVisible()); ++i)
        FakePhone::Spin();
    if (!PopupWatcher::Answer(p.PairingQuestion(), PopupWnd::YES))
        return nullptr;
    if (!PhoneClient::JsonOf(phone->WaitFor("Connect?")).value(QStringLiteral("connected")).toBool())
        return nullptr;
    return phone;
}

// The grid keys of a "Tabs" message, in its order.
QStringList TabKeys(const QByteArray& tabs) {
    QStringList keys;
    for (const QJsonValue& tab : PhoneClient::JsonOf(tabs).value(QStringLiteral("t")).toArray())
        keys << tab.toObject().value(QStringLiteral("n")).toString();
    return keys;
}

// The phone's session in the program.
WebSocketUD* Session(WiredProgram& p) {
    return p.Server()->Sessions().isEmpty() ? nullptr : p.Server()->Sessions().last();
}

// The grid the session's view of a tab lays out.
QString ViewGrid(WiredProgram& p, int tab) {
    auto* view = Session(p) ? dynamic_cast<GridView*>(Session(p)->views.value(tab)) : nullptr;
    return view ? view->Grid().GetKey() : QStringLiteral("(no view)");
}
// The control ids a View message lists.
QStringList ControlsOf(const QByteArray& view) {
    QStringList ids = PhoneClient::JsonOf(view).keys();
    ids.removeAll(QStringLiteral("s"));
    ids.sort();
    return ids;
}

// The index of the first message at or after from that starts with prefix, waiting (bounded) for it; -1 if none.
int WaitIndex(FakePhone& phone, const QByteArray& prefix, int from, int rounds = 1000) {
    for (int round = 0; round < rounds; ++round) {
        for (int i = from; i < phone.received.size(); ++i) {
            if (phone.received.at(i).startsWith(prefix))
                return i;
        }
        FakePhone::Spin();
    }
    return -1;
}
QByteArray ViewHead(int tab) {
    return QByteArrayLiteral("View?t=") + QByteArray::number(tab) + '\0';
}
} // namespace

class TestWiredPhoneTabs : public QObject {
    Q_OBJECT

private slots:
    // The phone shows the third tab (Shortcuts); the System tab is removed with its X and APPLY: the third tab is now
    // the custom grid, which holds no control, and the phone is sent its empty View in place of Shortcuts' controls.
    void aTabThatNowNamesAnEmptyGridIsSentEmpty() {
        WiredProgram program;
        QVERIFY(program.Started());
        std::unique_ptr<PhoneClient> phone = PairedPhone(program);
        QVERIFY(phone);
        QCOMPARE(TabKeys(phone->WaitFor("Tabs")), (QStringList{kMedia, kSystem, kShortcuts, kCustom}));
        phone->Send(QStringLiteral("View?t=2"));
        QVERIFY(!ControlsOf(phone->WaitFor(ViewHead(2))).isEmpty());

        const int from = phone->received.size();
        ClickTab(program, kSystem);
        QVERIFY(Editor(program)->Button("btnHide2")->isVisible());
        Click(Editor(program)->Button("btnHide2"));
        Apply(program);
        QCOMPARE(StoredTabs(program).mid(0, 3), (QStringList{kMedia, kShortcuts, kCustom}));
        const int tabsAt = WaitIndex(*phone, "Tabs", from);
        QVERIFY(tabsAt >= 0);
        QCOMPARE(TabKeys(phone->received.at(tabsAt)), (QStringList{kMedia, kShortcuts, kCustom}));
        const int viewAt = WaitIndex(*phone, ViewHead(2), tabsAt);
        QVERIFY(viewAt >= 0);
        QCOMPARE(ViewGrid(program, 2), kCustom);
        QCOMPARE(PhoneClient::JsonOf(phone->received.at(viewAt)), QJsonObject());
    }
};

QTEST_MAIN(TestWiredPhoneTabs)
#include "test_wiredphonetabs.moc"
