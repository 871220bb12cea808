/*
 * Tracks a playing clip by its start time on the world's unscaled clock and, if there is an
 * output, starts a voice on it. play() records the clip, loop flag and output in use, stop()
 * clears them, and isPlaying() and time() are computed from the clock on request. Nothing is
 * updated per frame, so playing_ stays true after a one-shot clip has run out.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"

namespace engine {

namespace {
// Frame times add up in floating point; a clip of 15 frames must end on the 15th.
constexpr double kEndTolerance = 1e-6;
} // namespace

void AudioSource::visitFields(FieldVisitor& v) {
    v.visit("clip", clip);
    v.visit("loop", loop);
    v.visit("volume", volume);
    v.visit("playOnAwake", playOnAwake);
    v.visit("music", music);
}

double AudioSource::now() const {
    return world().time().unscaledTime;
}

double AudioSource::elapsed() const {
    return now() - startTime_;
}

void AudioSource::play() {
    // Comes before the checks, so a play() that fails still ends the previous sound, and a restart
    // leaves no old voice running.
    stop();
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        logWarning("AudioSource on " + gameObject().path() +
                   ": play() while inactive or disabled does nothing");
        return;
    }
    // Clip and loop flag are copied so that changing the fields mid-sound does not alter what
    // isPlaying() and time() measure.
    playingClip_ = clip.get();
    playingLoop_ = loop;
    startTime_ = now();
    playing_ = true;
    // An output set on the source wins; else the platform's, when there is one.
    voiceOutput_ = output_ ? output_ : world().platform().audio;
    if (voiceOutput_)
        voice_ = voiceOutput_->start(*playingClip_, volume, playingLoop_,
                                     music ? AudioChannel::Music : AudioChannel::Effects);
}

void AudioSource::stop() {
    // Uses the output that started the voice, since setOutput() may have changed output_
    // meanwhile. Clearing voice_ afterwards makes repeated calls harmless.
    if (voiceOutput_ && voice_ != 0) voiceOutput_->stop(voice_);
    voice_ = 0;
    voiceOutput_ = nullptr;
    playing_ = false;
    playingClip_ = nullptr;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (playingLoop_) return true;
    // For a 0.5 s clip, an elapsed time of 0.4999995 already counts as finished.
    return elapsed() + kEndTolerance < playingClip_->length();
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    double t = elapsed();
    double length = playingClip_->length();
    // A 2 s loop that started 5.5 s ago is at 1.5. The length check avoids fmod by zero, which
    // gives NaN.
    if (playingLoop_ && length > 0.0) t = std::fmod(t, length);
    return static_cast<float>(t);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

} // namespace engine
