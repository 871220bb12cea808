#pragma once
// Moving a save file that cannot be used out of the way without ever destroying one.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a file is set aside; the word goes into its new name.
inline constexpr std::string_view kDamagedLabel = "damaged";
inline constexpr std::string_view kNotOursLabel = "not-ours";

// The first free name "<file>.<label>-YYYYMMDD-HHMMSS" (local time), then with
// "-2", "-3"... appended, such that neither it nor its -wal/-shm names exist.
std::filesystem::path damagedFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when,
                                      std::string_view label = kDamagedLabel);

// Renames file and its -wal and -shm siblings (those that exist) to
// damagedFileName(file, now, label). Returns the new name of the main file, or
// nullopt with error naming what could not be moved.
std::optional<std::filesystem::path> moveDamagedAside(const std::filesystem::path& file, std::string& error,
                                                      std::string_view label = kDamagedLabel);

} // namespace engine
