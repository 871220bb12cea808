#pragma once
// Sound definitions: a few dozen bytes of JSON that synthesise a clip.
//
//     {"name": "cash", "length": 0.25,
//      "parts": [{"wave": "square", "freq": [880, 1320], "env": [0.005, 0.05, 0.5, 0.1]}]}
//
// Clip members: "name" (default: the file's stem), "length" (seconds, required),
// "rate" (samples per second, default 22050), "volume" (gain of the mix,
// default 1), "parts" (required, at least one).
// Part members:
//   "wave"   sine | square | triangle | saw | noise (required)
//   "freq"   Hz or a note name ("A4", "C#5"); [from, to] sweeps exponentially over
//            the part. For noise, the rate the noise is held at (rumble below ~2 kHz;
//            default: a new value every sample).
//   "notes"  instead of "freq": one note per "step" seconds, "-" for a rest; each
//            note gets the envelope and lasts "length" (default: the step).
//   "at"     start in seconds (default 0); "length" duration (default: to the
//            clip's end); "volume" (default 0.5)
//   "env"    [attack s, decay s, sustain level 0..1, release s], release
//            ending at the part's end (default [0.005, 0, 1, 0.01])
// Anything else is an error, so a typo never silently changes a sound.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

// One voice of a sound, after parsing: a note list is already one entry per note.
struct SoundPart {
    Waveform wave = Waveform::Sine;
    float freqFrom = 440.0f; // Hz; for noise, 0 means a new value every sample
    float freqTo = 440.0f;
    float at = 0.0f;
    float length = 0.0f;
    float volume = 0.5f;
    Envelope env;
};

struct SoundDefinition {
    std::string name;
    float length = 0.0f;
    int sampleRate = 22050;
    float volume = 1.0f;
    std::vector<SoundPart> parts;
};

// Parses a definition; on failure returns nullopt and sets `error` to
// "<source>: <field>: <what is wrong>". `defaultName` is used when the text has no name.
std::optional<SoundDefinition> parseSoundDefinition(std::string_view text, std::string_view source,
                                                    std::string_view defaultName, std::string* error);

// The clip a definition describes. The same definition gives the same samples,
// noise included.
std::unique_ptr<AudioClip> synthesize(const SoundDefinition& definition);

// Hz of a note name such as "A4" (440), "C#5" or "Eb3"; nullopt when it is not one.
std::optional<float> noteFrequency(std::string_view note);

} // namespace engine
