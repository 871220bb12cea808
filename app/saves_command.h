#pragma once
// `salon saves list | export FILE | import FILE | backups | restore NAME` on the
// save file of a data folder. Nothing is asked interactively; each prints what it did.
#include <cstdio>
#include <filesystem>

#include "command_line.h"

// Returns the exit code: 0 done, 1 refused or failed (the message says why).
int runSavesCommand(Command command, const std::filesystem::path& saveFile, const std::filesystem::path& file,
                    std::FILE* out, std::FILE* err);
