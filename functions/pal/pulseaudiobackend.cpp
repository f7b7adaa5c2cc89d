#include "functions/pal/pulseaudiobackend.h"

#include "foundation/logger/QsLog.h"

#include <QCoreApplication>
#include <QFile>

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PAL_INT {

namespace {

// Pauses between connection attempts while no server answers: short at first, then at most a minute, so a
// machine without a sound server costs nothing noticeable. Where the server's socket is watched, a server that
// starts is tried when its socket appears, and the pauses are the longest from the first.
constexpr int kFirstRetryMs = 1000;
constexpr int kLongestRetryMs = 60000;
// How long the end waits for the server to take the last sets.
constexpr int kFlushMs = 500;

// The local socket the client library tries for the server given (empty: the user's default one), or empty
// when the server is reached otherwise.
std::string SocketPath(const std::string& server) {
    std::string address = server;
    if (address.empty()) {
        const QByteArray env = qgetenv("PULSE_SERVER");
        if (!env.isEmpty()) {
            address = env.toStdString();
        } else {
            const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
            return runtime.startsWith('/') ? runtime.toStdString() + "/pulse/native" : std::string();
        }
    }
    if (address.rfind("unix:", 0) == 0)
        address.erase(0, 5);
    // A list of servers, or one reached over the network, has no single socket to watch.
    if (address.empty() || address[0] != '/' || address.find(' ') != std::string::npos)
        return std::string();
    return address;
}

// The folder of a path and the name in it ("/a/b" -> "/a", "b"); false for "/" or a path without a name.
bool SplitPath(const std::string& path, std::string* folder, std::string* name) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 >= path.size())
        return false;
    *folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    *name = path.substr(slash + 1);
    return true;
}

int Index(AudioFlow flow) {
    return flow == AudioFlow::Render ? 0 : 1;
}

double VolumeOf(const pa_cvolume& volume) {
    return volume.channels ? double(pa_cvolume_max(&volume)) / PA_VOLUME_NORM : 0.0;
}

// The device's channels scaled so the loudest is at the volume, keeping their balance.
pa_cvolume Scaled(pa_cvolume channels, double volume) {
    const pa_volume_t target = pa_volume_t(std::lround(qBound(0.0, volume, 1.0) * PA_VOLUME_NORM));
    if (!channels.channels)
        pa_cvolume_set(&channels, 1, target);
    pa_cvolume_scale(&channels, target);
    return channels;
}

