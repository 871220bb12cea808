// Two standard worlds stepping at once on two threads share nothing: each
// plays exactly as it does alone, and one switching its log off leaves the
// other's log alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/setup/standard_world.h"

namespace {

// Logs a line every frame through the free functions, as game code does, and
// switches its world's log off at `silenceAt` (never when 0).
struct Chatter final : engine::Component {
    int silenceAt = 0;
    void update() override {
        // The switch comes before the line is logged, so the frame that turns the log off is
        // itself not heard: with 10, frames 1 to 9 are logged and frame 10 is not. The first
        // update sees frame 1, which is why 0 never matches.
        if (world().time().frameCount == silenceAt) engine::setLogEnabled(false);
        engine::logInfo("frame " + std::to_string(world().time().frameCount));
    }
};

struct Lines {
    std::vector<std::string> lines;
    // The log hands back the pointer given with the sink, so self says which Lines to fill. The
    // text is copied into a string because a view need not outlive the call.
    static void sink(engine::LogLevel, std::string_view m, void* self) {
        static_cast<Lines*>(self)->lines.emplace_back(m);
    }
};

// A room with furniture, walkers that pick a random spot each time they
// arrive, and crates on endless tweens: every engine system at work.
struct Room {
    engine::StandardWorld standard;
    engine::World& world;
    std::vector<engine::NavAgent*> agents;
    Lines log;

    Room(uint64_t seed, int silenceAt) : standard({.seed = seed}), world(standard.world()) {
        // The sink goes in before the room is furnished, so a line logged during setup would be
        // kept too and would upset the exact counts in the test.
        world.log().setSink(&Lines::sink, &log);
        auto& env = world.createObject("Env");
        env.addComponent<engine::NavSurface>().size = {20, 0, 20};
        const glm::vec3 furniture[] = {{-4, 0, -4}, {4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {0, 0, 0}};
        for (glm::vec3 at : furniture) {
            auto& o = world.createObject("Chair", &env);
            o.transform().setLocalPosition(at);
            o.addComponent<engine::BoxCollider>().size = {1.5f, 1, 1.5f};
        }
        for (int i = 0; i < 6; ++i) {
            auto& o = world.createObject("Customer", &env);
            o.transform().setPosition({-8.0f + 3.0f * static_cast<float>(i), 0, -8});
            auto& a = o.addComponent<engine::NavAgent>();
            a.radius = 0.4f;
            a.speed = 2.0f + 0.25f * static_cast<float>(i);
            agents.push_back(&a);
        }
        for (int i = 0; i < 4; ++i) {
            auto& crate = world.createObject("Crate", &env);
            standard.tweens().shakeRotation(crate.transform(), 1.5f, 20.0f).loops(engine::kEndless);
            standard.tweens().localMove(crate.transform(), {static_cast<float>(i), 2, 0}, 0.7f + 0.1f * i);
        }
        world.createObject("Chatter").addComponent<Chatter>().silenceAt = silenceAt;
    }

    // Sends idle walkers off, steps the world and hashes its state, once per frame, so two runs
    // are compared frame by frame and not just at their end. New spots come from the world's own
    // random source, so one walker arriving a frame early can shift the draws that follow and show
    // up in later hashes.
    std::vector<uint64_t> run(int frames) {
        std::vector<uint64_t> hashes;
        hashes.reserve(frames);
        for (int f = 0; f < frames; ++f) {
            // A walker still waiting for its path is left alone; having no path yet, it would
            // otherwise count as arrived. The braces make x drawn before z, so the draw order is
            // fixed.
            for (auto* a : agents)
                if (!a->pathPending() && (!a->hasPath() || !a->isWalking()))
                    a->setDestination(
                        {world.random().range(-8.0f, 8.0f), 0, world.random().range(-8.0f, 8.0f)});
            world.step();
            hashes.push_back(world.stateHash());
        }
        return hashes;
    }
};

// Fifteen seconds of play at the default step of a sixtieth of a second.
constexpr int kFrames = 900;

TEST(TwoWorlds, OnTwoThreadsEachPlaysAsAloneAndSilencingOneLeavesTheOtherTalking) {
    std::vector<uint64_t> aloneA, aloneB;
    {
        Room a(1, 0);
        aloneA = a.run(kFrames);
    }
    {
        Room b(2, 10);
        aloneB = b.run(kFrames);
    }
    ASSERT_NE(aloneA, aloneB) << "different seeds must play differently, or the test shows nothing";

    std::vector<uint64_t> togetherA, togetherB;
    std::vector<std::string> linesA, linesB;
    // Each thread builds, runs and destroys its own Room and writes to its own pair of results, so
    // the test itself adds no sharing.
    std::thread first([&] {
        Room a(1, 0);
        togetherA = a.run(kFrames);
        // Copied out because the log dies with the room when the lambda returns.
        linesA = a.log.lines;
    });
    std::thread second([&] {
        Room b(2, 10);
        togetherB = b.run(kFrames);
        linesB = b.log.lines;
    });
    // Both joins must come before the results are read; until then the threads may still be
    // writing them.
    first.join();
    second.join();

    EXPECT_EQ(togetherA, aloneA);
    EXPECT_EQ(togetherB, aloneB);
    ASSERT_EQ(linesA.size(), static_cast<size_t>(kFrames))
        << "the talking world hears every frame of its own";
    EXPECT_EQ(linesA.back(), "frame " + std::to_string(kFrames));
    EXPECT_EQ(linesB.size(), 9u) << "the silenced world stops at its own switch";
    EXPECT_TRUE(engine::logEnabled()) << "neither world touched the process's log";
}

struct Recording final : engine::FrameSystem {
    std::vector<std::string>& calls;
    const char* name;
    engine::SystemOrder place;
    Recording(std::vector<std::string>& c, const char* n, engine::SystemOrder p)
        : calls(c), name(n), place(p) {}
    engine::SystemOrder order() const override { return place; }
    void afterUpdate(engine::World&) override { calls.push_back(name); }
};

TEST(FramePhases, SystemsRunByTheirPlaceNotByWhenTheyWereAdded) {
    engine::World world;
    std::vector<std::string> calls;
    Recording app(calls, "app", engine::SystemOrder::App);
    Recording navigation(calls, "navigation", engine::SystemOrder::Navigation);
    Recording tweens(calls, "tweens", engine::SystemOrder::Tweens);
    // Added in the reverse of the order expected below, so running them in the order of adding
    // would fail.
    world.addSystem(app);
    world.addSystem(navigation);
    world.addSystem(tweens);
    world.addSystem(navigation); // again: still once
    world.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"tweens", "navigation", "app"}));
}

TEST(StandardWorld, TheWorldHoldsItsTweensAndNavigation) {
    engine::StandardWorld standard;
    // Addresses are compared, so the lookup has to give the very object that standard hands out,
    // not another of the same type.
    EXPECT_EQ(standard.world().service<engine::TweenEngine>(), &standard.tweens());
    EXPECT_EQ(&engine::tweens(standard.world()), &standard.tweens());
    EXPECT_EQ(standard.world().service<engine::NavSystem>(), &standard.navigation());
}

} // namespace
