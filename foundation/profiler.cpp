#include "foundation/profiler.h"
#include "foundation/profilerwake.h"

#include <QDebug>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The thread table: block pointers and the thread ids that claimed their slots. Allocated by ProfileInit and
// kept until the process ends, as are the blocks.
struct ThreadTable {
    std::atomic<ProfileBlock*> blocks[kProfileMaxThreads];
    std::atomic<quint32> ids[kProfileMaxThreads];
};

std::atomic<ThreadTable*> g_table{nullptr};
std::atomic<int> g_nextGroup{0};

// A thread changing its stack while it is copied makes the copy start over; a thread that never lets a copy
// through is left out of this sample rather than holding up the sampler.
constexpr int kSnapshotAttempts = 64;

bool SnapshotBlock(const ProfileBlock* block, ProfileSnapshot& destination) {
    for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
        const std::uint64_t before = block->state.load(std::memory_order_acquire);
        const int depth = std::int32_t(std::uint32_t(before));
        const int stored = std::clamp(depth, 0, kProfileStackSize);
        for (int i = 0; i < stored; ++i)
            destination.labels[i] = block->labels[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (block->state.load(std::memory_order_relaxed) != before)
            continue;
        std::fill(destination.labels + stored, destination.labels + kProfileStackSize, nullptr);
        destination.depth = depth;
        destination.group = block->group;
        return true;
    }
    return false;
}

// Calls visit(slot, block) for each slot a living thread holds, slot by slot rather than by id (a dead thread's
// id may be reused by a newer thread in another slot), until visit answers false. Whether every slot was visited.
template <typename Visit> bool ForEachBlock(Visit visit) {
    ThreadTable* table = g_table.load(std::memory_order_acquire);
    if (!table)
        return true;
    for (int i = 0; i < kProfileMaxThreads; ++i) {
        if (table->ids[i].load(std::memory_order_acquire) == 0)
            continue;
        const ProfileBlock* block = table->blocks[i].load(std::memory_order_acquire);
        if (block && !visit(i, block))
            return false;
    }
    return true;
}

} // namespace

void ProfileInit() {
    if (g_table.load(std::memory_order_acquire))
        return;
    auto* table = new ThreadTable;
    for (int i = 0; i < kProfileMaxThreads; ++i) {
        table->blocks[i].store(nullptr, std::memory_order_relaxed);
        table->ids[i].store(0, std::memory_order_relaxed);
    }
    ThreadTable* expected = nullptr;
    if (!g_table.compare_exchange_strong(expected, table, std::memory_order_acq_rel))
        delete table; // another thread was first
}

quint32 ProfileCurrentThreadId() {
    return quint32(::gettid());
}

void ProfileRegisterThread(int group) {
    ThreadTable* table = g_table.load(std::memory_order_acquire);
    if (!table || t_profileBlock)
        return;
    const quint32 id = ProfileCurrentThreadId();
    for (int i = 0; i < kProfileMaxThreads; ++i) {
        quint32 expected = 0;
        if (table->ids[i].load(std::memory_order_relaxed) != 0 ||
            !table->ids[i].compare_exchange_strong(expected, id, std::memory_order_acq_rel))
            continue;
        auto* block = new ProfileBlock;
        for (auto& label : block->labels)
            label.store(nullptr, std::memory_order_relaxed);
        block->state.store(0, std::memory_order_relaxed);
        block->group = group;
        table->blocks[i].store(block, std::memory_order_release);
        t_profileBlock = block;
        return;
    }
}

int ProfileNextGroup() {
    return g_nextGroup.fetch_add(1);
}

bool ProfileSnapshotThread(ProfileSnapshot& destination, quint32 threadId) {
    ThreadTable* table = g_table.load(std::memory_order_acquire);
    if (!table || threadId == 0)
        return false;
    for (int i = 0; i < kProfileMaxThreads; ++i) {
        if (table->ids[i].load(std::memory_order_acquire) != threadId)
            continue;
        const ProfileBlock* block = table->blocks[i].load(std::memory_order_acquire);
        return block && SnapshotBlock(block, destination);
    }
    return false;
}

bool ProfileListThreads(QList<quint32>& ids) {
    ThreadTable* table = g_table.load(std::memory_order_acquire);
    if (!table)
        return false;
    ids.clear();
    for (int i = 0; i < kProfileMaxThreads; ++i) {
        const quint32 id = table->ids[i].load(std::memory_order_acquire);
        if (id != 0)
            ids.append(id);
    }
    return true;
}