QString Property(const pa_proplist* properties, const char* key) {
    const char* value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

struct PulseAudioBackend::Client {
    struct Device {
        bool present = false;
        uint32_t index = PA_INVALID_INDEX;
        pa_cvolume volume{};
        bool mute = false;
    };
    struct Stream {
        uint32_t sink = PA_INVALID_INDEX;
        pa_cvolume volume{};
        AudioSession session;
    };
    enum Value { VolumeValue, MuteValue };
    // What a set request changes: a default device's volume or mute, or a stream's volume.
    struct Target {
        int device = -1; // render, capture; -1 for a stream
        Value value = VolumeValue;
        uint32_t stream = PA_INVALID_INDEX;
    };
    // The program's sets of one value. The setters write the latest wish; the client thread sends it when no
    // set of the value is on its way, else when the one on its way is answered, so quick sets go out once per
    // round trip, as the latest. While a set is wished or on its way, the server's answers and events, which
    // may describe the state before it, leave the value alone; it is read again when the last is through.
    struct Sets {
        bool wanted = false;
        int sent = 0; // unanswered; more than one only at the end, when the last wish goes out at once
        // The wish, for the device it was made for (the copy may have moved on to a new default meanwhile).
        uint32_t index = PA_INVALID_INDEX;
        pa_cvolume volume{};
        bool mute = false;
    };
    // A set request until the server has answered it or its connection is gone.
    struct Outstanding {
        Client* client;
        Target target;
        unsigned connection;
    };

    // What the getters read: written on the client thread from the server's answers and events, and by the
    // setters on the main thread.
    mutable std::mutex mutex;
    bool connected = false;
    Device devices[2];           // render, capture
    std::string defaultNames[2]; // the server's default sink and source
    std::map<uint32_t, Stream> streams;
    Sets deviceSets[2][2]; // device, value
    std::map<uint32_t, Sets> streamSets;
    // The client thread has been woken to send wishes and has not looked yet.
    bool wakePending = false;
    // Counts connections made, so a request of a dropped one is not counted against the next.
    unsigned connection = 0;
    std::atomic<int> setsSent{0};

    // Wakes the client thread for the setters without taking the main loop's lock.
    int wakeFd = -1;
    pa_io_event* wakeEvent = nullptr;
    std::vector<Target> due; // client thread

    // Client thread (or under the main loop's lock).
    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    pa_time_event* retry = nullptr;
    int retryDelayMs = kFirstRetryMs;
    bool reportedMissing = false;
    std::string server;
    std::atomic<int> attempts{0};
    const qint64 ownPid = QCoreApplication::applicationPid();

    // The server's socket, watched (inotify) in its folder, and the folder in the one above until it exists.
    int watchFd = -1;
    pa_io_event* watchEvent = nullptr;
    std::string socketFolder, socketName, upperFolder, folderName;
    int folderWatch = -1;
    int upperWatch = -1;
    // The socket appeared while an attempt was under way: if that one fails, the next follows at once.
    bool retryAtOnce = false;

    // ---- Watching the socket ----

    // Starts watching the server's socket; false when it cannot be watched (the attempts then keep to the
    // growing pauses).
    bool WatchSocket() {
        const std::string path = SocketPath(server);
        if (path.empty() || !SplitPath(path, &socketFolder, &socketName) ||
            !SplitPath(socketFolder, &upperFolder, &folderName))
            return false;
        watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watchFd < 0)
            return false;
        upperWatch = inotify_add_watch(watchFd, upperFolder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        WatchFolder();
        if (folderWatch < 0 && upperWatch < 0) {
            close(watchFd);
            watchFd = -1;
            return false;
        }
        watchEvent = api->io_new(api, watchFd, PA_IO_EVENT_INPUT, &Client::OnWatch, this);
        return watchEvent != nullptr;
    }

    void WatchFolder() {
        if (folderWatch < 0)
            folderWatch = inotify_add_watch(watchFd, socketFolder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
    }

    void StopWatching() {
        if (watchEvent)
            api->io_free(watchEvent);
        watchEvent = nullptr;
        if (watchFd >= 0)
            close(watchFd);
        watchFd = -1;
    }

    static void OnWatch(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        bool appeared = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                const std::string name = event->len ? std::string(event->name) : std::string();
                if (event->wd == self->folderWatch && (event->mask & IN_IGNORED)) {
                    self->folderWatch = -1; // the folder is gone; the one above tells when it is back
                } else if (event->wd == self->upperWatch && name == self->folderName) {
                    self->WatchFolder();
                    struct stat st;
                    appeared |= stat((self->socketFolder + "/" + self->socketName).c_str(), &st) == 0;
                } else if (event->wd == self->folderWatch && name == self->socketName) {
                    appeared = true;
                }
            }
        }
        if (appeared)
            self->TryNow();
    }

    // The socket appeared: an attempt now; one under way is followed at once by the next when it fails.
    void TryNow() {
        // A server that has just made its socket may not answer yet: the next attempts come soon.
        retryDelayMs = kFirstRetryMs;
        if (context) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY)
                return;
            if (state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED && state != PA_CONTEXT_UNCONNECTED) {
                retryAtOnce = true;
                return;
            }
        }
        if (retry) {
            api->time_free(retry);
            retry = nullptr;
        }
        DropContext();
        Connect();
    }

    // ---- Connection ----

    void Connect() {
        ++attempts;
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Velli-Chor");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "org.mervex.vellichor");
        context = pa_context_new_with_proplist(api, "Velli-Chor", properties);
        pa_proplist_free(properties);
        if (!context) {
            ScheduleRetry("cannot make a client");
            return;
        }
        pa_context_set_state_callback(context, &Client::OnState, this);
        // Never start a server: that is the desktop's business, and it would be a process per attempt.
        if (pa_context_connect(context, server.empty() ? nullptr : server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            ScheduleRetry(pa_strerror(pa_context_errno(context)));
    }

    void DropContext() {
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    void ScheduleRetry(const char* reason) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            const bool wasConnected = connected;
            connected = false;
            devices[0] = Device();
            devices[1] = Device();
            streams.clear();
            ++connection;
            // Wishes for a server that is gone are dropped with it (the line below says so): its devices and
            // streams are not the next one's.
            for (auto& device : deviceSets)
                device[0] = device[1] = Sets();
            streamSets.clear();
            if (wasConnected)
                reportedMissing = false; // a new outage is worth a new line
        }
        if (!reportedMissing) {
            reportedMissing = true;
            QLOG_WARN() << "no sound server reachable:" << reason
                        << "- volumes and mutes read as missing until one answers";
        }
        if (retry)
            return; // one pending attempt is enough
        const int delayMs = retryAtOnce ? 0 : retryDelayMs;
        retryAtOnce = false;
        timeval when;
        pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(delayMs) * PA_USEC_PER_MSEC);
        retry = api->time_new(api, &when, &Client::OnRetry, this);
        retryDelayMs = qMin(retryDelayMs * 2, kLongestRetryMs);
    }

    static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        api->time_free(event);
        self->retry = nullptr;
        self->DropContext();
        self->Connect();
    }

    static void OnState(pa_context* context, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY: {
            self->retryDelayMs = kFirstRetryMs;
            self->retryAtOnce = false;
            {
                std::lock_guard<std::mutex> lock(self->mutex);
                self->connected = true;
            }
            QLOG_INFO() << "connected to" << pa_context_get_server(context);
            self->reportedMissing = false;
            pa_context_set_subscribe_callback(context, &Client::OnEvent, self);
            const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                                     PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER);
            Done(pa_context_subscribe(context, mask, nullptr, nullptr));
            Done(pa_context_get_server_info(context, &Client::OnServerInfo, self));
            Done(pa_context_get_sink_input_info_list(context, &Client::OnStreamInfo, self));
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->ScheduleRetry(pa_strerror(pa_context_errno(context)));
            break;
        default:
            break;
        }
    }

    // Requests are never waited for; their answers come to the callbacks.
    static void Done(pa_operation* operation) {
        if (operation)
            pa_operation_unref(operation);
    }

    // ---- Answers and events (client thread) ----

    static void OnServerInfo(pa_context* context, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        if (!info)
            return;
        const std::string sink = info->default_sink_name ? info->default_sink_name : "";
        const std::string source = info->default_source_name ? info->default_source_name : "";
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->defaultNames[0] = sink;
            self->defaultNames[1] = source;
        }
        // Asked again even when unchanged: cheap, and it also covers a device that came back under the name.
        if (!sink.empty())
            Done(pa_context_get_sink_info_by_name(context, sink.c_str(), &Client::OnDefaultSinkInfo, self));
        else
            self->Forget(0);
        if (!source.empty())
            Done(pa_context_get_source_info_by_name(context, source.c_str(), &Client::OnDefaultSourceInfo, self));
        else
            self->Forget(1);
    }

    void Forget(int device) {
        std::lock_guard<std::mutex> lock(mutex);
        devices[device] = Device();
    }

    void Learn(int device, const char* name, uint32_t index, const pa_cvolume& volume, int mute) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!name || defaultNames[device] != name)
            return; // another device than the default one
        Device& d = devices[device];
        const bool same = d.present && d.index == index;
        d.present = true;
        d.index = index;
        if (!same || !Pending(deviceSets[device][VolumeValue]))
            d.volume = volume;
        if (!same || !Pending(deviceSets[device][MuteValue]))
            d.mute = mute != 0;
    }

    // The default devices, asked for by name: a failed lookup means the device is gone.
    static void OnDefaultSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        if (eol < 0)
            self->Forget(0);
        else if (info)
            self->Learn(0, info->name, info->index, info->volume, info->mute);
    }

    static void OnDefaultSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        if (eol < 0)
            self->Forget(1);
        else if (info)
            self->Learn(1, info->name, info->index, info->volume, info->mute);
    }

    // A device that changed, asked for by number; it counts only when it is a default one.
    static void OnSinkInfo(pa_context*, const pa_sink_info* info, int, void* userdata) {
        if (info)
            static_cast<Client*>(userdata)->Learn(0, info->name, info->index, info->volume, info->mute);
    }

    static void OnSourceInfo(pa_context*, const pa_source_info* info, int, void* userdata) {
        if (info)
            static_cast<Client*>(userdata)->Learn(1, info->name, info->index, info->volume, info->mute);
    }

    static void OnStreamInfo(pa_context*, const pa_sink_input_info* info, int, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        if (!info)
            return;
        Stream stream;
        stream.sink = info->sink;
        stream.volume = info->volume;
        AudioSession& s = stream.session;
        s.id = QString::number(info->index);
        s.procId = Property(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong();
        s.appName = Property(info->proplist, PA_PROP_APPLICATION_NAME);
        s.system = Property(info->proplist, PA_PROP_MEDIA_ROLE) == QLatin1String("event");
        // Read once when the stream appears, so listing the sessions needs no file access.
        if (s.procId > 0 && s.procId != self->ownPid)
            s.exePath = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(s.procId));
        std::lock_guard<std::mutex> lock(self->mutex);
        const auto known = self->streams.find(info->index);
        if (known != self->streams.end() && self->streamSets.count(info->index))
            stream.volume = known->second.volume; // the program's own set is still on its way
        self->streams[info->index] = stream;
    }

    static void OnEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const bool removed = (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE;
        switch (facility) {
        case PA_SUBSCRIPTION_EVENT_SERVER:
            // The default devices may have changed.
            Done(pa_context_get_server_info(context, &Client::OnServerInfo, self));
            break;
        case PA_SUBSCRIPTION_EVENT_SINK:
            if (removed)
                self->ForgetIndex(0, index);
            else
                Done(pa_context_get_sink_info_by_index(context, index, &Client::OnSinkInfo, self));
            break;
        case PA_SUBSCRIPTION_EVENT_SOURCE:
            if (removed)
                self->ForgetIndex(1, index);
            else
                Done(pa_context_get_source_info_by_index(context, index, &Client::OnSourceInfo, self));
            break;
        case PA_SUBSCRIPTION_EVENT_SINK_INPUT:
            if (removed)
                self->StreamEnded(index);
            else
                Done(pa_context_get_sink_input_info(context, index, &Client::OnStreamInfo, self));
            break;
        default:
            break;
        }
    }

    // A stream that ended takes the wish for its volume with it: there is nothing left to set.
    void StreamEnded(uint32_t index) {
        bool dropped = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            streams.erase(index);
            const auto sets = streamSets.find(index);
            if (sets != streamSets.end()) {
                dropped = sets->second.wanted;
                sets->second.wanted = false;
                if (!sets->second.sent)
                    streamSets.erase(sets);
            }
        }
        if (dropped)
            QLOG_DEBUG() << "stream" << index << "ended before its volume was set";
    }

    void ForgetIndex(int device, uint32_t index) {
        std::lock_guard<std::mutex> lock(mutex);
        if (devices[device].present && devices[device].index == index)
            devices[device] = Device();
    }

    // ---- Sets ----

    static bool Pending(const Sets& sets) { return sets.wanted || sets.sent; }

    bool Ready() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }

    // With the mutex held. A stream's entry exists only while a set of it is wished or on its way.
    Sets* SetsOf(const Target& target) {
        if (target.device >= 0)
            return &deviceSets[target.device][target.value];
        const auto it = streamSets.find(target.stream);
        return it == streamSets.end() ? nullptr : &it->second;
    }

    void ForgetIfIdle(const Target& target) {
        if (target.device < 0) {
            const auto it = streamSets.find(target.stream);
            if (it != streamSets.end() && !Pending(it->second))
                streamSets.erase(it);
        }
    }

    // Main thread, with the mutex held: the wish is written; whether the client thread needs waking. It does
    // not when a wake is pending or a set of the value is on its way, whose answer sends the latest wish.
    bool Wish(Sets& sets) {
        sets.wanted = true;
        if (sets.sent || wakePending)
            return false;
        wakePending = true;
        return true;
    }

    void Wake() const {
        const eventfd_t one = 1;
        if (eventfd_write(wakeFd, one) < 0)
            QLOG_WARN() << "cannot wake the client thread:" << strerror(errno);
    }

    static void OnWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        eventfd_t count;
        (void)eventfd_read(fd, &count);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->wakePending = false;
        self->SendWishes();
    }

    // With the mutex held: sends every wish that may go now.
    void SendWishes() {
        due.clear();
        for (int device = 0; device < 2; ++device) {
            for (const Value value : {VolumeValue, MuteValue}) {
                if (deviceSets[device][value].wanted)
                    due.push_back({device, value, PA_INVALID_INDEX});
            }
        }
        for (const auto& entry : streamSets) {
            if (entry.second.wanted)
                due.push_back({-1, VolumeValue, entry.first});
        }
        for (const Target& target : due)
            Send(target);
    }

    // With the mutex held (the request is only queued here; its answer comes later on the client thread):
    // sends the value's wish unless a set of it is on its way. At the end, it goes at once.
    void Send(const Target& target) {
        Sets* sets = SetsOf(target);
        if (!sets || !sets->wanted || (sets->sent && !closing))
            return;
        sets->wanted = false;
        // No request only while the connection fails, whose end drops every wish and says so.
        pa_operation* operation = Ready() ? Request(target, *sets) : nullptr;
        if (!operation) {
            ForgetIfIdle(target);
            return;
        }
        ++sets->sent;
        ++setsSent;
        pa_operation_set_state_callback(operation, &Client::OnSetFinished, new Outstanding{this, target, connection});
        pa_operation_unref(operation);
    }

    pa_operation* Request(const Target& target, const Sets& sets) {
        if (target.device < 0)
            return pa_context_set_sink_input_volume(context, target.stream, &sets.volume, nullptr, nullptr);
        if (target.value == MuteValue)
            return target.device == 0
                       ? pa_context_set_sink_mute_by_index(context, sets.index, sets.mute, nullptr, nullptr)
                       : pa_context_set_source_mute_by_index(context, sets.index, sets.mute, nullptr, nullptr);
        return target.device == 0
                   ? pa_context_set_sink_volume_by_index(context, sets.index, &sets.volume, nullptr, nullptr)
                   : pa_context_set_source_volume_by_index(context, sets.index, &sets.volume, nullptr, nullptr);
    }

    // Runs when the server has answered a set request (done, whether it succeeded or failed) or its connection
    // dropped it (cancelled).
    static void OnSetFinished(pa_operation* operation, void* userdata) {
        const pa_operation_state_t state = pa_operation_get_state(operation);
        if (state == PA_OPERATION_RUNNING)
            return;
        std::unique_ptr<Outstanding> outstanding(static_cast<Outstanding*>(userdata));
        outstanding->client->SetFinished(*outstanding, state == PA_OPERATION_DONE);
    }

    void SetFinished(const Outstanding& outstanding, bool answered) {
        const Target& target = outstanding.target;
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (outstanding.connection != connection)
                return; // its connection is gone, and its wishes went with it
            Sets* sets = SetsOf(target);
            if (!sets)
                return;
            --sets->sent;
            if (closing || !answered) {
                ForgetIfIdle(target);
                return;
            }
            if (sets->wanted) {
                Send(target); // the latest wish, the ones between it and the last sent skipped
                return;
            }
            ForgetIfIdle(target);
            if (target.device < 0 && !streams.count(target.stream))
                return;
            if (target.device >= 0)
                name = defaultNames[target.device];
        }
        if (!Ready())
            return;
        // The last one is through: the server's state now is what counts, with whatever another program changed
        // meanwhile or a set the server refused.
        if (target.device < 0)
            Done(pa_context_get_sink_input_info(context, target.stream, &Client::OnStreamInfo, this));
        else if (!name.empty() && target.device == 0)
            Done(pa_context_get_sink_info_by_name(context, name.c_str(), &Client::OnDefaultSinkInfo, this));
        else if (!name.empty())
            Done(pa_context_get_source_info_by_name(context, name.c_str(), &Client::OnDefaultSourceInfo, this));
    }

    // ---- The end ----

    // Set by the end, under the main loop's lock: the sets still wished go out at once, and the end waits a
    // little for the server to take them, so a tap just before quitting is not lost in the client's queue.
    bool closing = false;
    bool flushOver = false;

    // Main thread, with the main loop's lock held.
    void Flush() {
        bool any = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            closing = true;
            SendWishes();
            for (const auto& device : deviceSets)
                any |= device[0].sent || device[1].sent;
            any |= !streamSets.empty();
        }
        if (!any || !Ready())
            return;
        pa_operation* drain = pa_context_drain(context, nullptr, nullptr);
        if (!drain)
            return;
        pa_operation_set_state_callback(drain, &Client::OnFlushed, this);
        timeval when;
        pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(kFlushMs) * PA_USEC_PER_MSEC);
        pa_time_event* limit = api->time_new(api, &when, &Client::OnFlushLimit, this);
        flushOver = false;
        while (!flushOver && pa_operation_get_state(drain) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(loop);
        if (limit)
            api->time_free(limit);
        pa_operation_set_state_callback(drain, nullptr, nullptr);
        pa_operation_unref(drain);
    }

    static void OnFlushed(pa_operation*, void* userdata) {
        pa_threaded_mainloop_signal(static_cast<Client*>(userdata)->loop, 0);
    }

    static void OnFlushLimit(pa_mainloop_api*, pa_time_event*, const timeval*, void* userdata) {
        auto* self = static_cast<Client*>(userdata);
        self->flushOver = true;
        pa_threaded_mainloop_signal(self->loop, 0);
    }
};

