#pragma once
// The toolkit ends the program through exit() from inside its event loop when the display goes away (a logout ends
// the X server): nothing after the loop runs then. While a LoopExit lives, such an exit() on the thread that made
// it first runs the LoopExit's steps (the close, the saves and the stops that follow the loop), and only then hands
// over to the C library's exit(), which runs the exit handlers: every object of the program, the static ones of the
// toolkit and the program included, is alive while the steps run. The program defines exit() itself for this; it
// exports its symbols, so the toolkit's call reaches it too. An exit() on another thread, in a child process forked
// from this one, or while no LoopExit lives, goes to the C library at once.
//
// A step that serves events again finds the display gone and calls exit() once more: that step is given up where
// it stands, and that call runs the steps after it. Each step runs at most once.

#include <functional>
#include <vector>

class LoopExit {
public:
    using Step = std::function<void(int exitCode)>;

    explicit LoopExit(std::vector<Step> steps);
    ~LoopExit();
    LoopExit(const LoopExit&) = delete;
    LoopExit& operator=(const LoopExit&) = delete;

    // Runs the steps not run yet, on the thread of the LoopExit that lives now; nothing elsewhere. exit() calls it.
    static void RunSteps(int exitCode);

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};
