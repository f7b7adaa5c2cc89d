#pragma once
// What the crash handler (foundation/crashhandler.cpp) and its stack program (shell/crashstack/) say to each other
// on the stack program's standard input, a socket: first the crashed thread's registers, then, for as long as the
// stack program runs, blocks of the crashed process's memory that it asks for. The crashed process copies them
// itself, so that reading them needs no debugging rights over it (which the system may refuse to a child).
// Plain types only: the handler uses it inside a signal handler.

#include <cstdint>

// The registers in the numbering of the debugging information (x86-64: rax, rdx, rcx, rbx, rsi, rdi, rbp, rsp,
// r8 to r15, then the return address, which is the instruction pointer) and the SSE registers after them.
constexpr int kCrashRegisters = 17;
constexpr int kCrashVectorRegisters = 16;

struct CrashThreadState {
    char magic[8];         // kCrashStateMagic
    uint64_t known;        // bit n: regs[n] holds the register's value at the fault
    uint64_t vectorsKnown; // bit n: vectors[n] holds it
    uint64_t skipFrames;   // frames at the top that are the handler's own, not the program's
    uint64_t regs[kCrashRegisters];
    uint8_t vectors[kCrashVectorRegisters][16];
};

constexpr char kCrashStateMagic[8] = {'V', 'C', 'S', 'T', 'A', 'T', 'E', '1'};

// A memory request: `size` bytes (at most kCrashMemoryBlock) from `address`. The answer is an int64_t, the number
// of bytes readable from the start (0 when none is), followed by that many bytes.
struct CrashMemoryRequest {
    uint64_t address;
    uint64_t size;
};

constexpr uint64_t kCrashMemoryBlock = 4096;
