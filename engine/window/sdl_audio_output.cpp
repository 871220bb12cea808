#include "engine/window/sdl_audio_output.h"

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kWantedRate = 48000;
// ~21 ms at 48 kHz: short enough for a tap to feel instant, long enough for a
// software-rendered frame not to starve the device.
constexpr Uint16 kBufferFrames = 1024;

// The game thread's side of the device lock.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

SdlAudioOutput::SdlAudioOutput() : mixer_(kWantedRate) {}

SdlAudioOutput::~SdlAudioOutput() {
    close();
}

bool SdlAudioOutput::open(std::string& error) {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("audio: SDL cannot start its audio part: ") + SDL_GetError() +
                    "; the game plays without sound";
            return false;
        }
        ownsSubsystem_ = true;
    }

    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ: SDL converts our float stereo to whatever else
    // the device wants.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        error = std::string("audio: no output device could be opened (driver ") + (driver ? driver : "none") +
                "): " + SDL_GetError() + "; the game plays without sound";
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }

    // The callback is not running yet (devices open paused): no lock needed.
    const float master = mixer_.masterVolume();
    const float music = mixer_.musicVolume();
    mixer_ = AudioMixer(obtained.freq);
    mixer_.setMasterVolume(master);
    mixer_.setMusicVolume(music);
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
    logInfo("audio: playing through " + driverName() + " at " + std::to_string(obtained.freq) + " Hz");
    return true;
}

void SdlAudioOutput::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_); // waits for a running callback to return
        device_ = 0;
    }
    mixer_.stopAll();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

int SdlAudioOutput::sampleRate() const {
    return mixer_.outputRate();
}

std::string SdlAudioOutput::driverName() const {
    if (!device_) return {};
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

VoiceId SdlAudioOutput::start(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
    VoiceId voice;
    {
        DeviceLock lock(device_);
        voice = mixer_.start(clip, volume, loop, channel);
    }
    if (voice == 0 && !clip.samples().empty() && !warnedFull_) {
        warnedFull_ = true; // once: a full pool stays full for a while
        logWarning("audio: all " + std::to_string(AudioMixer::kMaxVoices) +
                   " voices hold music or loops; \"" + clip.name() + "\" and later sounds are dropped");
    }
    return voice;
}

void SdlAudioOutput::stop(VoiceId voice) {
    DeviceLock lock(device_);
    mixer_.stop(voice);
}

void SdlAudioOutput::setMasterVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.setMasterVolume(volume);
}

void SdlAudioOutput::setMusicVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.setMusicVolume(volume);
}

void SdlAudioOutput::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    // SDL holds the device lock around this call.
    auto* output = static_cast<SdlAudioOutput*>(self);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    output->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine
