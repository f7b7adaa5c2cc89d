#include "functions/pal/keyboardcapture.h"
#include "functions/pal/pal.h"
#include "functions/pal/shortcutreleasequeue.h"
#include "functions/pal/shortcutreleasetask.h"
#include "tests/functions/inputtestutil.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace {
// X key codes are Linux input key codes plus 8.
constexpr quint32 kXLeftWin = 125 + 8;
constexpr quint32 kXRightCtrl = 97 + 8;
constexpr quint32 kXA = 30 + 8;
constexpr quint32 kXMute = 113 + 8;
constexpr quint32 kXLeft = 105 + 8;

// Keeps what a key event looked like when it arrived.
class KeyReceiver : public QObject {
public:
    struct Seen {
        QEvent::Type type;
        int key;
        quint32 scan;
        quint32 vk;
        quint32 modifiers;
        QString text;
    };
    QList<Seen> seen;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            seen.append(
                {e->type(), k->key(), k->nativeScanCode(), k->nativeVirtualKey(), k->nativeModifiers(), k->text()});
            return true;
        }
        return QObject::event(e);
    }
};

// Counts the timer events that objects of this thread get while it lives.
class TimerEvents : public QObject {
public:
    TimerEvents() { qApp->installEventFilter(this); }
    ~TimerEvents() override { qApp->removeEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Timer ? 1 : 0;
        return false;
    }
};

void SendKeyEvent(QObject* to, QEvent::Type type, int key, quint32 xKeycode, const QString& text = QString(),
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(type, key, mods, xKeycode, 0, 0, text);
    QCoreApplication::sendEvent(to, &e);
}
} // namespace

