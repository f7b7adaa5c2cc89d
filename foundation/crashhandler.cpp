#include "foundation/crashhandler.h"

#include "foundation/crashstate.h"
#include "foundation/heldinput.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr size_t kPathSize = 260;
constexpr int kMaxFrames = 32;
// Frames of the handler itself and of the kernel's signal trampoline that start every walk.
constexpr int kSkippedFrames = 2;
// Room for the handler's own frames above the faulting one, which the walk finds by its address.
constexpr int kHandlerFrames = 8;
// How long the stack program may take to read the debugging information before the raw frames are used.
constexpr int kStackProgramMs = 20000;
// How long the crash window's program may take to let go of what the program holds down on its display.
constexpr int kLetGoMs = 10000;

char g_crashLogPath[kPathSize] = {0};
// The crash window's program, empty when it is missing.
char g_dialogProgram[4096] = {0};
// Where the window shows: as the environment guesses at the start (g_environmentScreen), until the program tells
// its platform and display (SetCrashDialogScreen): no window, or one on g_dialogPlatform (and g_dialogDisplay on X).
enum DialogScreen { kScreenUntold, kScreenNone, kScreenTold };
std::atomic<int> g_dialogScreen{kScreenUntold};
std::atomic<bool> g_environmentScreen{false};
// Handed to the window as "-platform" and "-display" (empty: none); read only once g_dialogScreen is kScreenTold.
char g_dialogPlatform[64] = {0};
char g_dialogDisplay[256] = {0};
// The handler's own descriptor of the socket of the toolkit's connection to the display's server, once told (a
// duplicate: the toolkit's may be closed and its number given to another file while the program ends); -1 before,
// and once a crash shut it down.
std::atomic<int> g_displayConnection{-1};
// The program that names the frames' functions, files and lines, empty when there is none.
char g_stackProgram[4096] = {0};
// The stack as the stack program wrote it, kept for the log, stderr and the window.
char g_stack[256 * 1024];
size_t g_stackSize = 0;
// The thread writing a record (its kernel id), 0 while none is.
std::atomic<long> g_reportingThread{0};
std::atomic<bool> g_installed{false};
// Room for the handlers when the fault was a stack overflow: the main thread's here, every other thread's
// made when it starts (see pthread_create below).
constexpr size_t kAltStackSize = 64 * 1024;
alignas(16) char g_altStack[kAltStackSize];

const int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// Signals whose default action ends the process, which another process (a logout, Ctrl+C, a closed terminal) or a
// library may send at any time. While a record is being written they must not end the process before it is
// complete: they wait for the record, and the process then ends as the crash ends it.
const int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGSYS};
// Every signal above: blocked on the thread that writes a record, so that none of them runs a handler on it or
// ends the process under it.
sigset_t g_heldSignals;

// The kernel's name for a signal's si_code and the manual's words for it.
struct CodeText {
    int sig; // 0: any signal
    int code;
    const char* name;
    const char* text;
};

const CodeText kCodes[] = {
    {SIGSEGV, SEGV_MAPERR, "SEGV_MAPERR", "address not mapped to object"},
    {SIGSEGV, SEGV_ACCERR, "SEGV_ACCERR", "invalid permissions for mapped object"},
    {SIGSEGV, SEGV_BNDERR, "SEGV_BNDERR", "failed address bound checks"},
    {SIGSEGV, SEGV_PKUERR, "SEGV_PKUERR", "access was denied by memory protection keys"},
    {SIGSEGV, SI_KERNEL, "SI_KERNEL", "general protection fault"},
    {SIGBUS, BUS_ADRALN, "BUS_ADRALN", "invalid address alignment"},
    {SIGBUS, BUS_ADRERR, "BUS_ADRERR", "nonexistent physical address"},
    {SIGBUS, BUS_OBJERR, "BUS_OBJERR", "object-specific hardware error"},
    {SIGBUS, BUS_MCEERR_AR, "BUS_MCEERR_AR", "hardware memory error consumed on a machine check"},
    {SIGBUS, BUS_MCEERR_AO, "BUS_MCEERR_AO", "hardware memory error detected but not consumed"},
    {SIGILL, ILL_ILLOPC, "ILL_ILLOPC", "illegal opcode"},
    {SIGILL, ILL_ILLOPN, "ILL_ILLOPN", "illegal operand"},
    {SIGILL, ILL_ILLADR, "ILL_ILLADR", "illegal addressing mode"},
    {SIGILL, ILL_ILLTRP, "ILL_ILLTRP", "illegal trap"},
    {SIGILL, ILL_PRVOPC, "ILL_PRVOPC", "privileged opcode"},
    {SIGILL, ILL_PRVREG, "ILL_PRVREG", "privileged register"},
    {SIGILL, ILL_COPROC, "ILL_COPROC", "coprocessor error"},
    {SIGILL, ILL_BADSTK, "ILL_BADSTK", "internal stack error"},
    {SIGFPE, FPE_INTDIV, "FPE_INTDIV", "integer divide by zero"},
    {SIGFPE, FPE_INTOVF, "FPE_INTOVF", "integer overflow"},
    {SIGFPE, FPE_FLTDIV, "FPE_FLTDIV", "floating-point divide by zero"},
    {SIGFPE, FPE_FLTOVF, "FPE_FLTOVF", "floating-point overflow"},
    {SIGFPE, FPE_FLTUND, "FPE_FLTUND", "floating-point underflow"},
    {SIGFPE, FPE_FLTRES, "FPE_FLTRES", "floating-point inexact result"},
    {SIGFPE, FPE_FLTINV, "FPE_FLTINV", "floating-point invalid operation"},
    {SIGFPE, FPE_FLTSUB, "FPE_FLTSUB", "subscript out of range"},
    {0, SI_USER, "SI_USER", "sent by kill()"},
    {0, SI_TKILL, "SI_TKILL", "sent by tkill() or tgkill()"},
    {0, SI_QUEUE, "SI_QUEUE", "sent by sigqueue()"},
    {0, SI_KERNEL, "SI_KERNEL", "sent by the kernel"},
};

