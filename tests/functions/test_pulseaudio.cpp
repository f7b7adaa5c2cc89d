// The sound server's client against a real server (the test runner starts one with a null sink in the
// private runtime folder): what the platform layer sets, the server has; what another client changes,
// the getters follow; the warning sound plays there. Skipped when no server is running.

#include "functions/pal/audio.h"
#include "functions/pal/pal.h"
#include "functions/pal/palbackends.h"
#include "functions/pal/pulseaudiobackend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <pulse/pulseaudio.h>

#include <cmath>
#include <csignal>
#include <functional>

namespace {
// How long a test waits for the sound server's answer to reach the backend: a wait ends as soon as it does, and a
// sanitizer build on a loaded machine answers seconds late.
constexpr int kServerWaitMs = 30000;

// A second client of the same server, driven synchronously: the test's eyes and hands on the server.
class Observer {
public:
    ~Observer() {
        if (m_stream) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_mainloop_free(m_loop);
    }

    bool Connect(const QByteArray& server = QByteArray()) {
        m_loop = pa_mainloop_new();
        pa_proplist* properties = pa_proplist_new();
        // Its streams pass for another program's (the platform layer leaves out its own process).
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Observer");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_PROCESS_ID, "1");
        m_context = pa_context_new_with_proplist(pa_mainloop_get_api(m_loop), "Observer", properties);
        pa_proplist_free(properties);
        if (pa_context_connect(m_context, server.isEmpty() ? nullptr : server.constData(), PA_CONTEXT_NOAUTOSPAWN,
                               nullptr) < 0)
            return false;
        return RunUntil([this] {
                   const pa_context_state_t s = pa_context_get_state(m_context);
                   return s == PA_CONTEXT_READY || s == PA_CONTEXT_FAILED || s == PA_CONTEXT_TERMINATED;
               }) &&
               pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }

    struct Device {
        bool found = false;
        uint32_t index = PA_INVALID_INDEX;
        double volume = -1;
        bool mute = false;
    };

    Device Sink(const char* name = "@DEFAULT_SINK@") {
        Device d;
        Wait(pa_context_get_sink_info_by_name(
            m_context, name,
            [](pa_context*, const pa_sink_info* i, int, void* u) {
                if (i)
                    *static_cast<Device*>(u) = Device{true, i->index, Volume(i->volume), i->mute != 0};
            },
            &d));
        return d;
    }

    Device Source() {
        Device d;
        Wait(pa_context_get_source_info_by_name(
            m_context, "@DEFAULT_SOURCE@",
            [](pa_context*, const pa_source_info* i, int, void* u) {
                if (i)
                    *static_cast<Device*>(u) = Device{true, i->index, Volume(i->volume), i->mute != 0};
            },
            &d));
        return d;
    }

    void SetSinkVolume(double volume) {
        const Device d = Sink();
        Wait(pa_context_set_sink_volume_by_index(m_context, d.index, Channels(volume), nullptr, nullptr));
    }

    void SetSourceMute(bool mute) {
        Wait(pa_context_set_source_mute_by_name(m_context, "@DEFAULT_SOURCE@", mute, nullptr, nullptr));
    }

    void SetSinkMute(bool mute) {
        Wait(pa_context_set_sink_mute_by_name(m_context, "@DEFAULT_SINK@", mute, nullptr, nullptr));
    }

    void SetSourceVolume(double volume) {
        Wait(pa_context_set_source_volume_by_name(m_context, "@DEFAULT_SOURCE@", Channels(volume), nullptr, nullptr));
    }

    void SetStreamVolume(uint32_t index, double volume) {
        Wait(pa_context_set_sink_input_volume(m_context, index, Channels(volume), nullptr, nullptr));
    }

    // Loads a null sink and makes it the default; its module number.
    uint32_t AddDefaultSink(const char* name) {
        uint32_t module = PA_INVALID_INDEX;
        Wait(pa_context_load_module(
            m_context, "module-null-sink", QByteArray("sink_name=").append(name).constData(),
            [](pa_context*, uint32_t index, void* u) { *static_cast<uint32_t*>(u) = index; }, &module));
        Wait(pa_context_set_default_sink(m_context, name, nullptr, nullptr));
        return module;
    }

