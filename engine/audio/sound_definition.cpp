/*
 * Parses a JSON sound definition into timed parts and renders them into one mono clip.
 * parseSoundDefinition() checks the fields through small readers that throw DefinitionError at the
 * first problem, and turns that into a message and an empty result. synthesize() then has
 * renderPart() add each part to a shared sample buffer and scales the mix to fit. Rendering does
 * not repeat the checks, so a definition built in code must keep to the same ranges.
 */
#include "engine/audio/sound_definition.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/json/json_document.h"

namespace engine {

namespace {

using nlohmann::json;

// Besides the clip's length, this caps a part's length, the note step and the envelope times.
constexpr float kMaxClipSeconds = 30.0f;

// The first problem found; parsing stops there.
struct DefinitionError {
    // Empty when the problem is the document as a whole; the message then leaves the field out.
    std::string field;
    std::string message;
};

std::string describe(const json& value) {
    std::string text = jsonExcerpt(value, 40);
    // Keeps the quoted value within 40 bytes: 37 of the text plus three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Declared noreturn so that readers with a return value can end in it, as waveform() does.
[[noreturn]] void fail(std::string field, std::string message) {
    throw DefinitionError{std::move(field), std::move(message)};
}

// Turns a misspelt optional key into an error; it would otherwise be ignored and its default used
// unnoticed. The path is empty for the top-level object.
void rejectUnknown(const json& object, const std::string& path,
                   std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known)
            list += (list.empty() ? "" : ", ") + std::string(k);
        fail(path.empty() ? key : path + "." + key, "unknown field (known: " + list + ")");
    }
}

float number(const json& value, const std::string& field, float min, float max) {
    if (!value.is_number()) fail(field, "expected a number, got " + describe(value));
    // The range is compared in double, before narrowing to float.
    double v = value.get<double>();
    if (!(v >= min && v <= max))
        fail(field, "expected a number from " + describe(json(min)) + " to " + describe(json(max)) +
                        ", got " + describe(value));
    return static_cast<float>(v);
}

float frequency(const json& value, const std::string& field) {
    if (value.is_string()) {
        std::optional<float> hz = noteFrequency(value.get<std::string>());
        if (!hz) fail(field, "expected a note name such as \"A4\" or \"C#5\", got " + describe(value));
        return *hz;
    }
    if (!value.is_number()) fail(field, "expected a frequency in Hz or a note name, got " + describe(value));
    // The lower limit keeps numeric frequencies positive, which the sweep ratio in renderPart()
    // divides by. Note names skip this check, as noteFrequency() can only give about 15 to 8400
    // Hz.
    return number(value, field, 1.0f, 20000.0f);
}

Waveform waveform(const json& value, const std::string& field) {
    static constexpr std::pair<std::string_view, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                                       {"square", Waveform::Square},
                                                                       {"triangle", Waveform::Triangle},
                                                                       {"saw", Waveform::Saw},
                                                                       {"noise", Waveform::Noise}};
    if (value.is_string())
        for (const auto& [name, wave] : kWaves)
            if (value.get<std::string>() == name) return wave;
    fail(field, "expected one of sine, square, triangle, saw, noise, got " + describe(value));
}

// Attack, decay and release are times in seconds, while sustain is a level from 0 to 1, hence its
// different limit.
Envelope envelope(const json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 4)
        fail(field, "expected [attack, decay, sustain, release], got " + describe(value));
    Envelope e;
    e.attack = number(value[0], field + "[0]", 0.0f, kMaxClipSeconds);
    e.decay = number(value[1], field + "[1]", 0.0f, kMaxClipSeconds);
    e.sustain = number(value[2], field + "[2]", 0.0f, 1.0f);
    e.release = number(value[3], field + "[3]", 0.0f, kMaxClipSeconds);
    return e;
}

