// The salon bot plays a fresh game through the stick alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/salon_bot.h"
#include "engine/save/save_store.h"

namespace {

struct BotRun {
    BotReport report;
    std::string printed;
    int tutorialDone = 0;
    int step = 0;
};

// `salon sim --seconds <seconds> --seed <seed>` in process, on a store in
// memory; `wallet` (when not empty) is stored before the game starts.
BotRun simulate(double seconds, uint64_t seed, const char* wallet = nullptr) {
    BotRun run;
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.seed = seed;
    if (wallet) {
        EXPECT_TRUE(game.openStore({}));
        game.store().setString("Currency", wallet);
    }
    EXPECT_TRUE(game.start(options));
    if (!game.running()) return run;
    SalonBot bot;
    EXPECT_TRUE(playHeadless(game, bot, seconds));
    run.report = bot.report();
    char* text = nullptr;
    size_t size = 0;
    if (std::FILE* out = open_memstream(&text, &size)) {
        bot.print(out);
        std::fclose(out);
        run.printed.assign(text, size);
        std::free(text);
    }
    run.tutorialDone = game.store().getInt("TutorialDone", 0);
    run.step = game.store().getInt("CurrentTutorial_No", 0);
    return run;
}

bool bought(const BotReport& report, const std::string& kind, int id) {
    for (const auto& p : report.purchases)
        if (p.kind == kind && p.id == id) return true;
    return false;
}

// A fresh game holds the briefcase's 50 and what the counter sells before the
// first chair fills: the bot opens the salon, buys the counter and the first
// chair, sells to a customer and reaches the storage-room step.
TEST(SalonBot, FreshGameReachesTheStorageRoomStepDeterministically) {
    const BotRun first = simulate(600.0, 1);
    EXPECT_GE(first.step, 4);
    EXPECT_TRUE(bought(first.report, "environment", 1));
    EXPECT_TRUE(bought(first.report, "counter", 1));
    EXPECT_TRUE(bought(first.report, "CuttingChairs", 1));
    ASSERT_GE(first.report.steps.size(), 5u);
    EXPECT_EQ(first.report.money.size(), 20u) << "one wallet reading every 30 s";

    const BotRun again = simulate(600.0, 1);
    EXPECT_EQ(first.printed, again.printed);
}

// With the wallet to pay for every step, the bot walks the whole tutorial and
// then buys the areas revealed after it.
TEST(SalonBot, FundedGameFinishesTheTutorialAndBuysOn) {
    const BotRun run = simulate(300.0, 1, "1000");
    EXPECT_EQ(run.tutorialDone, 1) << run.printed;
    EXPECT_GE(run.report.served, 1) << run.printed;
    EXPECT_TRUE(bought(run.report, "PlayerUpgradeCounter", 1)) << run.printed;
}

} // namespace
