#include "shell/loopexit.h"

#include "foundation/crashhandler.h"
#include "foundation/logger/QsLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {
std::atomic<LoopExit*> g_loopExit{nullptr};
// The thread whose exit() runs the steps: the one that runs the event loop; of this process, not of a child forked
// from it. Set by Prepare() before anything else of the program is built, and kept after the LoopExit: the main
// thread's end, during the start or after the loop, is told apart from other threads' too.
pthread_t g_thread;
std::atomic<pid_t> g_process{0};
// Why Prepare() has no pipe, for the LoopExit to log: the log is not open yet then.
int g_pipeError = 0;
// The other thread's exit() the event loop's thread ends the program for (its thread is 0 while there is none).
// Only the event loop's thread uses it.
long g_handedOverThread = 0;
int g_handedOverCode = 0;

// How far the main thread's end has come, as another thread's exit() needs to know it; it only moves on.
enum Stage : int {
    // The event loop serves a hand-over.
    Running,
    // The main thread ends the program: a close without questions, the event loop's end, the steps.
    Ending,
    // The main thread's end decided the exit code: it takes the program down, or runs the C library's exit().
    Exiting,
};
std::atomic<int> g_stage{Running};

// The exit code, once the first exit() or main's return decided it.
constexpr long long kUndecided = LLONG_MIN;
std::atomic<long long> g_code{kUndecided};
// A step failed at what the end must do (a save): an end that would say success says failure instead.
std::atomic<bool> g_endFailed{false};

// A thread's request to the event loop's thread, written whole (below PIPE_BUF, so never split or mixed).
struct HandOver {
    long thread;
    int code;
};
// Never closed: another thread may write at any time, while the main thread takes the program down too, and must
// never meet a closed or reused descriptor.
int g_handOverRead = -1;
std::atomic<int> g_handOverWrite{-1};

using ExitFunction = void (*)(int);

// The C library's exit(), found once.
ExitFunction LibraryExit() {
    static const ExitFunction found = reinterpret_cast<ExitFunction>(dlsym(RTLD_NEXT, "exit"));
    return found;
}

[[noreturn]] void EndThroughLibrary(int code) {
    if (ExitFunction libraryExit = LibraryExit())
        libraryExit(code);
    // Without the C library's exit() nothing runs the exit handlers: the buffered output is written at least.
    std::fflush(nullptr);
    _exit(code);
}

int Decide(int code) {
    long long decided = kUndecided;
    return g_code.compare_exchange_strong(decided, code) ? code : static_cast<int>(decided);
}

void Advance(Stage stage) {
    int now = g_stage.load();
    while (now < stage && !g_stage.compare_exchange_weak(now, stage)) {
    }
}

// Sleeps until the process ends or the bound has passed. Only the stack and the kernel are used: the main thread's
// exit handlers may destroy any object meanwhile.
void WaitForTheEnd() {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const timespec nap{0, 20 * 1000 * 1000};
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= LoopExit::WaitSeconds)
            return;
        nanosleep(&nap, nullptr);
    }
}

// exit() on a thread other than the event loop's, while the end is the main thread's to run.
[[noreturn]] void EndFromAnotherThread(int status) {
    // A crash record being written ends the process as the crash ends it.
    WaitForCrashRecord();
    const int code = Decide(status);
    const int handOver = g_handOverWrite.load();
    const HandOver request{syscall(SYS_gettid), status};
    // Written whatever the stage, so that a loop that still serves hears of it. A full pipe holds ends asked for
    // before this one: the first of them is served.
    if (handOver >= 0 && write(handOver, &request, sizeof(request)) < 0) {
    }
    WaitForTheEnd();
    WaitForCrashRecord();
    // The main thread never got to the end, or is stuck in it (waiting for this thread, say). Beside the C
    // library's exit() of the main thread, or its taking down of what main made, a second run of the exit handlers
    // would destroy the same objects twice: the process ends at once, its buffered output written.
    if (g_stage.load() == Exiting) {
        std::fflush(nullptr);
        _exit(code);
    }
    EndThroughLibrary(code);
}
} // namespace

