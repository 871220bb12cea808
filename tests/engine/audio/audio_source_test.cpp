/*
 * Plays a short clip through an audio source and checks how long it counts as playing and what it
 * tells its output device. Most tests have no device: the world's steps alone move the sound on,
 * and framesPlaying() counts them until it ends. The device tests put in a RecordingOutput and
 * compare its calls in order. A restart appears there as a stop followed by a start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// Remembers what the source asked the device to do.
class RecordingOutput final : public engine::AudioOutput {
public:
    struct Call {
        bool start;
        engine::VoiceId voice;
        bool loop;
        engine::AudioChannel channel;
    };
    engine::VoiceId start(const engine::AudioClip&, float, bool loop, engine::AudioChannel channel) override {
        // Ids count up from 1, so each start gets its own and a later stop can be matched to it.
        calls.push_back({true, ++last, loop, channel});
        return last;
    }
    void stop(engine::VoiceId voice) override {
        // A stop carries no loop flag or channel, so these two are filler and say nothing about
        // the voice.
        calls.push_back({false, voice, false, engine::AudioChannel::Effects});
    }
    std::vector<Call> calls;
    engine::VoiceId last = 0;
};

class AudioSourceTest : public ::testing::Test {
protected:
    // 0.25 s: 15 frames of 1/60 s.
    engine::AudioClip clip{"beep", 0.25f, 8000, std::vector<float>(2000, 0.1f)};
    engine::World world;
    engine::GameObject& object = world.createObject("Speaker");
    engine::AudioSource& source = object.addComponent<engine::AudioSource>();

    void SetUp() override { source.clip.reset(&clip); }

    int framesPlaying(int limit = 1000) {
        int n = 0;
        // Stops at the limit so that a looping source can't hang the test.
        while (source.isPlaying() && n < limit) {
            world.step();
            ++n;
        }
        return n;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheWorldClock) {
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(framesPlaying(), 15);
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotStretchASound) {
    // A sound that followed game time would take 60 frames at this scale instead of 15.
    world.time().timeScale = 0.25f;
    source.play();
    EXPECT_EQ(framesPlaying(), 15);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    source.play();
    for (int i = 0; i < 10; ++i)
        world.step();
    // Without the restart 5 frames would be left of the 15.
    source.play();
    EXPECT_EQ(framesPlaying(), 15);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    source.loop = true;
    source.play();
    for (int i = 0; i < 605; ++i)
        world.step();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 5.0f / 60.0f, 1e-3f); // 40 loops and 5 frames
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
    source.clip.reset();
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakeStartsOnEachActivation) {
    source.loop = true;
    source.play();
    // No step is taken in this test, so the changes come from setActive() and play() themselves
    // and not from the clip running out.
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    object.setActive(true);
    EXPECT_FALSE(source.isPlaying()); // playOnAwake is off

    source.playOnAwake = true;
    object.setActive(false);
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());

    object.setActive(false);
    source.play(); // inactive: nothing plays
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OutputHearsStartsAndStops) {
    RecordingOutput output;
    source.setOutput(&output);
    source.loop = true;
    source.play();
    source.play();
    source.stop();
    // The source is already silent, so this second stop must not reach the output; the count of 4
    // below depends on it.
    source.stop();
    ASSERT_EQ(output.calls.size(), 4u);
    EXPECT_TRUE(output.calls[0].start);
    EXPECT_TRUE(output.calls[0].loop);
    EXPECT_FALSE(output.calls[1].start); // the restart stops the first voice
    EXPECT_EQ(output.calls[1].voice, output.calls[0].voice);
    EXPECT_TRUE(output.calls[2].start);
    EXPECT_FALSE(output.calls[3].start);
    EXPECT_EQ(output.calls[3].voice, output.calls[2].voice);
}

TEST_F(AudioSourceTest, MusicSourcesPlayOnTheMusicChannel) {
    RecordingOutput output;
    source.setOutput(&output);
    source.play();
    // The flag is read when a sound starts, so the next play() picks it up. Call 1 is the stop of
    // the first voice, which is why the music start is call 2.
    source.music = true;
    source.play();
    ASSERT_EQ(output.calls.size(), 3u);
    EXPECT_EQ(output.calls[0].channel, engine::AudioChannel::Effects);
    EXPECT_EQ(output.calls[2].channel, engine::AudioChannel::Music);
    source.stop(); // before the output goes out of scope
}

} // namespace
