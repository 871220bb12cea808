#pragma once
// Where playing sounds go. The window build's SDL backend mixes them to the
// device; headless there is nothing to hear, and the null output stands in.
// Sources keep their own play state on the world's clock either way, so game
// logic never depends on an output being there.
#include <cstdint>

namespace engine {

class AudioClip;

// One sound being played; 0 means none.
using VoiceId = uint32_t;

// Which volume control a voice follows: the player sets effects and music
// apart (both under the master volume).
enum class AudioChannel { Effects, Music };

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip from its beginning; a looping voice plays until stopped.
    // The clip must outlive the voice (clips live for the whole run).
    virtual VoiceId start(const AudioClip& clip, float volume, bool loop, AudioChannel channel) = 0;
    // Stopping a voice that has ended (or 0) does nothing.
    virtual void stop(VoiceId voice) = 0;
};

class NullAudioOutput final : public AudioOutput {
public:
    VoiceId start(const AudioClip&, float, bool, AudioChannel) override { return ++last_; }
    void stop(VoiceId) override {}

private:
    VoiceId last_ = 0;
};

} // namespace engine
