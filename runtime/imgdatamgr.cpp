#include "runtime/imgdatamgr.h"

#include "foundation/helpers.h"
#include "foundation/logger/QsLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <condition_variable>
#include <limits>
#include <mutex>

namespace {

ImgDataMgr* g_imgDataMgr = nullptr;

// Reads a whole file, refusing files above the bound before allocating for them.
QByteArray ReadBoundedFile(const QString& path) {
    // Regular files only: opening a pipe waits for a writer, and a device reads without end.
    if (!QFileInfo(path).isFile())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (file.size() > ImgDataMgr::MaxFileBytes) {
        QLOG_WARN() << "file too large:" << path << file.size();
        return QByteArray();
    }
    return file.read(ImgDataMgr::MaxFileBytes);
}

} // namespace

// One image encoded ahead. The worker and the main thread meet here: whichever begins it writes it, and the main
// thread waits for a worker that is writing it.
struct ImgDataMgr::EncodeJob {
    enum State { Waiting, Running, Done, Dropped };

    std::mutex mutex;
    std::condition_variable finished;
    State state = Waiting;
    QImage image; // a copy of the entry's; let go once written
    qint64 imageKey = -1;
    double scale = 1.0;
    Encoder encoder;
    AheadHook hook;
    QByteArray bytes;

    // On a worker: writes the bytes unless the main thread took or dropped the job first.
    void Run() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (state != Waiting)
                return;
            state = Running;
        }
        QByteArray out = encoder(image, scale);
        if (hook && !out.isEmpty())
            hook(out);
        {
            std::lock_guard<std::mutex> lock(mutex);
            bytes = std::move(out);
            image = QImage();
            state = Done;
        }
        finished.notify_all();
    }
    // On the main thread: a job not yet begun is not begun any more.
    void Drop() {
        std::lock_guard<std::mutex> lock(mutex);
        if (state == Waiting)
            state = Dropped;
    }
};

ImgDataMgr::ImgDataMgr(QObject* parent)
    : QObject(parent), m_cacheSize(0), m_timer(new QTimer(this)), m_clock(&QDateTime::currentMSecsSinceEpoch),
      m_encoder(&ImgData::EncodeImage), m_workers(new QThreadPool) {
    g_imgDataMgr = this;
    // A core is left for the main thread; a first View's images take a few milliseconds on four.
    m_workers->setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
    connect(m_timer, &QTimer::timeout, this, &ImgDataMgr::OnTimer);
    // Runs while images are held (a phone's); an empty registry has nothing to expire.
    m_timer->setInterval(int(PassMs));
    // It sleeps until an entry can go: a coarse timer's early tick would only find nothing to do yet.
    m_timer->setTimerType(Qt::PreciseTimer);
}

ImgDataMgr::~ImgDataMgr() {
    StopWorkers();
    for (const Slot& slot : qAsConst(m_images))
        delete slot.data;
    if (g_imgDataMgr == this)
        g_imgDataMgr = nullptr;
}

ImgDataMgr* ImgDataMgr::Instance() {
    return g_imgDataMgr;
}

void ImgDataMgr::StopWorkers() {
    // Workers finish what they began; the rest is skipped.
    for (const auto& job : qAsConst(m_jobs))
        job->Drop();
    m_jobs.clear();
    m_workers->waitForDone();
}

void ImgDataMgr::SetClock(Clock clock) {
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentMSecsSinceEpoch);
}

void ImgDataMgr::SetEncoder(Encoder encoder) {
    m_encoder = encoder ? std::move(encoder) : Encoder(&ImgData::EncodeImage);
}

void ImgDataMgr::SetAheadHook(AheadHook hook) {
    m_aheadHook = std::move(hook);
}

void ImgDataMgr::Use(Slot& slot) {
    if (slot.uses < std::numeric_limits<qint32>::max())
        ++slot.uses;
    slot.lastUse = Now();
}

bool ImgDataMgr::AddImgData(ImgData& data) {
    const quint64 id = data.PixelHash();
    if (id == 0)
        return false;
    auto it = m_images.find(id);
    if (it == m_images.end()) {
        it = m_images.insert(id, Slot{new ImgData(data), 0, 0, 0});
        // The first pass comes after a second; a sleeping timer wakes no later than this entry could go.
        const qint64 earliest = (UnusedPassesBeforeEviction + 2) * PassMs;
        if (!m_timer->isActive())
            m_timer->start(int(PassMs));
        else if (m_timer->remainingTime() > earliest)
            m_timer->start(int(earliest));
    } else
        it->passes = 1;
    Use(*it);
    const bool isNew = it->uses == 1;

    const quint64 nameId = data.NameHash();
    if (nameId != 0)
        m_aliases.insert(nameId, id);
    return isNew;
}