const CodeText* FindCode(int sig, int code) {
    for (const CodeText& c : kCodes) {
        if ((c.sig == sig || c.sig == 0) && c.code == code)
            return &c;
    }
    return nullptr;
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    default:
        return nullptr;
    }
}

// A fixed buffer filled with signal-safe appends; text beyond its end is dropped.
struct Out {
    char buf[8192];
    size_t len = 0;
    void Add(const char* s) {
        while (*s && len < sizeof(buf))
            buf[len++] = *s++;
    }
    void Num(unsigned long value, int width) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value && n < 24);
        for (int i = n; i < width && len < sizeof(buf); ++i)
            buf[len++] = '0';
        while (n > 0 && len < sizeof(buf))
            buf[len++] = digits[--n];
    }
    // "0x" and 16 hexadecimal digits.
    void Address(unsigned long value) {
        Add("0x");
        for (int shift = 60; shift >= 0 && len < sizeof(buf); shift -= 4)
            buf[len++] = "0123456789abcdef"[(value >> shift) & 15];
    }
    // Text from outside (an exception's or a message's) on the record's one headline: line breaks and other
    // control characters become blanks, and at most `limit` bytes are taken.
    void Line(const char* s, size_t limit) {
        for (size_t i = 0; s[i] && i < limit && len < sizeof(buf); ++i)
            buf[len++] = static_cast<unsigned char>(s[i]) < 0x20 ? ' ' : s[i];
    }
};

Out g_out;
// The text of a fatal message of the toolkit, kept by its message handler for the record of the abort() that
// follows it; empty while there was none.
char g_fatalMessage[1024] = {0};
// The text held back from the error stream (HoldErrorText): written by the holding threads under g_heldTextLock, read
// by a crash without a lock, up to the size published last.
std::mutex g_heldTextLock;
char g_heldText[64 * 1024];
std::atomic<size_t> g_heldTextSize{0};
// Pieces that did not fit.
std::atomic<unsigned> g_heldTextLeftOut{0};
// A pipe through which the handler copies memory the stack program asks for: writing from an address that cannot
// be read fails with EFAULT instead of faulting. -1 when it could not be made.
int g_probe[2] = {-1, -1};
// The memory block that answers one request.
char g_block[kCrashMemoryBlock];

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return;
        data += n;
        size -= size_t(n);
    }
}

// UTC calendar date from days since 1970-01-01 (gmtime is not signal-safe).
void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = long(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
}

void StampUtc(Out& out) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const long secs = long(ts.tv_sec);
    long days = secs / 86400;
    long rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    out.Num(static_cast<unsigned long>(y), 4);
    out.Num(m, 2);
    out.Num(d, 2);
    out.Add(".");
    out.Num(static_cast<unsigned long>(rest / 3600), 2);
    out.Num(static_cast<unsigned long>(rest / 60 % 60), 2);
    out.Num(static_cast<unsigned long>(rest % 60), 2);
    out.Add(".");
    out.Num(static_cast<unsigned long>(ts.tv_nsec / 1000000), 3);
}

long ThreadId() {
    return long(syscall(SYS_gettid));
}

void SendAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, at, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        at += n;
        size -= size_t(n);
    }
}

// Makes `from` the child's descriptor `to`, which keeps it across the exec.
void Hand(int from, int to) {
    if (from == to)
        fcntl(to, F_SETFD, 0);
    else
        dup2(from, to);
}

