#pragma once
// A sound: mono float samples at a sample rate. Clips are made once at start
// (synthesised from content/sounds) and shared by every source that plays them.
// A data asset, so scene fields typed AssetRef<AudioClip> name them ("sounds/cash").
#include <string>
#include <vector>

#include "engine/scene/asset.h"

namespace engine {

class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    AudioClip(std::string name, float lengthSeconds, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), length_(lengthSeconds), sampleRate_(sampleRate),
          samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    // Seconds; what AudioSource::isPlaying measures against.
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    float length_ = 0.0f;
    int sampleRate_ = 0;
    std::vector<float> samples_;
};

} // namespace engine