// Appends one SoundPart for a single tone or noise, or one per sounding note for a list. The
// caller passes def.parts as out, so def.length must be set before the first call, and only the
// length of def is read here.
void readPart(const json& p, const std::string& path, const SoundDefinition& def,
              std::vector<SoundPart>& out) {
    if (!p.is_object()) fail(path, "expected an object, got " + describe(p));
    rejectUnknown(p, path, {"wave", "freq", "notes", "step", "at", "length", "volume", "env"});
    if (!p.contains("wave")) fail(path + ".wave", "missing (one of sine, square, triangle, saw, noise)");

    SoundPart part;
    part.wave = waveform(p["wave"], path + ".wave");
    if (p.contains("at")) part.at = number(p["at"], path + ".at", 0.0f, def.length);
    if (p.contains("volume")) part.volume = number(p["volume"], path + ".volume", 0.0f, 4.0f);
    if (p.contains("env")) part.env = envelope(p["env"], path + ".env");
    // Remembered because the default differs: a note lasts one step, a single part lasts until the
    // clip ends.
    const bool hasLength = p.contains("length");
    if (hasLength) part.length = number(p["length"], path + ".length", 0.001f, kMaxClipSeconds);

    if (p.contains("notes")) {
        if (p.contains("freq")) fail(path + ".freq", "give either freq or notes, not both");
        if (!p.contains("step")) fail(path + ".step", "missing (seconds from one note to the next)");
        const float step = number(p["step"], path + ".step", 0.001f, kMaxClipSeconds);
        const json& notes = p["notes"];
        if (!notes.is_array() || notes.empty())
            fail(path + ".notes", "expected a list of note names, got " + describe(notes));
        for (size_t i = 0; i < notes.size(); ++i) {
            const std::string field = path + ".notes[" + std::to_string(i) + "]";
            // A rest adds no part but still takes its slot, because start times come from the
            // index. With at 0.5 and step 0.25, the notes C4, -, E4 start C4 at 0.5 and E4 at 1.0.
            if (notes[i] == "-") continue;
            SoundPart note = part;
            note.freqFrom = note.freqTo = frequency(notes[i], field);
            note.at = part.at + step * static_cast<float>(i);
            // A given length may exceed the step; the notes then overlap and are summed.
            note.length = hasLength ? part.length : step;
            if (note.at >= def.length)
                fail(field, "starts after the clip's end (" + describe(json(def.length)) + " s)");
            out.push_back(note);
        }
        return;
    }

    if (p.contains("step")) fail(path + ".step", "only used with notes");
    if (p.contains("freq")) {
        const json& f = p["freq"];
        if (f.is_array()) {
            if (f.size() != 2) fail(path + ".freq", "expected [from, to], got " + describe(f));
            part.freqFrom = frequency(f[0], path + ".freq[0]");
            part.freqTo = frequency(f[1], path + ".freq[1]");
        } else {
            part.freqFrom = part.freqTo = frequency(f, path + ".freq");
        }
    } else if (part.wave == Waveform::Noise) {
        // Zero tells renderPart() to draw a new random value for each sample.
        part.freqFrom = part.freqTo = 0.0f;
    } else {
        fail(path + ".freq", "missing (Hz, a note name, or [from, to])");
    }
    // When at equals the clip's length this gives 0, which the check below turns into an error.
    if (!hasLength) part.length = def.length - part.at;
    if (part.at >= def.length)
        fail(path + ".at", "starts at or after the clip's end (" + describe(json(def.length)) + " s)");
    out.push_back(part);
}

// The envelope's level `t` seconds into a part of `length` seconds.
float envelopeLevel(const Envelope& e, float t, float length) {
    // The order of the branches guards the divisions: with t from 0 up, a zero attack or decay
    // never reaches its own formula. With attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2
    // s is 1 - 0.5 * 0.1 / 0.2 = 0.75.
    float level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    // The release counts back from the part's end and multiplies the level, so it also fades an
    // attack or decay it overlaps. In a 1 s part with release 0.4, the level at 0.8 s is halved.
    if (e.release > 0.0f) level *= std::clamp((length - t) / e.release, 0.0f, 1.0f);
    return level;
}

// Adds one part into the mix. A part that runs past the buffer is cut off there, but its sweep and
// envelope still follow the full length, so the cut does not squeeze them.
void renderPart(const SoundPart& part, size_t partIndex, int rate, std::vector<float>& out) {
    const size_t begin = static_cast<size_t>(std::lround(part.at * rate));
    const size_t count = static_cast<size_t>(std::lround(part.length * rate));
    const size_t end = std::min(out.size(), begin + count);
    // Noise is seeded by the part's place so a definition always sounds the same.
    Random noise(0x5a10'0000u + partIndex);
    float held = 0.0f;
    double phase = 0.0;     // cycles
    double holdPhase = 1.0; // noise: >= 1 takes a new value
    // The sweep is geometric, giving equal musical intervals in equal times: from 200 to 800 Hz
    // the ratio is 4 and the midpoint is 400 Hz, not 500. Unpitched noise has freqFrom 0 and takes
    // 1.0 to avoid dividing by zero.
    const double ratio = part.freqFrom > 0.0f ? double(part.freqTo) / part.freqFrom : 1.0;
    for (size_t i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) / rate;
        // Dividing by count - 1 makes the last sample land on freqTo; a one-sample part has to
        // skip that division.
        const double progress = count > 1 ? double(i - begin) / double(count - 1) : 0.0;
        const double hz = part.freqFrom * std::pow(ratio, progress);
        float s = 0.0f;
        // Position within the current cycle, from 0 up to 1; the tonal waves are functions of it.
        const float x = static_cast<float>(phase - std::floor(phase));
        switch (part.wave) {
        case Waveform::Sine:
            s = std::sin(2.0f * std::numbers::pi_v<float> * x);
            break;
        case Waveform::Square:
            s = x < 0.5f ? 1.0f : -1.0f;
            break;
        case Waveform::Triangle:
            // Rises from -1 at x = 0 to 1 at 0.5, then falls back to -1, so the two halves join
            // without a jump.
            s = x < 0.5f ? 4.0f * x - 1.0f : 3.0f - 4.0f * x;
            break;
        case Waveform::Saw:
            s = 2.0f * x - 1.0f;
            break;
        case Waveform::Noise:
            // For noise the frequency sets how often the value changes. At 1000 Hz and a rate of
            // 8000, holdPhase grows by 0.125 a sample, so each value is held for 8 samples.
            if (part.freqFrom <= 0.0f || holdPhase >= 1.0) {
                held = noise.range(-1.0f, 1.0f);
                // Keeps the fraction beyond the full cycle, so the changes hold their average rate
                // when the period is not a whole number of samples.
                holdPhase -= std::floor(holdPhase);
            }
            s = held;
            holdPhase += hz / rate;
            break;
        }
        // The phase is summed sample by sample, not computed as hz * t, so the wave stays
        // continuous while a sweep changes hz.
        phase += hz / rate;
        out[i] += s * part.volume * envelopeLevel(part.env, t, part.length);
    }
}

} // namespace