    void RemoveModule(uint32_t module) { Wait(pa_context_unload_module(m_context, module, nullptr, nullptr)); }

    // A silent, paused playback stream on the default sink (opened once); its sink-input number.
    uint32_t OpenStream() {
        if (m_stream)
            return pa_stream_get_index(m_stream);
        const pa_sample_spec spec = {PA_SAMPLE_S16LE, 44100, 2};
        m_stream = pa_stream_new(m_context, "tone", &spec, nullptr);
        pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_START_CORKED, nullptr, nullptr);
        RunUntil([this] { return pa_stream_get_state(m_stream) != PA_STREAM_CREATING; });
        return pa_stream_get_index(m_stream);
    }

    // From now on, notes the event each new playback stream plays (its "event.id", empty when it has none).
    void FollowNewStreams() {
        pa_context_set_subscribe_callback(
            m_context,
            [](pa_context* c, pa_subscription_event_type_t t, uint32_t index, void* u) {
                if ((t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT ||
                    (t & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_NEW)
                    return;
                pa_operation* info = pa_context_get_sink_input_info(
                    c, index,
                    [](pa_context*, const pa_sink_input_info* i, int, void* u) {
                        if (!i)
                            return;
                        const char* event = pa_proplist_gets(i->proplist, PA_PROP_EVENT_ID);
                        static_cast<QStringList*>(u)->append(QString::fromUtf8(event ? event : ""));
                    },
                    u);
                if (info)
                    pa_operation_unref(info);
            },
            &m_newStreamEvents);
        Wait(pa_context_subscribe(m_context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
    }

    // Whether a new stream plays the event before the time runs out.
    bool WaitForStreamOf(const QString& event, int timeoutMs) {
        return RunUntil([this, event] { return m_newStreamEvents.contains(event); }, timeoutMs);
    }

    double StreamVolume(uint32_t index) {
        double volume = -1;
        Wait(pa_context_get_sink_input_info(
            m_context, index,
            [](pa_context*, const pa_sink_input_info* i, int, void* u) {
                if (i)
                    *static_cast<double*>(u) = Volume(i->volume);
            },
            &volume));
        return volume;
    }

private:
    static double Volume(const pa_cvolume& v) { return double(pa_cvolume_max(&v)) / PA_VOLUME_NORM; }

    const pa_cvolume* Channels(double volume) {
        pa_cvolume_set(&m_channels, 2, pa_volume_t(std::lround(volume * PA_VOLUME_NORM)));
        return &m_channels;
    }

    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            pa_mainloop_iterate(m_loop, 0, nullptr);
            QThread::usleep(500);
        }
        return true;
    }

    void Wait(pa_operation* operation) {
        if (!operation)
            return;
        RunUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        pa_operation_unref(operation);
    }

    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_cvolume m_channels{};
    QStringList m_newStreamEvents;
};

bool Near(double a, double b) {
    return std::abs(a - b) < 0.001;
}

// A sound server of the test's own with a null sink, which the test may stop, kill and start again.
class OwnServer {
public:
    ~OwnServer() {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT);
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    static bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }

    bool Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("HOME"), m_runtime.path());
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        QFile::remove(Socket());
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")),
                        {QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                         QStringLiteral("--load=module-null-sink sink_name=mervex_other"),
                         QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")});
        return m_process.waitForStarted(5000) && QTest::qWaitFor([this] { return QFile::exists(Socket()); }, 5000);
    }

    QString Address() const { return QStringLiteral("unix:") + Socket(); }
    // A stopped server answers nothing until it goes on.
    void Stop() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    void GoOn() { ::kill(pid_t(m_process.processId()), SIGCONT); }
    bool Kill() {
        m_process.kill();
        return m_process.waitForFinished(5000);
    }

private:
    QString Socket() const { return m_runtime.path() + QStringLiteral("/pulse/native"); }

    QTemporaryDir m_runtime;
    QProcess m_process;
};

} // namespace

class TestPulseAudio : public QObject {
    Q_OBJECT

    Observer m_server;
    std::unique_ptr<PAL_INT::PulseAudioBackend> m_backend;

