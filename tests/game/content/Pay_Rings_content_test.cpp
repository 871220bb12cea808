// The paying rings of the real game scene (lock areas and station pads): all
// of the ring the player sees pays, because the ring is drawn at the size of
// the zone, and every ring has its hint, fail sound and shaking drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui_draw/ui_drawer.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

struct PayRingContent : gametest::GameContentFixture {
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Every lock area and station pad of the scene, shown or not.
    void collectRings(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
        if (o.getComponent<Lock_Area>() || o.getComponent<Machines_Counter_Upgrade_System>())
            out.push_back(&o);
        for (engine::Transform* child : o.transform().children())
            collectRings(child->gameObject(), out);
    }
    // The entrance and the counter bought, the tutorial over: the next area
    // and the counter's pad are out.
    void openSalon(const char* wallet) {
        store.setInt("TutorialDone", 1);
        store.setInt("CurrentTutorial_No", 11);
        store.setInt("0environment1", 1);
        store.setInt("0Remaining_Priceenvironment1", 0);
        store.setInt("0counter1", 1);
        store.setInt("0Remaining_Pricecounter1", 0);
        store.setInt("0Entered_1stTime", 1);
        store.setString("Currency", wallet);
        load();
        run(1.0);
    }
};

// The player stands still with its centre near the rim of a ring: the ring's
// drawn edge is 1.2 from the centre of a lock area and 0.8 from that of a pad,
// and the player's body overlaps it there.
TEST_F(PayRingContent, StandingStillOnTheRimPays) {
    struct Case {
        const char* ring;
        glm::vec3 offset;
    } const cases[] = {
        {"Env0/Areas/Cut1", {1.1f, 0, 0}},          {"Env0/Areas/Cut1", {0, 0, -1.1f}},
        {"Env0/Areas/Cut1", {-0.78f, 0, 0.78f}},    {"Env0/Areas/Cut1", {1.5f, 0, 0}},
        {"Env0/Reception/Pad", {1.1f, 0, 0}},       {"Env0/Reception/Pad", {0, 0, -1.1f}},
        {"Env0/Reception/Pad", {-0.78f, 0, 0.78f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ring) + " at " + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.z));
        world.destroyAllObjects();
        store.deleteAll();
        openSalon("1000");
        engine::GameObject& ring = at(c.ring);
        ASSERT_TRUE(ring.activeInHierarchy());
        auto price = [&] {
            return at(std::string(c.ring) + "/Canvas/Price").getComponent<engine::Text>()->text;
        };
        const std::string before = price();
        at("Player").transform().setPosition(ring.transform().position() + c.offset);
        run(0.5);
        EXPECT_NE(price(), before) << "the rim took no payment";
        EXPECT_LT(std::stoi(store.getString("Currency")), 1000);
        EXPECT_FALSE(at(std::string(c.ring) + "/Canvas/Hint").activeSelf()) << "a still player gets no hint";
    }
}

// What the player sees of each ring is its zone: the fill ring (or bar) of
// every ring in both salons is drawn in world units across its patch, and the
// ring has what it needs to talk to the player.
TEST_F(PayRingContent, EveryRingIsDrawnAcrossItsZoneAndHasItsFeedback) {
    load();
    std::vector<engine::GameObject*> rings;
    for (engine::GameObject* root : world.roots())
        collectRings(*root, rings);
    ASSERT_GT(rings.size(), 10u);
    for (engine::GameObject* ring : rings) {
        SCOPED_TRACE(ring->path());
        auto* zone = ring->getComponent<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(zone->isTrigger);
        engine::GameObject* canvas = world.find(ring->path() + "/Canvas");
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->getComponent<engine::Canvas>()->worldSized);
        const bool isArea = ring->getComponent<Lock_Area>() != nullptr;
        engine::GameObject* fill = world.find(ring->path() + (isArea ? "/Canvas/Ring" : "/Canvas/Fill"));
        ASSERT_NE(fill, nullptr);
        auto* rect = fill->getComponent<engine::UiRect>();
        ASSERT_NE(rect, nullptr);
        const float drawn =
            rect->size.x / engine::kWorldCanvasPixelsPerUnit * canvas->transform().lossyScale().x;
        const float footprint = zone->size.x * ring->transform().lossyScale().x;
        if (isArea)
            EXPECT_NEAR(drawn, footprint, 0.05f) << "the fill ring runs along the zone's edge";
        else
            EXPECT_LE(drawn, footprint) << "the bar stays on the pad";

        engine::GameObject* hint = nullptr;
        engine::AudioSource* fail = nullptr;
        engine::GameObject* look = nullptr;
        if (auto* a = ring->getComponent<Lock_Area>()) {
            hint = a->standStillHint, fail = a->failSound, look = a->ringLook;
        } else {
            auto* p = ring->getComponent<Machines_Counter_Upgrade_System>();
            hint = p->standStillHint, fail = p->failSound, look = p->ringLook;
        }
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getComponent<engine::Text>()->text, "Stand still");
        ASSERT_NE(fail, nullptr);
        EXPECT_TRUE(fail->clip) << "the fail sound has its clip";
        EXPECT_EQ(look, canvas);
    }
}

} // namespace
