#pragma once
// The process-wide registry of the images and sound files that the phone fetches by 64-bit id, doubling as a
// cache of decoded images by source name. Main thread only; PNG encodings asked for ahead are written by worker
// threads of its own.

#include "runtime/imgdata.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThreadPool;
class QTimer;

class ImgDataMgr : public QObject {
    Q_OBJECT
public:
    // Milliseconds since the epoch; replaceable so that ageing can be driven without waiting.
    using Clock = std::function<qint64()>;

    // Files larger than this are not registered or served (a control's sound is far smaller).
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    explicit ImgDataMgr(QObject* parent = nullptr);
    ~ImgDataMgr() override;

    // The manager made last, or null once it is gone. Only for what no owner hands it to: the control views,
    // layout elements and script objects, and the records' graphics store (ImgDataMgrGfxStore).
    static ImgDataMgr* Instance();

    // Registers the record's image (a copy) or refreshes its entry; refreshes the record's derived values.
    // True when a new entry was made; false for an existing one or a null image.
    bool AddImgData(ImgData& data);
    // Registers a bare image; its id, 0 for a null image.
    quint64 AddImage(const QImage& image);
    // The manager's entry registered under StringHash(source name), or null.
    ImgData* FindImgData(quint64 nameId);
    // Registers a file by its contents (not kept); its id, 0 when unreadable, empty or too large.
    quint64 AddFile(const QString& path);
    // PNG bytes of an image at the scale, or a registered file's current bytes; empty for unknown ids. An encoding
    // that a worker is writing is waited for rather than written twice.
    QByteArray GetRscData(quint64 id, double scale);
    // The phone is about to ask for the image: a worker thread encodes it at the scale asked for last (its own size
    // until a phone asked), unless that encoding is kept or under way. Files and unknown ids are left alone.
    void EncodeAhead(quint64 id);
    // Writes an image's PNG bytes at a ClampedScale value, on worker threads and on the main thread; replaceable so
    // that a test can hold a worker in the middle of an encoding.
    using Encoder = std::function<QByteArray(const QImage& image, double scale)>;
    void SetEncoder(Encoder encoder);
    // Runs on the worker with the bytes of each encoding written ahead, before a request that waits for them is
    // answered: the phone server builds its reply there. Null for none.
    using AheadHook = std::function<void(const QByteArray& bytes)>;
    void SetAheadHook(AheadHook hook);

    void SetClock(Clock clock);
    // The program ends: encodings not begun are dropped, and those begun have ended when this returns.
    void StopWorkers();
    // The manager's clock, in milliseconds.
    qint64 Now() const { return m_clock(); }
    // An entry goes only after it was not registered again for more than this many maintenance passes (one a
    // second): refreshing the registrations of what is shown once a second keeps them. The timer sleeps until
    // the first moment an entry could go; a pass after such a sleep counts as one for each second of it.
    static constexpr qint32 UnusedPassesBeforeEviction = 32;
    static constexpr qint64 PassMs = 1000;
    // The longest sleep of the timer while images are held.
    static constexpr qint64 MaxPassSleepMs = 120000;
    // Bytes of the entries that the last maintenance pass kept.
    quint64 CacheSize() const { return m_cacheSize; }
    int ImageCount() const { return m_images.size(); }
    bool HasImage(quint64 id) const { return m_images.contains(id); }

public slots:
    // One pass: evicts entries unused for longer than a time-to-live that shrinks as the cache grows; then sets
    // the timer for the next moment an entry could go.
    void Maintenance();
    void Flush();
    void Flush2();

private:
    struct Slot {
        ImgData* data;
        qint64 lastUse;
        qint32 uses;
        qint32 passes;
    };

    // Counts a use of the entry and restarts its time to live.
    void Use(Slot& slot);
    // The timer's pass, counting the passes it slept through.
    void OnTimer();
    // A pass after the given number of passes that were not run.
    void Pass(qint32 missed);
    // The time to live of an unused entry, and of the entry, in milliseconds, with the cache at its present size.
    qint64 DefaultTimeToLive() const;
    qint64 TimeToLive(const Slot& slot) const;
    // Starts the timer for the first moment after now at which an entry could go.
    void ScheduleMaintenance(qint64 now);

    struct EncodeJob;
    // The entry's encoding at the scale: a worker's (waited for while it writes), else written here.
    QByteArray TakeEncoding(quint64 id, const ImgData& data, double scale);
    // Moves finished workers' bytes into their entries, so that they count in the cache size.
    void KeepFinishedEncodings();
    // Forgets the image's encoding under way; a worker that has not begun it skips it.
    void DropEncoding(quint64 id);

    QHash<quint64, Slot> m_images;
    QHash<quint64, quint64> m_aliases;
    // The ids of bare images by QImage::cacheKey: an image registered again unchanged is not hashed again.
    QHash<qint64, quint64> m_imageIds;
    QHash<quint64, QString> m_files;
    quint64 m_cacheSize;
    QTimer* m_timer;
    Clock m_clock;
    Encoder m_encoder;
    AheadHook m_aheadHook;
    // The scale of the last image request, at which images are encoded ahead.
    double m_aheadScale = 1.0;
    // Encodings asked for ahead and not yet kept by their entries, by image id; one at a time per image.
    QHash<quint64, std::shared_ptr<EncodeJob>> m_jobs;
    std::unique_ptr<QThreadPool> m_workers;
};
