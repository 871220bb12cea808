#pragma once
// `salon saves list | export FILE | import FILE | backups | restore NAME` on the
// save file of a data folder. Nothing is asked interactively; each prints what it did.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "command_line.h"
#include "engine/save/save_backups.h"

namespace engine {
class SqliteStore;
}

// Returns the exit code: 0 done, 1 refused or failed (the message says why).
int runSavesCommand(Command command, const std::filesystem::path& saveFile, const std::filesystem::path& file,
                    std::FILE* out, std::FILE* err);

// Puts backup `name` (in "backups" beside the store's file) back into `store`,
// after backing up what the store holds: true with `before` that new backup;
// false with `error` saying why (the store unchanged unless it says otherwise).
// A game on the store must be stopped first, or its last writes would land on
// the restored progress.
bool restoreBackupInto(engine::SqliteStore& store, const std::string& name, std::filesystem::path& before,
                       std::string& error);

// The newest backup of `saveFile` made before `madeBefore` (UTC seconds) that
// reads whole; none when there is none.
std::optional<engine::BackupFile> newestGoodBackup(const std::filesystem::path& saveFile,
                                                   std::int64_t madeBefore);