// Gives `sig` the handler (or SIG_DFL) unless the signal is ignored, which it stays.
void HandleUnlessIgnored(int sig, void (*handler)(int)) {
    struct sigaction now;
    if (sigaction(sig, nullptr, &now) != 0 || (!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN))
        return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

// Starts `argv[0]` with one end of a new socket pair as its standard output (outFd given) and another as its
// standard input (inFd given), and hands back the other ends; -1 when it cannot start. Sockets rather than pipes: a
// child that went away must not end this process with SIGPIPE. Signal-safe calls only.
pid_t Spawn(char* const argv[], int* inFd, int* outFd) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    auto closeAll = [&] {
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    };
    if ((inFd && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) ||
        (outFd && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out) != 0)) {
        closeAll();
        return -1;
    }
    const pid_t pid = _Fork();
    if (pid == 0) {
        if (inFd)
            Hand(in[1], STDIN_FILENO);
        if (outFd)
            Hand(out[1], STDOUT_FILENO);
        // Until the exec the child has this process's handlers, which would make it wait for this record: a signal
        // that comes before the exec gets its default action instead.
        for (int sig = 1; sig < NSIG; ++sig) {
            if (sigismember(&g_heldSignals, sig) == 1)
                HandleUnlessIgnored(sig, SIG_DFL);
        }
        // The fault's signal is blocked while its handler runs, and a program started from here would keep it so.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(argv[0], argv, environ);
        _exit(127);
    }
    if (pid < 0) {
        closeAll();
        return -1;
    }
    for (int* fd : {&in[1], &out[1]}) {
        if (*fd >= 0)
            ::close(*fd);
    }
    if (inFd)
        *inFd = in[0];
    if (outFd)
        *outFd = out[0];
    return pid;
}

// The child's exit status; -1 when it did not exit by itself.
int WaitExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return long(ts.tv_sec) * 1000 + long(ts.tv_nsec / 1000000);
}

// Waits at most `ms` for the child's end; one still running then is killed.
void WaitExitWithin(pid_t pid, int ms) {
    const long deadline = MonotonicMs() + ms;
    for (;;) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return;
        if (MonotonicMs() >= deadline) {
            kill(pid, SIGKILL);
            WaitExit(pid);
            return;
        }
        timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

void HexText(unsigned long value, char* text) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value && n < 16);
    while (n > 0)
        *text++ = digits[--n];
    *text = 0;
}

// The crashed thread's registers as the handler hands them to the stack program.
CrashThreadState g_state;

void KeepRegisters(const ucontext_t* uc, uint64_t skipFrames) {
    std::memset(&g_state, 0, sizeof(g_state));
    std::memcpy(g_state.magic, kCrashStateMagic, sizeof(g_state.magic));
    g_state.skipFrames = skipFrames;
#if defined(__x86_64__)
    if (!uc)
        return;
    const greg_t* g = uc->uc_mcontext.gregs;
    const int order[kCrashRegisters] = {REG_RAX, REG_RDX, REG_RCX, REG_RBX, REG_RSI, REG_RDI, REG_RBP, REG_RSP, REG_R8,
                                        REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP};
    for (int i = 0; i < kCrashRegisters; ++i)
        g_state.regs[i] = static_cast<uint64_t>(g[order[i]]);
    g_state.known = (uint64_t(1) << kCrashRegisters) - 1;
    if (uc->uc_mcontext.fpregs) {
        for (int i = 0; i < kCrashVectorRegisters; ++i)
            std::memcpy(g_state.vectors[i], uc->uc_mcontext.fpregs->_xmm[i].element, 16);
        g_state.vectorsKnown = (uint64_t(1) << kCrashVectorRegisters) - 1;
    }
#else
    (void)uc;
#endif
}

// Answers one memory request of the stack program with what can be read of the block.
void AnswerMemory(int fd, const CrashMemoryRequest& request) {
    int64_t count = 0;
    const uint64_t size = request.size < kCrashMemoryBlock ? request.size : kCrashMemoryBlock;
    if (g_probe[1] >= 0 && size > 0) {
        // The system call itself: a sanitizer's write() would check the block first and stop the process.
        const ssize_t copied =
            ssize_t(syscall(SYS_write, g_probe[1], reinterpret_cast<const void*>(request.address), size));
        while (copied > 0 && count < copied) {
            const ssize_t n = ::read(g_probe[0], g_block + count, size_t(copied - count));
            if (n <= 0)
                break;
            count += n;
        }
    }
    SendAll(fd, &count, sizeof(count));
    if (count > 0)
        SendAll(fd, g_block, size_t(count));
}

