/*
 * Moves the player's settings between a struct and whole numbers in a small database. Volumes and
 * the UI scale are fractions in memory and percents on disk: readInt() checks the range on the way
 * in, and saveSettings() clamps on the way out. Each load or save opens the store for itself and
 * lets it go on return. The vibration switch is also written to the game's own store, which is a
 * separate one.
 */
#include "app/window/settings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/save/save_store.h"
#include "engine/save/sqlite_store.h"

namespace {

constexpr const char* kVibration = "Vibration";
constexpr const char* kMasterVolume = "MasterVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kUiScale = "UiScale";

// Rounds to the nearest percent, so 0.756 gives 76. A plain cast would cut it to 75, and could
// lose a percent when a product lands just under a whole number.
int toPercent(float value) {
    return static_cast<int>(std::lround(value * 100.0f));
}

// The stored whole number when it is there, an int and in [min, max]; else
// the fallback, with a warning when something was there but unusable.
int readInt(const engine::SaveStore& store, const std::string& file, const char* key, int min, int max,
            int fallback) {
    const auto type = store.typeOf(key);
    // A missing key is ordinary, as in a file not yet saved to, so it gets no warning.
    if (!type) return fallback;
    if (*type != engine::SaveStore::ValueType::Int) {
        engine::logWarning("settings: " + file + ": \"" + key + "\" holds text \"" + store.getString(key) +
                           "\", not a whole number; using " + std::to_string(fallback));
        return fallback;
    }
    const int value = store.getInt(key, fallback);
    // A stored UI scale of 250 lies outside 75..200 and reads as the default 100; it is not
    // clamped to 200.
    if (value < min || value > max) {
        engine::logWarning("settings: " + file + ": \"" + key + "\" is " + std::to_string(value) +
                           ", outside " + std::to_string(min) + ".." + std::to_string(max) + "; using " +
                           std::to_string(fallback));
        return fallback;
    }
    return value;
}

} // namespace

std::filesystem::path settingsFile(const std::filesystem::path& configDir) {
    return configDir / "settings.db";
}

bool loadSettings(const std::filesystem::path& configDir, Settings& settings, std::string& error) {
    // Reset first, so the early return below leaves the defaults and not the caller's earlier
    // values.
    settings = Settings{};
    const std::filesystem::path path = settingsFile(configDir);
    std::string message;
    std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::open(path, &message);
    if (!store) {
        error = "settings: " + message + "; using the defaults";
        return false;
    }
    const Settings defaults;
    const std::string file = path.string();
    // The switches are held to 0..1, so a stored 2 is reported and reads as the default, not as
    // true.
    settings.vibration = readInt(*store, file, kVibration, 0, 1, defaults.vibration ? 1 : 0) != 0;
    settings.fullscreen = readInt(*store, file, kFullscreen, 0, 1, defaults.fullscreen ? 1 : 0) != 0;
    // Dividing by a float keeps the fraction: 60 becomes 0.6, where whole-number division would
    // give 0.
    settings.masterVolume =
        readInt(*store, file, kMasterVolume, 0, 100, toPercent(defaults.masterVolume)) / 100.0f;
    settings.musicVolume =
        readInt(*store, file, kMusicVolume, 0, 100, toPercent(defaults.musicVolume)) / 100.0f;
    settings.uiScale = readInt(*store, file, kUiScale, toPercent(Settings::kMinUiScale),
                               toPercent(Settings::kMaxUiScale), toPercent(defaults.uiScale)) /
                       100.0f;
    return true;
}

bool saveSettings(const std::filesystem::path& configDir, const Settings& settings, std::string& error) {
    const std::filesystem::path path = settingsFile(configDir);
    std::string message;
    std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::open(path, &message);
    if (!store) {
        error = "settings: not saved: " + message;
        return false;
    }
    // Clamped before rounding, so what is written lies in the range readInt() accepts: a volume of
    // 1.3 is stored as 100.
    const auto percent = [](float value, float min, float max) {
        // NaN from a broken caller stores the low end, not garbage.
        return toPercent(std::isnan(value) ? min : std::clamp(value, min, max));
    };
    // The batch joins the five writes, so they are judged together at commit() and a failure does
    // not leave half of them on disk.
    auto batch = store->batch();
    store->setInt(kVibration, settings.vibration ? 1 : 0);
    store->setInt(kFullscreen, settings.fullscreen ? 1 : 0);
    store->setInt(kMasterVolume, percent(settings.masterVolume, 0.0f, 1.0f));
    store->setInt(kMusicVolume, percent(settings.musicVolume, 0.0f, 1.0f));
    store->setInt(kUiScale, percent(settings.uiScale, Settings::kMinUiScale, Settings::kMaxUiScale));
    if (!batch.commit()) {
        error = "settings: not saved to " + path.string() + ": " + store->lastError();
        return false;
    }
    return true;
}

void applyVibration(const Settings& settings, engine::SaveStore& gameStore) {
    // The store logs a write that fails and keeps the value in memory.
    gameStore.setInt(kVibrationKey, settings.vibration ? 1 : 0);
}

float snapUiScale(float scale) {
    constexpr float kStep = 0.05f;
    // Steps are counted from the low end: 1.02 is 5.4 steps above 0.75, rounds to 5 and comes back
    // as 0.75 + 5 * 0.05 = 1.
    const float steps = std::round((scale - Settings::kMinUiScale) / kStep);
    // Clamped after the snap: 3.0 snaps to itself, 45 steps up, and is then cut to 2.0.
    return std::clamp(Settings::kMinUiScale + steps * kStep, Settings::kMinUiScale, Settings::kMaxUiScale);
}