PulseAudioBackend::PulseAudioBackend(const QString& server) : d(new Client) {
    d->server = server.toStdString();
    d->loop = pa_threaded_mainloop_new();
    if (!d->loop) {
        QLOG_WARN() << "cannot make the client's main loop; no volumes";
        return;
    }
    pa_threaded_mainloop_set_name(d->loop, "pulse-client");
    d->api = pa_threaded_mainloop_get_api(d->loop);
    pa_threaded_mainloop_lock(d->loop);
    d->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d->wakeFd >= 0)
        d->wakeEvent = d->api->io_new(d->api, d->wakeFd, PA_IO_EVENT_INPUT, &Client::OnWake, d.get());
    if (!d->wakeEvent) {
        // Without a way to hand sets to the client thread, no server is asked at all, so none is shown.
        const int error = errno;
        pa_threaded_mainloop_unlock(d->loop);
        QLOG_WARN() << "cannot make the client thread's wake-up:" << strerror(error) << "- no volumes";
        return;
    }
    if (d->WatchSocket())
        d->retryDelayMs = kLongestRetryMs;
    d->Connect();
    pa_threaded_mainloop_unlock(d->loop);
    if (pa_threaded_mainloop_start(d->loop) < 0)
        QLOG_WARN() << "cannot start the client thread; no volumes";
}

