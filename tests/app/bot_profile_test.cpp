// Bot profiles: the files under content/bot/, what a bad one is told, the
// detour bot that takes random racks and walks random detours, and the paces
// of the human-paced and the idle player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/bot/bot_policy.h"
#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/customers/Chair_System.h"

namespace {

const std::filesystem::path kProfiles = std::filesystem::path(SALON_CONTENT_DIR) / "bot";

BotPolicy load(const std::string& name) {
    BotPolicy policy;
    std::string error;
    EXPECT_TRUE(loadBotPolicy(kProfiles, name, policy, error)) << error;
    return policy;
}

// The regular bot's numbers, as they were written in its code before they became data.
TEST(BotProfile, GreedyHoldsTheRegularBotsNumbers) {
    const BotPolicy greedy = load("greedy");
    EXPECT_EQ(greedy.name, "greedy");
    EXPECT_EQ(greedy.arriveRadius, 0.35f);
    EXPECT_EQ(greedy.jobTimeout, 30.0);
    EXPECT_EQ(greedy.blockFor, 20.0);
    EXPECT_EQ(greedy.watchdog, 60.0);
    EXPECT_EQ(greedy.areaPatience, 240.0);
    EXPECT_EQ(greedy.rack, BotPolicy::Rack::Needed);
    EXPECT_EQ(greedy.detourEvery, 0.0) << "no detours";
    ASSERT_EQ(greedy.rows.size(), 6u);
    EXPECT_EQ(greedy.rows[0].type, upgrade_Type::Add_Employ) << "hires first";
    EXPECT_EQ(greedy.rows[0].shareOfArea, 0.8f);
    EXPECT_EQ(greedy.rows[1].type, upgrade_Type::Profit_Ups);
    EXPECT_EQ(greedy.choices.front(), "briefcase");
    EXPECT_EQ(greedy.choices.back(), "stock_empty");
}

// The detour profile is greedy with what differs: its base's fields stay.
TEST(BotProfile, ABaseGivesWhatTheProfileLeavesOut) {
    const BotPolicy greedy = load("greedy");
    const BotPolicy detour = load("detour");
    EXPECT_EQ(detour.name, "detour");
    EXPECT_EQ(detour.rack, BotPolicy::Rack::Other);
    EXPECT_GT(detour.detourEvery, 0.0);
    EXPECT_EQ(detour.discardAfter, 0.0) << "wrong supplies go to the trash box at once";
    EXPECT_EQ(detour.jobTimeout, greedy.jobTimeout);
    EXPECT_EQ(detour.rows.size(), greedy.rows.size());
    EXPECT_NE(std::find(detour.choices.begin(), detour.choices.end(), "detour"), detour.choices.end());
    const std::vector<std::string> known = botProfiles(kProfiles);
    EXPECT_NE(std::find(known.begin(), known.end(), "greedy"), known.end());
    EXPECT_NE(std::find(known.begin(), known.end(), "detour"), known.end());
}

struct BadProfile {
    const char* text; // bad.json; base.json is a full copy of greedy
    const char* says;
};

class BotProfileRefuses : public ::testing::TestWithParam<BadProfile> {};

// Each message names the file and the field, and says what would be right.
TEST_P(BotProfileRefuses, NamingTheFileAndTheField) {
    apptest::TempDir dir;
    apptest::writeFile(dir / "base.json", apptest::readFile(kProfiles / "greedy.json"));
    apptest::writeFile(dir / "bad.json", GetParam().text);
    BotPolicy policy;
    std::string error;
    EXPECT_FALSE(loadBotPolicy(dir.path(), "bad", policy, error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BotProfileRefuses,
    ::testing::Values(
        BadProfile{R"({"base": "base", "watchdog": )", "syntax error"},
        BadProfile{R"({"base": "base", "watchdog": 1e400})", "line 1, column 34: number out of range: 1e400"},
        BadProfile{R"([1, 2])", "a bot profile is a JSON object"},
        BadProfile{R"({"watchdog": 60})", "field \"choices\" is missing"},
        BadProfile{R"({"base": "base", "watchdgo": 60})",
                   "field \"watchdgo\" is not a field of a bot profile"},
        BadProfile{R"({"base": "base", "watchdog": "a minute"})", "field \"watchdog\" must be a number"},
        BadProfile{R"({"base": "base", "jobTimeout": -1})", "field \"jobTimeout\" must be from"},
        BadProfile{R"({"base": "base", "choices": ["serve", "nap"]})", "field \"choices[1]\" must be one of"},
        BadProfile{R"({"base": "base", "rows": [{"type": "Hire", "shareOfArea": 1}]})",
                   "field \"rows[0].type\" must be one of Speed"},
        BadProfile{R"({"base": "base", "rows": [{"type": "Speed"}]})", "field \"rows[0]\" must be an object"},
        BadProfile{R"({"base": "base", "rack": "nearest"})", "field \"rack\" must be \"needed\""},
        BadProfile{R"({"base": "missing"})", "missing.json: cannot be read"},
        BadProfile{R"({"base": "base", "plans": "yes"})", "field \"plans\" must be true"},
        BadProfile{R"({"base": "base", "stackShare": 1.5})", "field \"stackShare\" must be from 0 to 1"},
        BadProfile{R"({"base": "base", "reactionMin": 2, "reactionMax": 1})",
                   "field \"reactionMax\" must be at least reactionMin"},
        BadProfile{R"({"base": "base", "awayFor": 240})",
                   "field \"playFor\" must be above 0 when awayFor is"},
        BadProfile{R"({"base": "base", "pauseEvery": 30})",
                   "field \"pauseFor\" must be above 0 when pauseEvery is"},
        BadProfile{R"({"base": "bad"})", "field \"base\" must name another profile"}));

TEST(BotProfile, NestingBeyondTheLimitIsRefusedWithItsPlace) {
    apptest::TempDir dir;
    apptest::writeFile(dir / "deep.json", "{\"base\": " + std::string(100000, '['));
    BotPolicy policy;
    std::string error;
    EXPECT_FALSE(loadBotPolicy(dir.path(), "deep", policy, error));
    EXPECT_NE(error.find("deep.json: parse error at line 1, column 265: nested deeper than 256 levels"),
              std::string::npos)
        << error;
}

// Twenty seeds of a new game with the detour bot: random racks, random walks
// over the floor, wrong supplies dropped in the trash box. The tutorial still
// goes through its steps in order, each once, and ends.
TEST(BotProfile, DetourBotFinishesTheTutorialInOrderOverTwentySeeds) {
    const BotPolicy detour = load("detour");
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameSession game;
        SessionOptions options;
        options.contentDir = SALON_CONTENT_DIR;
        options.seed = seed;
        ASSERT_TRUE(game.start(options));
        SalonBot bot(detour);
        bool begun = false;
        for (int chunk = 0; chunk < 40 && bot.report().tutorialDoneAt < 0; ++chunk) {
            ASSERT_TRUE(playHeadless(game, bot, 30.0, !begun));
            begun = true;
        }
        std::string printed;
        {
            apptest::Captured out;
            bot.print(out.get());
            printed = out.text();
        }
        const BotReport& report = bot.report();
        ASSERT_GE(report.tutorialDoneAt, 0.0) << printed;
        ASSERT_FALSE(report.steps.empty());
        for (size_t i = 0; i < report.steps.size(); ++i) {
            EXPECT_EQ(report.steps[i].first, static_cast<int>(i)) << "each step once, in order\n" << printed;
            if (i > 0) EXPECT_GE(report.steps[i].second, report.steps[i - 1].second);
        }
        EXPECT_EQ(report.steps.back().first, 11) << printed;
        EXPECT_EQ(game.store().getInt("TutorialDone", 0), 1);
    }
}

// Salon 0 past the tutorial with a cutting and a wash chair, the wash chair then taken out of
// the floor: towels from its rack have no store to go to. A bot that takes the wrong rack empties
// them at the trash box and goes on serving.
TEST(BotProfile, SuppliesNoStoreTakesAreEmptiedAtTheTrashBox) {
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    ASSERT_TRUE(game.openStore({}));
    const char* keys[] = {"TutorialDone",    "0Entered_1stTime", "0environment1", "0counter1",
                          "0CuttingChairs1", "0StorageRoom1",    "0WashChairs1"};
    for (const char* key : keys)
        game.store().setInt(key, 1);
    for (const char* area : {"environment1", "counter1", "CuttingChairs1", "StorageRoom1", "WashChairs1"})
        game.store().setInt(std::string("0Remaining_Price") + area, 0);
    game.store().setInt("CurrentTutorial_No", 11);
    ASSERT_TRUE(game.start(options));
    IdleBot settle; // the bought areas come up in the first frames
    ASSERT_TRUE(playHeadless(game, settle, 1.0));
    std::vector<Chair_System*> chairs;
    for (engine::GameObject* root : game.world().roots())
        root->getComponentsInChildren(chairs, true);
    int kept = 0;
    for (Chair_System* chair : chairs) {
        if (!chair->gameObject().activeInHierarchy()) continue;
        if (supplyType(*chair) > 0)
            chair->gameObject().setActive(false);
        else
            ++kept;
    }
    ASSERT_GT(kept, 0) << "a chair that takes kits stays";

    BotPolicy policy = load("detour");
    policy.detourEvery = 0.0; // the racks alone
    SalonBot bot(policy);
    ASSERT_TRUE(playHeadless(game, bot, 240.0));
    std::string printed;
    {
        apptest::Captured out;
        bot.print(out.get());
        printed = out.text();
    }
    EXPECT_GT(bot.report().discarded, 0) << printed;
    EXPECT_GT(bot.report().served, 0) << printed;
}

// The regular bot acts the frame it decides, fills its hands and saves for the best purchase.
TEST(BotProfile, GreedyActsAtOnce) {
    const BotPolicy greedy = load("greedy");
    EXPECT_EQ(greedy.reactionMax, 0.0);
    EXPECT_EQ(greedy.pauseEvery, 0.0);
    EXPECT_EQ(greedy.awayFor, 0.0);
    EXPECT_EQ(greedy.stackShare, 1.0f);
    EXPECT_TRUE(greedy.plans);
}

// Both paces are the greedy bot with what differs.
TEST(BotProfile, HumanAndIdleAreGreedyAtTheirOwnPace) {
    const BotPolicy greedy = load("greedy");
    const BotPolicy human = load("human");
    EXPECT_GT(human.reactionMin, 0.0);
    EXPECT_GE(human.reactionMax, human.reactionMin);
    EXPECT_GT(human.pauseEvery, 0.0);
    EXPECT_GT(human.detourEvery, 0.0) << "imperfect routes";
    EXPECT_LT(human.stackShare, 1.0f);
    EXPECT_FALSE(human.plans) << "buys what it sees";
    EXPECT_EQ(human.awayFor, 0.0);
    EXPECT_EQ(human.jobTimeout, greedy.jobTimeout);
    const BotPolicy idle = load("idle");
    EXPECT_GT(idle.awayFor, idle.playFor) << "away more than it plays";
    ASSERT_FALSE(idle.rows.empty());
    EXPECT_EQ(idle.rows[0].type, upgrade_Type::Add_Employ) << "hires first";
    const std::vector<std::string> known = botProfiles(kProfiles);
    for (const char* name : {"human", "idle"})
        EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << name;
}

struct PaceRun {
    std::string printed;
    BotReport report;
    std::vector<glm::vec3> player; // where the player stood at the end of each second
    std::vector<int> served;       // customers served by then
};

PaceRun playPace(const BotPolicy& policy, uint64_t seed, int seconds) {
    PaceRun run;
    GameSession game;
    SessionOptions options;
    options.contentDir = SALON_CONTENT_DIR;
    options.seed = seed;
    EXPECT_TRUE(game.start(options));
    SalonBot bot(policy);
    engine::GameObject* player = nullptr;
    for (engine::GameObject* root : game.world().roots())
        if (root->name() == "Player") player = root;
    EXPECT_NE(player, nullptr);
    for (int s = 0; s < seconds; ++s) {
        EXPECT_TRUE(playHeadless(game, bot, 1.0, s == 0));
        run.player.push_back(player ? player->transform().position() : glm::vec3(0.0f));
        run.served.push_back(bot.report().served);
    }
    apptest::Captured out;
    bot.print(out.get());
    run.printed = out.text();
    run.report = bot.report();
    return run;
}

// The human pace draws from the run's seed alone: the same seed plays the same game, another
// seed another one. It still plays the tutorial through, a step at a time, in the first minutes.
TEST(BotProfile, HumanPaceIsTheSeedsAndFinishesTheTutorial) {
    const BotPolicy human = load("human");
    const PaceRun first = playPace(human, 3, 150);
    const PaceRun again = playPace(human, 3, 150);
    EXPECT_EQ(first.printed, again.printed);
    const PaceRun other = playPace(human, 4, 150);
    EXPECT_NE(first.printed, other.printed);
    for (const PaceRun* run : {&first, &other}) {
        EXPECT_GE(run->report.tutorialDoneAt, 0.0) << run->printed;
        EXPECT_LT(run->report.tutorialDoneAt, 150.0) << run->printed;
    }
    // Slower than the regular bot on the same seed: it reacts, pauses and walks out of its way.
    const PaceRun greedy = playPace(load("greedy"), 3, 150);
    EXPECT_GT(first.report.tutorialDoneAt, greedy.report.tutorialDoneAt);
}

// The idle player plays the tutorial, hires, then leaves the game for minutes at a time: the
// player stands where it was while the staff serve the customers, and comes back now and then.
TEST(BotProfile, IdlePlayerLetsTheStaffWorkWhileAway) {
    const BotPolicy idle = load("idle");
    const int seconds = 900;
    const PaceRun run = playPace(idle, 2, seconds);
    ASSERT_GE(run.report.tutorialDoneAt, 0.0) << run.printed;
    EXPECT_GE(run.report.hires, 1) << run.printed;
    // Spells of at least two minutes without a step, after the tutorial, with customers served
    // meanwhile, and play between them.
    int still = 0, spells = 0, servedAway = 0, moving = 0;
    auto spellEnds = [&](int at) {
        if (still < 120) return;
        ++spells;
        servedAway += run.served[static_cast<size_t>(at - 1)] - run.served[static_cast<size_t>(at - still)];
    };
    for (int s = static_cast<int>(run.report.tutorialDoneAt) + 1; s < seconds; ++s) {
        const bool moved =
            glm::distance(run.player[static_cast<size_t>(s)], run.player[static_cast<size_t>(s - 1)]) > 0.01f;
        if (moved) {
            spellEnds(s);
            still = 0;
            ++moving;
        } else {
            ++still;
        }
    }
    spellEnds(seconds);
    EXPECT_GE(spells, 2) << run.printed;
    EXPECT_GT(servedAway, 0) << "the staff serve while the player is away\n" << run.printed;
    EXPECT_GT(moving, 60) << "it checks in and plays\n" << run.printed;
}

} // namespace