namespace {
using ProfileClock = std::chrono::steady_clock;

constexpr int kProfileStartDelayMs = 1000;
constexpr int kProfileSampleIntervalMs = 10;
constexpr std::chrono::milliseconds kProfileTick(kProfileSampleIntervalMs);
// While every stack stays as it was, the sampler sleeps longer, up to this; the samples of the spell are
// counted when it wakes, so the counts stay those of a sample every 10 ms. After one such sleep without a change
// it sleeps until a stack changes.
constexpr int kProfileQuietIntervalMs = 250;

// Samples made up for after a late wake; beyond, the machine was suspended or stalled, and the count starts again.
constexpr qint64 kProfileMaxCatchUp = 100;

// What the samplers use is never destroyed: exit() (Qt calls it when the display goes away) runs the destructors of
// static objects while a sampler may still wait on them or count.
std::mutex& g_samplerMutex = *new std::mutex;
std::condition_variable& g_samplerWake = *new std::condition_variable;

// A spell a sampler sleeps through until a stack changes: the stacks it began with and how far its samples are
// counted. Listed while the sampler sleeps, so that a reader of the figures counts its samples up to then.
struct QuietSpell {
    std::vector<ProfileSnapshot> stacks;
    ProfileClock::time_point counted;
};

// Under g_samplerMutex: the spells being slept through, and the wake count that tells a sleeping sampler that a
// stack changed.
std::vector<QuietSpell*>& g_quietSpells = *new std::vector<QuietSpell*>;
quint64 g_changeWakes = 0;

// Counts the samples of the spell due by the time given (whole sample intervals); under g_samplerMutex.
void CountSpellLocked(QuietSpell& spell, ProfileClock::time_point now) {
    const qint64 due = (now - spell.counted) / kProfileTick;
    if (due <= 0)
        return;
    ProfileStats::Global().Count(spell.stacks, quint64(due));
    spell.counted += due * kProfileTick;
}

// Brings the spells being slept through up to now, before anyone reads the figures.
void CountQuietSpells() {
    std::lock_guard<std::mutex> lock(g_samplerMutex);
    const ProfileClock::time_point now = ProfileClock::now();
    for (QuietSpell* spell : g_quietSpells)
        CountSpellLocked(*spell, now);
}
} // namespace

void ProfileWakeSleepingSamplers() {
    std::lock_guard<std::mutex> lock(g_samplerMutex);
    if (g_profileSleepingSamplers.load() == 0)
        return;
    g_profileSleepingSamplers.store(0);
    ++g_changeWakes;
    g_samplerWake.notify_all();
}

ProfileStats& ProfileStats::Global() {
    // Never destroyed, as the samplers' lock above.
    static ProfileStats& stats = *new ProfileStats;
    return stats;
}

void ProfileStats::Sample(quint64 times) {
    if (!g_table.load(std::memory_order_acquire))
        return;
    ProfileSnapshot snapshot;
    QMutexLocker lock(&m_mutex);
    ForEachBlock([&](int, const ProfileBlock* block) {
        if (SnapshotBlock(block, snapshot) && snapshot.depth > 0)
            CountLocked(snapshot, times);
        return true;
    });
}

void ProfileStats::Count(const ProfileSnapshot& snapshot) {
    QMutexLocker lock(&m_mutex);
    CountLocked(snapshot);
}

void ProfileStats::Count(const std::vector<ProfileSnapshot>& snapshots, quint64 times) {
    QMutexLocker lock(&m_mutex);
    for (const ProfileSnapshot& snapshot : snapshots)
        CountLocked(snapshot, times);
}

void ProfileStats::CountLocked(const ProfileSnapshot& snapshot, quint64 times) {
    if (snapshot.depth <= 0)
        return;
    // Beyond the stack size the real innermost label is unknown; the deepest stored one stands for it, so
    // every counted sample has exactly one own label.
    const int levels = std::min(snapshot.depth, kProfileStackSize);
    for (int j = 0; j < levels; ++j) {
        const char* label = snapshot.labels[j];
        const bool innermost = j == levels - 1;
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const Entry& e) { return e.label == label && e.group == snapshot.group; });
        if (it == m_entries.end()) {
            m_entries.push_back(Entry{label, innermost ? times : 0u, times, snapshot.group});
        } else {
            it->all += times;
            if (innermost)
                it->own += times;
        }
        if (innermost)
            m_total += times;
    }
}

void ProfileStats::Reset() {
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    m_total = 0;
}