// Fills g_stack with the frames named by the stack program, which reads this process's module map and the
// modules' debugging information while this process waits, and asks for the memory it needs to walk the stack
// from the registers and to show each frame's variables. False when there is no such program, or it failed, or it
// took too long; the caller then writes the raw frames. `frames` are this walk's return addresses, which the
// program names when it cannot walk from the registers; `fault` says the first is the faulting instruction itself.
bool NameFrames(void* const* frames, int count, bool fault) {
    g_stackSize = 0;
    if (!g_stackProgram[0] || count <= 0)
        return false;
    static char pidText[24];
    static char addressText[kMaxFrames][20];
    static char registersFlag[] = "--registers";
    static char faultFlag[] = "--fault";
    static char* argv[kMaxFrames + 5];
    int n = 0;
    argv[n++] = g_stackProgram;
    {
        // The id in decimal.
        char digits[24];
        int d = 0;
        unsigned long value = static_cast<unsigned long>(getpid());
        do {
            digits[d++] = char('0' + value % 10);
            value /= 10;
        } while (value && d < 23);
        int i = 0;
        while (d > 0)
            pidText[i++] = digits[--d];
        pidText[i] = 0;
    }
    argv[n++] = pidText;
    argv[n++] = registersFlag;
    if (fault)
        argv[n++] = faultFlag;
    for (int i = 0; i < count && i < kMaxFrames; ++i) {
        HexText(reinterpret_cast<unsigned long>(frames[i]), addressText[i]);
        argv[n++] = addressText[i];
    }
    argv[n] = nullptr;

    int outFd = -1;
    int memFd = -1;
    const pid_t pid = Spawn(argv, &memFd, &outFd);
    if (pid < 0)
        return false;
    SendAll(memFd, &g_state, sizeof(g_state));
    const long deadline = MonotonicMs() + kStackProgramMs;
    bool complete = false;
    CrashMemoryRequest request{};
    size_t requestBytes = 0;
    pollfd p[2] = {{outFd, POLLIN, 0}, {memFd, POLLIN, 0}};
    for (;;) {
        const long left = deadline - MonotonicMs();
        if (left <= 0)
            break;
        const int ready = poll(p, 2, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        if (p[1].revents) {
            const ssize_t got =
                ::read(memFd, reinterpret_cast<char*>(&request) + requestBytes, sizeof(request) - requestBytes);
            if (got > 0) {
                requestBytes += size_t(got);
                if (requestBytes == sizeof(request)) {
                    AnswerMemory(memFd, request);
                    requestBytes = 0;
                }
            } else if (!(got < 0 && errno == EINTR)) {
                // The program asks for nothing more.
                p[1].fd = -1;
            }
        }
        if (!p[0].revents)
            continue;
        // A stack longer than the buffer is kept as far as it goes.
        if (g_stackSize == sizeof(g_stack)) {
            complete = true;
            break;
        }
        const ssize_t got = ::read(outFd, g_stack + g_stackSize, sizeof(g_stack) - g_stackSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        g_stackSize += size_t(got);
    }
    ::close(outFd);
    ::close(memFd);
    const bool full = g_stackSize == sizeof(g_stack);
    if (!complete || full)
        kill(pid, SIGKILL);
    const int status = WaitExit(pid);
    if (!complete || (status != 0 && !full) || g_stackSize == 0) {
        g_stackSize = 0;
        return false;
    }
    return true;
}

const char kRawStack[] = "Stack without names (the stack program gave no answer):\r\n";

// Writes the stack: the named frames, else the note and the raw frames.
void WriteStack(int fd, bool socket, void* const* frames, int count) {
    if (g_stackSize) {
        if (socket)
            SendAll(fd, g_stack, g_stackSize);
        else
            WriteAll(fd, g_stack, g_stackSize);
        return;
    }
    if (socket)
        SendAll(fd, kRawStack, sizeof(kRawStack) - 1);
    else
        WriteAll(fd, kRawStack, sizeof(kRawStack) - 1);
    backtrace_symbols_fd(frames, count, fd);
}

// Shows the record in the crash window, a program of its own (the crashed process cannot draw safely), and
// answers its choice: 0 Continue, 1 Abort, 2 Debug. A window that cannot be shown, or that ends without an
// answer, counts as Continue. The window gets the headline's block (the headline on a line of its own and the
// crashed thread's line), then the stack. Signal-safe calls only.
int AskDialog(const char* head, size_t headSize, void* const* frames, int count) {
    const int screen = g_dialogScreen.load();
    if (!g_dialogProgram[0] || screen == kScreenNone || (screen == kScreenUntold && !g_environmentScreen))
        return 0;
    // The program's platform and display rather than the environment's, which its "-platform" and "-display" may
    // have overridden.
    char platformOption[] = "-platform";
    char displayOption[] = "-display";
    // The program, the options, and the null that ends them.
    char* argv[6] = {g_dialogProgram, nullptr};
    if (screen == kScreenTold) {
        int n = 1;
        argv[n++] = platformOption;
        argv[n++] = g_dialogPlatform;
        if (g_dialogDisplay[0]) {
            argv[n++] = displayOption;
            argv[n++] = g_dialogDisplay;
        }
    }
    int fd = -1;
    const pid_t pid = Spawn(argv, &fd, nullptr);
    if (pid < 0)
        return 0;
    SendAll(fd, head, headSize);
    WriteStack(fd, true, frames, count);
    ::close(fd);
    const int status = WaitExit(pid);
    return status == 1 || status == 2 ? status : 0;
}

// The line under the headline that names the crashed thread (this one): its name as the system keeps it (a Qt
// thread's is its object's name, else its class's; a thread that was given none has its creator's) and its id,
// the kernel's thread id, which the system's tools show; the main thread is called so.
void WriteThread(Out& out) {
    char name[17] = {0};
    if (prctl(PR_GET_NAME, name) != 0)
        name[0] = 0;
    const long id = ThreadId();
    out.Add("Thread: ");
    if (id == long(getpid()))
        out.Add("main thread ");
    out.Add("\"");
    out.Line(name, 16);
    out.Add("\", id ");
    out.Num(static_cast<unsigned long>(id), 1);
}

// Writes one record to the crash log and stderr: the opening and the headline's block (g_out from `headlineStart`
// on: the headline and the crashed thread) at once, then the stack once it is named; then asks the crash window
// what to do. Naming the frames takes a while: whatever ends the process meanwhile (SIGKILL) leaves the headline's
// block on disk. The registers are in g_state. `faultAddress` is the faulting instruction's address when a signal
// tells it (0 when not): the raw walk starts at that frame, else `skip` frames down.
int Report(size_t headlineStart, int skip, void* faultAddress = nullptr) {
    Out& out = g_out;
    out.Add("\r\n");
    WriteThread(out);
    out.Add("\r\n");
    const int log =
        g_crashLogPath[0] ? ::open(g_crashLogPath, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0600) : -1;
    if (log >= 0)
        WriteAll(log, out.buf, out.len);
    // Whoever started the program sees the same text.
    WriteAll(STDERR_FILENO, out.buf, out.len);

    void* frames[kMaxFrames + kHandlerFrames];
    int count = backtrace(frames, kMaxFrames + kHandlerFrames);
    int first = skip < count ? skip : count;
    bool fault = false;
    for (int i = 0; faultAddress && i < count && i < kHandlerFrames; ++i) {
        if (frames[i] == faultAddress) {
            first = i;
            fault = true;
            break;
        }
    }
    if (count - first > kMaxFrames)
        count = first + kMaxFrames;
    NameFrames(frames + first, count - first, fault);

    if (log >= 0) {
        WriteStack(log, false, frames + first, count - first);
        ::close(log);
    }
    WriteStack(STDERR_FILENO, false, frames + first, count - first);
    return AskDialog(out.buf + headlineStart, out.len - headlineStart, frames + first, count - first);
}

// Starts a record in g_out: the opening pair of line ends, the time stamp and "Assert: ". Answers where the
// headline starts.
size_t OpenRecord() {
    Out& out = g_out;
    out.len = 0;
    out.Add("\r\n\r\n");
    StampUtc(out);
    out.Add("\r\n");
    const size_t headlineStart = out.len;
    out.Add("Assert: ");
    return headlineStart;
}

void RestoreDefault(int sig) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

// How the faulting instruction used the address: 'r'ead, 'w'rite, e'x'ecute, or 0 when the processor did not say
// (only a page fault does).
char AccessKind(const void* context) {
#if defined(__x86_64__)
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    if (!uc || uc->uc_mcontext.gregs[REG_TRAPNO] != 14)
        return 0;
    // The page fault's error code: bit 1 a write, bit 4 an instruction fetch.
    const greg_t error = uc->uc_mcontext.gregs[REG_ERR];
    return (error & 16) ? 'x' : (error & 2) ? 'w' : 'r';
#else
    (void)context;
    return 0;
#endif
}

// The faulting instruction's address, null when the context does not tell it.
void* FaultAddress(void* context) {
#if defined(__x86_64__)
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    return uc ? reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]) : nullptr;
#else
    (void)context;
    return nullptr;
#endif
}

