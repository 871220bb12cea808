// When the pacer caps the frame rate: at once without vsync, and with vsync
// only once a run of frames proves the swaps do not wait.
#include "engine/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, CapsAtOnceWithoutVsyncAndNeverWhenDisabled) {
    engine::FramePacer pacer;
    pacer.setVsync(false);
    EXPECT_TRUE(pacer.capping());
    pacer.setEnabled(false);
    EXPECT_FALSE(pacer.capping()) << "counted frames run as fast as they come";
}

TEST(FramePacer, ClaimedVsyncIsTrustedUntilARunOfFastFramesDisprovesIt) {
    engine::FramePacer pacer(60.0);
    pacer.setVsync(true);
    EXPECT_FALSE(pacer.capping());
    for (int i = 0; i < 29; ++i)
        pacer.observe(0.002);
    EXPECT_FALSE(pacer.capping()) << "a few fast frames are no proof";
    pacer.observe(0.002);
    EXPECT_TRUE(pacer.vsyncBroken());
    EXPECT_TRUE(pacer.capping());
}

TEST(FramePacer, FramesAtTheDisplaysPaceKeepVsyncTrusted) {
    engine::FramePacer pacer(60.0);
    pacer.setVsync(true);
    for (int i = 0; i < 300; ++i)
        pacer.observe(i % 20 == 0 ? 0.0167 : 0.002); // a real wait now and then breaks the run
    EXPECT_FALSE(pacer.vsyncBroken());
    for (int i = 0; i < 300; ++i)
        pacer.observe(0.0167);
    EXPECT_FALSE(pacer.capping());
}

TEST(FramePacer, ANewVsyncClaimStartsTheCheckAfresh) {
    engine::FramePacer pacer(60.0);
    pacer.setVsync(true);
    for (int i = 0; i < 40; ++i)
        pacer.observe(0.001);
    ASSERT_TRUE(pacer.vsyncBroken());
    pacer.setVsync(true);
    EXPECT_FALSE(pacer.vsyncBroken());
}

} // namespace
