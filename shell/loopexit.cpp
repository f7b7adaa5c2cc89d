#include "shell/loopexit.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace {
std::atomic<LoopExit*> g_loopExit{nullptr};
// The thread whose exit() runs the steps: the one that runs the event loop; of this process, not of a child forked
// from it.
pthread_t g_thread;
pid_t g_process = 0;

using ExitFunction = void (*)(int);

// The C library's exit(), found once.
ExitFunction LibraryExit() {
    static const ExitFunction found = reinterpret_cast<ExitFunction>(dlsym(RTLD_NEXT, "exit"));
    return found;
}
} // namespace

LoopExit::LoopExit(std::vector<Step> steps) : m_steps(std::move(steps)) {
    // Looked up now, not inside an exit() that may come at any point.
    LibraryExit();
    g_thread = pthread_self();
    g_process = getpid();
    g_loopExit = this;
}

LoopExit::~LoopExit() {
    g_loopExit = nullptr;
}

void LoopExit::RunSteps(int exitCode) {
    LoopExit* loopExit = g_loopExit.load();
    if (!loopExit || !pthread_equal(pthread_self(), g_thread) || getpid() != g_process)
        return;
    // The cursor moves before a step runs: a step left by a further exit() is not run again.
    while (loopExit->m_next < loopExit->m_steps.size()) {
        const Step& step = loopExit->m_steps[loopExit->m_next++];
        step(exitCode);
    }
    g_loopExit = nullptr;
}

// Every exit() of the process comes here first, the toolkit's included.
extern "C" void exit(int status) noexcept {
    LoopExit::RunSteps(status);
    if (ExitFunction libraryExit = LibraryExit())
        libraryExit(status);
    // Without the C library's exit() nothing runs the exit handlers: the buffered output is written at least.
    std::fflush(nullptr);
    _exit(status);
}