// A fault within reach of the stack pointer is the stack's guard page: the thread ran out of stack.
bool IsNearStackPointer(const siginfo_t* info, void* context) {
#if defined(__x86_64__)
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    if (!uc || !info)
        return false;
    const unsigned long sp = static_cast<unsigned long>(uc->uc_mcontext.gregs[REG_RSP]);
    const unsigned long address = reinterpret_cast<unsigned long>(info->si_addr);
    const unsigned long reach = 64 * 1024;
    return address + reach >= sp && address <= sp + reach;
#else
    (void)info;
    (void)context;
    return false;
#endif
}

// The headline of a fatal signal, in the system's words: the signal and its code, the address and how it was used
// where the kernel tells them, the sender of a signal another process sent. A SIGABRT that follows a fatal message
// of the toolkit is headed by the message.
void WriteSignalHeadline(Out& out, int sig, const siginfo_t* info, const void* context, bool stackOverflow) {
    const int code = info ? info->si_code : 0;
    if (sig == SIGABRT && g_fatalMessage[0]) {
        out.Add("Fatal Qt message: ");
        out.Line(g_fatalMessage, sizeof(g_fatalMessage));
        return;
    }
    const bool sent = info && code <= 0;
    const bool fromHere = sent && info->si_pid == getpid();
    if (sig == SIGABRT && fromHere) {
        out.Add("SIGABRT: the program called abort()");
        return;
    }
    const char* name = SignalName(sig);
    if (name) {
        out.Add(name);
    } else {
        out.Add("signal ");
        out.Num(static_cast<unsigned long>(sig), 1);
    }
    if (const CodeText* text = info ? FindCode(sig, code) : nullptr) {
        out.Add(" (");
        out.Add(text->name);
        out.Add(": ");
        out.Add(text->text);
        out.Add(")");
    }
    if (sent) {
        if (!fromHere) {
            out.Add(" from process ");
            out.Num(static_cast<unsigned long>(info->si_pid), 1);
        }
        return;
    }
    if (sig == SIGSEGV && code == SI_KERNEL) {
        // A general protection fault does not tell the address (a pointer outside the address space, mostly).
        return;
    }
    const unsigned long address = reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr);
    if (sig == SIGSEGV || sig == SIGBUS) {
        switch (AccessKind(context)) {
        case 'w':
            out.Add(", write to ");
            break;
        case 'r':
            out.Add(", read of ");
            break;
        case 'x':
            out.Add(", execution at ");
            break;
        default:
            out.Add(", access to ");
            break;
        }
        out.Address(address);
        if (stackOverflow)
            out.Add(": the thread used up its stack");
    } else {
        // The instruction's own address.
        out.Add(" at ");
        out.Address(address);
    }
}

