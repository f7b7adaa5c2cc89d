#include "functions/pal/inputsink.h"

#include "foundation/logger/QsLog.h"
#include "functions/pal/keynames.h"
#include "functions/pal/x11display.h"

#include <QGuiApplication>

namespace PAL_INT {

InputEvent InputEvent::Key(quint32 vk, quint32 scan, quint32 flags) {
    InputEvent e;
    e.type = Keyboard;
    e.vk = vk;
    e.scan = scan;
    e.flags = flags;
    return e;
}

InputEvent InputEvent::MouseEvent(quint32 flags, qint32 wheel, qint32 dx, qint32 dy) {
    InputEvent e;
    e.type = Mouse;
    e.flags = flags;
    e.wheel = wheel;
    e.dx = dx;
    e.dy = dy;
    return e;
}

bool InputEvent::operator==(const InputEvent& o) const {
    return type == o.type && vk == o.vk && scan == o.scan && flags == o.flags && dx == o.dx && dy == o.dy &&
           wheel == o.wheel;
}

QString DescribeInput(const InputEvent& e) {
    if (e.type == InputEvent::Keyboard) {
        QString s = QStringLiteral("%1 %2/%3")
                        .arg(e.flags & KEF_KeyUp ? QStringLiteral("up") : QStringLiteral("dn"))
                        .arg(e.vk, 2, 16, QLatin1Char('0'))
                        .arg(e.scan, 2, 16, QLatin1Char('0'));
        if (!(e.flags & KEF_ScanCode))
            s += QStringLiteral(" vk");
        if (e.flags & KEF_ExtendedKey)
            s += QStringLiteral(" ext");
        return s;
    }
    QString s = QStringLiteral("mouse");
    static const struct {
        quint32 flag;
        const char* name;
    } names[] = {{MEF_Move, "move"},  {MEF_LeftDown, "ld"},   {MEF_LeftUp, "lu"},   {MEF_RightDown, "rd"},
                 {MEF_RightUp, "ru"}, {MEF_MiddleDown, "md"}, {MEF_MiddleUp, "mu"}, {MEF_Wheel, "wheel"}};
    for (const auto& n : names) {
        if (e.flags & n.flag)
            s += QLatin1Char(' ') + QLatin1String(n.name);
    }
    if (e.flags & MEF_Move)
        s += QStringLiteral(" %1,%2").arg(e.dx).arg(e.dy);
    if (e.flags & MEF_Wheel)
        s += QStringLiteral(" %1").arg(e.wheel);
    return s;
}

// ---- Recording sink ----

RecordingInputSink::RecordingInputSink(int maxEvents) : m_maxEvents(qMax(0, maxEvents)) {
    m_clock.start();
}

void RecordingInputSink::Send(const QVector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        m_events.append(e);
        m_times.append(m_clock.elapsed());
        if (e.type != InputEvent::Keyboard) {
            m_heldButtons |= e.flags & (MEF_LeftDown | MEF_RightDown | MEF_MiddleDown);
            // Each up flag is the one after its down flag.
            m_heldButtons &= ~((e.flags & (MEF_LeftUp | MEF_RightUp | MEF_MiddleUp)) >> 1);
            continue;
        }
        quint32 vk = e.vk & 0xFF;
        if (vk == 0)
            vk = CurrentKeyboardLayout().ScanToVk(NormalizedScan(e.scan, e.flags & KEF_ExtendedKey));
        if (vk == 0)
            continue;
        quint16& state = m_state[vk];
        if (e.flags & KEF_KeyUp) {
            state &= ~quint16(0x8000);
            m_heldKeys.remove(vk);
        } else {
            m_heldKeys.insert(vk, e);
            if (!(state & 0x8000))
                state ^= 0x0001; // a fresh press toggles, as lock keys do
            state |= 0x8000;
        }
    }
    if (m_maxEvents > 0 && m_events.size() > 2 * m_maxEvents) {
        m_events.remove(0, m_events.size() - m_maxEvents);
        m_times.remove(0, m_times.size() - m_maxEvents);
    }
}

quint16 RecordingInputSink::KeyState(quint32 vk) {
    return m_state.value(vk & 0xFF, 0);
}

void RecordingInputSink::ReleaseHeld() {
    QVector<InputEvent> ups;
    for (const InputEvent& down : qAsConst(m_heldKeys)) {
        InputEvent up = down;
        up.flags |= KEF_KeyUp;
        ups << up;
    }
    for (quint32 down : {MEF_LeftDown, MEF_RightDown, MEF_MiddleDown}) {
        if (m_heldButtons & down)
            ups << InputEvent::MouseEvent(down << 1);
    }
    if (!ups.isEmpty())
        Send(ups);
}

QStringList RecordingInputSink::Transcript() const {
    QStringList lines;
    for (const InputEvent& e : m_events)
        lines << DescribeInput(e);
    return lines;
}

