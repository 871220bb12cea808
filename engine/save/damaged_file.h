#pragma once
// Moving a damaged save file out of the way without ever destroying one.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The first free name "<file>.damaged-YYYYMMDD-HHMMSS" (local time), then with
// "-2", "-3"... appended, such that neither it nor its -wal/-shm names exist.
std::filesystem::path damagedFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when);

// Renames file and its -wal and -shm siblings (those that exist) to
// damagedFileName(file, now). Returns the new name of the main file, or nullopt
// with error naming what could not be moved.
std::optional<std::filesystem::path> moveDamagedAside(const std::filesystem::path& file, std::string& error);

} // namespace engine