quint64 ImgDataMgr::AddImage(const QImage& image) {
    if (image.isNull())
        return 0;
    const auto known = m_imageIds.constFind(image.cacheKey());
    if (known != m_imageIds.constEnd()) {
        const auto it = m_images.find(known.value());
        if (it != m_images.end()) {
            it->passes = 1;
            Use(*it);
            return known.value();
        }
    }
    ImgData data;
    data.Image = image;
    AddImgData(data);
    const quint64 id = data.PixelHash();
    if (id != 0)
        m_imageIds.insert(image.cacheKey(), id);
    return id;
}

ImgData* ImgDataMgr::FindImgData(quint64 nameId) {
    if (nameId == 0)
        return nullptr;
    const auto alias = m_aliases.constFind(nameId);
    if (alias == m_aliases.constEnd())
        return nullptr;
    const auto it = m_images.find(alias.value());
    if (it == m_images.end())
        return nullptr;
    Use(*it);
    return it->data;
}

quint64 ImgDataMgr::AddFile(const QString& path) {
    const QByteArray bytes = ReadBoundedFile(path);
    if (bytes.isEmpty())
        return 0;
    const quint64 id = DataHash(bytes.constData(), bytes.size());
    if (id == 0)
        return 0;
    m_files.insert(id, path);
    return id;
}

QByteArray ImgDataMgr::GetRscData(quint64 id, double scale) {
    if (id == 0)
        return QByteArray();
    const auto it = m_images.constFind(id);
    if (it != m_images.constEnd()) {
        ImgData* data = it->data;
        scale = ImgData::ClampedScale(scale);
        m_aheadScale = scale;
        if (!data->HasEncoding(scale)) {
            const QByteArray bytes = TakeEncoding(id, *data, scale);
            if (bytes.isEmpty())
                return QByteArray();
            data->KeepEncoding(scale, data->ImageKey, bytes);
        }
        data->Encode(scale);
        return data->Encoded;
    }
    const auto file = m_files.constFind(id);
    if (file != m_files.constEnd())
        return ReadBoundedFile(file.value());
    return QByteArray();
}

void ImgDataMgr::EncodeAhead(quint64 id) {
    const auto it = m_images.constFind(id);
    if (it == m_images.constEnd() || m_jobs.contains(id))
        return;
    ImgData* data = it->data;
    const double scale = m_aheadScale;
    if (data->HasEncoding(scale))
        return;
    // A picture that scales to nothing has no bytes to write.
    const QImage& image = data->Image;
    if (int(image.width() * scale) <= 0 || int(image.height() * scale) <= 0)
        return;
    auto job = std::make_shared<EncodeJob>();
    job->image = image;
    job->imageKey = data->ImageKey;
    job->scale = scale;
    job->encoder = m_encoder;
    job->hook = m_aheadHook;
    m_jobs.insert(id, job);
    m_workers->start([job] { job->Run(); });
}

QByteArray ImgDataMgr::TakeEncoding(quint64 id, const ImgData& data, double scale) {
    const auto it = m_jobs.find(id);
    // A job of another scale goes on for the phone that asked at that one.
    if (it != m_jobs.end() && it.value()->scale == scale) {
        const std::shared_ptr<EncodeJob> job = it.value();
        m_jobs.erase(it);
        std::unique_lock<std::mutex> lock(job->mutex);
        if (job->state == EncodeJob::Waiting) {
            // No worker has begun it: written here at once rather than after the ones queued before it.
            job->state = EncodeJob::Dropped;
        } else {
            job->finished.wait(lock, [&job] { return job->state == EncodeJob::Done; });
            // Bytes of a picture that has changed since are never handed out.
            if (job->imageKey == data.ImageKey)
                return job->bytes;
        }
    }
    return m_encoder(data.Image, scale);
}