quint64 ProfileStats::Total() const {
    CountQuietSpells();
    QMutexLocker lock(&m_mutex);
    return m_total;
}

std::vector<ProfileStats::Entry> ProfileStats::Entries() const {
    CountQuietSpells();
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

namespace {
// Share of a count in percent; a sum of 0 gives 0 rather than a division fault.
quint64 Percent(quint64 count, quint64 sum) {
    return sum == 0 ? 0 : count * 100 / sum;
}
} // namespace

void ProfileStats::Dump(QTextStream* stream) {
    QString collected;
    QTextStream own(&collected);
    QTextStream& out = stream ? *stream : own;

    std::vector<Entry> sorted;
    {
        // Not Entries(): the report holds the statistics' lock, which the sampler takes after its own.
        QMutexLocker lock(&m_mutex);
        sorted = m_entries;
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.own > b.own; });
    std::vector<int> groups;
    for (const Entry& e : sorted)
        if (std::find(groups.begin(), groups.end(), e.group) == groups.end())
            groups.push_back(e.group);
    std::sort(groups.begin(), groups.end());

    const QChar blank(QLatin1Char(' '));
    for (int group : groups) {
        quint64 ownSum = 0, allSum = 0;
        int n = 0;
        for (const Entry& e : sorted) {
            if (e.group != group)
                continue;
            ownSum += e.own;
            allSum += e.all;
            ++n;
        }
        out << QStringLiteral("\nThreadGrp %1/%2: %3(own) %4(all) name\n")
                   .arg(group, 3, 10, blank)
                   .arg(n, 5, 10, blank)
                   .arg(ownSum, 8, 10, blank)
                   .arg(allSum, 8, 10, blank);
        int k = 0;
        for (const Entry& e : sorted) {
            if (e.group != group)
                continue;
            ++k;
            out << QStringLiteral("Profile %1/%2: %3(%4) %5(%6) %7\n")
                       .arg(k, 5, 10, blank)
                       .arg(n, 5, 10, blank)
                       .arg(e.own, 8, 10, blank)
                       .arg(Percent(e.own, ownSum), 3, 10, blank)
                       .arg(e.all, 8, 10, blank)
                       .arg(Percent(e.all, allSum), 3, 10, blank)
                       .arg(QString::fromUtf8(e.label ? e.label : ""));
        }
    }
    out.flush();
    if (!stream)
        qDebug().noquote() << collected;
}

QString ProfileReportText() {
    QString text;
    QTextStream stream(&text, QIODevice::ReadWrite);
    ProfileStats& stats = ProfileStats::Global();
    CountQuietSpells();
    QMutexLocker lock(&stats.m_mutex); // no sample may fall between the dump and the reset
    stats.Dump(&stream);
    stats.Reset();
    return text;
}

namespace {
// A hash of every registered thread's stack (depths and label addresses); a stack that could not be copied
// consistently counts as changed.
quint64 StackFingerprint(ProfileSnapshot& scratch) {
    quint64 h = 14695981039346656037ULL;
    auto mix = [&h](quint64 v) { h = (h ^ v) * 1099511628211ULL; };
    static std::atomic<quint64> unstable{0};
    ForEachBlock([&](int slot, const ProfileBlock* block) {
        if (!SnapshotBlock(block, scratch)) {
            mix(unstable.fetch_add(1) | (quint64(1) << 63));
            return true;
        }
        mix(quint64(slot));
        mix(quint64(std::uint32_t(scratch.depth)));
        for (int j = 0; j < std::min(scratch.depth, kProfileStackSize); ++j)
            mix(quint64(reinterpret_cast<quintptr>(scratch.labels[j])));
        return true;
    });
    return h;
}

// Copies every registered thread's stack that has any scope open; false when one kept changing.
bool SnapshotAll(std::vector<ProfileSnapshot>& out) {
    out.clear();
    return ForEachBlock([&out](int, const ProfileBlock* block) {
        out.emplace_back();
        if (!SnapshotBlock(block, out.back()))
            return false;
        if (out.back().depth <= 0)
            out.pop_back();
        return true;
    });
}

// Whether the kernel can make every thread of the process pass a memory barrier on request (membarrier,
// registered on first use); without it the sampler never sleeps until a change.
bool CanFenceAllThreads() {
    static const bool registered = ::syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0) == 0;
    return registered;
}

enum class QuietSleep { NotBegun, Changed, Stopped };

