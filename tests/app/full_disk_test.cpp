// A game on a disk that fills up and empties again: it plays on, what its
// writes could not store waits in memory and goes out once there is room (also
// when the game writes nothing more), and a run that ends with progress still
// unstored says which and fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/bot/bot_policy.h"
#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/unsaved_progress.h"
#include "app_test_support.h"
#include "engine/core/player_report.h"
#include "engine/save/limited_disk.h"
#include "engine/save/memory_store.h"
#include "engine/save/save_store.h"
#include "engine/save/sqlite_store.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"

namespace {

using engine::SaveStore;

SalonBot greedyBot() {
    BotPolicy policy;
    std::string error;
    EXPECT_TRUE(loadBotPolicy(std::filesystem::path(SALON_CONTENT_DIR) / "bot", "greedy", policy, error))
        << error;
    return SalonBot(std::move(policy));
}

std::string wallet(GameSession& game) {
    return GameManager::Instance(game.world())->Currency_Manager->currentCurrency.c_str();
}

// Reports to the player, caught while alive.
class Reports {
public:
    Reports() { engine::setPlayerReportSink(&Reports::sink, this); }
    ~Reports() { engine::setPlayerReportSink(nullptr, nullptr); }
    const std::string& text() const { return text_; }

private:
    static void sink(engine::LogLevel, std::string_view message, void* user) {
        auto* self = static_cast<Reports*>(user);
        self->text_.append(message);
        self->text_ += '\n';
    }
    std::string text_;
};

struct DiskGame : testing::Test {
    apptest::TempDir dir;
    std::filesystem::path saveFile = dir / "save.db";
    engine::LimitedDisk disk;
    Reports reports;

    SessionOptions options() const {
        SessionOptions o;
        o.contentDir = SALON_CONTENT_DIR;
        o.saveFile = saveFile;
        return o;
    }
    static std::vector<SaveStore::Entry> storedEntries(const std::filesystem::path& file) {
        std::string message;
        auto stored = engine::SqliteStore::openReadOnly(file, &message);
        EXPECT_TRUE(stored) << message;
        return stored ? stored->entries() : std::vector<SaveStore::Entry>{};
    }
};

TEST_F(DiskGame, FullForAWhileThenRoomAgainLosesNoCoin) {
    ASSERT_TRUE(disk.installed());
    std::vector<SaveStore::Entry> inMemory;
    std::string coins;
    {
        GameSession game;
        ASSERT_TRUE(game.start(options()));
        SalonBot bot = greedyBot();
        ASSERT_TRUE(playHeadless(game, bot, 90.0));
        ASSERT_EQ(game.store().pendingCount(), 0u) << game.store().lastError();
        const std::string before = wallet(game);

        disk.setFull(true);
        ASSERT_TRUE(playHeadless(game, bot, 120.0, false));
        EXPECT_GT(disk.refusedWrites(), 0);
        EXPECT_GT(game.store().pendingCount(), 0u);
        EXPECT_NE(wallet(game), before)
            << "the bot earned nothing while the disk was full: the test shows nothing";
        EXPECT_EQ(game.store().getString("Currency"), wallet(game));
        EXPECT_NE(reports.text().find("could not store"), std::string::npos) << reports.text();

        // Room again, and a game that writes nothing more (no bot): the retry
        // alone takes what waited to the disk within a few frames.
        disk.setFull(false);
        for (int frame = 0; frame < 120; ++frame)
            ASSERT_TRUE(game.frame());
        EXPECT_EQ(game.store().pendingCount(), 0u) << game.store().lastError();
        EXPECT_NE(reports.text().find("writes reach the disk again"), std::string::npos) << reports.text();
        EXPECT_TRUE(storeProgressBeforeExit(game.store(), saveFile, "test"));
        coins = wallet(game);
        // Stored while the game still runs, not only at its end.
        EXPECT_TRUE(storedEntries(saveFile) == game.store().entries());
        game.stop();
        inMemory = game.store().entries();
    }
    const std::vector<SaveStore::Entry> stored = storedEntries(saveFile);
    EXPECT_TRUE(stored == inMemory) << "the store on the disk differs from the game's at its end";
    auto found =
        std::find_if(stored.begin(), stored.end(), [](const auto& e) { return e.key == "Currency"; });
    ASSERT_NE(found, stored.end());
    EXPECT_EQ(found->stringValue, coins);
}

TEST_F(DiskGame, StillFullAtTheEndTellsWhatIsLostAndFails) {
    GameSession game;
    ASSERT_TRUE(game.start(options()));
    SalonBot bot = greedyBot();
    ASSERT_TRUE(playHeadless(game, bot, 60.0));
    disk.setFull(true);
    ASSERT_TRUE(playHeadless(game, bot, 60.0, false));
    ASSERT_GT(game.store().pendingCount(), 0u);

    EXPECT_FALSE(storeProgressBeforeExit(game.store(), saveFile, "salon sim"));
    const std::string& said = reports.text();
    EXPECT_NE(said.find("salon sim: progress not stored in " + saveFile.string()), std::string::npos) << said;
    EXPECT_NE(said.find("the wallet \"Currency\" = \"" + wallet(game) + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("disk is full"), std::string::npos) << said;
    disk.setFull(false);
}

// What the report names: every key, deleted ones, long documents by their size,
// and keys that would steer a terminal escaped.
TEST(UnsavedProgress, NamesEachChangeHeldInMemory) {
    engine::MemoryStore store;
    store.setInt("gone", 1);
    store.simulateWriteFailure("disk is full");
    store.setInt("Level", 7);
    store.setString("Doc", std::string(500, 'x'));
    store.deleteKey("gone");
    store.setString("\x1b]0;title\x07", "v");
    const std::string text = describeUnsavedProgress(store, "/data/save.db");
    EXPECT_NE(text.find("progress not stored in /data/save.db: 4 change(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Level\" = 7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Doc\" (500 bytes of text)"), std::string::npos) << text;
    EXPECT_NE(text.find("\"gone\" (deleted)"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find("disk is full"), std::string::npos) << text;

    store.simulateWriteFailure("");
    EXPECT_TRUE(storeProgressBeforeExit(store, "/data/save.db", "test"));
    EXPECT_EQ(describeUnsavedProgress(store, "/data/save.db"), "");
}

} // namespace
