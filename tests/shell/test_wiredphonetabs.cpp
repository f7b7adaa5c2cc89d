// A phone's tabs in the program as program entry builds it, with a phone on the loopback address: the phone is sent
// the grids of the stored tab list that are there, and its tab index names the same grid in the View it gets, in a
// switch to a grid whose program started and after the tab list changed; a grid deleted while the phone shows it
// leaves the phone's tabs, and its controls act no more. A phone left on a tab that went is brought back to a grid
// tab once one returns, and a phone on its own settings tab stays there however the list grows and shrinks.

#include "config/datacfg.h"
#include "config/tcontrol.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "editor/gridsettingsdlg.h"
#include "editor/gridview.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "foundation/json.h"
#include "functions/pal/inputsink.h"
#include "functions/pal/pal.h"
#include "runtime/ctrlview.h"
#include "server/netserver.h"
#include "server/websocketud.h"
#include "shell/browseitems.h"
#include "shell/mervexwnd.h"
#include "shell/mteasyctrl.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/controllist.h"
#include "tests/common/gridfiles.h"
#include "tests/common/logcapture.h"
#include "tests/common/phoneclient.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/tiledbtn.h"

#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

// Another main tab and back to BROWSE: the custom-grid folder is taken as it is.
void ShowBrowse(WiredProgram& p) {
    Click(p.Window()->TabButton(MervexWnd::TabSettings));
    Click(p.Window()->TabButton(MervexWnd::TabBrowse));
    QCOMPARE(p.Window()->CurrentTab(), int(MervexWnd::TabBrowse));
}

// The first start's bar (Media, System, Shortcuts, Custom Grid 1) with the custom grid moved to the second place
// by its arrow, and applied.
void CustomGridSecond(WiredProgram& p) {
    ClickTab(p, kCustom);
    while (Editor(p)->Tabs()->CurrentIndex() > 1)
        Click(Editor(p)->Button("btnArrL"));
    Apply(p);
    QCOMPARE(StoredTabs(p).mid(0, 4), (QStringList{kMedia, kCustom, kSystem, kShortcuts}));
}

