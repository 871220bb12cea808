/*
 * Turns a save that was set aside into a question over the game and carries out the answer.
 * watch() writes the notice when it meets a new store, draw() shows it and just records the
 * pressed button in answer_, and apply() acts on that after the frame, because a restore stops and
 * restarts the game being drawn. The warning about failing saves is separate: draw() works it out
 * afresh from the store each time.
 */
#include "app/window/save_notices.h"

#include <ctime>
#include <filesystem>

#include <SDL.h>
#include <imgui.h>

#include "app/game_session.h"
#include "app/saves_command.h"
#include "engine/core/player_report.h"
#include "engine/save/save_store.h"
#include "engine/save/sqlite_store.h"

namespace {

constexpr const char* kPopup = "##save-notice";

std::string utcText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // Broken down as UTC to match the suffix in the format. Zero seconds gives "1970-01-01 00:00
    // UTC", 20 characters, well inside the buffer.
    gmtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &tm);
    return text;
}

std::string walletOf(const std::filesystem::path& file) {
    // A backup without the key shows "0" and one that cannot be opened shows "?", so an unreadable
    // wallet does not stop the offer.
    auto store = engine::SqliteStore::openReadOnly(file);
    return store ? std::string(store->findString("Currency").value_or("0")) : std::string("?");
}

} // namespace

void SaveNotices::watch(GameSession& game) {
    const engine::SqliteStore* store = game.fileStore();
    // Comparing addresses makes this cheap enough for each frame: a store is examined when it
    // first appears, and a different one after a restart is examined again.
    if (store == seen_) return;
    seen_ = store;
    if (!store || !store->setAside()) return;
    const engine::SqliteStore::SetAside& aside = *store->setAside();
    const bool notOurs = aside.why == engine::SqliteStore::Refusal::NotOurs;
    title_ = notOurs ? "Your save was another program's file" : "Your save was damaged";
    text_ = std::string(notOurs ? "The file under your save's name belongs to another program"
                                : "Your save was damaged") +
            "; it was kept as " + aside.movedTo.string() + "; a new game started.";
    // The time of the set-aside goes along so that the offer is a backup from before it, not one
    // of the new game.
    offered_ = newestGoodBackup(store->path(), aside.at);
    if (offered_) {
        // Kept in a member because restore() quotes the amount again once the offer itself is
        // gone.
        offeredWallet_ = walletOf(store->path().parent_path() / "backups" / offered_->name);
        text_ += "\n\nThe newest good backup is from " + utcText(offered_->time) + ", with " +
                 offeredWallet_ + " in the wallet. Restore it? The new game is backed up first.";
    } else {
        text_ += "\n\nThere is no good backup of the save to restore.";
    }
    // Offered is the state even when no backup was found; draw() checks offered_ as well and then
    // shows a lone OK.
    state_ = State::Offered;
    answer_ = Answer::None;
}

std::string SaveNotices::failingText(const engine::SaveStore& store) {
    // Writes still pending decide whether there is a warning, so it goes away once they are
    // stored, whatever lastError() holds.
    if (store.pendingCount() == 0) return {};
    std::string text = "Saving failed";
    const std::string& why = store.lastError();
    // "could not store key "x": database or disk is full": the reason after the key.
    const std::size_t colon = why.rfind(": ");
    // The example above becomes "Saving failed (database or disk is full)": + 2 skips the colon
    // and the space. The search runs from the end, so a ": " inside the key does not cut the text
    // too early.
    if (colon != std::string::npos) text += " (" + why.substr(colon + 2) + ")";
    text += ": your progress is kept and will be saved as soon as that works again.";
    return text;
}

