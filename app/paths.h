#pragma once
// Where the game keeps its files: saves, settings, and logs.
#include <filesystem>
#include <string>

struct DataDirs {
    std::filesystem::path data;   // saves
    std::filesystem::path config; // settings
    std::filesystem::path state;  // logs, analytics log

    std::filesystem::path saveFile() const { return data / "save.db"; }
    // Held by the one process that writes the save (see engine::FolderLock).
    std::filesystem::path lockFile() const { return data / "salon.lock"; }
};

// From the XDG variables (with their usual defaults under $HOME), or all three
// in `override` when it is not empty. Fails (message set) when neither $HOME
// nor the XDG variables give a place.
bool resolveDataDirs(const std::string& override, DataDirs& dirs, std::string& message);
