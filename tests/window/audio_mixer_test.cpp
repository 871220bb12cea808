/*
 * Drives the mixer directly: a test starts voices, pulls blocks of stereo frames into a plain
 * buffer and compares the samples with values worked out by hand. Mixing is what moves a voice
 * through its clip, so a one-shot ends only once enough frames have been pulled. Most clips hold a
 * single constant value, which lets the applied gain be read straight off the output. The pool
 * tests never mix; there, slots change hands only through start and stop, and voice ids tell who
 * still holds one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/window/audio_mixer.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioMixer;

constexpr int kRate = 48000;

// The length in seconds follows from the sample count and the clip's own rate: 100 samples at
// 24000 Hz last about 4.2 ms, whatever rate the mixer runs at.
AudioClip constantClip(float value, size_t samples, int rate = kRate) {
    return AudioClip("constant", static_cast<float>(samples) / rate, rate,
                     std::vector<float>(samples, value));
}

// Left channel of `frames` mixed frames.
std::vector<float> mixLeft(AudioMixer& mixer, size_t frames) {
    // Frames are interleaved, left then right, so frame i sits at 2i and 2i + 1 and the buffer
    // needs two floats per frame.
    std::vector<float> stereo(frames * 2);
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(frames);
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i << ": mono clips play centred";
        left[i] = stereo[2 * i];
    }
    return left;
}

TEST(AudioMixer, OneShotPlaysItsSamplesThenEndsAndFreesItsSlot) {
    AudioMixer mixer(kRate);
    const AudioClip clip = constantClip(0.25f, 100);
    const engine::VoiceId voice = mixer.start(clip, 1.0f, false, AudioChannel::Effects);
    ASSERT_NE(voice, 0u);

    // Two blocks of 64 cover 128 frames for 100 samples: the first block leaves 36, so the second
    // carries sound in frames 0 to 35 and silence from 36 on.
    std::vector<float> first = mixLeft(mixer, 64);
    EXPECT_TRUE(mixer.isPlaying(voice));
    std::vector<float> second = mixLeft(mixer, 64);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.activeVoices(), 0);

    EXPECT_FLOAT_EQ(first[0], 0.25f);
    EXPECT_FLOAT_EQ(second[35], 0.25f); // sample 99, the last
    for (size_t i = 36; i < second.size(); ++i)
        EXPECT_EQ(second[i], 0.0f) << "frame " << 64 + i << " after the clip's end";
    mixer.stop(voice); // an ended voice: nothing happens
}

TEST(AudioMixer, LoopingVoiceWrapsToItsStartUntilStopped) {
    AudioMixer mixer(kRate);
    // Ten different values, so a wrap that repeats or skips a sample shows up as a mismatch.
    std::vector<float> ramp(10);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.05f * static_cast<float>(i);
    const AudioClip clip("ramp", 10.0f / kRate, kRate, ramp);
    const engine::VoiceId voice = mixer.start(clip, 1.0f, true, AudioChannel::Effects);

    // 35 frames make three full passes and half a fourth: the last, frame 34, must be ramp[4] =
    // 0.2.
    std::vector<float> out = mixLeft(mixer, 35);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], ramp[i % 10]) << "frame " << i;
    EXPECT_TRUE(mixer.isPlaying(voice));

    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // Stopping cuts the voice without a fade-out tail, so the very next block is exactly zero.
    out = mixLeft(mixer, 8);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST(AudioMixer, ClipAtAnotherRateKeepsItsLength) {
    AudioMixer mixer(kRate);
    const AudioClip clip = constantClip(0.5f, 100, kRate / 2); // 100 samples at 24 kHz: 200 output frames
    const engine::VoiceId voice = mixer.start(clip, 1.0f, false, AudioChannel::Effects);
    // Stops 10 frames short of the expected 200, and the next block runs 10 past it, so the test
    // does not depend on the exact frame at which a resampled clip ends.
    mixLeft(mixer, 190);
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixLeft(mixer, 20);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(AudioMixer, VoiceMasterAndMusicVolumesMultiply) {
    struct Case {
        AudioChannel channel;
        float voice, master, music, expected;
    };
    // Expected is 0.5 (the clip) times voice times master, and times music on the Music channel
    // only: 0.5 * 1.0 * 0.8 * 0.5 = 0.2.
    const Case cases[] = {
        {AudioChannel::Effects, 1.0f, 1.0f, 1.0f, 0.5f},
        {AudioChannel::Effects, 0.5f, 1.0f, 0.0f, 0.25f}, // music volume leaves effects alone
        {AudioChannel::Effects, 1.0f, 0.5f, 1.0f, 0.25f},
        {AudioChannel::Music, 1.0f, 0.8f, 0.5f, 0.2f},
        {AudioChannel::Music, 0.5f, 1.0f, 0.0f, 0.0f},
        {AudioChannel::Effects, 1.0f, 3.0f, 1.0f, 0.5f}, // volumes clamp to 0..1
    };
    const AudioClip clip = constantClip(0.5f, 4800);
    for (const Case& c : cases) {
        // A new mixer per case, so no volume or voice carries over from the case before.
        AudioMixer mixer(kRate);
        mixer.setMasterVolume(c.master);
        mixer.setMusicVolume(c.music);
        mixer.start(clip, c.voice, true, c.channel);
        mixLeft(mixer, 256); // the gain glides to its new value over one block
        std::vector<float> out = mixLeft(mixer, 256);
        for (float s : out)
            ASSERT_NEAR(s, c.expected, 1e-6f)
                << "voice " << c.voice << " master " << c.master << " music " << c.music;
    }
}

TEST(AudioMixer, VolumeChangeGlidesWithoutAJump) {
    AudioMixer mixer(kRate);
    const AudioClip clip = constantClip(0.5f, 4800);
    mixer.start(clip, 1.0f, true, AudioChannel::Effects);
    // Lets the voice reach its full 0.5 first, so the fall measured below starts from a settled
    // gain.
    mixLeft(mixer, 64);
    mixer.setMasterVolume(0.0f);
    std::vector<float> out = mixLeft(mixer, 512);
    EXPECT_GT(out.front(), 0.45f);
    EXPECT_LT(out.back(), 0.01f);
    // A sudden cut would be one step of 0.5. Spread evenly over 512 frames the fall is about 0.001
    // a frame, well inside the 0.01 limit.
    for (size_t i = 1; i < out.size(); ++i) {
        ASSERT_LE(out[i], out[i - 1]) << "frame " << i;
        ASSERT_LT(out[i - 1] - out[i], 0.01f) << "frame " << i;
    }
}

TEST(AudioMixer, LoudSumsStayInRangeAndQuietOnesUntouched) {
    for (float value : {1.0f, -1.0f}) {
        AudioMixer mixer(kRate);
        const AudioClip clip = constantClip(value, 4800);
        // Every slot plays the same full-scale value, so the plain sum would be kMaxVoices times
        // the allowed range, once upwards and once downwards.
        for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
            mixer.start(clip, 1.0f, true, AudioChannel::Effects);
        std::vector<float> stereo(2 * 300);
        mixer.mix(stereo.data(), 300);
        for (float s : stereo) {
            ASSERT_LE(s, 1.0f);
            ASSERT_GE(s, -1.0f);
            // Multiplying by value (1 or -1) turns the negative run positive, so one comparison
            // serves both signs.
            ASSERT_GT(s * value, AudioMixer::kClipKnee); // loud stays loud, just bent
        }
    }
    // Below the knee the clipper does nothing; above it, it rises smoothly and never reaches past 1.
    EXPECT_EQ(AudioMixer::softClip(0.5f), 0.5f);
    // The knee itself still passes through unchanged, on the negative side too.
    EXPECT_EQ(AudioMixer::softClip(-AudioMixer::kClipKnee), -AudioMixer::kClipKnee);
    float previous = AudioMixer::softClip(AudioMixer::kClipKnee);
    // Input grows by 0.01 a step and output by at most 0.0101, the excess being room for rounding.
    // The curve is thus never steeper than 1 and has no jump where it leaves the knee.
    for (float x = AudioMixer::kClipKnee + 0.01f; x < 40.0f; x += 0.01f) {
        const float y = AudioMixer::softClip(x);
        ASSERT_GE(y, previous) << x;
        ASSERT_LE(y - previous, 0.0101f) << x;
        ASSERT_LE(y, 1.0f) << x;
        previous = y;
    }
}

class AudioMixerPool : public ::testing::Test {
protected:
    AudioMixer mixer{kRate};
    AudioClip clip = constantClip(0.01f, 4800);
    // Ids come back in start order, so ids[0] is the oldest voice. An id of 0 would mean the mixer
    // refused the sound.
    std::vector<engine::VoiceId> fill(int count, bool loop, AudioChannel channel = AudioChannel::Effects) {
        std::vector<engine::VoiceId> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(mixer.start(clip, 1.0f, loop, channel));
            EXPECT_NE(ids.back(), 0u);
        }
        return ids;
    }
};

TEST_F(AudioMixerPool, FullPoolOfOneShotsGivesTheOldestSlotToTheNewSound) {
    std::vector<engine::VoiceId> ids = fill(AudioMixer::kMaxVoices, false);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
    const engine::VoiceId newest = mixer.start(clip, 1.0f, false, AudioChannel::Effects);
    ASSERT_NE(newest, 0u);
    EXPECT_TRUE(mixer.isPlaying(newest));
    EXPECT_FALSE(mixer.isPlaying(ids[0]));
    EXPECT_TRUE(mixer.isPlaying(ids[1]));
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

TEST_F(AudioMixerPool, LoopsAndMusicAreNeverCutForANewSound) {
    // Loops, one music voice and one effect fill the pool exactly, leaving the effect as the only
    // voice that may be replaced. The music is started without looping, so its channel alone must
    // protect it.
    std::vector<engine::VoiceId> loops = fill(AudioMixer::kMaxVoices - 2, true);
    std::vector<engine::VoiceId> music = fill(1, false, AudioChannel::Music);
    std::vector<engine::VoiceId> oneShot = fill(1, false);

    const engine::VoiceId next = mixer.start(clip, 1.0f, false, AudioChannel::Effects);
    EXPECT_NE(next, 0u);
    EXPECT_FALSE(mixer.isPlaying(oneShot[0]));
    EXPECT_TRUE(mixer.isPlaying(music[0]));
    EXPECT_EQ(mixer.start(clip, 1.0f, false, AudioChannel::Effects), next + 1); // takes `next`'s slot
    EXPECT_FALSE(mixer.isPlaying(next));

    mixer.stop(next + 1);
    mixer.start(clip, 1.0f, true, AudioChannel::Effects); // the pool is now all loops and music
    // With nothing left to replace, the new sound is refused with id 0 and no loop is cut for it.
    EXPECT_EQ(mixer.start(clip, 1.0f, false, AudioChannel::Effects), 0u);
    for (engine::VoiceId id : loops)
        EXPECT_TRUE(mixer.isPlaying(id));
}

TEST_F(AudioMixerPool, StoppingFreesASlotAndStopZeroOrUnknownDoesNothing) {
    std::vector<engine::VoiceId> loops = fill(AudioMixer::kMaxVoices, true);
    mixer.stop(0);
    // An id beyond the last one handed out, so it matches no voice.
    mixer.stop(loops.back() + 100);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
    mixer.stop(loops[5]);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices - 1);
    EXPECT_NE(mixer.start(clip, 1.0f, true, AudioChannel::Effects), 0u);
}

TEST(AudioMixer, EmptyClipGivesNoVoice) {
    AudioMixer mixer(kRate);
    const AudioClip empty("empty", 0.0f, kRate, {});
    // Asked to loop on purpose: a clip without samples has nothing to wrap around to, so it must
    // be turned away before it takes a slot.
    EXPECT_EQ(mixer.start(empty, 1.0f, true, AudioChannel::Effects), 0u);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

} // namespace
