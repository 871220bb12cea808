#pragma once
// The player's settings for the windowed game, kept in "settings.db" (a
// SQLite key-value store) in the config directory.
//
// Keys, all whole numbers: "Vibration" and "Fullscreen" (0 or 1),
// "MasterVolume" and "MusicVolume" (percent, 0..100), "UiScale" (percent,
// 75..200). A missing key reads as its default; a value of the wrong kind or
// out of range reads as its default too, with a logged warning naming the key.
#include <filesystem>
#include <string>

namespace engine {
class SaveStore;
}

struct Settings {
    bool vibration = true;
    float masterVolume = 1;
    float musicVolume = 0.6f;
    bool fullscreen = false;
    float uiScale = 1;

    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 2.0f;

    bool operator==(const Settings&) const = default;
};

// The UI scale on the slider's steps of 0.05, inside its range: dragged to
// "1.00x" it is exactly 1.
float snapUiScale(float scale);

std::filesystem::path settingsFile(const std::filesystem::path& configDir);

// Fills `settings` from the file (defaults for whatever is missing or bad). A
// damaged file is moved aside by the store (logged) and reads as all defaults.
// False only when the file cannot be used at all: `settings` then holds the
// defaults and `error` says why.
bool loadSettings(const std::filesystem::path& configDir, Settings& settings, std::string& error);

// Writes every setting (out-of-range values clamped first) in one transaction;
// false with `error` when it did not reach the disk.
bool saveSettings(const std::filesystem::path& configDir, const Settings& settings, std::string& error);

// The game's own switch follows the player's: "SettingVibration" is 1 or 0 in
// the game's store.
inline constexpr const char* kVibrationKey = "SettingVibration";
void applyVibration(const Settings& settings, engine::SaveStore& gameStore);
