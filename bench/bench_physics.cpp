// Cost of one physics fixed step (bodies to transforms, Box2D, trigger
// reports) in a salon-sized floor, and of the queries characters make, with the
// heap allocations per operation ("allocs_per_op"; steady play must show 0).
//
//   BM_FixedStep/characters:50/statics:300/walking:1    a typical salon, everyone walking
//   BM_FixedStep/characters:50/statics:300/walking:0    the same, everyone standing still
//   BM_FixedStep/characters:50/statics:2000/walking:1   the walkers among 2,000 static objects
//   BM_FixedStep/characters:0/statics:2000/walking:0    the cost of the static objects alone
//   BM_CrowdStandingTogether/members:100/group:0        100 overlapping zones, every two a pair
//   BM_CrowdStandingTogether/members:100/group:1        the same in one pair group: no pairs
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/alloc_counter.h"

namespace {

constexpr float kFloor = 40.0f; // the salon floor is kFloor x kFloor

class CountingZone : public engine::Component {
public:
    int calls = 0;
    void onTriggerEnter(engine::Collider&) override { ++calls; }
    void onTriggerStay(engine::Collider&) override { ++calls; }
    void onTriggerExit(engine::Collider&) override { ++calls; }
};

struct Salon {
    engine::World world;
    std::vector<engine::GameObject*> characters;
    float time = 0.0f;

    // `statics` colliders on a grid: every third a trigger zone, the rest
    // furniture; then characters with a controller and a pickup zone.
    Salon(int characterCount, int statics) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(statics))));
        const float spacing = kFloor / static_cast<float>(side);
        for (int i = 0; i < statics; ++i) {
            auto& o = world.createObject("Static");
            o.setActive(false); // sizes in place before the collider joins the world
            o.transform().setPosition({(static_cast<float>(i % side) + 0.5f) * spacing, 0,
                                       (static_cast<float>(i / side) + 0.5f) * spacing});
            o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
            auto& box = o.addComponent<engine::BoxCollider>();
            box.size = {spacing * 0.4f, 1, spacing * 0.3f};
            box.isTrigger = i % 3 == 0;
            if (box.isTrigger) o.addComponent<CountingZone>();
            o.setActive(true);
        }
        for (int i = 0; i < characterCount; ++i) {
            auto& c = world.createObject("Character");
            c.addComponent<engine::CharacterController>().radius = 0.4f;
            auto& pickup = world.createObject("Pickup", &c);
            pickup.setActive(false);
            auto& zone = pickup.addComponent<engine::SphereCollider>();
            zone.radius = 1.0f;
            zone.isTrigger = true;
            pickup.setActive(true);
            characters.push_back(&c);
        }
        walk(0.0f);
    }

    // Each character walks its own loop across the floor.
    void walk(float dt) {
        time += dt;
        for (size_t i = 0; i < characters.size(); ++i) {
            const float phase = time * 0.3f + static_cast<float>(i) * 0.7f;
            const float cx = kFloor * (0.2f + 0.6f * static_cast<float>(i % 7) / 6.0f);
            const float cz = kFloor * (0.2f + 0.6f * static_cast<float>(i % 5) / 4.0f);
            engine::Transform& t = characters[i]->transform();
            t.setPosition({cx + 6.0f * std::cos(phase), 0, cz + 6.0f * std::sin(phase * 1.3f)});
            t.setEulerAngles({0, std::fmod(phase * 57.3f, 360.0f), 0});
        }
    }
};

void reportAllocations(benchmark::State& state, const testsupport::AllocationScope& scope) {
    if (testsupport::allocationCounterActive())
        state.counters["allocs_per_op"] =
            benchmark::Counter(static_cast<double>(scope.count()), benchmark::Counter::kAvgIterations);
}

void BM_FixedStep(benchmark::State& state) {
    Salon salon(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool walking = state.range(2) != 0;
    engine::PhysicsWorld& physics = salon.world.physics();
    // Warm up over a full loop of every character, so every pair has come and gone.
    for (int i = 0; i < 2000; ++i) {
        salon.walk(0.02f);
        physics.step(0.02f);
    }
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        if (walking) salon.walk(0.02f);
        physics.step(0.02f);
    }
    reportAllocations(state, scope);
    state.counters["overlaps"] = static_cast<double>(physics.overlapCount());
}
BENCHMARK(BM_FixedStep)
    ->ArgNames({"characters", "statics", "walking"})
    ->Args({50, 300, 1})
    ->Args({50, 300, 0})
    ->Args({50, 2000, 1})
    ->Args({0, 2000, 0})
    ->Unit(benchmark::kMicrosecond);

// A crowd waiting on one spot: each member a body with its own trigger zone
// and a handler (as customers have), all overlapping. Without a pair group
// every two of them make a pair reported each step; with one, none do.
void BM_CrowdStandingTogether(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    const int group = static_cast<int>(state.range(1));
    for (int i = 0; i < count; ++i) {
        auto& o = world.createObject("Member");
        o.setActive(false);
        o.transform().setPosition(
            {0.01f * static_cast<float>(i % 10), 0, 0.01f * static_cast<float>(i / 10)});
        o.addComponent<engine::Rigidbody>();
        auto& zone = o.addComponent<engine::SphereCollider>();
        zone.radius = 0.4f;
        zone.isTrigger = true;
        zone.pairGroup = group;
        o.addComponent<CountingZone>();
        o.setActive(true);
    }
    engine::PhysicsWorld& physics = world.physics();
    for (int i = 0; i < 10; ++i)
        physics.step(0.02f);
    testsupport::AllocationScope scope;
    for (auto _ : state)
        physics.step(0.02f);
    reportAllocations(state, scope);
    state.counters["overlaps"] = static_cast<double>(physics.overlapCount());
}
BENCHMARK(BM_CrowdStandingTogether)
    ->ArgNames({"members", "group"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ControllerMove(benchmark::State& state) {
    Salon salon(1, 300);
    engine::CharacterController& c = *salon.characters[0]->getComponent<engine::CharacterController>();
    salon.world.physics().step(0.02f);
    float phase = 0.0f;
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        phase += 0.05f;
        // A player's frame at 6 units a second, plus gravity.
        benchmark::DoNotOptimize(c.move({0.1f * std::cos(phase), 0, 0.1f * std::sin(phase)}));
        benchmark::DoNotOptimize(c.move({0, -0.05f, 0}));
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

void BM_Queries(benchmark::State& state) {
    Salon salon(50, 300);
    engine::PhysicsWorld& physics = salon.world.physics();
    physics.step(0.02f);
    float phase = 0.0f;
    int found = 0;
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        phase += 0.37f;
        const glm::vec3 at(kFloor * 0.5f + 15.0f * std::cos(phase), 0,
                           kFloor * 0.5f + 15.0f * std::sin(phase));
        physics.overlapCircle(at, 1.5f, [&](engine::Collider&) { ++found; });
        engine::RaycastHit hit;
        found += physics.raycast(at, {std::cos(phase * 3.0f), 0, std::sin(phase * 3.0f)}, 10.0f, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    reportAllocations(state, scope);
}
BENCHMARK(BM_Queries)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