// Parks the calling thread for good: the thread writing a record ends the process.
[[noreturn]] void WaitForTheEnd() {
    for (;;)
        pause();
}

// While another thread writes a record, the calling thread waits for the end that the record's thread brings.
// The program's end through exit() (main returning) comes through here too.
void WaitForAnotherReport() {
    const long reporting = g_reportingThread.load();
    if (reporting != 0 && reporting != ThreadId())
        WaitForTheEnd();
}

// A signal of kEndingSignals while a record is being written: the process ends only once the record is complete,
// and then as the crash ends it.
void OnEndingSignal(int) {
    WaitForAnotherReport();
}

// From now on the ending signals wait for the record, in place of what they did before (ending the process, or
// the program's own handler, which may end it through exit()). Ignored ones stay ignored.
void HoldEndingSignals() {
    for (int sig : kEndingSignals)
        HandleUnlessIgnored(sig, OnEndingSignal);
}

// Shuts down the toolkit's connection to its display: the server then ends the program's connection, and with it the
// program's grabs of the keyboard and the pointer (an open menu's or list's), which would keep every key and click of
// the display from the crash window and the rest of the session; the program's windows go with it. The toolkit then
// finds its connection broken and calls exit() on its thread, which is to wait for the record (WaitForCrashRecord).
void LetGoOfDisplay() {
    const int connection = g_displayConnection.exchange(-1);
    if (connection >= 0)
        shutdown(connection, SHUT_RDWR);
}

// Lets go of the keys and pointer buttons the program holds down on its X display (a macro's key, a shortcut's
// modifiers waiting for their release; HeldInput): the server keeps them down after the program's connections have
// gone, and with Alt down a window manager takes every click and key for its own, the crash window's too. The crash
// window's program does it on a connection of its own ("--let-go"), before the stack is named and the window shows; the
// program's input sends nothing more from then on (CrashRecordUnderWay). Signal-safe calls only.
void LetGoOfInput() {
    static char held[2048];
    if (g_dialogScreen.load() != kScreenTold || !g_dialogDisplay[0] || !g_dialogProgram[0] ||
        HeldInput::List(held, sizeof(held)) == 0)
        return;
    char letGo[] = "--let-go";
    char displayOption[] = "-display";
    char* argv[] = {g_dialogProgram, letGo, held, displayOption, g_dialogDisplay, nullptr};
    const pid_t pid = Spawn(argv, nullptr, nullptr);
    if (pid >= 0)
        WaitExitWithin(pid, kLetGoMs);
}

// What the program held back from the error stream goes there before the record, once. Signal-safe calls only.
void WriteHeldErrorText() {
    WriteAll(STDERR_FILENO, g_heldText, g_heldTextSize.exchange(0));
    const unsigned leftOut = g_heldTextLeftOut.exchange(0);
    if (!leftOut)
        return;
    Out note;
    note.Num(leftOut, 1);
    note.Add(" more held messages are left out: they did not fit the crash handler's buffer\n");
    WriteAll(STDERR_FILENO, note.buf, note.len);
}

// True when this thread is to write the record; it then keeps every fatal and ending signal blocked until the
// process ends, lets go of the display at once, and the others wait for it. Another thread that faults, terminates or
// is sent such a signal meanwhile waits here (or in OnEndingSignal) for the outcome (the window's choice ends the
// process); a fault inside the report itself goes on to the system.
bool TakeReport() {
    const long self = ThreadId();
    long expected = 0;
    if (g_reportingThread.compare_exchange_strong(expected, self)) {
        // A signal handler has them blocked already; std::terminate does not.
        pthread_sigmask(SIG_BLOCK, &g_heldSignals, nullptr);
        HoldEndingSignals();
        WriteHeldErrorText();
        // Once the ending signals wait: a thread that writes to the closed connection gets SIGPIPE.
        LetGoOfDisplay();
        LetGoOfInput();
        return true;
    }
    if (expected != self)
        WaitForTheEnd();
    return false;
}

// Acts on the window's choice. Continue returns: the caller lets the system end the process its own way.
void Act(int choice) {
    if (choice == 1) {
        // Abort. Only _exit is safe after a fault: the handlers of exit() would run on a broken process.
        _exit(1);
    }
    if (choice == 2) {
        // Debug: the breakpoint signal's own ending, a core dump for the debugger.
        RestoreDefault(SIGTRAP);
        raise(SIGTRAP);
    }
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    if (TakeReport()) {
        const bool overflow = sig == SIGSEGV && IsNearStackPointer(info, context);
        const size_t headlineStart = OpenRecord();
        WriteSignalHeadline(g_out, sig, info, context, overflow);
        KeepRegisters(static_cast<const ucontext_t*>(context), 0);
        Act(Report(headlineStart, kSkippedFrames, FaultAddress(context)));
    }
    // Then the process ends exactly as it would have without us (core dump, exit status of the signal).
    RestoreDefault(sig);
    raise(sig);
}

