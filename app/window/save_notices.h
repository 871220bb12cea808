#pragma once
// What the window tells the player about their save, over the game:
// - the save was found damaged (or another program's file lay under its name)
//   and was set aside: a notice says where it was kept and that a new game
//   started, and offers the newest good backup from before. Restoring backs
//   up the new game's save first, as `salon saves restore` does, then reloads
//   the game on the restored progress. The game holds while the notice waits.
// - saves fail (a full disk): a warning at the top of the screen, until they
//   work again.
// The texts and the restore are here, apart from their drawing, for tests.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/save/save_backups.h"

class GameSession;
namespace engine {
class SaveStore;
class SqliteStore;
} // namespace engine

class SaveNotices {
public:
    enum class State { Hidden, Offered, Told };

    // Game seconds into the play before the notice holds it: the start's
    // cover (about two seconds) has faded by then.
    static constexpr double kShownAfter = 2.5;

    // Each frame of the play: looks once at every store the game opens.
    void watch(GameSession& game);
    // The notice waits for the player (the world holds meanwhile).
    bool holdsGame() const { return state_ != State::Hidden; }

    State state() const { return state_; }
    // What the notice says now (empty when hidden).
    const std::string& text() const { return text_; }
    // The backup the notice offers, when there is one.
    const std::optional<engine::BackupFile>& offered() const { return offered_; }
    // The warning while saves fail; empty once they work.
    static std::string failingText(const engine::SaveStore& store);

    // Between ImGuiLayer::newFrame and render. `store` is the game's.
    void draw(const engine::SaveStore& store);
    // After the frame: the answer the player gave (a restore asked for is done
    // here, between frames). False when the game could not be started again
    // (its errors say why).
    bool apply(GameSession& game);
    // The player has just asked for the restore (apply() does it).
    bool restoreAsked() const { return answer_ == Answer::Restore; }

    // The offered backup put back and the game reloaded on it (what the
    // notice's Restore does); the notice then says how it went.
    bool restore(GameSession& game);

private:
    enum class Answer { None, Restore, Close };

    const engine::SqliteStore* seen_ = nullptr;
    State state_ = State::Hidden;
    Answer answer_ = Answer::None;
    std::string title_;
    std::string text_;
    std::optional<engine::BackupFile> offered_;
    std::string offeredWallet_;
};
