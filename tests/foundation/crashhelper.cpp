// Installs the crash handler with the path given first (and the crash window given third, if any; the stack program
// given fourth, else the build's one), then fails as the second argument says; the "worker-" modes fail on a thread
// of their own, named "grid worker", whose id they print first ("worker thread <id>"). The failing functions hold
// parameters and locals of known values for the record to show. Its "-platform" and "-display" arguments are the
// toolkit's and not counted above. Then it hands the crash handler the screen it shows on, as the program does once
// its toolkit has started, where CRASH_HELPER_PLATFORM or CRASH_HELPER_DISPLAY is set: the platform and the display
// they name and, with CRASH_HELPER_CONNECTION set, one end of a socket pair as the toolkit's connection to the
// display, whose other end whatever the helper starts inherits as descriptor 9 (a window reads there whether the
// connection was shut down before it started). CRASH_HELPER_HELD lists keys and buttons held down on the display, as
// the program's input sink marks them ("k64,b1", foundation/heldinput.h). CRASH_HELPER_ERROR_TEXT is a piece of text
// held back from the error stream (HoldErrorText) before the failure, CRASH_HELPER_ERROR_TEXT_COUNT times (once when
// unset), and forgotten again when CRASH_HELPER_ERROR_TEXT_FORGOTTEN is set.
//
// Two modes end the process a second way while the record of the first fault is written. They take a folder fifth:
// the test's stand-in stack program creates "started" there when the record's stack is being named, and goes on to
// name it once "go" exists there.
// - "second": the main thread writes to null; meanwhile another thread waits for "started", then the milliseconds
//   given seventh, then creates "go" and does what the sixth argument says: "divide" (it divides by zero itself),
//   "abort" (it calls abort()) or "bus-to-process" (it sends SIGBUS to the process, as kill does).
// - "exit-during-worker": a worker writes to null; meanwhile the main thread waits for "started" and returns from
//   main, and "go" is created on the way out.
#include "foundation/crashhandler.h"
#include "foundation/heldinput.h"

#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

// In crashhelper_optimized.cpp, built with optimisation.
void StoreOptimized(int unused, int* target);

namespace {
volatile int g_zero = 0;

struct Corner {
    int x;
    int y;
};

// A failure of the program's own kind: the record names it, not its base.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

__attribute__((noinline)) void WriteNull(int count, const char* label) {
    Corner corner = {3, -4};
    double ratio = 0.5;
    volatile int* p = nullptr;
    *p = count + corner.x + int(ratio) + label[0];
}

__attribute__((noinline)) int ReadNull() {
    volatile int* p = nullptr;
    return *p;
}

__attribute__((noinline)) int Divide(int dividend) {
    const int divisor = g_zero;
    return dividend / divisor;
}

__attribute__((noinline)) void Recurse(int depth) {
    volatile char pad[256];
    pad[0] = char(depth);
    if (depth > 0)
        Recurse(depth - 1);
    (void)pad[0];
}

// Reads a page of a file past the file's end.
__attribute__((noinline)) int ReadPastEnd(const char* folder) {
    std::string path = std::string(folder) + "/emptyXXXXXX";
    const int fd = mkstemp(&path[0]);
    if (fd < 0)
        return 0;
    unlink(path.c_str());
    volatile char* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    return page == MAP_FAILED ? 0 : page[16];
}

// Inlined into its caller even without optimisation: the record lists it as a frame of its own.
__attribute__((always_inline)) inline void StoreThrough(int* target, int stored) {
    *target = stored;
}

__attribute__((noinline)) void CallsInlined(int base) {
    int* nowhere = nullptr;
    StoreThrough(nowhere, base + 1);
}

std::string FolderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path)) : std::string(".");
}

void NameWorker() {
    pthread_setname_np(pthread_self(), "grid worker");
    std::printf("worker thread %ld\n", long(syscall(SYS_gettid)));
    std::fflush(stdout);
}

// The folder of the "started" and "go" files.
std::string g_steps;

void WaitForStarted() {
    const std::string started = g_steps + "/started";
    while (access(started.c_str(), F_OK) != 0)
        usleep(1000);
}

