#pragma once
// Last-resort crash records. Fatal signals (and std::terminate) append a record to the crash log, print it on
// stderr and show it in the crash window, whose choice decides how the process ends. Everything that runs after a fault
// uses static buffers and async-signal-safe calls only, so it still works when the heap or Qt are broken; what needs
// more (naming the frames from debugging information, reading their variables, drawing the window) runs in programs
// of their own that the handler starts and waits for.
//
// A record: "\r\n\r\n", the UTC time as yyyymmdd.hhmmss.mmm, "\r\n", the headline, "\r\n", the crashed thread's line,
// "\r\n", then the stack. The headline is "Assert: " and what ended the program in the system's words:
// - a fatal signal: its name and si_code with the manual's words for it, and where the kernel tells them the address
//   and how it was used, e.g. "SIGSEGV (SEGV_MAPERR: address not mapped to object), write to 0x0000000000000010"
//   (": the thread used up its stack" after a stack overflow), "SIGFPE (FPE_INTDIV: integer divide by zero) at
//   <instruction>", "SIGABRT: the program called abort()", or the sender of a signal another process sent;
// - an uncaught exception: "Uncaught exception <type>", and ": <what()>" for a standard exception;
// - a fatal message of the toolkit (qFatal, a failed Q_ASSERT): "Fatal Qt message: <text>".
// The thread's line names the thread the crash happened on, by its name and its kernel thread id:
// 'Thread: main thread "vellichor", id 4242' or 'Thread: "SysStatThread", id 4250'.
// The record reaches the log in two steps: the opening and the headline's block at once, the stack once it is named,
// so that a process killed meanwhile (SIGKILL) still leaves the headline's block. While a record is written, no
// other signal ends the process: the thread writing it blocks them, another thread that faults waits for it, so
// does a thread that gets a signal whose default ends the process (SIGTERM, SIGINT, SIGHUP, ...: the program's own
// handlers of them are set aside), and so does exit(); the process then ends as the crash ends it.

#include <cstddef>

// Keeps the absolute form of the crash-log path and installs the handlers. Call once, first thing in main.
// A path that does not fit the 260-byte buffer is refused (false) and no record is written; the handlers are
// installed all the same so the text still reaches stderr. From then on every new thread gets an alternate
// signal stack, so a thread that overflows its stack still leaves a record.
// The crash window is the program dialogProgram (by default "vellichor-crash" beside the running program):
// it reads the record on its standard input and answers with its exit code, 0 Continue (the process ends as
// the fault would end it), 1 Abort (the process exits with code 1), 2 Debug (the process ends with a
// breakpoint signal, dumping core). It is shown only where the program shows: once the program has told its
// platform and display (SetCrashDialogScreen), there; before, on the environment's screen (a display, and not Qt's
// offscreen or minimal platform) unless the program's command line names a platform or display of its own.
// Otherwise, or when it cannot start, the answer is Continue.
// The stack program (by default "vellichor-crash-stack" beside the running program; "" for none) walks the crashed
// thread's stack from its registers, names each frame's module, function, file and line, lists its parameters and
// local variables and the loaded modules; it gets the process id and the frame addresses as arguments, the registers
// and the memory it asks for on its standard input (foundation/crashstate.h), and writes the stack on its standard
// output. Without it, or when it fails or takes more than 20 s, the record says so and lists the raw frames.
bool InstallCrashHandler(const char* crashLogPath, const char* dialogProgram = nullptr,
                         const char* stackProgram = nullptr);

// While another thread writes a crash record, parks the calling thread for good: the record's end ends the process.
// Returns at once otherwise. For an exit() that does not go on to the C library's, whose handlers wait so, and for
// one that runs steps of its own first: a crash ends the toolkit's connection to its display, and the toolkit's
// exit() that follows on the main thread must end nothing.
void WaitForCrashRecord();

// Whether a crash record is being written (the process ends once it is). What the program would send to its display
// from then on (a key press) is not sent: the crash has let go of what the program held down there.
bool CrashRecordUnderWay();

// Text on its way to the error stream that the program holds back for now (the toolkit's messages while its
// application object starts, which the program hands on or leaves out once it knows how the start went): a crash or an
// abort meanwhile writes it there, in the order held, before its record, where it would be lost otherwise.
// HoldErrorText appends a piece to a static buffer of 64 KiB; a piece that does not fit is not kept, and the crash then
// says how many were left out. ForgetHeldErrorText drops what is held once the program has handed it on itself, or
// leaves it out. Neither may be called from a signal handler.
void HoldErrorText(const char* text, size_t size);
void ForgetHeldErrorText();

// The path kept by InstallCrashHandler; empty before.
const char* CrashLogPath();

// The platform the program shows on (the toolkit's name for it, as QGuiApplication::platformName() tells) and, on X
// ("xcb"), the display the toolkit opened: from then on the crash window shows there too, whatever the environment
// says, its program given "-platform <platform>" and on X "-display <name>" (on Wayland it finds the compositor
// through WAYLAND_DISPLAY, as the program's toolkit does). A platform whose screen the window cannot share (offscreen,
// minimal, a frame buffer, VNC: all but X and Wayland) shows no window. `connection` is the socket of the toolkit's
// connection to the display's server, of which the handler keeps a duplicate: a crash shuts it down first thing, before
// the stack is named and the window starts. The server then ends the program's connection, and with it the grabs of the
// keyboard and the pointer that an open menu or list holds (they would keep every key and click of the display, the
// window's too, for good), and the program's windows; the toolkit finds its connection broken and calls exit() (see
// WaitForCrashRecord). On X or Wayland without that socket (-1) the program may hold such grabs at a crash: no window
// then. On X the crash also lets go of the keys and pointer buttons the program holds down there
// (foundation/heldinput.h): before the stack is named, the window's program starts with "--let-go <list> -display
// <name>", lets go of each on a connection of its own and ends; it may take 10 s. Call once, on the main thread, once
// the toolkit has started. False, and no window from then on, for an empty platform, X without a display name, X or
// Wayland without a connection, names longer than the buffers (63 and 255 bytes); false without a change for a second
// call.
bool SetCrashDialogScreen(const char* platform, const char* displayName, int connection);