    // One value the program sets, with mutes as 0 and 1: through the backend, on the server, and by another
    // client.
    struct Knob {
        std::function<bool(double)> set;
        std::function<bool(double*)> get;
        std::function<double()> onServer;
        std::function<void(double)> setElsewhere;
        double a, b, other;
    };

    static Knob KnobOf(const QString& name, PAL_INT::PulseAudioBackend* backend, Observer* server) {
        using PAL_INT::AudioFlow;
        const auto mute = [backend](AudioFlow flow) {
            return [backend, flow](double* value) {
                bool muted = false;
                const bool ok = backend->GetMute(flow, &muted);
                *value = muted;
                return ok;
            };
        };
        if (name == "main mute")
            return {[backend](double v) { return backend->SetMute(AudioFlow::Render, v != 0); },
                    mute(AudioFlow::Render),
                    [server] { return double(server->Sink().mute); },
                    [server](double v) { server->SetSinkMute(v != 0); },
                    1,
                    0,
                    1};
        if (name == "micro mute")
            return {[backend](double v) { return backend->SetMute(AudioFlow::Capture, v != 0); },
                    mute(AudioFlow::Capture),
                    [server] { return double(server->Source().mute); },
                    [server](double v) { server->SetSourceMute(v != 0); },
                    1,
                    0,
                    1};
        if (name == "main volume")
            return {[backend](double v) { return backend->SetVolume(AudioFlow::Render, v); },
                    [backend](double* v) { return backend->GetVolume(AudioFlow::Render, v); },
                    [server] { return server->Sink().volume; },
                    [server](double v) { server->SetSinkVolume(v); },
                    0.3,
                    0.7,
                    0.45};
        if (name == "micro volume")
            return {[backend](double v) { return backend->SetVolume(AudioFlow::Capture, v); },
                    [backend](double* v) { return backend->GetVolume(AudioFlow::Capture, v); },
                    [server] { return server->Source().volume; },
                    [server](double v) { server->SetSourceVolume(v); },
                    0.3,
                    0.7,
                    0.45};
        const uint32_t stream = server->OpenStream();
        const QString id = QString::number(stream);
        return {[backend, id](double v) { return backend->SetSessionVolume(id, v); },
                [backend, id](double* v) {
                    QList<PAL_INT::AudioSession> sessions;
                    backend->ListSessions(&sessions);
                    for (const PAL_INT::AudioSession& s : sessions) {
                        if (s.id == id) {
                            *v = s.volume;
                            return true;
                        }
                    }
                    return false;
                },
                [server, stream] { return server->StreamVolume(stream); },
                [server, stream](double v) { server->SetStreamVolume(stream, v); },
                0.3,
                0.7,
                0.45};
    }

private slots:
    void initTestCase() {
        if (!m_server.Connect())
            QSKIP("No sound server in $XDG_RUNTIME_DIR; scripts/test.sh starts one with a null sink");
        m_backend = std::make_unique<PAL_INT::PulseAudioBackend>();
        QTRY_VERIFY_WITH_TIMEOUT(m_backend->IsReady(), kServerWaitMs);
        PAL_INT::SetAudioBackend(m_backend.get());
    }

    void cleanupTestCase() {
        PAL_INT::SetAudioBackend(nullptr);
        m_backend.reset();
    }

    // The warning sound is the sound theme's warning event, played on the server without the caller waiting.
    void warningSoundPlaysOnTheServer() {
        // The real sound, which the test runner's environment records elsewhere, on the test command's server.
        qunsetenv("MERVEX_RECORD_SOUND");
        Observer watcher;
        QVERIFY(watcher.Connect());
        watcher.FollowNewStreams();
        PAL::PlayWarningSound(false);
        QVERIFY(watcher.WaitForStreamOf(QStringLiteral("dialog-warning"), 20000));
        PAL_INT::StopWarningSound();
    }