void LoopExit::Prepare() {
    if (g_process.load() == getpid())
        return;
    // Looked up now, not inside an exit() that may come at any point.
    LibraryExit();
    g_thread = pthread_self();
    if (g_handOverWrite.load() < 0) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            g_handOverRead = fds[0];
            g_handOverWrite = fds[1];
        } else {
            g_pipeError = errno;
        }
    }
    // Last: an exit() that sees the process sees the thread and the pipe.
    g_process = getpid();
}

LoopExit::LoopExit(std::vector<Step> steps) : m_steps(std::move(steps)) {
    Prepare();
    if (g_handOverRead < 0) {
        QLOG_ERROR() << "no pipe to hand another thread's exit() over to the event loop (such an exit() waits"
                     << LoopExit::WaitSeconds
                     << "s for an end, then ends the program on its own thread):" << strerror(g_pipeError);
    } else {
        // A request made while the program started is in the pipe already: the first turn of the loop serves it.
        m_handOver.reset(new QSocketNotifier(g_handOverRead, QSocketNotifier::Read));
        QObject::connect(m_handOver.get(), &QSocketNotifier::activated, m_handOver.get(), [this] { ServeHandOver(); });
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &LoopExit::MainThreadEnding);
    g_loopExit = this;
}

LoopExit::~LoopExit() {
    g_loopExit = nullptr;
}

bool LoopExit::ReadHandOvers(long& thread, int& code) {
    bool end = false;
    HandOver request{};
    while (g_handOverRead >= 0 && read(g_handOverRead, &request, sizeof(request)) == sizeof(request)) {
        if (g_stage.load() != Running) {
            QLOG_INFO().noquote()
                << QStringLiteral("exit() was called on another thread (id %1) with the code %2 while the program "
                                  "ends: that thread waits for the end")
                       .arg(request.thread)
                       .arg(request.code);
            continue;
        }
        QLOG_WARN().noquote() << QStringLiteral("exit() was called on another thread (id %1) with the code %2: the "
                                                "program ends on its event loop's thread")
                                     .arg(request.thread)
                                     .arg(request.code);
        if (!end) {
            thread = request.thread;
            code = request.code;
        }
        end = true;
    }
    return end;
}

void LoopExit::ServeHandOver() {
    // Every request is read before the end runs: the steps serve events, and would be called here again.
    long thread = 0;
    int code = 0;
    if (!ReadHandOvers(thread, code))
        return;
    g_handedOverThread = thread;
    g_handedOverCode = code;
    exit(code);
}

void LoopExit::RunSteps(int exitCode) {
    LoopExit* loopExit = g_loopExit.load();
    if (!loopExit || !pthread_equal(pthread_self(), g_thread) || getpid() != g_process.load())
        return;
    // The cursor moves before a step runs: a step left by a further exit() is not run again.
    while (loopExit->m_next < loopExit->m_steps.size()) {
        const Step& step = loopExit->m_steps[loopExit->m_next++];
        step(exitCode);
    }
    g_loopExit = nullptr;
}

void LoopExit::EndFailed() {
    g_endFailed = true;
}

int LoopExit::EndingCode(int code) {
    return code == 0 && g_endFailed.load() ? 1 : code;
}

void LoopExit::MainThreadEnding() {
    Advance(Ending);
}

void LoopExit::StartOrLoopEnded() {
    Advance(Ending);
    long thread = 0;
    int code = 0;
    ReadHandOvers(thread, code);
}

int LoopExit::EndCode(int code) {
    const int decided = Decide(code);
    Advance(Exiting);
    return decided;
}

bool LoopExit::HandedOver(long& thread, int& code) {
    thread = g_handedOverThread;
    code = g_handedOverCode;
    return thread != 0;
}

// Every exit() of the process comes here first, the toolkit's included.
extern "C" void exit(int status) noexcept {
    const pid_t process = g_process.load();
    if (process == 0 || getpid() != process)
        EndThroughLibrary(status);
    if (pthread_equal(pthread_self(), g_thread)) {
        // A crash ends the toolkit's connection to its display, and the toolkit then calls exit(): nothing of the
        // end runs while the record is written (no saves, no close), and the process ends as the crash ends it.
        WaitForCrashRecord();
        const int code = Decide(status);
        Advance(Ending);
        LoopExit::RunSteps(code);
        Advance(Exiting);
        EndThroughLibrary(LoopExit::EndingCode(code));
    }
    EndFromAnotherThread(status);
}