std::optional<float> noteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    // The letter range also guards the index into kSemitone.
    if (note.size() < 2 || note.size() > 3 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must remain. The size test comes first, so "A#" is refused before
    // note[i] would read past its end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    // Semitones count from C, so A4 is (4 + 1) * 12 + 9 = 69, the 440 Hz reference, and C5 is 72,
    // three semitones up at about 523 Hz. An accidental may cross the octave: Cb4 gives 59, the
    // same as B3.
    const int midi = (note[i] - '0' + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::optional<SoundDefinition> parseSoundDefinition(std::string_view text, std::string_view source,
                                                    std::string_view defaultName, std::string* error) {
    // Returns nullopt so that callers can return its result directly; a null error pointer just
    // drops the message.
    auto report = [&](std::string_view field, std::string_view message) {
        if (error) {
            *error = std::string(source) + ": ";
            if (!field.empty()) *error += std::string(field) + ": ";
            *error += message;
        }
        return std::nullopt;
    };
    JsonError malformed;
    std::optional<json> parsed = readUnorderedJson(text, malformed, JsonComments::Allowed);
    if (!parsed) return report("", "malformed JSON: " + malformed.text);
    json doc = std::move(*parsed);
    try {
        if (!doc.is_object()) fail("", "expected an object with length and parts, got " + describe(doc));
        rejectUnknown(doc, "", {"name", "length", "rate", "volume", "parts"});
        SoundDefinition def;
        def.name = std::string(defaultName);
        if (doc.contains("name")) {
            if (!doc["name"].is_string() || doc["name"].get<std::string>().empty())
                fail("name", "expected a non-empty string, got " + describe(doc["name"]));
            def.name = doc["name"].get<std::string>();
        }
        if (!doc.contains("length")) fail("length", "missing (the clip's length in seconds)");
        // Read before the parts, whose start times are checked against it.
        def.length = number(doc["length"], "length", 0.001f, kMaxClipSeconds);
        if (doc.contains("rate")) {
            const json& r = doc["rate"];
            // A rate written as 44100.0 is refused, as JSON parsing makes it a floating-point
            // number.
            if (!r.is_number_integer())
                fail("rate", "expected a whole number of samples per second, got " + describe(r));
            def.sampleRate = static_cast<int>(number(r, "rate", 8000.0f, 96000.0f));
        }
        if (doc.contains("volume")) def.volume = number(doc["volume"], "volume", 0.0f, 4.0f);
        if (!doc.contains("parts")) fail("parts", "missing (a list of tones or noises)");
        const json& parts = doc["parts"];
        if (!parts.is_array() || parts.empty())
            fail("parts", "expected a non-empty list, got " + describe(parts));
        for (size_t i = 0; i < parts.size(); ++i)
            readPart(parts[i], "parts[" + std::to_string(i) + "]", def, def.parts);
        return def;
    } catch (const DefinitionError& e) {
        return report(e.field, e.message);
    }
}

std::unique_ptr<AudioClip> synthesize(const SoundDefinition& definition) {
    const size_t count = static_cast<size_t>(std::lround(definition.length * definition.sampleRate));
    std::vector<float> samples(count, 0.0f);
    // The index also seeds a part's noise. It counts expanded notes, so adding a note ahead of a
    // noise part changes how that noise sounds.
    for (size_t i = 0; i < definition.parts.size(); ++i)
        renderPart(definition.parts[i], i, definition.sampleRate, samples);
    // The peak is taken after the volume is applied. A mix peaking at 1.6 is divided by 1.6
    // throughout, keeping its balance, while one at or below 1 keeps its level.
    float peak = 0.0f;
    for (float& s : samples) {
        s *= definition.volume;
        peak = std::max(peak, std::abs(s));
    }
    // Scale an over-loud mix down rather than clip it into a buzz.
    if (peak > 1.0f)
        for (float& s : samples)
            s /= peak;
    return std::make_unique<AudioClip>(definition.name, definition.length, definition.sampleRate,
                                       std::move(samples));
}

} // namespace engine
