#include "functions/pal/warningsound.h"

#include "foundation/logger/QsLog.h"

#include <canberra.h>
#include <pulse/pulseaudio.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace PAL_INT {

struct CanberraWarningSound::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false; // a sound asked for and not started yet
    bool stop = false;
    bool ended = false; // the thread has let go of everything it held
    QByteArray bellDisplay;
    std::thread thread;
};

namespace {

// The one sound of this player: a new one replaces it.
constexpr uint32_t kSoundId = 1;
// How long a sound server may take to accept a connection before the bell rings instead.
constexpr std::chrono::seconds kServerAnswerTime(5);

// Whether the user's sound server accepts a connection, without starting one. The sound library's own connection
// starts a server where the client configuration allows that (autospawn), and it has no setting against it: a
// server is started by the desktop, never by this program. The sound library then connects to the same server.
bool SoundServerAnswers() {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Velli-Chor");
    bool ready = false;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + kServerAnswerTime;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            ready = state == PA_CONTEXT_READY;
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
            if (ready || !PA_CONTEXT_IS_GOOD(state) || left.count() <= 0)
                break;
            if (pa_mainloop_prepare(loop, int(left.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_disconnect(context);
    }
    if (context)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return ready;
}

// What sounds, on the sound thread: the theme's sound through the sound server, else the X bell. Both
// connections are kept from their first use to the thread's end.
class SoundMaker {
public:
    explicit SoundMaker(const QByteArray& bellDisplay) : m_bellDisplay(bellDisplay) {}
    ~SoundMaker() {
        if (m_context)
            ca_context_destroy(m_context);
        if (m_x)
            xcb_disconnect(m_x);
    }
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    void Sound() {
        const int error = PlayThemeSound();
        if (error == CA_SUCCESS)
            Report(Outcome::Sound, error);
        else
            Report(RingBell() ? Outcome::Bell : Outcome::Nothing, error);
    }

private:
    enum class Outcome { Unknown, Sound, Bell, Nothing };

    int PlayThemeSound() {
        const bool reused = m_context != nullptr;
        int error = Play();
        // A connection the sound server has ended answers no more: once more on a new one.
        if (error != CA_SUCCESS && error != CA_ERROR_NOTFOUND && reused)
            error = Play();
        return error;
    }

    // Connects when needed and starts the sound; a failed connection is dropped.
    int Play() {
        int error = CA_SUCCESS;
        if (!m_context) {
            if (!SoundServerAnswers())
                return CA_ERROR_NOTAVAILABLE;
            error = ca_context_create(&m_context);
            // Only through the sound server: the library's other outputs would play past the user's mixer
            // straight on the sound card, or reach the server through a path that starts one.
            if (error == CA_SUCCESS)
                error = ca_context_set_driver(m_context, "pulse");
            if (error == CA_SUCCESS)
                error = ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Velli-Chor",
                                                CA_PROP_APPLICATION_ID, "vellichor", nullptr);
            if (error == CA_SUCCESS)
                error = ca_context_open(m_context);
        }
        if (error == CA_SUCCESS) {
            ca_context_cancel(m_context, kSoundId);
            error = ca_context_play(m_context, kSoundId, CA_PROP_EVENT_ID, "dialog-warning", CA_PROP_EVENT_DESCRIPTION,
                                    "Warning", nullptr);
        }
        if (error != CA_SUCCESS && error != CA_ERROR_NOTFOUND && m_context) {
            ca_context_destroy(m_context);
            m_context = nullptr;
        }
        return error;
    }

    bool RingBell() {
        if (m_bellDisplay.isEmpty())
            return false;
        if (m_x && xcb_connection_has_error(m_x)) {
            xcb_disconnect(m_x);
            m_x = nullptr;
        }
        if (!m_x)
            m_x = xcb_connect(m_bellDisplay.constData(), nullptr);
        if (xcb_connection_has_error(m_x))
            return false;
        // Checked, so the bell has reached the display (or failed) when this returns.
        xcb_generic_error_t* failure = xcb_request_check(m_x, xcb_bell_checked(m_x, 0));
        const bool rung = failure == nullptr && !xcb_connection_has_error(m_x);
        std::free(failure);
        return rung;
    }

    // Logged when the way the sound is made changes, not for every sound.
    void Report(Outcome outcome, int error) {
        if (outcome == m_last)
            return;
        m_last = outcome;
        switch (outcome) {
        case Outcome::Sound:
            QLOG_INFO() << "the sound theme's warning sound plays";
            break;
        case Outcome::Bell:
            QLOG_INFO() << QStringLiteral("no theme sound plays (%1); the X display's bell "
                                          "rings instead")
                               .arg(QString::fromUtf8(ca_strerror(error)));
            break;
        case Outcome::Nothing:
            QLOG_WARN() << QStringLiteral("no theme sound plays (%1) and no X display's bell "
                                          "rings: nothing sounds")
                               .arg(QString::fromUtf8(ca_strerror(error)));
            break;
        case Outcome::Unknown:
            break;
        }
    }

    const QByteArray m_bellDisplay;
    ca_context* m_context = nullptr;
    xcb_connection_t* m_x = nullptr;
    Outcome m_last = Outcome::Unknown;
};

void RunSoundThread(const std::shared_ptr<CanberraWarningSound::State>& d) {
    pthread_setname_np(pthread_self(), "warning-sound");
    {
        SoundMaker maker(d->bellDisplay);
        std::unique_lock<std::mutex> lock(d->mutex);
        for (;;) {
            d->wake.wait(lock, [&] { return d->wanted || d->stop; });
            if (d->stop)
                break;
            d->wanted = false;
            lock.unlock();
            maker.Sound();
            lock.lock();
        }
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    d->ended = true;
    d->wake.notify_all();
}

} // namespace

CanberraWarningSound::CanberraWarningSound(const QByteArray& bellDisplay) : d(std::make_shared<State>()) {
    d->bellDisplay = bellDisplay;
}

CanberraWarningSound::~CanberraWarningSound() {
    std::unique_lock<std::mutex> lock(d->mutex);
    if (!d->thread.joinable())
        return;
    d->stop = true;
    d->wake.notify_all();
    // A sound server that never answers holds the thread inside the sound library; the program does not wait
    // for it. The thread keeps the state it shares alive until it ends.
    if (d->wake.wait_for(lock, std::chrono::seconds(2), [&] { return d->ended; })) {
        lock.unlock();
        d->thread.join();
    } else {
        QLOG_WARN() << "the sound thread does not end (the sound server does not answer); "
                       "left to end by itself";
        d->thread.detach();
    }
}

void CanberraWarningSound::Play() {
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->wanted = true;
        if (!d->thread.joinable()) {
            std::shared_ptr<State> state = d;
            try {
                d->thread = std::thread([state] { RunSoundThread(state); });
            } catch (const std::system_error& e) {
                QLOG_WARN() << "cannot start the sound thread; nothing sounds:" << e.what();
                return;
            }
        }
    }
    d->wake.notify_one();
}

} // namespace PAL_INT