void ImgDataMgr::KeepFinishedEncodings() {
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        const std::shared_ptr<EncodeJob>& job = it.value();
        std::unique_lock<std::mutex> lock(job->mutex);
        if (job->state != EncodeJob::Done) {
            ++it;
            continue;
        }
        const auto entry = m_images.constFind(it.key());
        if (entry != m_images.constEnd())
            entry->data->KeepEncoding(job->scale, job->imageKey, job->bytes);
        lock.unlock();
        it = m_jobs.erase(it);
    }
}

void ImgDataMgr::DropEncoding(quint64 id) {
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end())
        return;
    it.value()->Drop();
    m_jobs.erase(it);
}

qint64 ImgDataMgr::DefaultTimeToLive() const {
    // 120 s for an empty cache, 16 s at 16 MiB, negative beyond about 19 MiB.
    return qint64((1.0 - double(m_cacheSize) / 16777216.0) * 104000.0 + 16000.0);
}

qint64 ImgDataMgr::TimeToLive(const Slot& slot) const {
    return qMin<qint64>(DefaultTimeToLive() + 100 * qBound(0, slot.uses, 100), 120000);
}

void ImgDataMgr::OnTimer() {
    // The timer slept through the passes of every second it was set to beyond the first.
    Pass(qint32(qBound<qint64>(0, m_timer->interval() / PassMs - 1, MaxPassSleepMs / PassMs)));
}

void ImgDataMgr::Maintenance() {
    Pass(0);
}

void ImgDataMgr::Pass(qint32 missed) {
    const qint64 now = Now();
    const qint64 tdef = DefaultTimeToLive();
    KeepFinishedEncodings();

    quint64 kept = 0, deleted = 0, added = 0;
    for (auto it = m_images.begin(); it != m_images.end();) {
        Slot& slot = it.value();
        const bool isNew = slot.passes == 0;
        if (slot.passes < std::numeric_limits<qint32>::max() - missed)
            slot.passes += missed;
        const QImage& img = slot.data->Image;
        const quint64 size =
            quint64(qMax(0, img.width())) * quint64(qMax(0, img.height())) * 4 + quint64(slot.data->EncodedBytes());
        const bool expired = slot.lastUse + qMin<qint64>(tdef + 100 * qBound(0, slot.uses, 100), 120000) < now;
        if (expired && slot.passes > UnusedPassesBeforeEviction) {
            deleted += size;
            DropEncoding(it.key());
            delete slot.data;
            it = m_images.erase(it);
            continue;
        }
        kept += size;
        if (isNew)
            added += size;
        if (slot.passes < std::numeric_limits<qint32>::max())
            ++slot.passes;
        ++it;
    }
    m_cacheSize = kept;

    if (deleted != 0) {
        // Drop the names of deleted images, so the name table does not outgrow the images.
        for (auto it = m_aliases.begin(); it != m_aliases.end();)
            it = m_images.contains(it.value()) ? std::next(it) : m_aliases.erase(it);
        for (auto it = m_imageIds.begin(); it != m_imageIds.end();)
            it = m_images.contains(it.value()) ? std::next(it) : m_imageIds.erase(it);
    }
    if (deleted != 0 || added != 0) {
        QLOG_DEBUG() << "ImgCache:" << kept << "del:" << deleted << "new:" << added << " tdef:" << tdef / 1000;
    }
    if (m_images.isEmpty()) {
        m_timer->stop();
        return;
    }
    ScheduleMaintenance(now);
}

void ImgDataMgr::ScheduleMaintenance(qint64 now) {
    // An entry goes at the first pass at which its time to live has run out and it has more than the passes
    // it must wait: the timer sleeps until the first such moment of any entry.
    qint64 next = now + MaxPassSleepMs;
    for (const Slot& slot : qAsConst(m_images)) {
        const qint64 byUse = slot.lastUse + TimeToLive(slot) + 1;
        const qint64 byPasses = now + qint64(UnusedPassesBeforeEviction + 2 - qint64(slot.passes)) * PassMs;
        next = qMin(next, qMax(byUse, byPasses));
    }
    m_timer->start(int(qBound(PassMs, next - now, MaxPassSleepMs)));
}

void ImgDataMgr::Flush() {
    for (const auto& job : qAsConst(m_jobs))
        job->Drop();
    m_jobs.clear();
    for (const Slot& slot : qAsConst(m_images))
        delete slot.data;
    m_images.clear();
    m_timer->stop();
    m_cacheSize = 0;
    m_aliases.clear();
    m_imageIds.clear();
}

void ImgDataMgr::Flush2() {
    m_aliases.clear();
}
