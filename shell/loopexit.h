#pragma once
// The toolkit ends the program through exit() from inside its event loop when the display goes away (a logout ends
// the X server): nothing after the loop runs then. While a LoopExit lives, such an exit() on the main thread first
// runs the LoopExit's function (the close, the saves and the stops that follow the loop), before exit() destroys the
// program's static objects. An exit() on another thread, or after the LoopExit is gone, runs nothing of it.

#include <functional>

class LoopExit {
public:
    explicit LoopExit(std::function<void()> atExit);
    ~LoopExit();
    LoopExit(const LoopExit&) = delete;
    LoopExit& operator=(const LoopExit&) = delete;

private:
    std::function<void()> m_atExit;
};