void RecordingInputSink::Clear() {
    m_events.clear();
    m_times.clear();
}

// ---- The one place that picks the sink ----

namespace {
InputSink* g_installed = nullptr;
// The sink picked for the program, once it was (never destroyed: a send at the very end still finds it).
InputSink* g_chosen = nullptr;
// The events the program's own recording sink keeps: the latest, enough to look at in a debugger.
constexpr int kKeptEvents = 4096;
} // namespace

InputSink* GetInputSink() {
    if (g_installed)
        return g_installed;
    static InputSink* const chosen = [] {
        InputSink* sink = nullptr;
        // Only a real X session gets real input (on the display that shows the program); offscreen and headless
        // runs (all tests) never do.
        const QByteArray display = X11DisplayName();
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
            QGuiApplication::platformName() == QLatin1String("xcb"))
            sink = NewXTestInputSink(display);
        if (sink) {
            QLOG_INFO().noquote() << "input goes to the X display" << QString::fromLocal8Bit(display);
        } else {
            QLOG_INFO() << "no X display; input is recorded only";
            sink = new RecordingInputSink(kKeptEvents);
        }
        g_chosen = sink;
        return sink;
    }();
    return chosen;
}

void SetInputSink(InputSink* sink) {
    g_installed = sink;
}

void ReleaseHeldInput() {
    // No sink made yet has sent nothing: none is made (and no display opened) only to be asked.
    if (InputSink* sink = g_installed ? g_installed : g_chosen)
        sink->ReleaseHeld();
}

// ---- Key code tables ----

namespace {
struct ScanEvdev {
    quint16 scan;
    quint16 evdev;
};
// Extended keys; the plain set-1 block 0x01-0x58 has the same numbers as the Linux key codes.
const ScanEvdev kExtended[] = {
    {0x11C, 96},  {0x11D, 97},  {0x135, 98},  {0x137, 99},  {0x138, 100}, {0x145, 119}, {0x147, 102}, {0x148, 103},
    {0x149, 104}, {0x14B, 105}, {0x14D, 106}, {0x14F, 107}, {0x150, 108}, {0x151, 109}, {0x152, 110}, {0x153, 111},
    {0x15B, 125}, {0x15C, 126}, {0x15D, 127}, {0x120, 113}, {0x12E, 114}, {0x130, 115}, {0x119, 163}, {0x122, 164},
    {0x110, 165}, {0x124, 166}, {0x16C, 155}, {0x16D, 226}, {0x16B, 157}, {0x121, 140}, {0x16A, 158}, {0x169, 159},
    {0x167, 173}, {0x168, 128}, {0x165, 217}, {0x166, 156}, {0x132, 172},
};
// Plain keys after that block: the keypad's '=' and comma, F13-F24 and the Japanese and Brazilian keys.
const ScanEvdev kPlainHigh[] = {
    {0x59, 117}, {0x7E, 121}, {0x64, 183}, {0x65, 184}, {0x66, 185}, {0x67, 186}, {0x68, 187},
    {0x69, 188}, {0x6A, 189}, {0x6B, 190}, {0x6C, 191}, {0x6D, 192}, {0x6E, 193}, {0x76, 194},
    {0x73, 89},  {0x70, 93},  {0x79, 92},  {0x7B, 94},  {0x7D, 124},
};

// The other half of the pair whose member `from` is value; 0 where no pair has it.
template <size_t N>
quint32 PairedWith(const ScanEvdev (&table)[N], quint16 ScanEvdev::*from, quint16 ScanEvdev::*to, quint32 value) {
    for (const ScanEvdev& e : table) {
        if (e.*from == value)
            return e.*to;
    }
    return 0;
}
} // namespace

quint32 ScanToEvdev(quint32 scan) {
    const quint32 n = NormalizedScan(scan);
    if (n & 0x100)
        return PairedWith(kExtended, &ScanEvdev::scan, &ScanEvdev::evdev, n);
    return (n >= 0x01 && n <= 0x58) ? n : PairedWith(kPlainHigh, &ScanEvdev::scan, &ScanEvdev::evdev, n);
}

quint32 EvdevToScan(quint32 evdev) {
    if (evdev >= 0x01 && evdev <= 0x58)
        return evdev;
    const quint32 extended = PairedWith(kExtended, &ScanEvdev::evdev, &ScanEvdev::scan, evdev);
    return extended ? extended : PairedWith(kPlainHigh, &ScanEvdev::evdev, &ScanEvdev::scan, evdev);
}

bool IsExtendedNavigationKey(quint32 vk) {
    switch (vk & 0xFF) {
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x2D:
    case 0x2E:
    case 0x5B:
    case 0x5D:
    case 0x6F:
        return true;
    default:
        return false;
    }
}

bool IsMediaKey(quint32 vk) {
    vk &= 0xFF;
    return vk >= 0xA6 && vk <= 0xB7;
}

} // namespace PAL_INT