// Sleeps until a registered thread changes its stack or the stop flag is set; the spell's samples count with the
// stacks it began with, `counted` ends at the last whole sample interval counted. NotBegun, with nothing
// counted, when the stacks no longer match the fingerprint or the threads cannot be fenced.
QuietSleep SleepUntilChange(const std::atomic<bool>& stop, quint64 fingerprint, ProfileClock::time_point& counted,
                            QuietSpell& spell, ProfileSnapshot& scratch) {
    if (!CanFenceAllThreads())
        return QuietSleep::NotBegun;
    quint64 wakes = 0;
    {
        std::lock_guard<std::mutex> lock(g_samplerMutex);
        g_profileSleepingSamplers.fetch_add(1);
        wakes = g_changeWakes;
    }
    // After the fence, a thread that changes its stack either sees the count (and wakes this sampler) or its
    // change shows in the copies below.
    const bool begun = ::syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0) == 0 &&
                       StackFingerprint(scratch) == fingerprint && SnapshotAll(spell.stacks);
    std::unique_lock<std::mutex> lock(g_samplerMutex);
    // A change's wake has taken every sleeping sampler off the count already.
    auto leave = [&] {
        if (g_changeWakes == wakes)
            g_profileSleepingSamplers.fetch_sub(1);
    };
    if (!begun) {
        leave();
        return QuietSleep::NotBegun;
    }
    spell.counted = counted;
    g_quietSpells.push_back(&spell);
    g_samplerWake.wait(lock, [&] { return stop.load() || g_changeWakes != wakes; });
    leave();
    g_quietSpells.erase(std::remove(g_quietSpells.begin(), g_quietSpells.end(), &spell), g_quietSpells.end());
    CountSpellLocked(spell, ProfileClock::now());
    counted = spell.counted;
    return stop.load() ? QuietSleep::Stopped : QuietSleep::Changed;
}
} // namespace

void ProfileWakeSamplers() {
    std::lock_guard<std::mutex> lock(g_samplerMutex);
    g_samplerWake.notify_all();
}

void ProfileThread::run() {
    // Counts a sample every 10 ms, but without waking a hundred times a second at rest: the thread sleeps until
    // the next sample is due, and while no stack changes it lets the interval grow to 250 ms and counts the
    // missed samples (of the same stacks) when it wakes. When the stacks held through such an interval, or came
    // back right after a change to those of the spell slept through last, it sleeps until a stack changes. A stop
    // request together with ProfileWakeSamplers ends any sleep at once.
    using Clock = ProfileClock;
    const auto tick = kProfileTick;
    const auto longest = std::chrono::milliseconds(kProfileQuietIntervalMs);
    auto sleepUntil = [this](Clock::time_point deadline) {
        PROFILE_SCOPE("idle");
        std::unique_lock<std::mutex> lock(g_samplerMutex);
        return g_samplerWake.wait_until(lock, deadline, [this] { return m_stop.load(); });
    };
    m_running.store(true);
    std::unique_ptr<ProfileSnapshot> scratch(new ProfileSnapshot);
    QuietSpell spell;
    if (!sleepUntil(Clock::now() + std::chrono::milliseconds(kProfileStartDelayMs))) {
        quint64 fingerprint = StackFingerprint(*scratch);
        Clock::time_point counted = Clock::now(); // samples are counted up to here
        auto interval = tick;
        bool quiet = false; // the stacks may be slept through until they change
        bool woken = false; // the last sleep ended at a change
        ProfileStats::Global().Sample();
        for (;;) {
            if (quiet) {
                const QuietSleep slept = SleepUntilChange(m_stop, fingerprint, counted, spell, *scratch);
                if (slept == QuietSleep::Stopped)
                    break;
                woken = slept == QuietSleep::Changed;
                if (woken)
                    interval = tick;
            }
            if (sleepUntil(counted + interval))
                break;
            const Clock::time_point now = Clock::now();
            const quint64 current = StackFingerprint(*scratch);
            // The samples due since the last count; after a suspended machine the count starts again rather
            // than making up for hours.
            qint64 due = std::max<qint64>(1, (now - counted) / tick);
            if (due > kProfileMaxCatchUp) {
                due = 1;
                counted = now;
            } else {
                counted += due * tick;
            }
            // The stacks of a quiet spell stayed as they are now: one snapshot counts for all its samples.
            ProfileStats::Global().Sample(quint64(due));
            quiet = current == fingerprint && (interval == longest || woken);
            woken = false;
            interval = current == fingerprint ? std::min(interval * 2, longest) : tick;
            fingerprint = current;
        }
    }
    m_running.store(false);
}