    void setterReachesTheServer_data() {
        QTest::addColumn<QString>("device");
        QTest::newRow("main") << "main";
        QTest::newRow("micro") << "micro";
    }
    void setterReachesTheServer() {
        QFETCH(QString, device);
        const bool main = device == "main";
        for (const double volume : {0.5, 0.25, 1.0}) {
            const double answer = main ? PAL::SetMainVolume(volume) : PAL::SetMicroVolume(volume);
            QVERIFY2(Near(answer, volume), qPrintable(QString::number(answer)));
            QTRY_VERIFY_WITH_TIMEOUT(Near((main ? m_server.Sink() : m_server.Source()).volume, volume), kServerWaitMs);
        }
        for (const bool mute : {true, false}) {
            QCOMPARE(main ? PAL::SetMainMute(mute) : PAL::SetMicroMute(mute), mute);
            QTRY_COMPARE_WITH_TIMEOUT((main ? m_server.Sink() : m_server.Source()).mute, mute, kServerWaitMs);
        }
    }

    // Quick sets, as quick taps on a toggle make: the server's events of an earlier set are answered while a
    // newer one is on its way, and the getter must not go back to an earlier value in between.
    void quickSetsReadBackTheLastOne_data() {
        QTest::addColumn<QString>("knob");
        for (const char* knob : {"main mute", "micro mute", "main volume", "micro volume", "session volume"})
            QTest::newRow(knob) << knob;
    }
    void quickSetsReadBackTheLastOne() {
        QFETCH(QString, knob);
        const Knob k = KnobOf(knob, m_backend.get(), &m_server);
        double value = 0;
        QTRY_VERIFY_WITH_TIMEOUT(k.get(&value), kServerWaitMs); // a new stream is learned from the server's event
        double last = value;
        for (int step = 0; step < 400; ++step) {
            last = step % 2 ? k.b : k.a;
            QVERIFY(k.set(last));
            // Read back until the next set, which comes at once or up to a millisecond later, as the server's
            // answers to the earlier ones arrive.
            QElapsedTimer pause;
            pause.start();
            do {
                QVERIFY(k.get(&value));
                QVERIFY2(Near(value, last),
                         qPrintable(QStringLiteral("step %1: set %2, read %3").arg(step).arg(last).arg(value)));
            } while (pause.nsecsElapsed() < (step * 37 % 1000) * 1000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Near(k.onServer(), last), kServerWaitMs);
        QVERIFY(k.get(&value) && Near(value, last));
        // Once the sets are through, a change by another program is followed again.
        k.setElsewhere(k.other);
        QTRY_VERIFY_WITH_TIMEOUT(k.get(&value) && Near(value, k.other), kServerWaitMs);
    }

    void gettersFollowTheServer() {
        m_server.SetSinkVolume(0.3);
        QTRY_VERIFY_WITH_TIMEOUT(Near(PAL::GetMainVolume(), 0.3), kServerWaitMs);
        m_server.SetSinkVolume(0.6);
        QTRY_VERIFY_WITH_TIMEOUT(Near(PAL::GetMainVolume(), 0.6), kServerWaitMs);
        m_server.SetSourceMute(true);
        QTRY_VERIFY_WITH_TIMEOUT(PAL::GetMicroMute(), kServerWaitMs);
        m_server.SetSourceMute(false);
        QTRY_VERIFY_WITH_TIMEOUT(!PAL::GetMicroMute(), kServerWaitMs);
    }

    void aNewDefaultDeviceIsFollowed() {
        const Observer::Device before = m_server.Sink();
        const uint32_t module = m_server.AddDefaultSink("mervex_test_headset");
        QVERIFY(module != PA_INVALID_INDEX);
        const Observer::Device headset = m_server.Sink();
        QVERIFY(headset.index != before.index);
        // The program learns of the new default from the server's events, a moment later on a busy machine: a
        // volume set before that goes to the device it still knows. It has followed once it reads the new one.
        QVERIFY(!Near(before.volume, 0.55));
        m_server.SetSinkVolume(0.55);
        QTRY_VERIFY_WITH_TIMEOUT(Near(PAL::GetMainVolume(), 0.55), kServerWaitMs);
        PAL::SetMainVolume(0.2);
        QTRY_VERIFY_WITH_TIMEOUT(Near(m_server.Sink().volume, 0.2), kServerWaitMs);
        QVERIFY(Near(m_server.Sink("mervex_test_headset").volume, 0.2));
        m_server.RemoveModule(module);
        // The server falls back to the remaining sink, and so do the volumes.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.Sink().index, before.index, kServerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Near(PAL::GetMainVolume(), m_server.Sink().volume), kServerWaitMs);
    }

    void sessionsOfOtherProgramsAreListedAndSet() {
        const uint32_t stream = m_server.OpenStream();
        QVERIFY(stream != PA_INVALID_INDEX);
        QVariantMap session;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QVariant& s : PAL::GetAudioSessions().toList()) {
                    if (s.toMap().value("procid").toLongLong() == 1)
                        session = s.toMap();
                }
                return !session.isEmpty();
            }(),
            2000);
        QCOMPARE(session.value("system").toBool(), false);
        QVERIFY(!session.value("procdesc").toString().isEmpty());
        PAL::SetAudioSessionVolume(1, 0.4);
        QTRY_VERIFY_WITH_TIMEOUT(Near(m_server.StreamVolume(stream), 0.4), kServerWaitMs);
    }

    // Many quick sets of a value while the server answers nothing (stopped): the getter answers each at once,
    // the first request stays on its way, and when the server goes on the last value follows it as one more.
    void setsWhileOneIsOnItsWayGoOutOnceAsTheLast_data() {
        QTest::addColumn<QString>("knob");
        for (const char* knob : {"main mute", "micro volume", "session volume"})
            QTest::newRow(knob) << knob;
    }
    void setsWhileOneIsOnItsWayGoOutOnceAsTheLast() {
        QFETCH(QString, knob);
        if (!OwnServer::Available())
            QSKIP("No pulseaudio to start a server of the test's own");
        OwnServer server;
        QVERIFY(server.Start());
        PAL_INT::PulseAudioBackend backend(server.Address());
        QTRY_VERIFY_WITH_TIMEOUT(backend.IsReady(), kServerWaitMs);
        Observer other;
        QVERIFY(other.Connect(server.Address().toUtf8()));
        const Knob k = KnobOf(knob, &backend, &other);
        k.setElsewhere(k.b);
        double value = -1;
        QTRY_VERIFY_WITH_TIMEOUT(k.get(&value) && Near(value, k.b), kServerWaitMs);

        server.Stop();
        const int before = backend.SetsSent();
        QVERIFY(k.set(k.a));
        QTRY_COMPARE_WITH_TIMEOUT(backend.SetsSent(), before + 1, kServerWaitMs);
        for (int step = 0; step < 200; ++step) {
            const double v = step % 2 ? k.b : k.a;
            QVERIFY(k.set(v));
            QVERIFY(k.get(&value) && Near(value, v));
        }
        QCOMPARE(backend.SetsSent(), before + 1);
        server.GoOn();
        // The second request goes when the first is answered, so the server has had the first by then.
        QTRY_COMPARE_WITH_TIMEOUT(backend.SetsSent(), before + 2, kServerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Near(k.onServer(), k.b), kServerWaitMs);
        QVERIFY(k.get(&value) && Near(value, k.b));
        QCOMPARE(backend.SetsSent(), before + 2);
        // Read back once through: a change by another program is followed again.
        k.setElsewhere(k.other);
        QTRY_VERIFY_WITH_TIMEOUT(k.get(&value) && Near(value, k.other), kServerWaitMs);
    }

    // Sets made just before the end still reach the server, the last one last.
    void setsJustBeforeTheEndReachTheServer() {
        m_server.SetSinkVolume(0.9);
        {
            PAL_INT::PulseAudioBackend ending;
            QTRY_VERIFY_WITH_TIMEOUT(ending.IsReady(), kServerWaitMs);
            for (const double volume : {0.2, 0.4, 0.6})
                QVERIFY(ending.SetVolume(PAL_INT::AudioFlow::Render, volume));
        }
        QTRY_VERIFY_WITH_TIMEOUT(Near(m_server.Sink().volume, 0.6), kServerWaitMs);
    }

    // The server goes while sets are on their way and another comes in its place: the sets are never answered
    // nor sent again, sets while none is there answer false, and the values are the new server's, set and
    // followed as before.
    void theServerGoesWithSetsOutstanding() {
        if (!OwnServer::Available())
            QSKIP("No pulseaudio to start a server of the test's own");
        OwnServer server;
        QVERIFY(server.Start());
        PAL_INT::PulseAudioBackend backend(server.Address());
        QTRY_VERIFY_WITH_TIMEOUT(backend.IsReady(), kServerWaitMs);
        QString stream;
        {
            Observer player;
            QVERIFY(player.Connect(server.Address().toUtf8()));
            stream = QString::number(player.OpenStream());
            QList<PAL_INT::AudioSession> sessions;
            QTRY_VERIFY_WITH_TIMEOUT(backend.ListSessions(&sessions) && !sessions.isEmpty(), kServerWaitMs);
        }

        server.Stop();
        for (const bool mute : {true, false, true})
            QVERIFY(backend.SetMute(PAL_INT::AudioFlow::Render, mute));
        QVERIFY(backend.SetVolume(PAL_INT::AudioFlow::Capture, 0.3));
        QTRY_VERIFY_WITH_TIMEOUT(backend.SetsSent() == 2, kServerWaitMs);
        QVERIFY(server.Kill());
        QTRY_VERIFY_WITH_TIMEOUT(!backend.IsReady(), kServerWaitMs);
        double volume = 0;
        bool mute = false;
        QVERIFY(!backend.SetMute(PAL_INT::AudioFlow::Render, true));
        QVERIFY(!backend.SetVolume(PAL_INT::AudioFlow::Capture, 0.6));
        QVERIFY(!backend.SetSessionVolume(stream, 0.6));
        QVERIFY(!backend.GetMute(PAL_INT::AudioFlow::Render, &mute));
        QVERIFY(!backend.GetVolume(PAL_INT::AudioFlow::Capture, &volume));
        QVERIFY(server.Start());
        QTRY_VERIFY_WITH_TIMEOUT(backend.IsReady(), kServerWaitMs);

        Observer other;
        QVERIFY(other.Connect(server.Address().toUtf8()));
        QVERIFY(backend.GetMute(PAL_INT::AudioFlow::Render, &mute) && !mute); // the new server's
        QVERIFY(backend.GetVolume(PAL_INT::AudioFlow::Capture, &volume) && Near(volume, other.Source().volume));
        QCOMPARE(backend.SetsSent(), 2);
        QVERIFY(backend.SetMute(PAL_INT::AudioFlow::Render, true));
        QTRY_VERIFY_WITH_TIMEOUT(other.Sink().mute, kServerWaitMs);
        other.SetSinkMute(false);
        QTRY_VERIFY_WITH_TIMEOUT(backend.GetMute(PAL_INT::AudioFlow::Render, &mute) && !mute, kServerWaitMs);
    }

    // A server that is not there: the failure values, and only a few attempts to reach it.
    void noServer() {
        PAL_INT::PulseAudioBackend absent(QStringLiteral("unix:/nonexistent/mervex/native"));
        PAL_INT::SetAudioBackend(&absent);
        QTest::qWait(1500);
        QCOMPARE(PAL::GetMainVolume(), 0.0);
        QCOMPARE(PAL::SetMainVolume(0.5), 0.0);
        QCOMPARE(PAL::GetMainMute(), false);
        QCOMPARE(PAL::SetMicroMute(true), false);
        QCOMPARE(PAL::GetAudioSessions(), QVariant(0));
        QVERIFY(!absent.IsReady());
        // The first attempt and one retry after a second; the next waits two more.
        QVERIFY2(absent.ConnectAttempts() <= 2, qPrintable(QString::number(absent.ConnectAttempts())));
        PAL_INT::SetAudioBackend(m_backend.get());
    }

    // A server that starts later is tried when its socket appears, also in a folder made after the client
    // started, rather than after the pause between attempts (a minute where the socket is watched).
    void aServerIsTriedWhenItsSocketAppears() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/pulse");
        PAL_INT::PulseAudioBackend later(QStringLiteral("unix:") + folder + QStringLiteral("/native"));
        QCOMPARE(later.ConnectAttempts(), 1);
        QVERIFY(QDir().mkdir(folder));
        // The running server, under the watched name.
        QVERIFY(QFile::link(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native"),
                            folder + QStringLiteral("/native")));
        QTRY_VERIFY_WITH_TIMEOUT(later.IsReady(), 20000);
        QCOMPARE(later.ConnectAttempts(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPulseAudio)
#include "test_pulseaudio.moc"
