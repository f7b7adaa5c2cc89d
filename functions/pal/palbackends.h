#pragma once
// The one place where the platform layer picks the facilities that act on the machine: running programs,
// audio, power commands, the media player's volume and the warning sound. Each getter answers the installed stand-in
// when a test (or the program entry) installed one, else the Linux implementation. Power commands are only written
// down, never carried out, when the environment variable MERVEX_RECORD_POWER is set (the test runner sets it), so no
// test can lock, suspend or shut down the machine by mistake; likewise the warning sound is only counted when
// MERVEX_RECORD_SOUND is set, so no test sounds on the machine. Main thread only.

namespace PAL_INT {

class IProcessRunner;
class IAudioBackend;
class ISystemPower;
class IMusicMixer;
class IWarningSound;

IProcessRunner& ProcessRunner();
// The installed stand-in, else the sound server's client (started on first use).
IAudioBackend& AudioBackend();
// The platform layer's start connects to the sound server early, so the first volume asked for is known;
// its end disconnects, and the devices read as missing afterwards.
void StartSoundServerClient();
void StopSoundServerClient();
ISystemPower& SystemPower();
// The default media player's volume and mute unless a stand-in is installed.
IMusicMixer* MusicMixer();
// The installed stand-in, else the desktop's warning sound (warningsound.h), made on first use. Its bell rings
// on the X display only where the program runs on one. The platform layer's end stops it.
IWarningSound& WarningSound();
void StopWarningSound();

// Installs a stand-in (not owned); null goes back to the default.
void SetProcessRunner(IProcessRunner* runner);
void SetAudioBackend(IAudioBackend* backend);
void SetSystemPower(ISystemPower* power);
void SetMusicMixer(IMusicMixer* mixer);
void SetWarningSound(IWarningSound* sound);

} // namespace PAL_INT
