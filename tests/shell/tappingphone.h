#pragma once
// A paired phone on loopback for the tests that start the program's own binary (tests/shell/ownprogram.h): the user
// folder knows it from an earlier run, it connects to the port the program's log names, shows a grid and taps a
// control there with a press and a release on its face, as a finger's tap sends them. Which keys and pointer buttons
// are down on the display is asked on a connection of the test's own, which also keeps the X server from resetting
// (and so forgetting a key left down) when the program's connections end.

#include "tests/common/phoneclient.h"
#include "tests/shell/ownprogram.h"

#include <QFile>
#include <QJsonArray>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <initializer_list>
#include <xcb/xcb.h>

// The phone the user folder of PairPhone knows.
constexpr char kPairedPhoneName[] = "Tapper";
constexpr char kPairedPhoneKey[] = "KEYT";

// A user folder in which the phone is paired already (as from an earlier run), with one tab (its key, such as
// "[MERVEX]:Shortcuts" or "CustomGrid:<name>"); `grid`, when given, is the custom grid of that name's file.
inline bool PairPhone(const Folders& folders, const QString& tab, const QByteArray& grid = QByteArray()) {
    if (!grid.isEmpty()) {
        const QString name = tab.section(QLatin1Char(':'), 1);
        QDir(folders.user.path()).mkpath(QStringLiteral("CustomGrids"));
        QFile file(folders.user.filePath(QStringLiteral("CustomGrids/%1.json").arg(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(grid) != grid.size())
            return false;
    }
    QFile file(folders.user.filePath(QStringLiteral("userCfg.json")));
    const QByteArray config = QStringLiteral(R"({"Name": "UserConfig", "Version": 1, "Tabs": [{"Name": "%1"}],
                          "Devices": [{"Name": "%2", "Token": "%3", "Desc": "", "Active": true}]})")
                                  .arg(tab, QLatin1String(kPairedPhoneName), QLatin1String(kPairedPhoneKey))
                                  .toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(config) == config.size();
}

// The port the program's phone server listens on, once it does; 0 when the program ended first.
inline quint16 PhonePort(const Start& start, const Folders& folders) {
    static const QRegularExpression listening(QStringLiteral("phone server listening on (\\d+) "));
    quint16 port = 0;
    const auto listeningOrEnded = [&] {
        for (const QString& line : Lines(folders.Program() + QStringLiteral("/log.txt"))) {
            const QRegularExpressionMatch m = listening.match(line);
            if (m.hasMatch())
                port = m.captured(1).toUShort();
        }
        return port != 0 || start.process.state() == QProcess::NotRunning;
    };
    return QTest::qWaitFor(listeningOrEnded, 300000) ? port : 0;
}

// The paired phone of PairPhone on loopback: it shows a grid and taps a control there, found by its caption.
class TappingPhone {
public:
    explicit TappingPhone(quint16 port) : m_phone(port) {}

    // Empty once connected, the grid of the tab shown and the control found, else what failed.
    QString Find(const QString& tabKey, const QString& caption) {
        if (!QTest::qWaitFor([this] { return m_phone.socket.state() == QAbstractSocket::ConnectedState; }, 120000))
            return QStringLiteral("the phone did not connect");
        m_phone.SendConnect(QLatin1String(kPairedPhoneName), QLatin1String(kPairedPhoneKey));
        if (!PhoneClient::JsonOf(Await("Connect?")).value(QStringLiteral("connected")).toBool())
            return QStringLiteral("the paired phone was not let in");
        const QJsonArray tabs = PhoneClient::JsonOf(Await("Tabs")).value(QStringLiteral("t")).toArray();
        int tab = -1;
        for (int i = 0; i < tabs.size() && tab < 0; ++i) {
            if (tabs.at(i).toObject().value(QStringLiteral("n")).toString() == tabKey)
                tab = i;
        }
        if (tab < 0)
            return QStringLiteral("no tab ") + tabKey;
        m_view = QByteArray("View?t=") + QByteArray::number(tab) + '\0';
        m_phone.Send(QString::fromLatin1(m_view.chopped(1)));
        const auto found = [&] {
            for (const QByteArray& m : qAsConst(m_phone.received)) {
                if (m_face.isEmpty() && m.startsWith(m_view))
                    m_face = FaceOf(PhoneClient::JsonOf(m), caption);
            }
            return !m_face.isEmpty();
        };
        return QTest::qWaitFor(found, 120000) ? QString() : QStringLiteral("no control captioned ") + caption;
    }

    // Whether the program still answers, after Find: the grid's view asked for anew comes; false when the program
    // or the connection ended first.
    bool Answers(const QProcess& program) {
        const int before = m_phone.Count(m_view);
        m_phone.Send(QString::fromLatin1(m_view.chopped(1)) + QStringLiteral("&r=1"));
        const auto answeredOrEnded = [&] {
            return m_phone.Count(m_view) > before || program.state() == QProcess::NotRunning ||
                   m_phone.socket.state() != QAbstractSocket::ConnectedState;
        };
        return QTest::qWaitFor(answeredOrEnded, 120000) && m_phone.Count(m_view) > before;
    }

    void Tap() {
        m_phone.Send(QStringLiteral("MM?id=%1&type=dn&x=1&y=1").arg(m_face));
        m_phone.Send(QStringLiteral("MM?id=%1&type=up&x=1&y=1").arg(m_face));
        m_phone.socket.flush();
    }

private:
    // In a View's controls (each with its layout elements by id and the text they show), the element a tap of the
    // control captioned so goes to: its face, the control's first element. Empty when no control is captioned so.
    static QString FaceOf(const QJsonObject& controls, const QString& caption) {
        QString face;
        for (const QJsonValue control : controls) {
            const QJsonObject elements = control.toObject().value(QStringLiteral("ly")).toObject();
            bool captioned = false;
            for (const QJsonValue element : elements)
                captioned = captioned || element.toObject().value(QStringLiteral("tx")).toString() == caption;
            for (auto e = elements.begin(); captioned && e != elements.end(); ++e) {
                if (face.isEmpty() || e.key().toLongLong() < face.toLongLong())
                    face = e.key();
            }
        }
        return face;
    }

    // The first message that starts with prefix, once it came; empty when none came in a generous while.
    QByteArray Await(const QByteArray& prefix) {
        QByteArray found;
        const auto came = [&] {
            for (const QByteArray& m : qAsConst(m_phone.received)) {
                if (found.isEmpty() && m.startsWith(prefix))
                    found = m;
            }
            return !found.isEmpty();
        };
        return QTest::qWaitFor(came, 120000) ? found : QByteArray();
    }

    PhoneClient m_phone;
    QByteArray m_view; // the request of the grid's view
    QString m_face;
};

// Which keys and pointer buttons are down on a display, asked on a connection of the test's own.
class DisplayKeys {
public:
    explicit DisplayKeys(const QString& display) : m_x(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~DisplayKeys() { xcb_disconnect(m_x); }
    DisplayKeys(const DisplayKeys&) = delete;
    DisplayKeys& operator=(const DisplayKeys&) = delete;

    bool Connected() const { return xcb_connection_has_error(m_x) == 0; }
    // Whether every key of these X key codes is down.
    bool Down(std::initializer_list<int> keys) {
        xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(m_x, xcb_query_keymap(m_x), nullptr);
        bool down = reply != nullptr;
        for (int key : keys)
            down = down && (reply->keys[key / 8] & (1 << (key % 8)));
        free(reply);
        return down;
    }
    // Whether the pointer button (1 left, 2 middle, 3 right) is down.
    bool ButtonDown(int button) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        xcb_query_pointer_reply_t* reply =
            screen ? xcb_query_pointer_reply(m_x, xcb_query_pointer(m_x, screen->root), nullptr) : nullptr;
        const bool down = reply && (reply->mask & (XCB_BUTTON_MASK_1 << (button - 1)));
        free(reply);
        return down;
    }

    // Moves the pointer to the point of the screen, as the user's hand does.
    void PointerTo(int x, int y) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        if (!screen)
            return;
        xcb_warp_pointer(m_x, XCB_NONE, screen->root, 0, 0, 0, 0, qint16(x), qint16(y));
        xcb_flush(m_x);
    }

private:
    xcb_connection_t* m_x;
};

