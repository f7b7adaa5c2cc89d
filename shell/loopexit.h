#pragma once
// The toolkit ends the program through exit() from inside its event loop when the display goes away (a logout ends
// the X server): nothing after the loop runs then. While a LoopExit lives, such an exit() on the thread that made
// it first runs the LoopExit's steps (the close, the saves and the stops that follow the loop), and only then hands
// over to the C library's exit(), which runs the exit handlers: every object of the program, the static ones of the
// toolkit and the program included, is alive while the steps run. The program defines exit() itself for this; it
// exports its symbols, so the toolkit's call reaches it too.
//
// An exit() on another thread (a plug-in's library may call one) must not run the exit handlers under the main
// thread, which still uses what they destroy. From Prepare() on, first thing in main, such an exit() is handed over
// and waits: its request goes into a pipe that the LoopExit watches once the event loop runs (a request made while
// the program starts is found there then), and the loop's thread runs the steps as for its own exit() and ends with
// that code. Once the main thread has begun the program's end (a signal's close, the event loop's end, the steps, a
// start that ends without a loop, main returning), the request is not served: the program ends as the main thread
// ends it. The first exit() decides the exit code, and main's return takes it (EndCode). The wait is bounded
// (WaitSeconds): after it the thread goes on to the C library's exit() as before, or, once the main thread's end is
// past main's return or inside the C library's exit() (whose handlers must not run twice at once), ends the process
// with _exit().
// An exit() in a child process forked from this one, or before Prepare(), goes to the C library at once. The main
// thread's own exit() before the LoopExit is made (the toolkit's, while it starts) runs no steps and goes on to the
// C library's exit() with the code decided. Any exit() while a crash record is written (the toolkit's, once the
// crash has ended its connection to the display) waits for the record and runs nothing: the crash ends the process.
//
// A step that serves events again finds the display gone and calls exit() once more: that step is given up where
// it stands, and that call runs the steps after it. Each step runs at most once.

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

class LoopExit {
public:
    using Step = std::function<void(int exitCode)>;

    // Longer than the main thread's end waits for the threads it stops (30 s for the thread pool): a worker that
    // calls exit() while that end waits for it does not race it.
    static constexpr int WaitSeconds = 60;

    // Readies the hand-over of other threads' exit(), on the thread that will run the event loop, before anything
    // else of the program is built; the log is told later (by the LoopExit) if it cannot be.
    static void Prepare();

    // Made on the thread that Prepare() ran on, once the application object is there.
    explicit LoopExit(std::vector<Step> steps);
    ~LoopExit();
    LoopExit(const LoopExit&) = delete;
    LoopExit& operator=(const LoopExit&) = delete;

    // Runs the steps not run yet, on the thread of the LoopExit that lives now; nothing elsewhere. exit() calls it.
    static void RunSteps(int exitCode);
    // A step could not do what the end must do (save the user's configuration): an end through exit() with the code
    // 0 ends with 1 instead, as main's return does after a lost save.
    static void EndFailed();
    // The code an end through exit() with that code ends with.
    static int EndingCode(int code);
    // The main thread has begun an end that goes on to main's return (a close without questions): another
    // thread's exit() waits for it from now on. The event loop's end counts as such a beginning by itself.
    static void MainThreadEnding();
    // The main thread goes on to main's return without (further) serving events: the exit() calls of other threads
    // that no event loop served are said in the log, and each such call waits for the end from now on.
    static void StartOrLoopEnded();
    // The exit code of main's return, given the code the program ends with by itself: an earlier exit()'s, else
    // that one. Another thread's exit() after it waits for the end.
    static int EndCode(int code);
    // True when the end runs for an exit() of another thread that the event loop's thread serves: into thread and
    // code, that thread's kernel id and the code it asked for.
    static bool HandedOver(long& thread, int& code);

private:
    // Reads every request in the pipe, each told in the log; true with the first one's thread and code when the
    // event loop's thread is to end the program for it (the main thread's end has not begun).
    static bool ReadHandOvers(long& thread, int& code);
    void ServeHandOver();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::unique_ptr<QSocketNotifier> m_handOver;
};
