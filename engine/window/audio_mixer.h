#pragma once
// The sound mix, without a device: a fixed pool of voices summed into
// interleaved stereo float frames at the output's rate.
//
// - Clips are mono at their own rate; each voice steps through its clip at
//   clipRate / outputRate with linear interpolation, so any clip rate plays at
//   its pitch on any device rate.
// - A looping voice wraps to its clip's start; a one-shot frees its slot the
//   moment its last sample is mixed.
// - Gain of a voice: its volume * master, and * music for the music channel.
//   Gains glide over one mix() call when they change, so a slider drag does not click.
// - The sum passes a soft clipper: untouched below kClipKnee, bent smoothly
//   towards (never past) full scale above it.
// - The pool never grows. When it is full a new sound takes the slot of the
//   oldest one-shot effect; music and looping voices are never cut for it, and
//   when every slot holds one, start() returns 0.
//
// Not thread-safe: the owner serialises start/stop/volume calls with mix()
// (SdlAudioOutput holds the device lock). mix() allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/audio_output.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kClipKnee = 0.8f;

    explicit AudioMixer(int outputRate);

    int outputRate() const { return outputRate_; }

    // 0 when the clip has no samples or no slot can be had.
    VoiceId start(const AudioClip& clip, float volume, bool loop, AudioChannel channel);
    void stop(VoiceId voice);
    void stopAll();
    bool isPlaying(VoiceId voice) const;
    int activeVoices() const;

    // 0..1 (clamped).
    void setMasterVolume(float volume);
    void setMusicVolume(float volume);
    float masterVolume() const { return master_; }
    float musicVolume() const { return music_; }

    // Writes `frames` stereo frames (2 * frames floats, left then right), every
    // value in [-1, 1]. Silence when nothing plays.
    void mix(float* out, std::size_t frames);

    // The soft clipper on one sample (for its own tests).
    static float softClip(float x);

private:
    struct Voice {
        VoiceId id = 0; // 0: the slot is free
        const float* samples = nullptr;
        std::size_t count = 0;
        double position = 0.0; // in clip samples
        double step = 1.0;     // clip samples per output frame
        float volume = 1.0f;
        bool loop = false;
        AudioChannel channel = AudioChannel::Effects;
        std::uint64_t startOrder = 0; // for taking the oldest one-shot
    };

    Voice* freeSlot();
    // Adds the voice into the mono sum with a gain ramp; false when it ended.
    bool mixVoice(Voice& voice, float* sum, std::size_t frames, float gainFrom, float gainTo);

    int outputRate_;
    std::array<Voice, kMaxVoices> voices_{};
    VoiceId nextId_ = 0;
    std::uint64_t startCount_ = 0;
    float master_ = 1.0f;
    float music_ = 1.0f;
    // The gains the previous mix() ended on, for the glide.
    float appliedEffects_ = 1.0f;
    float appliedMusic_ = 1.0f;
    static constexpr std::size_t kChunkFrames = 256;
    std::array<float, kChunkFrames> sum_{};
};

} // namespace engine
