/*
 * Turns JSON sound definitions into samples and checks both the sound and the error messages.
 * Synthesis tests go through clipFrom(), which parses and synthesizes, then measure the samples
 * with peak() for loudness and upwardZeroCrossings() for pitch. Error tests call the parser
 * directly and compare the message with the file and field it should name. Library tests load
 * definitions by text or by directory, including the game's real sounds, so editing that content
 * can fail a test here.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/sound_definition.h"

namespace {

// The game's own sound definitions, next to the tests' data.
const std::filesystem::path kSoundsDir =
    std::filesystem::path(SALON_TEST_DATA_DIR) / ".." / ".." / "content" / "sounds";

// Gives null when the text does not parse, so callers assert on the result before using it. EXPECT
// is used because gtest's ASSERT macros return without a value and can't stand in a function that
// returns one.
std::unique_ptr<engine::AudioClip> clipFrom(const std::string& text) {
    std::string error;
    auto def = engine::parseSoundDefinition(text, "test.json", "test", &error);
    EXPECT_TRUE(def) << error;
    return def ? engine::synthesize(*def) : nullptr;
}

// Largest absolute sample in [from, to). The end is cut to the sample count, and an empty range
// gives 0.
float peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        p = std::max(p, std::abs(samples[i]));
    return p;
}

// Counts the steps from below zero to zero or above, about one per cycle of a plain wave. The loop
// starts at from + 1 so that both samples of a pair lie in the range; a cycle that begins right at
// `from` is therefore missed, which the tolerances allow for. `to` must not exceed the sample
// count.
int upwardZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

TEST(SoundLibrary, EveryGameSoundLoadsWithItsLengthAndIsAudible) {
    engine::AudioLibrary library;
    std::vector<std::string> errors;
    // The empty check matters because front() on an empty vector is undefined, and a load could
    // fail without leaving a message.
    ASSERT_TRUE(library.loadDirectory(kSoundsDir, errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_GE(library.size(), 12u);
    EXPECT_LE(library.size(), 24u);
    for (std::string_view name : library.names()) {
        const engine::AudioClip* clip = library.find(name);
        ASSERT_NE(clip, nullptr);
        // Adds the sound's name to any failure in the rest of this pass.
        SCOPED_TRACE(std::string(name));
        EXPECT_GT(clip->length(), 0.0f);
        // The length in seconds and the sample count must agree to the nearest whole sample.
        EXPECT_EQ(clip->samples().size(),
                  static_cast<size_t>(std::lround(clip->length() * clip->sampleRate())));
        EXPECT_GT(peak(clip->samples()), 0.05f) << "silent";
        EXPECT_LE(peak(clip->samples()), 1.0f) << "clips";
    }
    for (const char* needed : {"cash_pickup", "cash_drop", "unlock", "item_pick", "item_drop", "trash",
                               "service_done", "footstep", "upgrade", "fail", "button_click", "door_open",
                               "door_close", "music_1", "box_pick", "box_drop", "car_horn"})
        EXPECT_NE(library.find(needed), nullptr) << needed;
    const engine::AudioClip* music = library.find("music_1");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 8.0f, 0.5f);
}

TEST(SoundSynthesis, SameDefinitionGivesSameSamplesNoiseIncluded) {
    const std::string text = R"({"length":0.2,"parts":[{"wave":"noise","env":[0.01,0.05,0.5,0.05]},
                                                       {"wave":"saw","freq":[200,400]}]})";
    auto a = clipFrom(text);
    auto b = clipFrom(text);
    ASSERT_TRUE(a && b);
    // Compared exactly, so the noise has to come out the same on each run and can't be seeded from
    // the clock or from shared state.
    EXPECT_EQ(a->samples(), b->samples());
}

TEST(SoundSynthesis, ToneHasItsFrequencyAndSweepEndsHigher) {
    // 1 s of A4 at 22050 Hz: one upward zero crossing per cycle.
    auto tone = clipFrom(R"({"length":1,"parts":[{"wave":"sine","freq":"A4","env":[0,0,1,0]}]})");
    ASSERT_TRUE(tone);
    // The definition gives no rate, so this is the default.
    EXPECT_EQ(tone->sampleRate(), 22050);
    EXPECT_NEAR(upwardZeroCrossings(tone->samples(), 0, tone->samples().size()), 440, 2);

    // 200 -> 800 Hz exponentially: the last tenth runs at nearly 4x the first tenth's rate.
    auto sweep = clipFrom(R"({"length":1,"parts":[{"wave":"square","freq":[200,800],"env":[0,0,1,0]}]})");
    ASSERT_TRUE(sweep);
    const size_t n = sweep->samples().size();
    // The frequency is 200 * 4^t, so the first tenth holds 200 / ln 4 * (4^0.1 - 1), about 21
    // cycles, and the last one 200 / ln 4 * (4 - 4^0.9), about 75.
    const int first = upwardZeroCrossings(sweep->samples(), 0, n / 10);
    const int last = upwardZeroCrossings(sweep->samples(), n - n / 10, n);
    EXPECT_NEAR(first, 21, 2);
    EXPECT_NEAR(last, 75, 3);
}

TEST(SoundSynthesis, PartsStartAtTheirTimeAndEnvelopeFadesToSilence) {
    // At 10000 samples per second, times turn into indices directly. The part runs from 5000 to
    // 8000, its attack ends at 5500 and its release begins at 7000.
    auto clip = clipFrom(R"({"length":1,"rate":10000,
        "parts":[{"wave":"square","freq":100,"at":0.5,"length":0.3,"env":[0.05,0,1,0.1]}]})");
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    EXPECT_EQ(peak(s, 0, 5000), 0.0f);             // before "at"
    // 50 of the attack's 500 samples have passed, so the level has reached at most a tenth of 0.5,
    // or 0.05.
    EXPECT_LT(peak(s, 5000, 5050), 0.06f);         // attack ramps up from zero
    // The window stays clear of both ramps, 100 samples after the attack and 200 before the
    // release.
    EXPECT_NEAR(peak(s, 5600, 6800), 0.5f, 0.01f); // sustained at the part's default volume
    // With 10 of the release's 1000 samples left, the level is about 0.5 * 0.01 = 0.005.
    EXPECT_LT(peak(s, 7990, 8000), 0.01f);         // released by the part's end
    EXPECT_EQ(peak(s, 8000, 10000), 0.0f);
}

TEST(SoundSynthesis, NotesPlayOnePerStepAndRestsStaySilent) {
    auto clip = clipFrom(R"({"length":0.4,"rate":10000,
        "parts":[{"wave":"sine","notes":["A4","-","A5"],"step":0.1,"env":[0,0,1,0]}]})");
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    // One step is 1000 samples, or 0.1 s: 44 cycles of A4, and 88 of A5 further down.
    EXPECT_NEAR(upwardZeroCrossings(s, 0, 1000), 44, 1);
    EXPECT_EQ(peak(s, 1000, 2000), 0.0f);
    EXPECT_NEAR(upwardZeroCrossings(s, 2000, 3000), 88, 1);
    // The last note also ends after its step and does not ring on to the clip's end at 0.4 s.
    EXPECT_EQ(peak(s, 3000, 4000), 0.0f);
}

TEST(SoundSynthesis, NoteNames) {
    // The pitches are equal-tempered around A4 = 440 Hz: C#5 is 4 semitones up, 440 * 2^(4/12) =
    // 554.37, and Eb3 is 18 down, 155.56. The refused names show that the octave is required, the
    // letter must be a capital, and A9 is out of range although its form is right.
    struct Case {
        const char* note;
        float hz; // 0: not a note
    } cases[] = {{"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Eb3", 155.56f},
                 {"H4", 0},      {"A", 0},       {"A9", 0},       {"a4", 0},        {"C#", 0}};
    for (const Case& c : cases) {
        auto hz = engine::noteFrequency(c.note);
        if (c.hz == 0)
            EXPECT_FALSE(hz) << c.note;
        else {
            // Asserted, since the next line reads the value and an empty result has none.
            ASSERT_TRUE(hz) << c.note;
            EXPECT_NEAR(*hz, c.hz, 0.01f) << c.note;
        }
    }
}

TEST(SoundDefinitionErrors, NameTheFileAndTheField) {
    // Each text has one mistake, so it is clear which message should come. Some are limits rather
    // than typos: three notes with a step of 0.1 start at 0, 0.1 and 0.2, and the third is refused
    // because the 0.2 s clip is over by then. -1e400 is too large for a double and is reported by
    // the JSON parser itself.
    struct Case {
        const char* text;
        const char* expected; // substring of the message after "bad.json: "
    } cases[] = {
        {R"({"length":0.2,"parts":[{"wave":"sqare","freq":440}]})", "parts[0].wave: expected one of sine"},
        {R"({"parts":[{"wave":"sine","freq":440}]})", "length: missing"},
        {R"({"length":-1,"parts":[{"wave":"sine","freq":440}]})", "length: expected a number from"},
        {R"({"length":"long","parts":[{"wave":"sine","freq":440}]})",
         "length: expected a number, got \"long\""},
        {R"({"length":0.2,"parts":[]})", "parts: expected a non-empty list"},
        {R"({"length":0.2})", "parts: missing"},
        {R"({"length":0.2,"lenght":1,"parts":[{"wave":"sine","freq":440}]})", "lenght: unknown field"},
        {R"({"length":0.2,"parts":[{"wave":"sine","frq":440}]})", "parts[0].frq: unknown field"},
        {R"({"length":0.2,"parts":[{"wave":"sine"}]})", "parts[0].freq: missing"},
        {R"({"length":0.2,"parts":[{"freq":440}]})", "parts[0].wave: missing"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":"H4"}]})", "parts[0].freq: expected a note name"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":[440]}]})", "parts[0].freq: expected [from, to]"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":[440,"x"]}]})",
         "parts[0].freq[1]: expected a note name"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":440,"env":[0,0,2,0]}]})",
         "parts[0].env[2]: expected a number from 0"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":440,"env":[0,0]}]})",
         "parts[0].env: expected [attack, decay, sustain, release]"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":440},{"wave":"sine","freq":440,"at":0.5}]})",
         "parts[1].at: expected a number from 0"},
        {R"({"length":0.2,"parts":[{"wave":"sine","notes":["A4"]}]})", "parts[0].step: missing"},
        {R"({"length":0.2,"parts":[{"wave":"sine","notes":["A4","Q"],"step":0.1}]})",
         "parts[0].notes[1]: expected a note name"},
        {R"({"length":0.2,"parts":[{"wave":"sine","notes":["A4","A4","A4"],"step":0.1}]})",
         "parts[0].notes[2]: starts after the clip's end"},
        {R"({"length":0.2,"rate":22050.5,"parts":[{"wave":"sine","freq":440}]})",
         "rate: expected a whole number"},
        {R"({"length":0.2,"name":"","parts":[{"wave":"sine","freq":440}]})",
         "name: expected a non-empty string"},
        {R"([1,2])", "expected an object with length and parts"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":440}])", "malformed JSON"},
        {R"({"length":0.2,"parts":[{"wave":"sine","freq":-1e400}]})",
         "malformed JSON: parse error at line 1, column 51: number out of range: -1e400"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto def = engine::parseSoundDefinition(c.text, "bad.json", "bad", &error);
        EXPECT_FALSE(def) << c.text;
        // Matches only at the very start, so the file name has to lead the message, even for
        // malformed JSON.
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST(SoundLibrary, NameDefaultsToTheFileStemAndMustBeUnique) {
    engine::AudioLibrary library;
    std::string error;
    ASSERT_TRUE(library.addDefinition(R"({"length":0.1,"parts":[{"wave":"sine","freq":440}]})",
                                      "sounds/beep.json", &error))
        << error;
    // The definition has no name of its own, so it is found under the file name without directory
    // and extension.
    EXPECT_NE(library.find("beep"), nullptr);
    // An explicit name collides with one taken from a file name just the same. The message names
    // both files, and the library keeps its single entry.
    EXPECT_FALSE(library.addDefinition(R"({"name":"beep","length":0.1,"parts":[{"wave":"sine","freq":880}]})",
                                       "sounds/other.json", &error));
    EXPECT_NE(error.find("sounds/other.json: name: \"beep\" is already the name of sounds/beep.json"),
              std::string::npos)
        << error;
    EXPECT_EQ(library.size(), 1u);
}

TEST(SoundLibrary, BadFileIsReportedAndTheOthersStillLoad) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("salon_sounds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        FILE* f = std::fopen((dir / name).c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
    };
    write("good.json", R"({"length":0.1,"parts":[{"wave":"sine","freq":440}]})");
    write("broken.json", R"({"length":0.1,"parts":[{"wave":"sine","freq":440,"volume":"loud"}]})");
    write("notes.txt", "not a definition");
    engine::AudioLibrary library;
    std::vector<std::string> errors;
    // False means that at least one file failed, not that nothing was loaded: good.json is
    // available afterwards.
    EXPECT_FALSE(library.loadDirectory(dir, errors));
    // One error for three files: the .txt file is passed over without a complaint.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.json: parts[0].volume: expected a number"), std::string::npos)
        << errors[0];
    EXPECT_NE(library.find("good"), nullptr);
    EXPECT_EQ(library.size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST(SoundLibrary, PublishedClipsAreAssetsNamedUnderSounds) {
    engine::AudioLibrary library;
    std::string error;
    ASSERT_TRUE(library.addDefinition(R"({"name":"cash","length":0.1,"parts":[{"wave":"sine","freq":440}]})",
                                      "cash.json", &error));
    engine::AssetLibrary assets;
    library.publishTo(assets);
    auto* clip = assets.find<engine::AudioClip>("sounds/cash");
    ASSERT_NE(clip, nullptr);
    // The same pointer, so publishing shares the library's clip and makes no second copy of the
    // samples.
    EXPECT_EQ(library.find("cash"), clip);
}

} // namespace