void Go() {
    const int fd = open((g_steps + "/go").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

void SecondEnding(std::string action, int delayMs) {
    WaitForStarted();
    usleep(useconds_t(delayMs) * 1000);
    // First: none of these comes back (the signal sent to the process lands on this thread, the main thread's being
    // blocked while it writes the record).
    Go();
    if (action == "divide")
        Divide(10);
    else if (action == "abort")
        std::abort();
    else if (action == "bus-to-process")
        kill(getpid(), SIGBUS);
}

// The helper's own arguments: all but the toolkit's "-platform <name>" and "-display <name>".
std::vector<char*> OwnArguments(int argc, char** argv) {
    std::vector<char*> own;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && i + 1 < argc && (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "-display")))
            ++i;
        else
            own.push_back(argv[i]);
    }
    return own;
}

// The end of a socket pair handed over as the connection to the display; its other end is descriptor 9. -1 without
// CRASH_HELPER_CONNECTION.
int Connection() {
    int pair[2];
    if (!qEnvironmentVariableIsSet("CRASH_HELPER_CONNECTION") || socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return -1;
    return dup2(pair[1], 9) == 9 ? pair[0] : -1;
}

// Tells the crash handler where the helper shows, as the program does once its toolkit has started.
void HandScreen() {
    const char* platform = std::getenv("CRASH_HELPER_PLATFORM");
    const char* display = std::getenv("CRASH_HELPER_DISPLAY");
    if (platform || display)
        SetCrashDialogScreen(platform, display, Connection());
    HeldInput::ForEachListed(
        std::getenv("CRASH_HELPER_HELD"), [](unsigned code, void*) { HeldInput::SetKey(code, true); },
        [](unsigned button, void*) { HeldInput::SetButton(button, true); }, nullptr);
}

void HoldText() {
    const char* text = std::getenv("CRASH_HELPER_ERROR_TEXT");
    if (!text)
        return;
    const char* count = std::getenv("CRASH_HELPER_ERROR_TEXT_COUNT");
    for (int i = 0, n = count ? std::atoi(count) : 1; i < n; ++i)
        HoldErrorText(text, std::strlen(text));
    if (std::getenv("CRASH_HELPER_ERROR_TEXT_FORGOTTEN"))
        ForgetHeldErrorText();
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<char*> args = OwnArguments(argc, argv);
    const size_t count = args.size();
    if (count < 3)
        return 2;
    InstallCrashHandler(args[1], count > 3 ? args[3] : nullptr, count > 4 ? args[4] : CRASH_STACK_PROGRAM);
    HandScreen();
    HoldText();
    const char* mode = args[2];
    if (!std::strncmp(mode, "worker-", 7)) {
        const char* what = mode + 7;
        std::thread worker([what] {
            NameWorker();
            if (!std::strcmp(what, "write"))
                WriteNull(7, "worker");
            else if (!std::strcmp(what, "overflow"))
                Recurse(1 << 30);
        });
        worker.join();
        return 0;
    }
    if (!std::strcmp(mode, "second") && count > 7) {
        g_steps = args[5];
        std::thread(SecondEnding, std::string(args[6]), std::atoi(args[7])).detach();
        WriteNull(7, "grid \"A\"\n");
        return 0;
    }
    if (!std::strcmp(mode, "exit-during-worker") && count > 5) {
        g_steps = args[5];
        std::atexit(Go);
        std::thread([] {
            NameWorker();
            WriteNull(7, "worker");
        }).detach();
        WaitForStarted();
        return 0;
    }
    if (!std::strcmp(mode, "write"))
        WriteNull(7, "grid \"A\"\n");
    else if (!std::strcmp(mode, "read"))
        return ReadNull();
    else if (!std::strcmp(mode, "divide"))
        return Divide(10);
    else if (!std::strcmp(mode, "abort"))
        std::abort();
    else if (!std::strcmp(mode, "throw"))
        throw ConfigError("nobody catches this");
    else if (!std::strcmp(mode, "throw-int"))
        throw 42;
    else if (!std::strcmp(mode, "qfatal"))
        qFatal("The grid %s has no controls", "Main");
    else if (!std::strcmp(mode, "trap"))
        __builtin_trap();
    else if (!std::strcmp(mode, "bus"))
        return ReadPastEnd(FolderOf(args[1]).c_str());
    else if (!std::strcmp(mode, "inlined"))
        CallsInlined(41);
    else if (!std::strcmp(mode, "optimized"))
        StoreOptimized(5, nullptr);
    else if (!std::strcmp(mode, "overflow"))
        Recurse(1 << 30);
    return 0;
}