// The headline of std::terminate: the uncaught exception's type and, for a standard exception, its what(). Not
// in a signal handler: the exception's own text may be asked for.
void WriteTerminateHeadline(Out& out) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) {
        out.Add("std::terminate was called without an active exception");
        return;
    }
    out.Add("Uncaught exception ");
    int status = 0;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    out.Line(status == 0 && name ? name : type->name(), 512);
    std::free(name);
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        out.Add(": ");
        out.Line(e.what(), 2048);
    } catch (...) {
    }
}

void OnTerminate() {
    if (TakeReport()) {
        const size_t headlineStart = OpenRecord();
        WriteTerminateHeadline(g_out);
        // The walk starts here, in this function: the frames under it are the runtime's and the thrower's.
        ucontext_t here;
        const bool known = getcontext(&here) == 0;
        KeepRegisters(known ? &here : nullptr, 1);
        Act(Report(headlineStart, 1));
    }
    RestoreDefault(SIGABRT);
    abort();
}

// Keeps the text of a fatal message for the record, then lets the message go where it went before.
QtMessageHandler g_previousMessageHandler = nullptr;

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray text = message.toLocal8Bit();
        const size_t size = std::min(size_t(text.size()), sizeof(g_fatalMessage) - 1);
        std::memcpy(g_fatalMessage, text.constData(), size);
        g_fatalMessage[size] = 0;
    }
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

// --- An alternate signal stack for every thread ---

// Sanitizer builds keep their own interceptor of pthread_create (and give every thread a signal stack themselves).
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define MERVEX_WRAP_PTHREAD_CREATE 1
#endif

#ifdef MERVEX_WRAP_PTHREAD_CREATE

// Without one, a thread that overflows its stack cannot run the handler and the process ends with no record.
class AltStack {
public:
    AltStack() {
        const long page = sysconf(_SC_PAGESIZE);
        m_size = kAltStackSize + size_t(page);
        void* p = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (p == MAP_FAILED)
            return;
        // A guard page below, so that an overflowing handler faults instead of writing over other memory.
        mprotect(p, size_t(page), PROT_NONE);
        stack_t ss;
        std::memset(&ss, 0, sizeof(ss));
        ss.ss_sp = static_cast<char*>(p) + page;
        ss.ss_size = kAltStackSize;
        if (sigaltstack(&ss, nullptr) == 0)
            m_memory = p;
        else
            munmap(p, m_size);
    }
    ~AltStack() {
        if (!m_memory)
            return;
        stack_t ss;
        std::memset(&ss, 0, sizeof(ss));
        ss.ss_flags = SS_DISABLE;
        sigaltstack(&ss, nullptr);
        munmap(m_memory, m_size);
    }
    AltStack(const AltStack&) = delete;
    AltStack& operator=(const AltStack&) = delete;

private:
    void* m_memory = nullptr;
    size_t m_size = 0;
};

struct ThreadStart {
    void* (*routine)(void*);
    void* arg;
};

void* StartWithAltStack(void* p) {
    const ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    // Unwound by pthread_exit and cancellation as well, so the stack goes with the thread.
    AltStack stack;
    return start.routine(start.arg);
}
#endif

} // namespace

// Every thread of the process, whichever library starts it, comes through here once the handler is installed.
#ifdef MERVEX_WRAP_PTHREAD_CREATE
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*),
                              void* arg) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!real)
        return EAGAIN;
    if (!g_installed.load(std::memory_order_relaxed))
        return real(thread, attr, routine, arg);
    auto* start = new (std::nothrow) ThreadStart{routine, arg};
    if (!start)
        return real(thread, attr, routine, arg);
    const int rc = real(thread, attr, StartWithAltStack, start);
    if (rc != 0)
        delete start;
    return rc;
}
#endif

void HoldErrorText(const char* text, size_t size) {
    std::lock_guard<std::mutex> lock(g_heldTextLock);
    const size_t held = g_heldTextSize.load();
    if (size > sizeof(g_heldText) - held) {
        ++g_heldTextLeftOut;
        return;
    }
    std::memcpy(g_heldText + held, text, size);
    g_heldTextSize.store(held + size);
}

void ForgetHeldErrorText() {
    std::lock_guard<std::mutex> lock(g_heldTextLock);
    g_heldTextSize = 0;
    g_heldTextLeftOut = 0;
}

const char* CrashLogPath() {
    return g_crashLogPath;
}