void SaveNotices::draw(const engine::SaveStore& store) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    const float scale = ImGui::GetIO().FontGlobalScale;

    // Drawn ahead of the Hidden check below, so the warning shows with or without a notice.
    if (const std::string failing = failingText(store); !failing.empty()) {
        ImGui::SetNextWindowPos(ImVec2(view->GetCenter().x, view->WorkPos.y + 8.0f * scale), ImGuiCond_Always,
                                ImVec2(0.5f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(560.0f * scale, 0.0f));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.62f, 0.12f, 0.10f, 0.95f));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 1.0f, 1.0f, 1.0f));
        // Without inputs or focus the banner lets clicks and keys through to the game, which goes
        // on under it.
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
        if (ImGui::Begin("##saving-failed", nullptr, flags)) {
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextUnformatted(failing.c_str());
            ImGui::PopTextWrapPos();
        }
        // ImGui wants End() even after Begin() returned false, unlike EndPopup(), which belongs
        // only to a popup that opened.
        ImGui::End();
        ImGui::PopStyleColor(2);
    }

    if (state_ == State::Hidden) return;
    // Opened again whenever it is found closed, so the notice stays up until state_ becomes
    // Hidden.
    if (!ImGui::IsPopupOpen(kPopup)) ImGui::OpenPopup(kPopup);
    ImGui::SetNextWindowPos(view->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(580.0f * scale, 0.0f));
    ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_PopupBg);
    background.w = 1.0f;
    ImGui::PushStyleColor(ImGuiCol_PopupBg, background);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar;
    const bool open = ImGui::BeginPopupModal(kPopup, nullptr, flags);
    ImGui::PopStyleColor();
    if (!open) return;
    ImGui::TextUnformatted(title_.c_str());
    ImGui::Separator();
    ImGui::Spacing();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text_.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    // The false turns key repeat off, so an Enter held down on the offer does not also dismiss the
    // notice that tells how the restore went.
    const bool enter =
        ImGui::IsKeyPressed(SDL_SCANCODE_RETURN, false) || ImGui::IsKeyPressed(SDL_SCANCODE_KP_ENTER, false);
    // After a restore the state is Told and offered_ is empty, so the OK branch is the one taken.
    if (state_ == State::Offered && offered_) {
        const float width = (ImGui::GetContentRegionAvail().x - gap) * 0.5f;
        // Enter takes the offer: the button drawn as the default one.
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.10f, 0.50f, 0.30f, 1.0f));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.14f, 0.62f, 0.38f, 1.0f));
        if (ImGui::Button("Restore the backup", ImVec2(width, 0.0f)) || enter) answer_ = Answer::Restore;
        ImGui::PopStyleColor(2);
        ImGui::SameLine();
        if (ImGui::Button("Keep the new game", ImVec2(width, 0.0f))) answer_ = Answer::Close;
    } else {
        if (ImGui::Button("OK", ImVec2(-1.0f, 0.0f)) || enter) answer_ = Answer::Close;
    }
    // After Restore this closes the popup for one frame only: state_ is then Told, and the next
    // draw() opens it again with the new text.
    if (answer_ != Answer::None) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

bool SaveNotices::apply(GameSession& game) {
    // The answer is taken and cleared before acting on it, so one press leads to one action and
    // not to a restore on each later frame.
    const Answer answer = answer_;
    answer_ = Answer::None;
    if (answer == Answer::Close) state_ = State::Hidden;
    if (answer != Answer::Restore) return true;
    return restore(game);
}

bool SaveNotices::restore(GameSession& game) {
    engine::SqliteStore* store = game.fileStore();
    // Nothing to restore counts as success, since false is kept for a game that could not be
    // started again.
    if (!store || !offered_) return true;
    // Copied because offered_ is reset below while the texts still need the name and time. The
    // seed is likewise read before the game is stopped.
    const engine::BackupFile backup = *offered_;
    const std::uint64_t seed = game.options().seed;
    // The new game's last writes go to what gets backed up, not over the restored progress.
    game.stop();
    std::filesystem::path before;
    std::string error;
    const bool restored = restoreBackupInto(*store, backup.name, before, error);
    // The offer is spent whether or not the restore worked, so a second one cannot be asked for
    // from the same notice.
    offered_.reset();
    state_ = State::Told;
    if (restored) {
        text_ = "The backup from " + utcText(backup.time) + " is your game again, with " + offeredWallet_ +
                " in the wallet. The new game was kept as the backup " + before.filename().string() + ".";
        engine::reportToPlayer(engine::LogLevel::Info, "save: restored the backup " + backup.name + " into " +
                                                           store->path().string() +
                                                           " (the save before it is in " +
                                                           before.filename().string() + ")");
    } else {
        text_ = "The backup could not be restored: " + error;
        engine::reportToPlayer(engine::LogLevel::Warning, "save: restoring " + backup.name + ": " + error);
    }
    title_ = restored ? "Backup restored" : "Backup not restored";
    // The game is started again after a failed restore too, because stop() has already ended the
    // running one.
    return game.restart(seed);
}
