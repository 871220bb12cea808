// Two whole games in one process, stepping at once on two threads, each play
// exactly as they do alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "app/game_session.h"

namespace {

constexpr int kFrames = 3000;

// The state hash every 100 frames of a fresh game with `seed` on a memory store.
std::vector<uint64_t> play(uint64_t seed) {
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.seed = seed;
    std::vector<uint64_t> hashes;
    if (!game.start(options)) {
        for (const std::string& e : game.errors())
            ADD_FAILURE() << e;
        return hashes;
    }
    for (int f = 1; f <= kFrames; ++f) {
        if (!game.frame()) {
            ADD_FAILURE() << "frame " << f << " failed";
            break;
        }
        if (f % 100 == 0) hashes.push_back(game.world().stateHash());
    }
    return hashes;
}

TEST(TwoGames, OnTwoThreadsEachPlaysAsAlone) {
    const std::vector<uint64_t> alone1 = play(1), alone2 = play(2);
    ASSERT_EQ(alone1.size(), static_cast<size_t>(kFrames / 100));
    ASSERT_NE(alone1, alone2) << "different seeds must play differently, or the test shows nothing";

    std::vector<uint64_t> together1, together2;
    std::thread first([&] { together1 = play(1); });
    std::thread second([&] { together2 = play(2); });
    first.join();
    second.join();
    EXPECT_EQ(together1, alone1);
    EXPECT_EQ(together2, alone2);
}

} // namespace
