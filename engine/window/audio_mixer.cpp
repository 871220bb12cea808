/*
 * Turns started clips into output frames in two stages: start() fills a slot of voices_, then
 * mix() works in chunks, letting mixVoice() add every live slot to the mono sum_ before softClip()
 * bends the result for both channels. A voice is live exactly while its id is non-zero, so ending
 * one only clears the id. The volume setters merely store targets, which mix() glides to from the
 * gains it last applied. Voices keep bare pointers into clip samples, so a clip's samples must
 * stay in place while a voice plays them.
 */
#include "engine/window/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

// The slot returned may still hold a live one-shot. start() overwrites it, after which the old id
// matches no slot and stop() on it does nothing.
AudioMixer::Voice* AudioMixer::freeSlot() {
    Voice* oldestOneShot = nullptr;
    for (Voice& v : voices_) {
        if (v.id == 0) return &v;
        if (!v.loop && v.channel == AudioChannel::Effects &&
            (!oldestOneShot || v.startOrder < oldestOneShot->startOrder))
            oldestOneShot = &v;
    }
    return oldestOneShot;
}

VoiceId AudioMixer::start(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
    if (clip.samples().empty() || clip.sampleRate() <= 0) return 0;
    Voice* slot = freeSlot();
    if (!slot) return 0;
    if (++nextId_ == 0) ++nextId_; // 0 is "no voice", also after wrapping
    *slot = Voice{};
    slot->id = nextId_;
    slot->samples = clip.samples().data();
    slot->count = clip.samples().size();
    // A 44100 Hz clip on a 48000 Hz output advances 0.91875 clip samples per frame. The
    // constructor keeps the divisor positive.
    slot->step = static_cast<double>(clip.sampleRate()) / outputRate_;
    slot->volume = std::max(volume, 0.0f);
    slot->loop = loop;
    slot->channel = channel;
    slot->startOrder = ++startCount_;
    return slot->id;
}

void AudioMixer::stop(VoiceId voice) {
    if (voice == 0) return;
    for (Voice& v : voices_)
        if (v.id == voice) v.id = 0;
}

void AudioMixer::stopAll() {
    for (Voice& v : voices_)
        v.id = 0;
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void AudioMixer::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::setMusicVolume(float volume) {
    music_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::softClip(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= kClipKnee) return x;
    // Above the knee the tanh keeps slope 1 at the knee and approaches 1.
    constexpr float headroom = 1.0f - kClipKnee;
    // With the knee at 0.8, an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952. The min below
    // guards against rounding past 1.
    const float bent = kClipKnee + headroom * std::tanh((magnitude - kClipKnee) / headroom);
    return std::copysign(std::min(bent, 1.0f), x);
}

bool AudioMixer::mixVoice(Voice& voice, float* sum, std::size_t frames, float gainFrom, float gainTo) {
    const float* samples = voice.samples;
    const std::size_t count = voice.count;
    const double end = static_cast<double>(count);
    const float gainStep = frames > 0 ? (gainTo - gainFrom) / static_cast<float>(frames) : 0.0f;
    float gain = gainFrom * voice.volume;
    const float voiceGainStep = gainStep * voice.volume;
    double position = voice.position;
    for (std::size_t f = 0; f < frames; ++f) {
        // In range because start() refuses empty clips and the wrap below keeps position under
        // count.
        const std::size_t i = static_cast<std::size_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(i));
        const float s0 = samples[i];
        // The last sample blends towards the first in a loop, so the seam is smooth, and towards
        // silence in a one-shot.
        const float s1 = i + 1 < count ? samples[i + 1] : (voice.loop ? samples[0] : 0.0f);
        sum[f] += (s0 + (s1 - s0) * frac) * gain;
        gain += voiceGainStep;
        position += voice.step;
        if (position >= end) {
            if (!voice.loop) return false;
            // A remainder, not one subtraction, since a step can exceed a very short clip: with 3
            // samples, position 6.5 becomes 0.5.
            position = std::fmod(position, end);
        }
    }
    voice.position = position;
    return true;
}

void AudioMixer::mix(float* out, std::size_t frames) {
    const float effectsTarget = master_;
    const float musicTarget = master_ * music_;
    const float effectsFrom = appliedEffects_;
    const float musicFrom = appliedMusic_;
    const float total = static_cast<float>(std::max<std::size_t>(frames, 1));

    for (std::size_t done = 0; done < frames;) {
        const std::size_t chunk = std::min(kChunkFrames, frames - done);
        std::fill_n(sum_.begin(), chunk, 0.0f);
        // Each chunk covers its share of one glide over the whole call: of 1024 frames, the second
        // chunk runs from 0.25 to 0.5, so a master going from 1 to 0 falls from 0.75 to 0.5 there.
        const float t0 = static_cast<float>(done) / total;
        const float t1 = static_cast<float>(done + chunk) / total;
        const float effects0 = effectsFrom + (effectsTarget - effectsFrom) * t0;
        const float effects1 = effectsFrom + (effectsTarget - effectsFrom) * t1;
        const float music0 = musicFrom + (musicTarget - musicFrom) * t0;
        const float music1 = musicFrom + (musicTarget - musicFrom) * t1;
        for (Voice& v : voices_) {
            if (v.id == 0) continue;
            const bool isMusic = v.channel == AudioChannel::Music;
            if (!mixVoice(v, sum_.data(), chunk, isMusic ? music0 : effects0, isMusic ? music1 : effects1))
                v.id = 0;
        }
        for (std::size_t f = 0; f < chunk; ++f) {
            const float s = softClip(sum_[f]);
            out[2 * (done + f)] = s;
            out[2 * (done + f) + 1] = s;
        }
        done += chunk;
    }
    appliedEffects_ = effectsTarget;
    appliedMusic_ = musicTarget;
}

} // namespace engine
