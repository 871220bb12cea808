/*
 * Checks that missing sound or rumble hardware does not stop the game, and that audio opens on a
 * driver that needs no hardware. Each audio test first forces the driver through the environment
 * and only then opens the output. The haptics tests need no device: they play with no gamepad and
 * compare the rumble values of two patterns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/window/gamepad_haptics.h"
#include "engine/window/sdl_audio_output.h"

namespace {

// SDL picks its audio driver from the environment when its audio part starts.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied before setenv, which may invalidate the pointer getenv returned; hadOld_ lets the
        // destructor tell an unset variable from one that was set.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, hadOld_ = true;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (hadOld_)
            ::setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

// 0.1 s at 22050 samples per second gives the 2205 samples passed here, so length, rate and buffer
// must change together.
const engine::AudioClip kBeep("beep", 0.1f, 22050, std::vector<float>(2205, 0.2f));

TEST(SdlAudioOutput, WithoutADeviceOpenFailsWithAReasonAndSoundsStillStartAndStop) {
    // Declared before the output, so the output is destroyed first and the environment is restored
    // last.
    AudioDriver driver("no-such-driver");
    engine::SdlAudioOutput output;
    std::string error;
    EXPECT_FALSE(output.open(error));
    EXPECT_FALSE(output.isOpen());
    EXPECT_NE(error.find("audio"), std::string::npos) << error;
    EXPECT_NE(error.find("without sound"), std::string::npos) << error;

    // Callers need not check isOpen() first: a nonzero voice id comes back even after a failed
    // open.
    const engine::VoiceId voice = output.start(kBeep, 1.0f, true, engine::AudioChannel::Music);
    EXPECT_NE(voice, 0u);
    output.stop(voice);
    output.setMasterVolume(0.5f);
    output.setPaused(true);
}

TEST(SdlAudioOutput, OpensOnTheDummyDriverAndTakesItsRate) {
    AudioDriver driver("dummy");
    engine::SdlAudioOutput output;
    std::string error;
    ASSERT_TRUE(output.open(error)) << error;
    EXPECT_EQ(output.driverName(), "dummy");
    EXPECT_GT(output.sampleRate(), 0);
    const engine::VoiceId voice = output.start(kBeep, 1.0f, true, engine::AudioChannel::Effects);
    EXPECT_NE(voice, 0u);
    output.stop(voice);
    output.close();
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(output.open(error)) << error; // open again after a close
}

TEST(GamepadHaptics, WithoutAGamepadNothingIsFeltAndThatIsNoError) {
    for (engine::HapticPattern pattern :
         {engine::HapticPattern::LightImpact, engine::HapticPattern::Success}) {
        std::string error;
        EXPECT_TRUE(engine::GamepadHaptics(nullptr).play(pattern, &error));
        // Here a source exists but yields no controller, unlike the missing source above.
        EXPECT_TRUE(engine::GamepadHaptics([] {
                        return static_cast<SDL_GameController*>(nullptr);
                    }).play(pattern, &error));
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST(GamepadHaptics, FailPulseIsShorterAndLighterThanSuccess) {
    const auto light = engine::GamepadHaptics::rumbleFor(engine::HapticPattern::LightImpact);
    const auto success = engine::GamepadHaptics::rumbleFor(engine::HapticPattern::Success);
    EXPECT_GT(light.milliseconds, 0u);
    EXPECT_LT(light.milliseconds, success.milliseconds);
    EXPECT_LT(light.low, success.low);
    EXPECT_LT(light.high, success.high);
}

} // namespace
