#pragma once
// The editors' warning sound: the desktop's warning event sound ("dialog-warning" of the user's sound theme)
// through libcanberra and the sound server, on a thread of its own that starts with the first sound, so neither
// the connection to the sound server nor the reading of the sound file ever waits on the caller. It plays only
// through a sound server that already runs: none is started for it. Where no theme sound plays (no sound server,
// no sound), the X display's bell rings instead; without an X display nothing can sound, which the log says. A
// new sound replaces the one still playing, and sounds asked for while the thread is busy make one sound, not one
// each.

#include <QByteArray>

#include <memory>

namespace PAL_INT {

class IWarningSound {
public:
    virtual ~IWarningSound() = default;
    // Asks for the sound; never waits.
    virtual void Play() = 0;
};

class CanberraWarningSound : public IWarningSound {
public:
    // bellDisplay: the X display whose bell rings when no sound plays (its name, the program's as X11DisplayName()
    // tells it); empty: none.
    explicit CanberraWarningSound(const QByteArray& bellDisplay);
    // Ends the thread; a thread that a hanging sound server holds is left to end by itself.
    ~CanberraWarningSound() override;
    void Play() override;

    struct State;

private:
    std::shared_ptr<State> d;
};

// Counts the sounds asked for, for tests.
class RecordingWarningSound : public IWarningSound {
public:
    void Play() override { ++plays; }
    int plays = 0;
};

} // namespace PAL_INT
