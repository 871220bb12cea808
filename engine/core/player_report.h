#pragma once
// What the program tells the player about their game: a damaged save set
// aside, saves that fail, bad content, no display, an export or import that
// went wrong. These go their own way, beside the log: the game switches its
// log off for good once its design-event service exists, and the player must
// still learn that their save was moved aside.
//
// A report is one line on standard error ("warning: " or "error: " first) and,
// once the app has named one, the same line with its UTC time appended to the
// report file in the state folder. Any thread may report; lines never mix.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

void reportToPlayer(LogLevel level, std::string_view message);

// Also appends every report to `file` (its folder made when missing); empty
// stops that. A file that cannot be written is said once, on standard error.
void setPlayerReportFile(const std::filesystem::path& file);

// A stream for code that prints its messages itself (the save commands, the
// window's start): what is written goes to standard error at once and each
// whole line to the report file too. Never closed; one serves the process.
std::FILE* playerReportStream();

// Tests catch the reports: the sink takes them instead of standard error and
// the file; nullptr puts those back.
void setPlayerReportSink(LogSink sink, void* user);

} // namespace engine
