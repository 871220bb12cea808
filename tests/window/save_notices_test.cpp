// What the window tells the player about their save: a damaged save set aside
// (where it went, that a new game started, the newest good backup from before
// it offered), the restore of that backup (the new game backed up first, the
// game reloaded on the backup's progress), and saves that fail.
#include "app/window/save_notices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_session.h"
#include "engine/core/player_report.h"
#include "engine/save/memory_store.h"
#include "engine/save/save_backups.h"
#include "engine/save/sqlite_store.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "salon-notices-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Keeps the player's reports off the test's output.
struct QuietReports {
    QuietReports() {
        engine::setPlayerReportSink([](engine::LogLevel, std::string_view, void*) {}, nullptr);
    }
    ~QuietReports() { engine::setPlayerReportSink(nullptr, nullptr); }
};

struct SaveNoticesTest : testing::Test {
    TempDir dir;
    fs::path saveFile = dir.path() / "save.db";
    fs::path backups = dir.path() / "backups";
    QuietReports quiet;

    SessionOptions options() const {
        SessionOptions o;
        o.contentDir = SALON_CONTENT_DIR;
        o.saveFile = saveFile;
        return o;
    }
    // A backup an hour old holding `wallet`, as an earlier game made it.
    void backupWith(const std::string& wallet) {
        const fs::path earlier = dir.path() / "earlier.db";
        {
            auto store = engine::SqliteStore::open(earlier);
            ASSERT_TRUE(store);
            store->setString("Currency", wallet);
            std::string error;
            ASSERT_TRUE(engine::makeBackup(*store, backups, engine::utcNow() - 3600, error)) << error;
        }
        fs::remove(earlier);
    }
    void damageTheSave() { std::ofstream(saveFile, std::ios::binary) << std::string(5000, '\x5a'); }
    // After a frame: the game reads its wallet when its objects start.
    static std::string wallet(GameSession& game) {
        EXPECT_TRUE(game.frame());
        return GameManager::Instance(game.world())->Currency_Manager->currentCurrency.c_str();
    }
};

TEST_F(SaveNoticesTest, ADamagedSaveIsToldWithTheBackupOfferedAndTheRestoreReloadsTheGame) {
    backupWith("4321");
    damageTheSave();
    GameSession game;
    ASSERT_TRUE(game.start(options()));
    SaveNotices notices;
    notices.watch(game);
    ASSERT_EQ(notices.state(), SaveNotices::State::Offered);
    EXPECT_TRUE(notices.holdsGame());
    const std::string& text = notices.text();
    EXPECT_NE(text.find("Your save was damaged; it was kept as " + saveFile.string() + ".damaged-"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("; a new game started."), std::string::npos) << text;
    EXPECT_NE(text.find("with 4321 in the wallet"), std::string::npos) << text;
    ASSERT_TRUE(notices.offered());
    // The new game's own start backup is not offered: it came after the damage.
    EXPECT_EQ(engine::listBackups(backups).size(), 2u);
    EXPECT_EQ(notices.offered()->time, engine::listBackups(backups).back().time);
    EXPECT_NE(wallet(game), "4321");

    const std::size_t before = engine::listBackups(backups).size();
    ASSERT_TRUE(notices.restore(game)) << (game.errors().empty() ? "" : game.errors()[0]);
    ASSERT_TRUE(game.running());
    EXPECT_EQ(wallet(game), "4321");
    EXPECT_EQ(game.store().getString("Currency"), "4321");
    EXPECT_EQ(notices.state(), SaveNotices::State::Told);
    EXPECT_NE(notices.text().find("is your game again, with 4321 in the wallet"), std::string::npos)
        << notices.text();
    // The new game's save was backed up before, and the reloaded game backed up at its start.
    EXPECT_GE(engine::listBackups(backups).size(), before + 1);

    // Looked at once: the same store is not told about again.
    notices.watch(game);
    EXPECT_EQ(notices.state(), SaveNotices::State::Told);
}

TEST_F(SaveNoticesTest, WithoutABackupTheNoticeSaysSoAndOffersNothing) {
    damageTheSave();
    GameSession game;
    ASSERT_TRUE(game.start(options()));
    SaveNotices notices;
    notices.watch(game);
    ASSERT_EQ(notices.state(), SaveNotices::State::Offered);
    EXPECT_FALSE(notices.offered());
    EXPECT_NE(notices.text().find("There is no good backup"), std::string::npos) << notices.text();
}

TEST_F(SaveNoticesTest, AnotherProgramsFileIsToldAsSuch) {
    backupWith("900");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(saveFile.c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "CREATE TABLE notes(text); PRAGMA application_id = 1234", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    GameSession game;
    ASSERT_TRUE(game.start(options()));
    SaveNotices notices;
    notices.watch(game);
    ASSERT_EQ(notices.state(), SaveNotices::State::Offered);
    EXPECT_NE(
        notices.text().find("belongs to another program; it was kept as " + saveFile.string() + ".not-ours-"),
        std::string::npos)
        << notices.text();
    EXPECT_NE(notices.text().find("with 900 in the wallet"), std::string::npos) << notices.text();
}

TEST_F(SaveNoticesTest, AGoodSaveIsNotToldAbout) {
    backupWith("10");
    {
        auto store = engine::SqliteStore::open(saveFile);
        ASSERT_TRUE(store);
        store->setString("Currency", "77");
    }
    GameSession game;
    ASSERT_TRUE(game.start(options()));
    SaveNotices notices;
    notices.watch(game);
    EXPECT_EQ(notices.state(), SaveNotices::State::Hidden);
    EXPECT_FALSE(notices.holdsGame());
    EXPECT_EQ(wallet(game), "77");
}

TEST(SaveNoticesFailing, WarnsWhileSavesFailAndNoLonger) {
    QuietReports quiet;
    engine::MemoryStore store;
    EXPECT_EQ(SaveNotices::failingText(store), "");
    store.simulateWriteFailure("database or disk is full");
    store.setString("Currency", "5");
    const std::string text = SaveNotices::failingText(store);
    EXPECT_NE(text.find("Saving failed (database or disk is full)"), std::string::npos) << text;
    EXPECT_NE(text.find("your progress is kept"), std::string::npos) << text;
    store.simulateWriteFailure("");
    EXPECT_TRUE(store.retryPending());
    EXPECT_EQ(SaveNotices::failingText(store), "");
}

} // namespace