class TestInput : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { PAL::SetKeyboardCapture(false); }

    void shortcutRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("downs");
        QTest::addColumn<QStringList>("ups");
        QTest::newRow("modifiers up in text order after the key")
            << "LCTRL,LSHIFT+F5" << QStringList{"dn 11/1d", "dn a0/2a", "dn 74/3f"}
            << QStringList{"up 74/3f", "up 11/1d", "up a0/2a"};
        QTest::newRow("windows key and navigation key by virtual key")
            << "LWIN+LEFT" << QStringList{"dn 5b/db vk", "dn 25/cb vk ext"}
            << QStringList{"up 25/cb vk ext", "up 5b/db vk"};
        QTest::newRow("media key by scan code, extended")
            << "MUTE" << QStringList{"dn ad/20 ext"} << QStringList{"up ad/20 ext"};
        QTest::newRow("media key as a modifier is not extended")
            << "VOLUP+A" << QStringList{"dn af/30", "dn 141/1e"} << QStringList{"up 141/1e", "up af/30"};
        QTest::newRow("shifted character keeps its flags in the record")
            << "PLUS" << QStringList{"dn 1bb/0d"} << QStringList{"up 1bb/0d"};
        QTest::newRow("modifiers only") << "LCTRL+" << QStringList{"dn 11/1d"} << QStringList{"up 11/1d"};
        QTest::newRow("unknown key sends nothing") << "NOSUCHKEY" << QStringList{} << QStringList{};
    }
    void shortcutRecords() {
        QFETCH(QString, text);
        QFETCH(QStringList, downs);
        QFETCH(QStringList, ups);
        RecordedInput input;
        PAL::SendShortcut(text, 3);
        QCOMPARE(input.Transcript(), downs);
        QTRY_COMPARE(input.Transcript().size(), downs.size() + ups.size());
        QCOMPARE(input.Transcript().mid(downs.size()), ups);
    }

    void altGrPairAsStored() {
        // The shortcut popup stores AltGr as the keys held, left Ctrl and right Alt: they go down in that order.
        RecordedInput input;
        PAL::SendShortcut(QStringLiteral("LCTRL,RALT+A"), 3);
        QTRY_COMPARE(input.Named().size(), 6);
        QCOMPARE(input.Named(), (QStringList{"dn LCTRL", "dn RALT", "dn A", "up A", "up LCTRL", "up RALT"}));
    }

    void shortcutModes() {
        RecordedInput input;
        LogCapture log;
        PAL::SendShortcut(QStringLiteral("LCTRL+C"), 2);
        QCOMPARE(input.Events().size(), 0);
        QTRY_COMPARE(input.Named(), (QStringList{"up C", "up LCTRL"}));
        QCOMPARE(log.Count(QStringLiteral("PAL::SendShortcut: Up!")), 1);
        QCOMPARE(log.Count(QStringLiteral("PAL::SendShortcut: Down!")), 0);

        input.Clear();
        PAL::SendShortcut(QStringLiteral("LCTRL+C"), 1);
        QCOMPARE(input.Named(), (QStringList{"dn LCTRL", "dn C"}));
        QCOMPARE(log.Count(QStringLiteral("PAL::SendShortcut: Down!")), 1);
        // Mode 1 leaves the keys down: no release waits to send ups.
        QCOMPARE(PAL_INT::ShortcutReleaseQueue::Instance()->Pending(), 0);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("C")) & 0x8000, 0x8000);
        PAL::SendKey(QStringLiteral("C"), false);
        PAL::SendKey(QStringLiteral("LCTRL"), false);
    }

    void releaseTaskRecords() {
        RecordedInput input;
        ShortcutReleaseTask task;
        QCOMPARE(task.events.size(), ShortcutReleaseTask::kEventCount);
        for (const PAL_INT::InputEvent& e : task.events)
            QCOMPARE(e, PAL_INT::InputEvent::Key(0, 0, PAL_INT::KEF_ScanCode));
        task.events[0] = PAL_INT::InputEvent::Key(0x11, 0x1D, PAL_INT::KEF_ScanCode | PAL_INT::KEF_KeyUp);
        task.downCount = 0;
        task.upCount = 1;
        PAL_INT::ShortcutReleaseQueue::Instance()->Append(task.Ups(), 0);
        QTRY_COMPARE(input.Transcript(), QStringList{"up 11/1d"});
    }

    // Thousands of shortcuts wait for their ups at once, as under a flood of presses from a phone: the ups go out
    // in the order the shortcuts were sent, none before 25 ms after its downs. A main thread that comes late sends
    // all that is due at once, with one timer for all of them rather than one each.
    void manyPendingReleases_data() {
        QTest::addColumn<bool>("late");
        QTest::newRow("main thread free") << false;
        QTest::newRow("main thread late") << true;
    }
    void manyPendingReleases() {
        QFETCH(bool, late);
        struct Sent {
            QString text;
            QStringList downs, ups;
        };
        const QVector<Sent> shortcuts = {
            {"LCTRL,LSHIFT+F5", {"dn 11/1d", "dn a0/2a", "dn 74/3f"}, {"up 74/3f", "up 11/1d", "up a0/2a"}},
            {"LWIN+LEFT", {"dn 5b/db vk", "dn 25/cb vk ext"}, {"up 25/cb vk ext", "up 5b/db vk"}},
            {"MUTE", {"dn ad/20 ext"}, {"up ad/20 ext"}},
            {"VOLUP+A", {"dn af/30", "dn 141/1e"}, {"up 141/1e", "up af/30"}},
        };
        constexpr int kCount = 5000;
        RecordedInput input;
        QStringList downs, ups;
        // Where each shortcut's downs end and its ups begin in the lists of downs and of ups; no downs for mode 2.
        QVector<int> lastDown, firstUp;
        for (int i = 0; i < kCount; ++i) {
            const Sent& s = shortcuts.at(i % shortcuts.size());
            const int mode = i % 7 == 3 ? 2 : 3;
            PAL::SendShortcut(s.text, mode);
            if (mode & 1)
                downs << s.downs;
            lastDown << ((mode & 1) ? downs.size() - 1 : -1);
            firstUp << ups.size();
            ups << s.ups;
        }
        if (late)
            QThread::msleep(30);
        TimerEvents timers;
        QTRY_COMPARE_WITH_TIMEOUT(input.Events().size(), downs.size() + ups.size(), 60000);

        QStringList sentDowns, sentUps;
        QVector<qint64> downTimes, upTimes;
        const QVector<PAL_INT::InputEvent> events = input.Events();
        for (int i = 0; i < events.size(); ++i) {
            const bool up = events.at(i).flags & PAL_INT::KEF_KeyUp;
            (up ? sentUps : sentDowns) << PAL_INT::DescribeInput(events.at(i));
            (up ? upTimes : downTimes) << input.Times().at(i);
        }
        QCOMPARE(sentDowns, downs);
        QCOMPARE(sentUps, ups);
        for (int i = 0; i < kCount; ++i) {
            if (lastDown.at(i) >= 0 && upTimes.at(firstUp.at(i)) - downTimes.at(lastDown.at(i)) < 25)
                QFAIL(qPrintable(QStringLiteral("the ups of shortcut %1 went %2 ms after its downs")
                                     .arg(i)
                                     .arg(upTimes.at(firstUp.at(i)) - downTimes.at(lastDown.at(i)))));
        }
        if (late)
            QVERIFY2(timers.count <= 2, qPrintable(QStringLiteral("%1 timer events").arg(timers.count)));
        QCOMPARE(PAL_INT::ShortcutReleaseQueue::Instance()->Pending(), 0);
    }

    void tooManyModifiers() {
        RecordedInput input;
        LogCapture log;
        QStringList mods;
        for (int i = 0; i < 20; ++i)
            mods << QStringLiteral("SC(%1)").arg(0x10 + i, 0, 16);
        PAL::SendShortcut(mods.join(QLatin1Char(',')) + QStringLiteral("+F1"), 3);
        QCOMPARE(input.Events().size(), 16);
        QCOMPARE(input.Named().last(), QStringLiteral("dn F1"));
        QTRY_COMPARE(input.Events().size(), 32);
        QCOMPARE(log.Count(QStringLiteral("PAL::SendShortcut: modifiers after the 15 th are ignored:")), 1);
    }

    void singleKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("letter down") << "a" << true << QStringList{"dn 41/1e"};
        QTest::newRow("capital keeps its shift flag") << "A" << false << QStringList{"up 141/1e"};
        QTest::newRow("navigation key") << "DEL" << true << QStringList{"dn 2e/d3 vk ext"};
        QTest::newRow("media key") << "MEDIAPLAY" << false << QStringList{"up b3/22 ext"};
        QTest::newRow("raw scan code") << "SC(1d)" << true << QStringList{"dn 11/1d"};
        QTest::newRow("unknown name sends nothing") << "BOGUS" << true << QStringList{};
        QTest::newRow("empty name sends nothing") << "" << false << QStringList{};
    }
    void singleKeys() {
        QFETCH(QString, name);
        QFETCH(bool, down);
        QFETCH(QStringList, events);
        RecordedInput input;
        PAL::SendKey(name, down);
        QCOMPARE(input.Transcript(), events);
    }

    void mouseButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("event");
        QTest::newRow("left down") << 0 << false << "mouse ld";
        QTest::newRow("left up") << 0 << true << "mouse lu";
        QTest::newRow("right down") << 1 << false << "mouse rd";
        QTest::newRow("right up") << 1 << true << "mouse ru";
        QTest::newRow("middle down") << 2 << false << "mouse md";
        QTest::newRow("middle up") << 2 << true << "mouse mu";
        QTest::newRow("wheel toward the user") << 3 << false << "mouse wheel -120";
        QTest::newRow("wheel away") << 3 << true << "mouse wheel 120";
        QTest::newRow("unknown button") << 7 << false << "mouse";
        QTest::newRow("negative button") << -1 << true << "mouse";
    }
    void mouseButtons() {
        QFETCH(int, button);
        QFETCH(bool, release);
        QFETCH(QString, event);
        RecordedInput input;
        PAL::SendMouseButton(button, release);
        QCOMPARE(input.Transcript(), QStringList{event});
    }

    void keyState() {
        RecordedInput input;
        QCOMPARE(PAL::GetKeyState(QString()), 0);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("BOGUS")), 0);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("CAPS")), 0);
        PAL::SendKey(QStringLiteral("CAPS"), true);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("CAPS")), 0x8001);
        PAL::SendKey(QStringLiteral("CAPS"), false);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("CAPS")), 0x0001);
        PAL::SendKey(QStringLiteral("CAPS"), true);
        PAL::SendKey(QStringLiteral("CAPS"), false);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("CAPS")), 0);
        // Navigation keys go by virtual key only; their state still follows.
        PAL::SendKey(QStringLiteral("LEFT"), true);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LEFT")) & 0x8000, 0x8000);
        PAL::SendKey(QStringLiteral("LEFT"), false);
        // The Windows keys are known to the capture only.
        PAL::SendKey(QStringLiteral("LWIN"), true);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LWIN")), 0);
        PAL::SendKey(QStringLiteral("LWIN"), false);
    }

    void scanCodesToLinuxKeys_data() {
        QTest::addColumn<quint32>("scan");
        QTest::addColumn<quint32>("evdev");
        QTest::newRow("escape") << 0x01u << 1u;
        QTest::newRow("F12") << 0x58u << 88u;
        QTest::newRow("up as 0x80 plus") << 0xC8u << 103u;
        QTest::newRow("up as 0x100 plus") << 0x148u << 103u;
        QTest::newRow("right ctrl") << 0x11Du << 97u;
        QTest::newRow("keypad enter") << 0x9Cu << 96u;
        QTest::newRow("left windows") << 0xDBu << 125u;
        QTest::newRow("pause") << 0xC5u << 119u;
        QTest::newRow("mute") << 0x120u << 113u;
        QTest::newRow("keypad comma") << 0x7Eu << 121u;
        QTest::newRow("keypad equal") << 0x59u << 117u;
        QTest::newRow("F13") << 0x64u << 183u;
        QTest::newRow("F24") << 0x76u << 194u;
        QTest::newRow("henkan") << 0x79u << 92u;
        QTest::newRow("unknown extended") << 0x17Fu << 0u;
        QTest::newRow("none") << 0u << 0u;
    }
    void scanCodesToLinuxKeys() {
        QFETCH(quint32, scan);
        QFETCH(quint32, evdev);
        QCOMPARE(PAL_INT::ScanToEvdev(scan), evdev);
        if (evdev)
            QCOMPARE(PAL_INT::ScanToEvdev(PAL_INT::EvdevToScan(evdev)), evdev);
    }

    void captureTranslatesKeys() {
        KeyReceiver r;
        QCOMPARE(PAL::SetKeyboardCapture(true), 0);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Control, kXRightCtrl);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_A, kXA, QStringLiteral("a"), Qt::ControlModifier);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Left, kXLeft, QString(), Qt::ControlModifier);
        SendKeyEvent(&r, QEvent::KeyRelease, Qt::Key_Control, kXRightCtrl, QString(), Qt::ControlModifier);
        QCOMPARE(r.seen.size(), 4);
        QCOMPARE(r.seen[0].scan, 0x11Du);
        QCOMPARE(r.seen[0].vk, 0x11u);
        QCOMPARE(r.seen[0].modifiers, quint32(KMF_RCtrl));
        QCOMPARE(r.seen[1].key, int(Qt::Key_A));
        QCOMPARE(r.seen[1].text, QStringLiteral("a"));
        QCOMPARE(r.seen[1].scan, 0x1Eu);
        QCOMPARE(r.seen[1].vk, 0x41u);
        QCOMPARE(r.seen[1].modifiers, quint32(KMF_RCtrl));
        // What the shortcut editor makes of it.
        const quint32 code = ((r.seen[1].vk | r.seen[1].modifiers << 8) << 16) | (r.seen[1].scan & 0xFFFF);
        QCOMPARE(PAL::KeyCodeToShortcut(code), QStringLiteral("RCTRL+A"));
        QCOMPARE(KeyCodeTranslate(r.seen[2].vk << 16 | r.seen[2].scan), QStringLiteral("LEFT"));
        QCOMPARE(r.seen[3].modifiers, 0u);
    }

    void captureTakesWindowsAndMediaKeys() {
        KeyReceiver r;
        PAL::SetKeyboardCapture(true);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Super_L, kXLeftWin);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LWIN")), 1);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("RWIN")), 0);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_VolumeMute, kXMute, QStringLiteral("x"));
        SendKeyEvent(&r, QEvent::KeyRelease, Qt::Key_Super_L, kXLeftWin);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LWIN")), 0);
        QCOMPARE(r.seen.size(), 3);
        for (const KeyReceiver::Seen& s : r.seen) {
            QCOMPARE(s.key, int(Qt::Key_Meta));
            QCOMPARE(s.text, QString());
            QCOMPARE(s.modifiers, 0u);
        }
        QCOMPARE(KeyCodeTranslate(r.seen[0].vk << 16 | r.seen[0].scan), QStringLiteral("LWIN"));
        QCOMPARE(KeyCodeTranslate(r.seen[1].vk << 16 | r.seen[1].scan), QStringLiteral("MUTE"));
    }

    void captureOffLeavesEventsAlone() {
        KeyReceiver r;
        PAL::SetKeyboardCapture(true);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Super_L, kXLeftWin);
        PAL::SetKeyboardCapture(false);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LWIN")), 0);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Super_L, kXLeftWin);
        QCOMPARE(r.seen.last().key, int(Qt::Key_Super_L));
        QCOMPARE(r.seen.last().scan, kXLeftWin);
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LWIN")), 0);
    }

    void captureEndsWhenAnotherApplicationIsActive() {
        KeyReceiver r;
        PAL::SetKeyboardCapture(true);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Super_L, kXLeftWin);
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
        QVERIFY(!PAL_INT::KeyboardCapture::Instance()->IsOn());
        QCOMPARE(PAL::GetKeyState(QStringLiteral("LWIN")), 0);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_A, kXA, QStringLiteral("a"));
        QCOMPARE(r.seen.last().scan, kXA);
    }

    // A real key is recorded by its scan code, or not at all: never as the X key symbol read as a key code
    // (the keypad comma's symbol read that way was VOLDN).
    void captureRecordsRealKeysOrNone() {
        KeyReceiver r;
        PAL::SetKeyboardCapture(true);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_Comma, 121 + 8, QStringLiteral("."), Qt::KeypadModifier);
        QCOMPARE(r.seen.size(), 1);
        QCOMPARE(r.seen[0].scan, 0x7Eu);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_unknown, 240 + 8);
        SendKeyEvent(&r, QEvent::KeyRelease, Qt::Key_unknown, 240 + 8);
        QCOMPARE(r.seen.size(), 1);
    }

    void eventsWithoutNativeKeysPass() {
        KeyReceiver r;
        PAL::SetKeyboardCapture(true);
        SendKeyEvent(&r, QEvent::KeyPress, Qt::Key_B, 0, QStringLiteral("b"));
        QCOMPARE(r.seen.size(), 1);
        QCOMPARE(r.seen[0].key, int(Qt::Key_B));
        QCOMPARE(r.seen[0].scan, 0u);
    }

    void defaultSinkNeverTypesInTests() {
        // Offscreen runs pick the recording sink, whatever display is around.
        QVERIFY(dynamic_cast<PAL_INT::RecordingInputSink*>(PAL_INT::GetInputSink()));
    }

    // The program's own sink records what no display takes: however many keys the phones press, it keeps the
    // latest only, and the key states still follow every event.
    void defaultSinkKeepsTheLatestOnly() {
        auto* sink = dynamic_cast<PAL_INT::RecordingInputSink*>(PAL_INT::GetInputSink());
        QVERIFY(sink);
        // CAPS pressed and released 10001 times: each press toggles it.
        for (int i = 0; i < 20002; ++i)
            PAL::SendKey(QStringLiteral("CAPS"), i % 2 == 0);
        QVERIFY2(sink->Events().size() <= 8192, qPrintable(QString::number(sink->Events().size())));
        QCOMPARE(sink->Events().size(), sink->Times().size());
        QCOMPARE(sink->Transcript().last(), QStringLiteral("up 14/3a"));
        QCOMPARE(PAL::GetKeyState(QStringLiteral("CAPS")), 0x0001);
    }

    // The end leaves nothing held down: the ups of a shortcut that wait go out on time, then what else is still down
    // goes up, each key as it went down (a shortcut sent with its downs only, a key and a mouse button a macro
    // pressed); a key pressed and let go, a click and a wheel notch are not sent again. (Last: the platform layer is
    // stopped after it.)
    void releasesGoOutAtExit() {
        RecordedInput input;
        PAL::SendShortcut(QStringLiteral("LCTRL+C"), 3);
        PAL::SendShortcut(QStringLiteral("F5"), 2);
        PAL::SendShortcut(QStringLiteral("RSHIFT+DEL"), 1);
        PAL::SendKey(QStringLiteral("LALT"), true);
        PAL::SendKey(QStringLiteral("B"), true);
        PAL::SendKey(QStringLiteral("B"), false);
        PAL::SendMouseButton(1, false);
        PAL::SendMouseButton(0, false);
        PAL::SendMouseButton(0, true);
        PAL::SendMouseButton(3, false);
        const int sent = input.Events().size();
        PAL::Exit();
        QCOMPARE(input.Named().mid(0, 6), (QStringList{"dn LCTRL", "dn C", "dn RSHIFT", "dn DEL", "dn LALT", "dn B"}));
        QCOMPARE(input.Named().mid(sent, 3), (QStringList{"up C", "up LCTRL", "up F5"}));
        QVERIFY(input.Times().at(sent) - input.Times().at(1) >= 25);
        QStringList rest = input.Named().mid(sent + 3);
        std::sort(rest.begin(), rest.end());
        QCOMPARE(rest, (QStringList{"mouse ru", "up DEL", "up LALT", "up RSHIFT"}));
        // Each by the event that pressed it (the navigation key by virtual key, with the extended flag).
        QVERIFY(input.Transcript().contains(QStringLiteral("up 2e/d3 vk ext")));
        for (const char* key : {"C", "RSHIFT", "DEL", "LALT"})
            QCOMPARE(PAL::GetKeyState(QLatin1String(key)) & 0x8000, 0);
        // Nothing is held any more: a second end sends nothing.
        const int after = input.Events().size();
        PAL_INT::ReleaseHeldInput();
        QCOMPARE(input.Events().size(), after);
    }
};

QTEST_MAIN(TestInput)
#include "test_input.moc"
