/*
 * Shows a hint twice and reads the scale of its hand, with scripted scaling on and off, to check
 * that the pop-in starts large and settles at 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/tutorial/TutorialHandScript.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

TEST(TutorialHandScript, PopsInFromOneAndAThirdEachTimeItIsShownUnlessTold) {
    salontest::RecordingStore store;
    engine::LocalPlatform platform;
    for (bool scales : {true, false}) {
        salontest::Salon salon(store, platform.services());
        auto& hint = salon.inactive("Hint");
        auto& hand = salon.world.createObject("Hand", &hint);
        auto& script = hint.addComponent<TutorialHandScript>();
        script.ScaleObject = &hand.transform();
        script.canScaleWithScript = scales;
        // The second showing proves that the pop-in restarts on activation.
        for (int shown = 0; shown < 2; ++shown) {
            hint.setActive(true);
            // Read before a frame runs: activation itself sets the starting scale.
            EXPECT_FLOAT_EQ(hand.transform().localScale().x, scales ? 1.35f : 1.0f);
            salon.seconds(0.6);
            EXPECT_FLOAT_EQ(hand.transform().localScale().y, 1.0f);
            hint.setActive(false);
        }
    }
}

} // namespace