PulseAudioBackend::~PulseAudioBackend() {
    if (!d->loop)
        return;
    pa_threaded_mainloop_lock(d->loop);
    d->Flush();
    if (d->retry) {
        d->api->time_free(d->retry);
        d->retry = nullptr;
    }
    if (d->wakeEvent)
        d->api->io_free(d->wakeEvent);
    d->StopWatching();
    d->DropContext();
    pa_threaded_mainloop_unlock(d->loop);
    pa_threaded_mainloop_stop(d->loop);
    pa_threaded_mainloop_free(d->loop);
    if (d->wakeFd >= 0)
        close(d->wakeFd);
}

bool PulseAudioBackend::GetVolume(AudioFlow flow, double* volume) {
    std::lock_guard<std::mutex> lock(d->mutex);
    const Client::Device& device = d->devices[Index(flow)];
    if (!device.present)
        return false;
    *volume = VolumeOf(device.volume);
    return true;
}

bool PulseAudioBackend::GetMute(AudioFlow flow, bool* mute) {
    std::lock_guard<std::mutex> lock(d->mutex);
    const Client::Device& device = d->devices[Index(flow)];
    if (!device.present)
        return false;
    *mute = device.mute;
    return true;
}

// The setters write the wish and wake the client thread when it is not woken already; they never wait for it.
bool PulseAudioBackend::SetVolume(AudioFlow flow, double volume) {
    const int i = Index(flow);
    if (!d->wakeEvent || std::isnan(volume))
        return false;
    bool wake;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        Client::Device& device = d->devices[i];
        if (!d->connected || !device.present)
            return false;
        device.volume = Scaled(device.volume, volume);
        Client::Sets& sets = d->deviceSets[i][Client::VolumeValue];
        sets.index = device.index;
        sets.volume = device.volume;
        wake = d->Wish(sets);
    }
    if (wake)
        d->Wake();
    return true;
}

