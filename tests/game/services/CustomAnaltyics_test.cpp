/*
 * Covers a component that sends design events by name: which instance a world uses, when the
 * events leave and what happens without an analytics service. Each test builds a Salon on the
 * fixture's store, adds the component to an object and sends through it; the platform's record
 * shows what went out. Creating the first instance also switches the engine log off, so later log
 * lines do not reach a capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/services/CustomAnaltyics.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The store and the platform belong to the fixture and outlive a Salon made in a test, so the
// recorded events can be read after its world is gone.
struct DesignEventTest : ::testing::Test {
    salontest::RecordingStore store;
    engine::LocalPlatform platform;
};

TEST_F(DesignEventTest, TheFirstInstanceStaysAcrossLoadsSilencesTheLogAndALaterOneRemovesItself) {
    salontest::Salon salon(store, platform.services());
    ASSERT_TRUE(engine::logEnabled());
    EXPECT_EQ(CustomAnaltyics::instance(salon.world), nullptr);
    // Registered as soon as it is added; no frame has to run first.
    auto& first = salon.world.createObject("Services").addComponent<CustomAnaltyics>();
    EXPECT_EQ(CustomAnaltyics::instance(salon.world), &first);
    EXPECT_TRUE(first.gameObject().survivesLoad());
    EXPECT_FALSE(engine::logEnabled());

    auto& later = salon.world.createObject("LaterScene");
    later.addComponent<CustomAnaltyics>();
    // The duplicate's object goes away during a frame, not inside addComponent.
    salon.frames(1);
    EXPECT_EQ(salon.world.find("LaterScene"), nullptr) << "the second destroys its own object";
    EXPECT_EQ(CustomAnaltyics::instance(salon.world), &first);

    salon.world.destroy(first.gameObject());
    salon.frames(1);
    EXPECT_EQ(CustomAnaltyics::instance(salon.world), nullptr) << "senders never reach a destroyed instance";
}

TEST_F(DesignEventTest, EventsGoOutAtOnceByNameWithoutParametersAndTheEditorLineIsSilent) {
    // Hooked before a world exists, so it listens to the default log, which stays valid when the
    // Salon below is destroyed.
    presentationtest::LogCapture log;
    {
        // No frame runs in this block, so the recorded events must have left inside CustomEvent
        // itself.
        salontest::Salon salon(store, platform.services());
        auto& events = salon.world.createObject("Services").addComponent<CustomAnaltyics>();
        events.showEventLogsForEditor = true;
        events.CustomEvent("T_Door_Unlocked0");
        events.CustomEvent("T_Cutting_Chair Unlocked2");
    }
    EXPECT_EQ(platform.analytics.names(), (Names{"T_Door_Unlocked0", "T_Cutting_Chair Unlocked2"}));
    for (const engine::AnalyticsEvent& e : platform.analytics.events())
        EXPECT_TRUE(e.params.empty());
    EXPECT_FALSE(log.mentions("___ Design")) << "the log is off by then";
    // The instance is looked up per world: a second Salon starts without one.
    salontest::Salon next(store, platform.services());
    EXPECT_EQ(CustomAnaltyics::instance(next.world), nullptr);
}

TEST_F(DesignEventTest, WithoutAnAnalyticsServiceAnEventIsDroppedQuietly) {
    // Holds no analytics service, so CustomEvent has to return without using one.
    engine::PlatformServices none;
    salontest::Salon salon(store, none);
    auto& events = salon.world.createObject("Services").addComponent<CustomAnaltyics>();
    events.CustomEvent("T_Kit_Colected_For_1st_Time0");
    EXPECT_TRUE(platform.analytics.events().empty());
}

} // namespace