bool SetCrashDialogScreen(const char* platform, const char* displayName, int connection) {
    if (g_dialogScreen.load() != kScreenUntold)
        return false;
    const size_t platformSize = platform ? std::strlen(platform) : 0;
    const size_t displaySize = displayName ? std::strlen(displayName) : 0;
    const bool x = platformSize && !std::strcmp(platform, "xcb");
    // The toolkit's Wayland platforms ("wayland", "wayland-egl", ...) all reach the compositor WAYLAND_DISPLAY names.
    const bool wayland = platformSize && !std::strncmp(platform, "wayland", 7);
    // Any other platform has no screen the window could share (or takes the whole screen for itself): no window.
    if (!x && !wayland) {
        g_dialogScreen = kScreenNone;
        return platformSize > 0;
    }
    // Without its connection to end, a crash could leave the program's grabs of the keyboard and the pointer in
    // place, and nobody could answer the window.
    const int kept = connection >= 0 ? fcntl(connection, F_DUPFD_CLOEXEC, 0) : -1;
    if (kept < 0 || platformSize >= sizeof(g_dialogPlatform) ||
        (x && (!displaySize || displaySize >= sizeof(g_dialogDisplay)))) {
        if (kept >= 0)
            ::close(kept);
        g_dialogScreen = kScreenNone;
        return false;
    }
    g_displayConnection = kept;
    std::memcpy(g_dialogPlatform, platform, platformSize + 1);
    if (x)
        std::memcpy(g_dialogDisplay, displayName, displaySize + 1);
    else
        g_dialogDisplay[0] = 0;
    g_dialogScreen = kScreenTold;
    return true;
}

void WaitForCrashRecord() {
    WaitForAnotherReport();
}

bool CrashRecordUnderWay() {
    return g_reportingThread.load() != 0;
}

namespace {

// Whether the command line names the program's platform or display ("-platform", "-display", with one dash or two
// as the toolkit reads them), which the toolkit then takes in place of the environment's.
bool CommandLineNamesScreen() {
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    for (int i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        const QByteArray name = argument.startsWith("--") ? argument.mid(1) : argument;
        if (name == "-platform" || name == "-display")
            return true;
    }
    return false;
}

// The crash window needs a screen; a program run offscreen (tests, services) has nobody to answer it. Until the
// toolkit has started, the program does not know where it shows yet: the toolkit takes the environment's platform
// and display unless the command line names others, so the environment is a sound guess only while it names none.
bool HasScreen() {
    if (CommandLineNamesScreen())
        return false;
    const char* platform = getenv("QT_QPA_PLATFORM");
    if (platform && (!std::strncmp(platform, "offscreen", 9) || !std::strncmp(platform, "minimal", 7)))
        return false;
    const char* x = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Keeps `program` in `kept` (4096 bytes) when it can be run; null names the program `name` beside the running one.
void KeepProgram(const char* program, const char* name, char* kept) {
    constexpr size_t kSize = sizeof(g_dialogProgram);
    kept[0] = 0;
    char beside[kSize];
    if (!program) {
        // The program's own folder holds its crash helpers.
        const ssize_t n = readlink("/proc/self/exe", beside, sizeof(beside) - 1);
        if (n <= 0)
            return;
        beside[n] = 0;
        char* slash = std::strrchr(beside, '/');
        const size_t nameSize = std::strlen(name) + 1;
        if (!slash || size_t(slash - beside) + nameSize + 1 > sizeof(beside))
            return;
        std::memcpy(slash + 1, name, nameSize);
        program = beside;
    }
    if (!*program || std::strlen(program) >= kSize || access(program, X_OK) != 0)
        return;
    std::memcpy(kept, program, std::strlen(program) + 1);
}

} // namespace

bool InstallCrashHandler(const char* crashLogPath, const char* dialogProgram, const char* stackProgram) {
    bool kept = false;
    g_crashLogPath[0] = 0;
    if (crashLogPath && *crashLogPath) {
        const QByteArray path = QFileInfo(QString::fromLocal8Bit(crashLogPath)).absoluteFilePath().toLocal8Bit();
        if (size_t(path.size()) < kPathSize) {
            std::memcpy(g_crashLogPath, path.constData(), size_t(path.size()) + 1);
            kept = true;
        }
    }

    // Where the program shows once its toolkit has started is told by SetCrashDialogScreen.
    g_environmentScreen = HasScreen();
    KeepProgram(dialogProgram, "vellichor-crash", g_dialogProgram);
    KeepProgram(stackProgram, "vellichor-crash-stack", g_stackProgram);

    // backtrace() loads its unwinder on first use, which allocates: do that now, not inside a handler.
    void* warm[2];
    backtrace(warm, 2);

    stack_t ss;
    std::memset(&ss, 0, sizeof(ss));
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof(g_altStack);
    sigaltstack(&ss, nullptr);

    sigemptyset(&g_heldSignals);
    for (int sig : kSignals)
        sigaddset(&g_heldSignals, sig);
    for (int sig : kEndingSignals)
        sigaddset(&g_heldSignals, sig);
    for (int sig : kSignals) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof(sa));
        sa.sa_sigaction = OnFatalSignal;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        // Another fatal signal, or one that ends the process, must not cut the record short.
        sa.sa_mask = g_heldSignals;
        sigaction(sig, &sa, nullptr);
    }
    std::set_terminate(OnTerminate);
    if (!g_installed)
        std::atexit(WaitForAnotherReport);
    // A fatal message of the toolkit ends in abort(); its record is headed by the message.
    if (!g_previousMessageHandler)
        g_previousMessageHandler = qInstallMessageHandler(OnMessage);
    if (g_probe[0] < 0 && pipe2(g_probe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_probe[0] = g_probe[1] = -1;
    g_installed = true;
    return kept;
}
