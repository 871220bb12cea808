// The salon bot plays a fresh game through the stick alone.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/bot_policy.h"
#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "engine/save/save_store.h"

namespace {

struct BotRun {
    BotReport report;
    std::string printed;
    int tutorialDone = 0;
    int step = 0;
    std::string wallet;
};

// Whole numbers stored before the game starts.
using StoredInts = std::vector<std::pair<const char*, int>>;

// `salon sim --seconds <seconds> --seed <seed>` in process, on a store in
// memory; `wallet` (when not empty) and `ints` are stored before the game starts.
// `plans` false: the greedy bot buys what a panel offers rather than saving for the best row.
BotRun simulate(double seconds, uint64_t seed, const char* wallet = nullptr, const StoredInts& ints = {},
                engine::AdOutcome ads = engine::AdOutcome::Watched, bool plans = true) {
    BotRun run;
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.seed = seed;
    options.adOutcome = ads;
    if (wallet || !ints.empty()) EXPECT_TRUE(game.openStore({}));
    if (wallet) game.store().setString("Currency", wallet);
    for (const auto& [key, value] : ints)
        game.store().setInt(key, value);
    EXPECT_TRUE(game.start(options));
    if (!game.running()) return run;
    BotPolicy policy;
    std::string error;
    EXPECT_TRUE(loadBotPolicy(std::filesystem::path(SALON_CONTENT_DIR) / "bot", "greedy", policy, error))
        << error;
    policy.plans = plans;
    SalonBot bot(std::move(policy));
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
    run.wallet = game.store().getString("Currency", "");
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

// The full first session is an hour and a half of game time: the release build
// plays it whole; the debug and sanitizer builds play its first quarter hour,
// which covers the tutorial and the first areas after it.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kFullSession = true;
#else
constexpr bool kFullSession = false;
#endif

// A new game, seed 1: the bot earns whenever the wallet is short (the cashier
// step's pad pays in steps of 10), finishes the tutorial and buys every area
// of salon 0, in the order they are revealed, without a minute of standstill.
TEST(SalonBot, NewGamePlaysTheTutorialAndBuysEveryArea) {
    const BotRun run = simulate(kFullSession ? 6000.0 : 900.0, 1);
    EXPECT_EQ(run.tutorialDone, 1) << run.printed;
    EXPECT_EQ(run.step, 11) << run.printed;
    EXPECT_TRUE(bought(run.report, "station", 1)) << "the cashier is hired\n" << run.printed;
    EXPECT_TRUE(run.report.watchdog.empty()) << run.printed;
    struct Area {
        const char* kind;
        int id;
    };
    const Area areas[] = {
        {"environment", 1},          {"counter", 1},       {"CuttingChairs", 1},    {"StorageRoom", 1},
        {"PlayerUpgradeCounter", 1}, {"CuttingChairs", 2}, {"HRUpgradeCounter", 1}, {"WashChairs", 1},
        {"CuttingChairs", 3},        {"WashChairs", 2},    {"MassageChairs", 1},    {"SteamerChairs", 1},
        {"MassageChairs", 2},        {"SteamerChairs", 2}};
    const size_t expected = kFullSession ? std::size(areas) : 8;
    // Salon 0's purchases: those before the bot switches to salon 1, which has areas of the same names.
    const double inSalon0Until = run.report.switches.empty() ? 1e300 : run.report.switches[0].first;
    double previous = -1.0;
    for (size_t i = 0; i < expected; ++i) {
        SCOPED_TRACE(std::string(areas[i].kind) + " " + std::to_string(areas[i].id));
        const BotPurchase* found = nullptr;
        for (const auto& p : run.report.purchases)
            if (p.time < inSalon0Until && p.kind == areas[i].kind && p.id == areas[i].id) found = &p;
        ASSERT_NE(found, nullptr) << run.printed;
        EXPECT_GE(found->time, previous) << "bought in the order they are revealed";
        previous = found->time;
    }
    if (kFullSession) EXPECT_GE(run.report.allAreasAt, 0.0) << run.printed;
    // Once the counters are open the bot takes the free hire and levels for itself too.
    EXPECT_GE(run.report.hires, 1) << run.printed;
    EXPECT_GE(run.report.playerUpgrades, 1) << run.printed;
    EXPECT_NE(run.printed.find("Hire level 1 for 0"), std::string::npos) << run.printed;
}

// Salon 0 with every area bought and 420 in the wallet: nothing keeps the bot from the
// counters, where it buys through the panels in its order (hires, profit, capacity, speed,
// then the staff's rows), saving for the first row it cannot pay yet, each level at the
// price its row shows.
TEST(SalonBot, BuysUpgradeLevelsAtTheCountersInItsOrder) {
    StoredInts ints = {{"TutorialDone", 1}, {"CurrentTutorial_No", 11}, {"0Entered_1stTime", 1}};
    const std::pair<const char*, int> areas[] = {
        {"environment", 1},          {"counter", 1},       {"CuttingChairs", 1},    {"StorageRoom", 1},
        {"PlayerUpgradeCounter", 1}, {"CuttingChairs", 2}, {"HRUpgradeCounter", 1}, {"WashChairs", 1},
        {"CuttingChairs", 3},        {"WashChairs", 2},    {"MassageChairs", 1},    {"SteamerChairs", 1},
        {"MassageChairs", 2},        {"SteamerChairs", 2}};
    std::vector<std::string> keys; // the pairs point into these
    keys.reserve(2 * std::size(areas));
    for (const auto& [kind, id] : areas) {
        keys.push_back("0" + std::string(kind) + std::to_string(id));
        ints.emplace_back(keys.back().c_str(), 1);
        keys.push_back("0Remaining_Price" + std::string(kind) + std::to_string(id));
        ints.emplace_back(keys.back().c_str(), 0);
    }
    // No video is filled, so the wallet holds only what the test gives and the salon earns.
    const BotRun run = simulate(40.0, 1, "420", ints, engine::AdOutcome::NoFill);
    std::vector<std::string> levels;
    for (const BotPurchase& p : run.report.purchases)
        if (p.kind == "upgrade") {
            levels.push_back(p.row + " " + std::to_string(p.id) + " for " + std::to_string(p.price));
        }
    // 420: profit 120 on the player counter; its cheap capacity and speed rows then wait, the wallet
    // being saved for profit's next level (450). At the staff counter hires come before profit: the
    // free one, then the second for 250.
    const std::vector<std::string> expected = {"Profit 1 for 120", "Hire 1 for 0", "Hire 2 for 250"};
    EXPECT_EQ(levels, expected) << run.printed;
    EXPECT_EQ(run.report.hires, 2);
    EXPECT_EQ(run.report.playerUpgrades, 1);
    EXPECT_TRUE(bought(run.report, "station", 1)) << run.printed;
    int paid = 0;
    for (const BotPurchase& p : run.report.purchases)
        paid += p.price;
    EXPECT_EQ(paid, 400) << "the three levels and the cashier's pad 30\n" << run.printed;
    // The hired staff serve customers meanwhile, so the wallet may have grown past what the purchases left.
    EXPECT_GE(std::stoi(run.wallet), 420 - paid) << run.printed;
}

// The same salon and wallet for a player who does not plan: at the player counter it buys the
// panel's rows top down as it can pay them, speed first, rather than saving for profit.
TEST(SalonBot, WithoutAPlanBuysThePanelsRowsTopDown) {
    StoredInts ints = {{"TutorialDone", 1}, {"CurrentTutorial_No", 11}, {"0Entered_1stTime", 1}};
    const char* areas[] = {"environment1",          "counter1",       "CuttingChairs1",    "StorageRoom1",
                           "PlayerUpgradeCounter1", "CuttingChairs2", "HRUpgradeCounter1", "WashChairs1",
                           "CuttingChairs3",        "WashChairs2",    "MassageChairs1",    "SteamerChairs1",
                           "MassageChairs2",        "SteamerChairs2"};
    std::vector<std::string> keys;
    keys.reserve(2 * std::size(areas));
    for (const char* area : areas) {
        keys.push_back("0" + std::string(area));
        ints.emplace_back(keys.back().c_str(), 1);
        keys.push_back("0Remaining_Price" + std::string(area));
        ints.emplace_back(keys.back().c_str(), 0);
    }
    const BotRun run = simulate(40.0, 1, "420", ints, engine::AdOutcome::NoFill, false);
    std::vector<std::string> player;
    for (const BotPurchase& p : run.report.purchases)
        if (p.kind == "upgrade" && (p.row == "Speed" || p.row == "Capacity" || p.row == "Profit"))
            player.push_back(p.row + " " + std::to_string(p.id));
    ASSERT_FALSE(player.empty()) << run.printed;
    EXPECT_EQ(player.front(), "Speed 1") << run.printed;
    EXPECT_GE(player.size(), 2u) << "cheap rows are not left waiting for a dearer one\n" << run.printed;
}

// A save whose profit multiplier is the largest whole number: every sale and
// tip fills its pile to the top of the 32-bit range, so the piles the bot adds
// up to see whether the wallet can pay reach past it. It still plays the
// tutorial through and collects them.
TEST(SalonBot, PilesAtTheTopOfTheRangeAddUpWithoutOverflow) {
    const BotRun run = simulate(150.0, 1, nullptr, {{"0profitMultiplair", INT_MAX}});
    EXPECT_EQ(run.tutorialDone, 1) << run.printed;
    EXPECT_GE(std::stod(run.wallet), static_cast<double>(INT_MAX)) << "a full pile was collected\n"
                                                                   << run.printed;
}

// Another seed draws other customers and chair kinds: the tutorial still ends.
TEST(SalonBot, SecondSeedFinishesTheTutorial) {
    const BotRun run = simulate(300.0, 2);
    EXPECT_EQ(run.tutorialDone, 1) << run.printed;
    EXPECT_TRUE(run.report.watchdog.empty()) << run.printed;
}

// A new game with the wallet to pay for everything: once salon 0 has nothing left to buy (areas,
// the cashier's pad, every panel row) the bot presses the switch button, takes salon 1's choice and
// buys salon 1's areas there in their order.
TEST(SalonBot, FundedGameSwitchesToTheSecondSalonOnceTheFirstIsAllBought) {
    const BotRun run = simulate(kFullSession ? 2400.0 : 900.0, 1, "100000000");
    ASSERT_EQ(run.report.switches.size(), 1u) << run.printed;
    const double switchedAt = run.report.switches[0].first;
    EXPECT_EQ(run.report.switches[0].second, 1);
    EXPECT_NE(run.printed.find("switched to salon 1"), std::string::npos) << run.printed;
    // Everything before the switch, salon 0's last row included; nothing of salon 0 after it.
    int levelsBefore = 0;
    for (const BotPurchase& p : run.report.purchases)
        if (p.time < switchedAt) levelsBefore += p.kind == "upgrade";
    EXPECT_EQ(levelsBefore, 5 + 5 + 4 + 5 + 4 + 4) << "every row of salon 0's two counters\n" << run.printed;
    ASSERT_GE(run.report.allAreasAt, 0.0);
    EXPECT_LT(run.report.allAreasAt, switchedAt);
    const std::pair<const char*, int> salon1[] = {
        {"environment", 1},          {"counter", 1},       {"CuttingChairs", 1},    {"StorageRoom", 1},
        {"PlayerUpgradeCounter", 1}, {"CuttingChairs", 2}, {"HRUpgradeCounter", 1}, {"WashChairs", 1},
        {"CuttingChairs", 3},        {"WashChairs", 2},    {"MassageChairs", 1},    {"WashChairs", 3},
        {"SteamerChairs", 1},        {"MassageChairs", 2}, {"SteamerChairs", 2},    {"MassageChairs", 3},
        {"SteamerChairs", 3}};
    const size_t expected = kFullSession ? std::size(salon1) : 4;
    double previous = switchedAt;
    for (size_t i = 0; i < expected; ++i) {
        SCOPED_TRACE(std::string(salon1[i].first) + " " + std::to_string(salon1[i].second));
        const BotPurchase* found = nullptr;
        for (const BotPurchase& p : run.report.purchases)
            if (p.time > switchedAt && p.kind == salon1[i].first && p.id == salon1[i].second) found = &p;
        ASSERT_NE(found, nullptr) << run.printed;
        EXPECT_GE(found->time, previous) << "bought in the order they are revealed";
        previous = found->time;
    }
    if (kFullSession) {
        ASSERT_EQ(run.report.salonAreas.size(), 1u) << run.printed;
        EXPECT_EQ(run.report.salonAreas[0].first, 1);
        EXPECT_NE(run.printed.find("every area of salon 1 bought at"), std::string::npos);
    }
}

// A run that starts in salon 1 (`salon sim --salon 1`: the salon stored as open, the tutorial done)
// plays salon 1 from its entrance and stays there.
TEST(SalonBot, StartsInTheSecondSalon) {
    const BotRun run = simulate(120.0, 1, nullptr, {{"current_Environment", 1}, {"TutorialDone", 1}});
    EXPECT_TRUE(run.report.switches.empty()) << run.printed;
    EXPECT_TRUE(bought(run.report, "environment", 1)) << run.printed;
    EXPECT_TRUE(bought(run.report, "StorageRoom", 1)) << run.printed;
    EXPECT_TRUE(run.report.watchdog.empty()) << run.printed;
    ASSERT_FALSE(run.report.purchases.empty());
    EXPECT_EQ(run.report.purchases[0].price, 100) << "salon 1's entrance\n" << run.printed;
}

// A salon that cannot earn: the tutorial is over, only the entrance is open and
// the wallet cannot pay the counter's first step. The bot finds nothing to do and
// its watchdog says so, once a minute, naming what it was on.
TEST(SalonBot, WatchdogNamesAMinuteWithoutProgress) {
    const BotRun run = simulate(130.0, 1, "0",
                                {{"TutorialDone", 1},
                                 {"CurrentTutorial_No", 11},
                                 {"0Entered_1stTime", 1},
                                 {"0environment1", 1},
                                 {"0Remaining_Priceenvironment1", 0}},
                                // No video is ever filled: the cash pad gives nothing either.
                                engine::AdOutcome::NoFill);
    ASSERT_EQ(run.report.watchdog.size(), 2u) << run.printed;
    EXPECT_NE(run.report.watchdog[0].find("no progress for 60 s while on idle, wallet 0"), std::string::npos)
        << run.report.watchdog[0];
    EXPECT_NE(run.printed.find("no progress for a minute, 2 times"), std::string::npos) << run.printed;
    EXPECT_TRUE(run.report.purchases.empty()) << run.printed;
}

} // namespace
