#pragma once
// Plays a clip. isPlaying() follows the clip's length on the world's unscaled
// clock, headless as in the window, so game logic that waits for a sound to
// end behaves the same in both. Like a device, a sound is not slowed by the
// game's time scale.
//
// Deactivating the object (or disabling the source) stops it; with playOnAwake
// it starts again each time it becomes active and enabled.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    // Off by default: a sound starts only when a scene or code asks for it.
    bool playOnAwake = false;
    // Background music follows the music volume; everything else the effects'.
    bool music = false;

    void visitFields(FieldVisitor& v) override;

    // Starts the clip from its beginning (restarting it when it plays). Without
    // a clip, or while the source is inactive, nothing plays.
    void play();
    void stop();
    // True from play() for the clip's length, and until stop() when looping.
    bool isPlaying() const;
    // Seconds into the clip (wrapping when looping); 0 when not playing.
    float time() const;

    // The output that makes the sound heard; none (the default) is silent.
    void setOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    double now() const;
    double elapsed() const;

    AudioOutput* output_ = nullptr;
    AudioOutput* voiceOutput_ = nullptr;     // the output the current voice plays on
    const AudioClip* playingClip_ = nullptr; // the clip that play() started
    double startTime_ = 0.0;
    bool playing_ = false;
    bool playingLoop_ = false;
    VoiceId voice_ = 0;
};

} // namespace engine
