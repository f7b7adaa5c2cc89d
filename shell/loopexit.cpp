#include "shell/loopexit.h"

#include <QThread>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<std::function<void()>*> g_atExit{nullptr};
Qt::HANDLE g_thread = nullptr;

void RunAtExit() {
    if (QThread::currentThreadId() != g_thread)
        return;
    if (std::function<void()>* atExit = g_atExit.exchange(nullptr))
        (*atExit)();
}
} // namespace

LoopExit::LoopExit(std::function<void()> atExit) : m_atExit(std::move(atExit)) {
    g_thread = QThread::currentThreadId();
    // Registered once, when the program's own static objects exist: exit() runs it before their destructors.
    static const bool registered = std::atexit(RunAtExit) == 0;
    (void)registered;
    g_atExit = &m_atExit;
}

LoopExit::~LoopExit() {
    g_atExit = nullptr;
}
