/*
 * Turns the changes a save store holds only in memory into one line of text and decides whether a
 * command may end as a success. storeProgressBeforeExit retries the write first and builds the
 * text afterwards, so the report names what the retry left behind. Keys, text values and the
 * store's last error go through terminalText, since they can hold arbitrary bytes.
 */
#include "unsaved_progress.h"

#include <algorithm>

#include "engine/core/player_report.h"
#include "engine/save/save_store.h"
#include "game/core/Tags.h"
#include "terminal_text.h"

namespace {

// Values longer than this (stored documents) are told by their size alone.
constexpr std::size_t kShownText = 40;
// Keys named one by one; the rest are counted.
constexpr std::size_t kShownKeys = 12;

std::string describeChange(const engine::SaveStore& store, const std::string& key) {
    // An empty key in the pending list stands for a wipe of the whole store, so there is no type
    // or value to look up.
    if (key.empty()) return "the deletion of every key";
    std::string text = terminalText(key, '"');
    if (key == Tags::Currency) text = "the wallet " + text;
    const auto type = store.typeOf(key);
    if (!type) return text + " (deleted)";
    if (*type == engine::SaveStore::ValueType::Int) return text + " = " + std::to_string(store.getInt(key));
    const std::string value = store.getString(key);
    // The limit counts raw bytes before escaping: 40 bytes are quoted in full, 41 become "(41
    // bytes of text)".
    if (value.size() <= kShownText) return text + " = " + terminalText(value, '"');
    return text + " (" + std::to_string(value.size()) + " bytes of text)";
}

} // namespace

std::string describeUnsavedProgress(const engine::SaveStore& store, const std::filesystem::path& saveFile) {
    std::vector<std::string> keys = store.pendingKeys();
    if (keys.empty()) return {};
    // The wallet first: the progress a player misses most.
    std::stable_partition(keys.begin(), keys.end(),
                          [](const std::string& key) { return key == Tags::Currency; });
    const std::string where = saveFile.empty() ? std::string("the save") : saveFile.string();
    std::string text = "progress not stored in " + where + ": " + std::to_string(keys.size()) +
                       " change(s) held only in memory are lost: ";
    // With 15 pending keys this lists 12, and " and 3 more" follows.
    for (std::size_t i = 0; i < keys.size() && i < kShownKeys; ++i)
        text += (i ? ", " : "") + describeChange(store, keys[i]);
    if (keys.size() > kShownKeys) text += " and " + std::to_string(keys.size() - kShownKeys) + " more";
    const std::string& why = store.lastError();
    if (!why.empty()) text += " (" + terminalText(why) + ")";
    return text;
}

bool storeProgressBeforeExit(engine::SaveStore& store, const std::filesystem::path& saveFile,
                             std::string_view command) {
    // With nothing pending no write is tried, and a retry that succeeds ends here without a
    // report.
    if (store.pendingCount() == 0 || store.retryPending()) return true;
    engine::reportToPlayer(engine::LogLevel::Error,
                           std::string(command) + ": " + describeUnsavedProgress(store, saveFile));
    return false;
}