// What the macro of the Held grid's control holds down: the left Alt key (its X key code) and the middle button.
constexpr int kLeftAltKey = 64;
constexpr int kMiddleButton = 2;

inline const QString kHeldGrid = QStringLiteral("CustomGrid:Held");
// A custom grid whose one control plays a macro that holds the left Alt key and the middle button for an hour: the
// end comes while it holds them, however slow the machine.
inline const QByteArray kHeldGridJson =
    R"({"Name": "Held", "Elements": [{"Control": "MVX_Base:Action Button", "Left": 0,
    "Top": 0, "Config": {"Action": "Macro: d LALT;m d m;3600000;m u m;u LALT", "LE_txt/Label": "Hold"}}]})";

// Taps the control once and waits for what its macro holds to be down; taps again only after a long while (a
// second tap while the macro plays would stop it). Empty once held, else what happened. The pointer rests at `at`
// meanwhile: the button goes down there, and a window there that takes presses then takes every click of the user's
// until the button is up again.
inline QString TapUntilMacroHolds(TappingPhone& phone, DisplayKeys& keys, const QPoint& at = QPoint(1, 1)) {
    keys.PointerTo(at.x(), at.y());
    for (int tap = 0; tap < 5 && keys.Connected(); ++tap) {
        phone.Tap();
        if (QTest::qWaitFor([&] { return keys.Down({kLeftAltKey}) && keys.ButtonDown(kMiddleButton); }, 30000))
            return QString();
    }
    return QStringLiteral("the macro's key and button never went down");
}
