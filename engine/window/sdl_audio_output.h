#pragma once
// Sound to the speakers: an SDL audio device fed by an AudioMixer.
//
// The device runs its own thread and pulls frames through the callback; the
// game thread's start/stop/volume calls and the callback's mix take turns on
// SDL's device lock, held only for a few slot writes on the game side. The
// device asks for 48 kHz float stereo and takes the rate the device offers;
// SDL converts to the device's own sample format and channel count.
//
// Voices on AudioChannel::Music (sources with `music` set) follow the music
// volume; all others the master volume alone. Close (or destroy) it before
// SDL_Quit.
//
// Without a device (no sound card, a CI machine) open() fails with the
// reason and the output stays usable: voices are kept as if they played and
// nothing is heard, so the game goes on silent.
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/window/audio_mixer.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Starts SDL's audio part and the default output device.
    bool open(std::string& error);
    // Stops every voice and closes the device; open() may be called again.
    void close();
    bool isOpen() const { return device_ != 0; }
    // The device's rate once open (48000 before).
    int sampleRate() const;
    // Which SDL driver plays ("pulseaudio", "alsa", "dummy"); empty when closed.
    std::string driverName() const;

    VoiceId start(const AudioClip& clip, float volume, bool loop, AudioChannel channel) override;
    void stop(VoiceId voice) override;

    // 0..1; music volume applies on top of the master.
    void setMasterVolume(float volume);
    void setMusicVolume(float volume);
    // Holds every sound, music included, where it is (a minimised window);
    // false plays on.
    void setPaused(bool paused);

private:
    static void callback(void* self, unsigned char* stream, int bytes);

    AudioMixer mixer_;
    unsigned device_ = 0; // SDL_AudioDeviceID; 0 while closed
    bool ownsSubsystem_ = false;
    bool warnedFull_ = false;
};

} // namespace engine
