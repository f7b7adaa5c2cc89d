#pragma once
// The stack part of a crash record, read from the debugging information of the crashed process's modules. It runs
// in "vellichor-crash-stack", a program of its own that the crash handler starts with the process id and the frame
// addresses: reading debugging information allocates freely, which a crashed process cannot do safely, while the
// crashed process stays alive (waiting for the answer) so that its module map can still be read and it can hand over
// its registers and memory (foundation/crashstate.h).

#include "foundation/crashstate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

// At most this many frames are listed.
constexpr int kCrashStackFrames = 32;

// The crashed process's memory as the stack walk and the variables need it.
class CrashMemory {
public:
    virtual ~CrashMemory() = default;
    // Copies `size` bytes from `address`; false when any of them cannot be read.
    virtual bool Read(uint64_t address, void* out, size_t size) = 0;
};

// Sends (or reads) all `size` bytes on the crash handler's socket; false when it failed or closed first.
bool CrashExchange(int fd, void* data, size_t size, bool sending);

// The memory the crash handler hands over on a socket, asked for a page at a time and kept. A bounded number of
// pages is asked for; after that, and after the socket failed, nothing more can be read.
class HandedCrashMemory : public CrashMemory {
public:
    explicit HandedCrashMemory(int fd) : m_fd(fd) {}
    bool Read(uint64_t address, void* out, size_t size) override;

private:
    // The page at `page` (a multiple of the block size), empty when it cannot be read.
    const std::vector<uint8_t>& Page(uint64_t page);

    int m_fd;
    bool m_broken = false;
    std::unordered_map<uint64_t, std::vector<uint8_t>> m_pages;
};

// The stack of process `pid` as the crash record shows it, every line ending in "\r\n":
// - the frames, grouped by module: the module's path and a colon on a line of its own (an empty line before every
//   group but the first), then one line per frame, "+ 0x<address> <function> (<file>,<line>)", without
//   "(<file>,<line>)" when the debugging information has no line for it, "???" in place of a function without a
//   symbol. A function inlined into its caller is a frame of its own at the same address, above the caller's.
//   Under the frame line come its parameters and local variables, one a line, "  Param <name>" or
//   "  Local <name>" and the value (see crashstack.cpp); a frame without any starts with "* " instead of "+ ".
//   A frame outside every module is passed over, and at most kCrashStackFrames are listed;
// - an empty line, "Modules:" and one line per loaded program or library, "0x<start>-0x<end> <path>".
// With `state` (the crashed thread's registers) and `memory`, the stack is walked from the registers and the
// variables are read; otherwise, or when that walk finds no frame, `addresses` are named without variables, where
// `firstIsFault` says the first of them is the faulting instruction itself (the others are return addresses and are
// looked up one byte before, inside the call). Empty with `error` set when the process's modules cannot be read.
std::string DescribeCrashStack(pid_t pid, const CrashThreadState* state, CrashMemory* memory,
                               const std::vector<uint64_t>& addresses, bool firstIsFault, std::string* error = nullptr);
