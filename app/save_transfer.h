#pragma once
// The player's progress outside the store: the table `salon saves list` shows,
// and the JSON file `salon saves export` writes and `salon saves import` reads:
//
//   {"format":"salon-save","version":1,"exported":"2025-03-01T12:00:00Z","entries":[
//   {"key":"Currency","type":"string","value":"1234"},
//   {"key":"GameVersion1","type":"int","value":1}
//   ]}
//
// Entries are sorted by key, one a line so two exports compare line by line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/save_store.h"

namespace saves {

using Entry = engine::SaveStore::Entry;

inline constexpr std::string_view kFormat = "salon-save";
inline constexpr int kVersion = 1;

// A table of key, type and value, sorted by key; keys and string values shown
// with control characters and bytes that are not UTF-8 escaped (terminal_text.h),
// strings in double quotes, anything longer than `width` characters cut with "...".
std::string formatTable(const std::vector<Entry>& entries, size_t width = 60);

// The export text of `entries`, or nullopt with `error` naming the key whose
// string JSON cannot carry (not UTF-8).
std::optional<std::string> exportText(const std::vector<Entry>& entries, std::string_view exportedAt,
                                      std::string& error);

// Writes the store's export to `file` through a temporary file in the same
// folder that is renamed over it, so a crash leaves the old file or the new
// one, never half of one. The temporary file is new, under a name nobody can
// guess; a link at `file` is replaced, never written through. False with
// `error` saying why.
bool writeExport(const engine::SaveStore& store, const std::filesystem::path& file, std::string& error);

// The entries of an export, checked: JSON, format marker, version, and every
// entry with a key, a type of "int" or "string" and a value of that type (ints
// in 32-bit range), no key twice. nullopt with `error` naming `fileName` and
// what is wrong.
std::optional<std::vector<Entry>> parseExport(std::string_view text, std::string_view fileName,
                                              std::string& error);
std::optional<std::vector<Entry>> readExport(const std::filesystem::path& file, std::string& error);

// Makes the store hold exactly `entries`, in one batch: all of it reaches the
// disk or none. False with `error` when the disk refused it.
bool replaceStore(engine::SaveStore& store, const std::vector<Entry>& entries, std::string& error);

// Now in UTC, "2025-03-01T12:00:00Z".
std::string isoTimeNow();

} // namespace saves