// The grid's file taken out of the custom-grid folder by another program (into keep), and BROWSE shown.
void MoveGridFileAway(WiredProgram& p, const QString& name, const QString& keep) {
    const QString file = p.Window()->GetCustomGridPath() + name + QStringLiteral(".json");
    QVERIFY(QFile::rename(file, keep + QLatin1Char('/') + name + QStringLiteral(".json")));
    ShowBrowse(p);
    QTRY_COMPARE(Editor(p)->Tabs()->IndexOf(CustomGridSet + QLatin1Char(':') + name), -1);
    QVERIFY(p.Window()->Cfg()->FindGrid(name, CustomGridSet).Set != CustomGridSet);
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

// The open session of the phone with that device key.
WebSocketUD* SessionOf(WiredProgram& p, const QString& key) {
    for (WebSocketUD* session : p.Server()->Sessions()) {
        if (session->t == key && !session->closed)
            return session;
    }
    return nullptr;
}

// The grid a session's view of a tab lays out, and the ids of its controls.
QString ViewGrid(const WebSocketUD* session, int tab) {
    auto* view = session ? dynamic_cast<GridView*>(session->views.value(tab)) : nullptr;
    return view ? view->Grid().GetKey() : QStringLiteral("(no view)");
}
QStringList ViewControls(const WebSocketUD* session, int tab) {
    QStringList ids;
    auto* view = session ? dynamic_cast<GridView*>(session->views.value(tab)) : nullptr;
    for (CtrlView* ctrl : view ? view->Views() : QList<CtrlView*>())
        ids << QString::number(ctrl->GetId());
    ids.sort();
    return ids;
}
QString ViewGrid(WiredProgram& p, int tab) {
    return ViewGrid(Session(p), tab);
}
QStringList ViewControls(WiredProgram& p, int tab) {
    return ViewControls(Session(p), tab);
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
// Waits (bounded) until the session has sent what its views had for the phone: its push interval over, no push
// waiting for its end.
bool PushesDone(WiredProgram& p) {
    const auto done = [&p] {
        const WebSocketUD* s = Session(p);
        return s && !s->viewPushWaiting &&
               (!s->lastViewPush.isValid() || s->lastViewPush.elapsed() > NetServer::PushIntervalMs);
    };
    for (int i = 0; i < 1000; ++i) {
        const bool was = done();
        FakePhone::Spin();
        if (was && done())
            return true;
    }
    return false;
}
QByteArray ViewHead(int tab) {
    return QByteArrayLiteral("View?t=") + QByteArray::number(tab) + '\0';
}

// What the user does to the tabs while a phone shows one of them.
enum class TabChange {
    DeleteCustomGrid,
    CloseMediaAndSystem,
    CloseEveryTab,
    // The Media tile in BROWSE, ADD TO BAR, APPLY.
    AddMediaToBar,
    // A new grid (the new-grid button, OK in its settings), ADD TO BAR, APPLY.
    AddNewGridToBar,
    // DELETE of that new grid, YES.
    DeleteNewGrid,
};

// Does the change with the mouse, as the user does it; newGrid is the key of the grid the new-grid button made.
void ChangeTabs(WiredProgram& p, TabChange change, QString& newGrid) {
    MTEGridEdit* editor = Editor(p);
    switch (change) {
    case TabChange::AddMediaToBar: {
        ShowBrowse(p);
        AbstractBrowseItem* tile = nullptr;
        for (AbstractBrowseItem* item :
             qobject_cast<MTEasyCtrl*>(p.Window()->Tab(MervexWnd::TabBrowse))->List()->Items())
            tile = item->Name() == QLatin1String("Media") ? item : tile;
        QVERIFY(tile);
        Click(tile);
        QCOMPARE(editor->Canvas()->Grid().GetKey(), kMedia);
        Click(editor->Button("btnAdd"));
        Apply(p);
        break;
    }
    case TabChange::AddNewGridToBar: {
        const QString before = editor->Canvas()->Grid().GetKey();
        PopupWatcher::OnModal<GridSettingsDlg>([](GridSettingsDlg* dlg) { PopupWatcher::Answer(dlg, PopupWnd::OK); });
        Click(editor->Button("btnNew"));
        newGrid = editor->Canvas()->Grid().GetKey();
        QVERIFY(newGrid != before);
        Click(editor->Button("btnAdd"));
        Apply(p);
        break;
    }
    case TabChange::DeleteNewGrid:
    case TabChange::DeleteCustomGrid: {
        Click(p.Window()->TabButton(MervexWnd::TabCreate));
        ClickTab(p, change == TabChange::DeleteCustomGrid ? kCustom : newGrid);
        PopupWatcher sure(PopupWnd::YES);
        Click(editor->Button("btnDelete"));
        QVERIFY(sure.WaitSeen(1));
        break;
    }
    case TabChange::CloseMediaAndSystem:
    case TabChange::CloseEveryTab: {
        const QStringList closed = change == TabChange::CloseMediaAndSystem
                                       ? QStringList{kMedia, kSystem}
                                       : QStringList{kMedia, kSystem, kShortcuts, kCustom};
        for (const QString& key : closed) {
            ClickTab(p, key);
            Click(editor->Button("btnHide2"));
        }
        Apply(p);
        break;
    }
    }
}

// Waits (bounded) until every phone's session has taken in the grid editor's last change, built the view of the tab
// it shows and sent what it had for the phone: no tab list or view waiting, its push interval over, no push waiting
// for its end.
bool Settled(WiredProgram& p, const QStringList& keys) {
    const auto done = [&p, &keys] {
        for (const QString& key : keys) {
            const WebSocketUD* s = SessionOf(p, key);
            if (!s || s->editorChangeSeen != Editor(p)->ChangeCount() || s->tabsDirty || s->viewBuildWaiting ||
                !s->CurrentView() || s->viewPushWaiting ||
                (s->lastViewPush.isValid() && s->lastViewPush.elapsed() <= NetServer::PushIntervalMs))
                return false;
        }
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        const bool was = done();
        FakePhone::Spin();
        if (was && done())
            return true;
    }
    return false;
}

// Everything the program sent the phone before now has arrived: the answer to a Connect sent now comes after it.
bool Drained(PhoneClient& phone, const QString& name, const QString& key) {
    const int from = phone.received.size();
    phone.SendConnect(name, key);
    return WaitIndex(phone, "Connect?", from) >= 0;
}

// What a phone is told after a change of the tabs, once its session settled: the tab it is switched to (-1: none)
// and the tab whose View follows (-1: none).
struct Told {
    int switchedTo;
    int viewOf;
};
// One change of the tabs and the tab list both phones get; the first phone is told one thing, the second another.
struct TabStep {
    TabChange change;
    QStringList tabs;
    Told first;
    Told second;
};
using TabSteps = QVector<TabStep>;

// The messages since from tell the phone the change: the tab list (and no other list after it), then only the switch
// told (none before the list) and only Views of the tab told, the first of them that tab's grid, or one without a
// control past the list.
void ExpectTold(const PhoneClient& phone, const WebSocketUD* session, int from, const QStringList& tabs, Told told) {
    QVERIFY(session);
    int tabsAt = -1;
    for (int i = from; i < phone.received.size() && tabsAt < 0; ++i)
        tabsAt = phone.received.at(i).startsWith("Tabs") && TabKeys(phone.received.at(i)) == tabs ? i : -1;
    QVERIFY2(tabsAt >= 0, qPrintable(tabs.join(QLatin1Char(','))));
    // The switches as text, the NUL that ends each written as \0.
    QStringList switches;
    QByteArrayList views;
    for (int i = from; i < phone.received.size(); ++i) {
        const QByteArray& message = phone.received.at(i);
        if (message.startsWith("Tabs") && i > tabsAt)
            QCOMPARE(TabKeys(message), tabs);
        else if (message.startsWith("ChangeView?"))
            switches << (i > tabsAt && views.isEmpty() ? QString() : QStringLiteral("(before the list or a View) ")) +
                            QString::fromLatin1(QByteArray(message).replace('\0', "\\0"));
        else if (message.startsWith("View?") && i > tabsAt)
            views << message;
    }
    const QStringList switchTold =
        told.switchedTo < 0 ? QStringList() : QStringList{QStringLiteral("ChangeView?t=%1\\0").arg(told.switchedTo)};
    QCOMPARE(switches.join(QLatin1Char(' ')), switchTold.join(QLatin1Char(' ')));
    if (told.viewOf < 0) {
        QCOMPARE(views, QByteArrayList());
        return;
    }
    QVERIFY(!views.isEmpty());
    for (const QByteArray& view : views)
        QVERIFY2(view.startsWith(ViewHead(told.viewOf)), view.left(16).constData());
    if (told.viewOf < tabs.size()) {
        QCOMPARE(ViewGrid(session, told.viewOf), tabs.at(told.viewOf));
        QCOMPARE(ControlsOf(views.first()), ViewControls(session, told.viewOf));
    } else {
        QCOMPARE(PhoneClient::JsonOf(views.first()), QJsonObject());
    }
}
} // namespace
Q_DECLARE_METATYPE(TabChange)
Q_DECLARE_METATYPE(TabSteps)

class TestWiredPhoneTabs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PAL::Init(); }
    void cleanupTestCase() { PAL::Exit(); }

    // The custom grid second on the bar, its file moved away by another program: the phone is sent the three grids
    // that are there, and the View of each of its tabs lays out the grid that tab names.
    void eachTabShowsItsOwnGridWhileAGridBeforeItIsGone() {
        WiredProgram program;
        QVERIFY(program.Started());
        QTemporaryDir away;
        CustomGridSecond(program);
        MoveGridFileAway(program, QStringLiteral("Custom Grid 1"), away.path());
        QCOMPARE(StoredTabs(program).mid(0, 4), (QStringList{kMedia, kCustom, kSystem, kShortcuts}));

        std::unique_ptr<PhoneClient> phone = PairedPhone(program);
        QVERIFY(phone);
        const QStringList tabs = TabKeys(phone->WaitFor("Tabs"));
        QCOMPARE(tabs, (QStringList{kMedia, kSystem, kShortcuts}));
        for (int tab = 0; tab < tabs.size(); ++tab) {
            const int from = phone->received.size();
            phone->Send(QStringLiteral("View?t=%1").arg(tab));
            const int at = WaitIndex(*phone, ViewHead(tab), from);
            QVERIFY2(at >= 0, qPrintable(tabs.at(tab)));
            QCOMPARE(ViewGrid(program, tab), tabs.at(tab));
            QVERIFY(!ViewControls(program, tab).isEmpty());
            QCOMPARE(ControlsOf(phone->received.at(at)), ViewControls(program, tab));
        }
    }

    // A custom grid whose file (written by another program) names a program, on the bar after a grid whose file went:
    // when that program starts, the phone is switched to the tab it shows the grid on, and that tab's View is the
    // grid's.
    void aStartedProgramSwitchesThePhoneToItsGridsTab() {
        QTemporaryDir dir;
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleep.isEmpty());
        // A copy, not a link: the kernel names a running program by its real file.
        const QString probe = QDir(dir.path()).canonicalPath() + QStringLiteral("/mv-phonetab-probe");
        QVERIFY(QFile::copy(sleep, probe));
        QVERIFY(QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        const QString key = CustomGridSet + QStringLiteral(":Probe");
        DataCfg::TGrid grid = wnd->Cfg()->FindGrid(kCustom);
        grid.Title = QStringLiteral("PROBE");
        grid.Exe0 = probe;
        QVERIFY(WriteGridFile(wnd->GetCustomGridPath() + QStringLiteral("Probe.json"), grid));
        ShowBrowse(program);
        // Its tile, ADD TO BAR, APPLY.
        AbstractBrowseItem* tile = nullptr;
        QTRY_VERIFY(([&] {
            for (AbstractBrowseItem* item : qobject_cast<MTEasyCtrl*>(wnd->Tab(MervexWnd::TabBrowse))->List()->Items())
                tile = item->Name() == QLatin1String("Probe") ? item : tile;
            return tile != nullptr;
        }()));
        Click(tile);
        QCOMPARE(Editor(program)->Canvas()->Grid().GetKey(), key);
        Click(Editor(program)->Button("btnAdd"));
        Apply(program);
        MoveGridFileAway(program, QStringLiteral("Custom Grid 1"), dir.path());
        QCOMPARE(StoredTabs(program).mid(0, 5), (QStringList{kMedia, kSystem, kShortcuts, kCustom, key}));

        std::unique_ptr<PhoneClient> phone = PairedPhone(program);
        QVERIFY(phone);
        const QStringList tabs = TabKeys(phone->WaitFor("Tabs"));
        QCOMPARE(tabs, (QStringList{kMedia, kSystem, kShortcuts, key}));
        // The first update with a view takes in every program running now: the probe is not among them.
        phone->Send(QStringLiteral("View?t=0"));
        QVERIFY(!phone->WaitFor(ViewHead(0)).isEmpty());

        const int from = phone->received.size();
        QProcess started;
        started.start(probe, {QStringLiteral("30")});
        QVERIFY(started.waitForStarted(5000));
        // The statistics thread reads the process list about every 1.2 s.
        const int switched = WaitIndex(*phone, "ChangeView?", from, 3000);
        const int view = switched < 0 ? -1 : WaitIndex(*phone, "View?t=", switched);
        started.kill();
        started.waitForFinished(5000);
        QVERIFY(switched >= 0);
        QCOMPARE(phone->received.at(switched), QByteArray("ChangeView?t=3\0", 15));
        QVERIFY(view >= 0);
        QVERIFY2(phone->received.at(view).startsWith(ViewHead(3)), phone->received.at(view).left(12).constData());
        QCOMPARE(ViewGrid(program, 3), key);
    }

    // A phone shows the custom grid with the "Previous" key on it, and holds the key down; DELETE, YES. The phone's
    // release, reaching the program before its next session round, does nothing: the phone is sent its tabs without
    // the grid, and the View of the grid that took the tab's place.
    void aDeletedGridLeavesThePhoneAndItsControlsActNoMore() {
        PAL_INT::RecordingInputSink keys;
        struct SinkInstalled {
            explicit SinkInstalled(PAL_INT::InputSink* sink) { PAL_INT::SetInputSink(sink); }
            ~SinkInstalled() { PAL_INT::SetInputSink(nullptr); }
        } installed(&keys);
        WiredProgram program;
        QVERIFY(program.Started());
        MervexWnd* wnd = program.Window();
        MTEGridEdit* editor = Editor(program);
        CustomGridSecond(program);
        // The key from the control list put on the grid in the controls tab, and saved.
        Click(wnd->TabButton(MervexWnd::TabCreate));
        MTMainCtrl* controls = program.TabHooks()->ControlsTab();
        ClickTab(program, kCustom);
        QVERIFY(SelectInControlList(controls->ControlList(), QStringLiteral("Previous")));
        QTRY_COMPARE(controls->ControlEditor()->WorkingControl().Name, QStringLiteral("Key Button"));
        Click(controls->ControlEditor()->Button("btnAdd2Grid"));
        QCOMPARE(editor->Canvas()->ViewCount(), 1);
        {
            PopupWatcher success(PopupWnd::OK);
            Click(editor->Button("btnSave"));
            QVERIFY(success.WaitSeen(1));
        }

        std::unique_ptr<PhoneClient> phone = PairedPhone(program);
        QVERIFY(phone);
        QCOMPARE(TabKeys(phone->WaitFor("Tabs")), (QStringList{kMedia, kCustom, kSystem, kShortcuts}));
        phone->Send(QStringLiteral("View?t=1"));
        const QJsonObject shown = PhoneClient::JsonOf(phone->WaitFor(ViewHead(1)));
        QCOMPARE(shown.size(), 1);
        const QStringList elements = shown.begin().value().toObject().value(QStringLiteral("ly")).toObject().keys();
        QVERIFY(!elements.isEmpty());
        // The phone's finger down on, or up from, each of the control's elements.
        const auto touch = [&](const char* type) {
            for (const QString& element : elements)
                phone->Send(QStringLiteral("MM?id=%1&type=%2&x=5&y=5").arg(element, QLatin1String(type)));
        };
        touch("dn");
        touch("up");
        // The key goes down and up again.
        QTRY_VERIFY_WITH_TIMEOUT(!keys.Events().isEmpty() && (keys.Events().last().flags & PAL_INT::KEF_KeyUp), 10000);
        keys.Clear();
        auto* key = dynamic_cast<GridView*>(Session(program)->views.value(1));
        QVERIFY(key && key->ViewCount() == 1);
        touch("dn");
        QTRY_VERIFY_WITH_TIMEOUT(key->Views().first()->GetMousePressed(), 10000);
        // The pressed key's look has gone to the phone; from now on only the phone's messages update its session.
        QVERIFY(PushesDone(program));
        program.Server()->SetUpdateIntervalMs(3600000);

        {
            PopupWatcher sure(PopupWnd::YES);
            Click(editor->Button("btnDelete"));
            QVERIFY(sure.WaitSeen(1));
        }
        QVERIFY(!wnd->Cfg()->FindGrid(kCustom).Custom);
        const int from = phone->received.size();
        LogCapture log;
        touch("up");
        // Every release has been handled once a later message of the phone is answered.
        phone->Send(QStringLiteral("View?t=0"));
        const int mediaAt = WaitIndex(*phone, ViewHead(0), from);
        QVERIFY(mediaAt >= 0);
        QVERIFY2(keys.Events().isEmpty(), qPrintable(keys.Transcript().join(QLatin1Char(','))));
        // The release left undone is told.
        QVERIFY2(log.Has(QStringLiteral("not acted on: the grid of tab 1 is gone")), qPrintable(log.All()));
        log.Stop();
        const int tabsAt = WaitIndex(*phone, "Tabs", from);
        QVERIFY(tabsAt >= 0 && tabsAt < mediaAt);
        QCOMPARE(TabKeys(phone->received.at(tabsAt)), (QStringList{kMedia, kSystem, kShortcuts}));
        const int viewAt = WaitIndex(*phone, ViewHead(1), tabsAt);
        QVERIFY(viewAt >= 0 && viewAt < mediaAt);
        QCOMPARE(ViewGrid(program, 1), kSystem);
        QCOMPARE(ControlsOf(phone->received.at(viewAt)), ViewControls(program, 1));
    }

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

    void aPhoneWhoseTabWentIsToldWhatItShows_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<TabChange>("change");
        QTest::addColumn<QStringList>("tabs");
        // The tab the phone is switched to (-1: none) and the tab whose View it is sent then (-1: none).
        QTest::addColumn<int>("switchedTo");
        QTest::addColumn<int>("viewOf");
        QTest::newRow("DELETE of the grid on the last tab")
            << 3 << TabChange::DeleteCustomGrid << QStringList{kMedia, kSystem, kShortcuts} << 2 << 2;
        QTest::newRow("X and APPLY of two tabs before it")
            << 3 << TabChange::CloseMediaAndSystem << QStringList{kShortcuts, kCustom} << 1 << 1;
        QTest::newRow("X and APPLY of every tab: no grid tab left")
            << 2 << TabChange::CloseEveryTab << QStringList() << -1 << 2;
        QTest::newRow("the phone's own settings tab")
            << 4 << TabChange::DeleteCustomGrid << QStringList{kMedia, kSystem, kShortcuts} << -1 << -1;
    }
    // The phone shows a tab of the first start's four (Media, System, Shortcuts, Custom Grid 1), or its own settings
    // tab after them; the user changes the tabs so that the list it is sent no longer holds that tab. The phone is
    // switched to the last tab of its new list and sent that tab's View, as when a program starts; with no grid tab
    // left, its tab is sent empty, so that it drops the old grid's controls. A phone on its own settings tab gets the
    // new list and nothing else.
    void aPhoneWhoseTabWentIsToldWhatItShows() {
        QFETCH(int, shown);
        QFETCH(TabChange, change);
        QFETCH(QStringList, tabs);
        QFETCH(int, switchedTo);
        QFETCH(int, viewOf);
        WiredProgram program;
        QVERIFY(program.Started());
        std::unique_ptr<PhoneClient> phone = PairedPhone(program);
        QVERIFY(phone);
        QCOMPARE(TabKeys(phone->WaitFor("Tabs")), (QStringList{kMedia, kSystem, kShortcuts, kCustom}));
        phone->Send(QStringLiteral("View?t=%1").arg(shown));
        if (shown < 4)
            QVERIFY(!phone->WaitFor(ViewHead(shown)).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(Session(program)->views.value(shown), 20000);
        QVERIFY(PushesDone(program));

        const int from = phone->received.size();
        QString none;
        ChangeTabs(program, change, none);
        if (QTest::currentTestFailed())
            return;
        const int tabsAt = WaitIndex(*phone, "Tabs", from);
        QVERIFY(tabsAt >= 0);
        QCOMPARE(TabKeys(phone->received.at(tabsAt)), tabs);
        int at = tabsAt;
        if (switchedTo >= 0) {
            at = WaitIndex(*phone, "ChangeView?", tabsAt);
            QVERIFY(at >= 0);
            QCOMPARE(phone->received.at(at),
                     QByteArrayLiteral("ChangeView?t=") + QByteArray::number(switchedTo) + '\0');
        }
        if (viewOf >= 0) {
            at = WaitIndex(*phone, "View?", at);
            QVERIFY(at >= 0);
            QVERIFY2(phone->received.at(at).startsWith(ViewHead(viewOf)), phone->received.at(at).left(16).constData());
            // The View of the tab's grid, or one without a control where no grid tab is left.
            if (viewOf < tabs.size()) {
                QCOMPARE(ViewGrid(program, viewOf), tabs.at(viewOf));
                QCOMPARE(ControlsOf(phone->received.at(at)), ViewControls(program, viewOf));
            } else {
                QCOMPARE(PhoneClient::JsonOf(phone->received.at(at)), QJsonObject());
            }
        }
        // The view the phone shows now is built, and what it had for the phone went: nothing more than the above.
        const int index = switchedTo >= 0 ? switchedTo : shown;
        QTRY_VERIFY_WITH_TIMEOUT(Session(program)->views.value(index) && !Session(program)->viewBuildWaiting, 20000);
        QVERIFY(PushesDone(program));
        QCOMPARE(Session(program)->shown.index, index);
        int views = 0;
        for (const QByteArray& message : phone->received.mid(tabsAt + 1))
            views += message.startsWith("View?") || message.startsWith("ChangeView?") ? 1 : 0;
        QCOMPARE(views, (switchedTo >= 0 ? 1 : 0) + (viewOf >= 0 ? 1 : 0));
    }

    void aPhoneFollowsTheTabListWhereItIs_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<TabSteps>("steps");
        const QStringList firstStart{kMedia, kSystem, kShortcuts, kCustom};
        QTest::newRow("left on a tab that went, brought back by a grid tab that returns")
            << 2
            << TabSteps{{TabChange::CloseEveryTab, {}, {-1, 2}, {-1, 0}},
                        {TabChange::AddMediaToBar, {kMedia}, {0, 0}, {0, 0}}};
        QTest::newRow("on its own settings tab while the list grows past it and shrinks")
            << 4
            << TabSteps{{TabChange::AddNewGridToBar,
                         firstStart + QStringList{QStringLiteral("(the new grid)")},
                         {-1, 4},
                         {-1, 0}},
                        {TabChange::DeleteNewGrid, firstStart, {-1, -1}, {-1, 0}}};
    }
    // Two phones on the first start's four tabs (Media, System, Shortcuts, Custom Grid 1): the first shows the tab
    // given (4: its own settings tab after them), the second Media. The user changes the tabs step by step; after
    // each, both get the new list, and each is switched and sent a View only as told. A phone left on a tab that
    // went because no grid tab was left is switched to the last tab once a grid tab is back, and sent its View; a
    // phone on its own tab is sent the View of a grid that comes to have its index, and is never switched while it
    // stays there; a phone whose tab stays is not switched at all.
    void aPhoneFollowsTheTabListWhereItIs() {
        QFETCH(int, shown);
        QFETCH(TabSteps, steps);
        WiredProgram program;
        QVERIFY(program.Started());
        std::unique_ptr<PhoneClient> first = PairedPhone(program);
        QVERIFY(first);
        program.Window()->Cfg()->UserCfg().AddDevice(QStringLiteral("Tablet"), QStringLiteral("KEY2"),
                                                     QStringLiteral("Test phone"));
        PhoneClient second(program.TcpPort());
        QVERIFY(second.WaitConnected());
        second.SendConnect(QStringLiteral("Tablet"), QStringLiteral("KEY2"));
        QVERIFY(PhoneClient::JsonOf(second.WaitFor("Connect?")).value(QStringLiteral("connected")).toBool());
        for (PhoneClient* phone : {first.get(), &second})
            QCOMPARE(TabKeys(phone->WaitFor("Tabs")), (QStringList{kMedia, kSystem, kShortcuts, kCustom}));
        first->Send(QStringLiteral("View?t=%1").arg(shown));
        second.Send(QStringLiteral("View?t=0"));
        QVERIFY(!second.WaitFor(ViewHead(0)).isEmpty());
        const QStringList keys{QStringLiteral("KEY1"), QStringLiteral("KEY2")};
        QVERIFY(Settled(program, keys));

        QString newGrid;
        for (int i = 0; i < steps.size(); ++i) {
            TabStep step = steps.at(i);
            const int firstFrom = first->received.size();
            const int secondFrom = second.received.size();
            ChangeTabs(program, step.change, newGrid);
            if (QTest::currentTestFailed())
                return;
            step.tabs.replaceInStrings(QStringLiteral("(the new grid)"), newGrid);
            QCOMPARE(StoredTabs(program).mid(0, step.tabs.size()), step.tabs);
            QVERIFY(Settled(program, keys));
            QVERIFY(Drained(*first, QStringLiteral("Pixel"), keys.at(0)));
            QVERIFY(Drained(second, QStringLiteral("Tablet"), keys.at(1)));
            ExpectTold(*first, SessionOf(program, keys.at(0)), firstFrom, step.tabs, step.first);
            if (QTest::currentTestFailed())
                return;
            ExpectTold(second, SessionOf(program, keys.at(1)), secondFrom, step.tabs, step.second);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A phone that connects again asks at once for the tab it showed before (the first start's Custom Grid 1, tab 3),
    // before it was sent a tab list: the first list tells that the tab is a grid tab, so DELETE of that grid switches
    // the phone to the last tab and sends that tab's View, as for a phone that asked after the list.
    void aTabAskedForBeforeTheListIsJudgedByTheFirstList() {
        WiredProgram program;
        QVERIFY(program.Started());
        const QString key = QStringLiteral("KEY2");
        program.Window()->Cfg()->UserCfg().AddDevice(QStringLiteral("Tablet"), key, QStringLiteral("Test phone"));
        PhoneClient phone(program.TcpPort());
        QVERIFY(phone.WaitConnected());
        phone.SendConnect(QStringLiteral("Tablet"), key);
        phone.Send(QStringLiteral("View?t=3"));
        QVERIFY(PhoneClient::JsonOf(phone.WaitFor("Connect?")).value(QStringLiteral("connected")).toBool());
        QCOMPARE(TabKeys(phone.WaitFor("Tabs")), (QStringList{kMedia, kSystem, kShortcuts, kCustom}));
        QVERIFY(!phone.WaitFor(ViewHead(3)).isEmpty());
        QVERIFY(Settled(program, {key}));

        const int from = phone.received.size();
        QString none;
        ChangeTabs(program, TabChange::DeleteCustomGrid, none);
        QVERIFY(Settled(program, {key}));
        QVERIFY(Drained(phone, QStringLiteral("Tablet"), key));
        ExpectTold(phone, SessionOf(program, key), from, {kMedia, kSystem, kShortcuts}, {2, 2});
    }
};

QTEST_MAIN(TestWiredPhoneTabs)
#include "test_wiredphonetabs.moc"