bool PulseAudioBackend::SetMute(AudioFlow flow, bool mute) {
    const int i = Index(flow);
    if (!d->wakeEvent)
        return false;
    bool wake;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        Client::Device& device = d->devices[i];
        if (!d->connected || !device.present)
            return false;
        device.mute = mute;
        Client::Sets& sets = d->deviceSets[i][Client::MuteValue];
        sets.index = device.index;
        sets.mute = mute;
        wake = d->Wish(sets);
    }
    if (wake)
        d->Wake();
    return true;
}

bool PulseAudioBackend::ListSessions(QList<AudioSession>* sessions) {
    std::lock_guard<std::mutex> lock(d->mutex);
    const Client::Device& sink = d->devices[0];
    if (!sink.present)
        return false;
    sessions->clear();
    for (const auto& entry : d->streams) {
        if (entry.second.sink != sink.index)
            continue;
        AudioSession s = entry.second.session;
        s.volume = VolumeOf(entry.second.volume);
        sessions->append(s);
    }
    return true;
}

bool PulseAudioBackend::SetSessionVolume(const QString& id, double volume) {
    bool ok = false;
    const uint32_t index = id.toUInt(&ok);
    if (!ok || std::isnan(volume) || !d->wakeEvent)
        return false;
    bool wake;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        auto it = d->streams.find(index);
        if (!d->connected || it == d->streams.end())
            return false;
        it->second.volume = Scaled(it->second.volume, volume);
        Client::Sets& sets = d->streamSets[index];
        sets.index = index;
        sets.volume = it->second.volume;
        wake = d->Wish(sets);
    }
    if (wake)
        d->Wake();
    return true;
}

bool PulseAudioBackend::IsReady() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->connected && d->devices[0].present && d->devices[1].present;
}

int PulseAudioBackend::ConnectAttempts() const {
    return d->attempts.load();
}

int PulseAudioBackend::SetsSent() const {
    return d->setsSent.load();
}

} // namespace PAL_INT
