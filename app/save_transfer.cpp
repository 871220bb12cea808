/*
 * Carries all entries of a save store out to a JSON file and back, and lays the same entries out
 * as a text table. Going out, writeExport has exportText build the complete text first, then puts
 * it in a temporary file that is renamed over the target. Coming in, readExport loads the bytes
 * and parseExport checks the whole document before it returns a list. replaceStore clears the
 * store before writing, so give it a list that has already passed parseExport. Failures come back
 * as false or nullopt with a message in `error`.
 */
#include "save_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/json/json_document.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "terminal_text.h"

namespace saves {

namespace {

using Json = nlohmann::ordered_json;

// These words are part of the file format as well as the table: parseExport compares against the
// same two literals, so change both together.
const char* typeName(engine::SaveStore::ValueType t) {
    return t == engine::SaveStore::ValueType::Int ? "int" : "string";
}

// For showing only: never throws on bytes that are not UTF-8.
std::string shown(const Json& value) {
    // exportText calls this for an entry whose strict dump has just thrown, so a second strict
    // dump could throw again while the message is being built.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): a two-byte "é" counts as one.
size_t displayWidth(const std::string& text) {
    size_t chars = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars;
}

// The bytes of the shown character or escape at `at`: escapes are whole units,
// so a cut never leaves half of one.
size_t unitLength(const std::string& shownText, size_t at) {
    if (shownText[at] == '\\' && at + 1 < shownText.size())
        return shownText[at + 1] == 'x' ? 4 : shownText[at + 1] == 'u' ? 6 : 2;
    size_t end = at + 1;
    while (end < shownText.size() && (static_cast<unsigned char>(shownText[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

// Cuts shown text to `width` characters (not bytes, so no character is split)
// with "..." at the end.
std::string cut(const std::string& shownText, size_t width) {
    if (displayWidth(shownText) <= width) return shownText;
    // The dots count towards the width: a width of 10 leaves room for 7 characters of text.
    const size_t room = width >= 3 ? width - 3 : 0;
    size_t used = 0, end = 0;
    while (end < shownText.size()) {
        const size_t length = unitLength(shownText, end);
        // An escape is plain ASCII, so its bytes are its columns, while a multi-byte character
        // takes one. With width 8 (room 5), "abc\x1bdef" keeps "abc", since the escape would bring
        // the count to 7, and the result is "abc...".
        const size_t columns = shownText[end] == '\\' ? length : 1;
        if (used + columns > room) break;
        used += columns;
        end += length;
    }
    return shownText.substr(0, end) + "...";
}

// Pads by characters, so columns line up with multi-byte text too. The early return also keeps the
// unsigned `width - w` from wrapping.
std::string padded(const std::string& text, size_t width) {
    const size_t w = displayWidth(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

// Call this straight after the failing call, because any later system call may overwrite errno.
std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may accept fewer bytes than asked, so each round goes on from `done`. On EINTR
        // nothing was written and the same range is tried again.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file in `folder` under a name nobody can guess, made by this call
// alone: a link planted at the name, or a file someone made there first, is
// never written through (the name is tried again instead). -1 with errno set
// when no file could be made.
int createTemporary(const std::filesystem::path& folder, const std::string& name,
                    std::filesystem::path& temp) {
    constexpr int kTries = 32;
    std::random_device random;
    for (int i = 0; i < kTries; ++i) {
        char tag[20];
        std::snprintf(tag, sizeof tag, "%08x%08x", random(), random());
        // The temporary file sits in the target's own folder because rename cannot move a file
        // across file systems.
        temp = folder / ("." + name + ".tmp-" + tag);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name that is already taken earns another try; success and every other error
        // return at once, with errno intact for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1; // errno still says EEXIST
}

} // namespace

// Works in two passes: keys and values are cut first, because the key column is as wide as the
// longest key left after cutting. `width` limits the value column alone.
std::string formatTable(const std::vector<Entry>& entries, size_t width) {
    constexpr size_t kKeyWidth = 48;
    std::vector<std::string> keys, values;
    size_t keyColumn = 3;
    for (const Entry& e : entries) {
        // Shown escaped: a stored key or value is anybody's bytes, never terminal commands.
        keys.push_back(cut(terminalText(e.key), kKeyWidth));
        values.push_back(cut(e.type == engine::SaveStore::ValueType::Int ? std::to_string(e.intValue)
                                                                         : terminalText(e.stringValue, '"'),
                             width));
        keyColumn = std::max(keyColumn, displayWidth(keys.back()));
    }
    // "TYPE" and its four spaces fill the same 8 columns as a padded 6-character type and its
    // two-space gap.
    std::string out = padded("KEY", keyColumn) + "  TYPE    VALUE\n";
    for (size_t i = 0; i < entries.size(); ++i)
        out += padded(keys[i], keyColumn) + "  " + padded(typeName(entries[i].type), 6) + "  " + values[i] +
               "\n";
    return out;
}

// Only the frame is joined by hand, which puts each entry on its own line; the JSON library does
// all the quoting. The ordered Json type keeps members in the order they are added, so "format"
// comes first.
std::optional<std::string> exportText(const std::vector<Entry>& entries, std::string_view exportedAt,
                                      std::string& error) {
    Json head;
    head["format"] = kFormat;
    head["version"] = kVersion;
    head["exported"] = exportedAt;
    std::string text = head.dump();
    text.pop_back(); // the closing brace: entries follow
    text += ",\"entries\":[";
    bool first = true;
    for (const Entry& e : entries) {
        Json entry;
        entry["key"] = e.key;
        entry["type"] = typeName(e.type);
        if (e.type == engine::SaveStore::ValueType::Int)
            entry["value"] = e.intValue;
        else
            entry["value"] = e.stringValue;
        try {
            // The separator goes before an entry, so no comma trails the last one, and an empty
            // list still closes as valid JSON.
            text += first ? "\n" : ",\n";
            text += entry.dump();
        } catch (const Json::type_error&) {
            error =
                "key " + shown(Json(e.key)) + " holds bytes that are not UTF-8 text, which JSON cannot carry";
            return std::nullopt;
        }
        first = false;
    }
    text += "\n]}\n";
    return text;
}

bool writeExport(const engine::SaveStore& store, const std::filesystem::path& file, std::string& error) {
    std::string why;
    // The text is finished before the disk is touched, so an entry that cannot be exported leaves
    // no file behind.
    std::optional<std::string> text = exportText(store.entries(), isoTimeNow(), why);
    if (!text) {
        error = "cannot export: " + why;
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + " is a folder; name a file to write";
        return false;
    }
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "save.json" has an empty parent path, which could not be opened as a
    // folder for the final sync.
    if (folder.empty()) folder = ".";
    std::filesystem::path temp;
    const int fd = createTemporary(folder, file.filename().string(), temp);
    if (fd < 0) {
        error = "cannot write " + file.string() + ": " + errnoText();
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target name on
    // an incomplete file.
    if (!writeAll(fd, *text) || ::fsync(fd) != 0) {
        // The message is built before close and unlink, which may change errno.
        error = "cannot write " + file.string() + ": " + errnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // close can report a late write error, and then the rename is skipped and the old target stays
    // as it was.
    if (::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: the new file is already in place, so a failure here does
    // not fail the export.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Checks the format marker, then the version, then the entries, and stops at the first problem. A
// partial list is never returned.
std::optional<std::vector<Entry>> parseExport(std::string_view text, std::string_view fileName,
                                              std::string& error) {
    const std::string file(fileName);
    std::string why;
    std::optional<Json> doc = engine::parseJsonDocument(text, &why);
    if (!doc) {
        error = file + ": not JSON: " + why;
        return std::nullopt;
    }
    const std::string notExport = file + ": not a salon save export: ";
    if (!doc->is_object()) {
        error =
            notExport + "expected a JSON object with \"format\": \"salon-save\", found " + doc->type_name();
        return std::nullopt;
    }
    auto format = doc->find("format");
    if (format == doc->end()) {
        error = notExport + "it has no \"format\" marker";
        return std::nullopt;
    }
    if (!format->is_string() || format->get<std::string>() != kFormat) {
        error = notExport + "\"format\" is " + engine::jsonExcerpt(*format) + ", not \"salon-save\"";
        return std::nullopt;
    }
    auto version = doc->find("version");
    if (version == doc->end()) {
        error = file + ": it has no \"version\"";
        return std::nullopt;
    }
    // A version written as 1.0 is a floating-point number in JSON terms and is refused whatever
    // its value.
    if (!version->is_number_integer() || version->get<long long>() != kVersion) {
        error = file + ": unknown version " + engine::jsonExcerpt(*version) + " (this salon reads version " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    auto list = doc->find("entries");
    if (list == doc->end() || !list->is_array()) {
        error = file + ": " + (list == doc->end() ? "it has no \"entries\"" : "\"entries\" is not a list");
        return std::nullopt;
    }

    std::vector<Entry> entries;
    entries.reserve(list->size());
    std::unordered_map<std::string, size_t> seen; // key -> entry number
    size_t number = 0;
    for (const Json& item : *list) {
        ++number;
        std::string at = file + ": entry " + std::to_string(number);
        if (!item.is_object()) {
            error = at + " is " + item.type_name() + ", not an object with key, type and value";
            return std::nullopt;
        }
        // All three members are checked up front because operator[] on a const Json is undefined
        // for a missing key.
        for (const char* member : {"key", "type", "value"}) {
            if (!item.contains(member)) {
                error = at + " has no \"" + member + "\"";
                return std::nullopt;
            }
        }
        const Json& key = item["key"];
        if (!key.is_string()) {
            error = at + ": \"key\" is " + engine::jsonExcerpt(key) + ", not a string";
            return std::nullopt;
        }
        Entry entry;
        entry.key = key.get<std::string>();
        // From here on, messages give the key as well as the entry number.
        at += " (" + engine::jsonExcerpt(key) + ")";
        const Json& type = item["type"];
        const Json& value = item["value"];
        // A "type" that is not a string simply compares unequal to both words and ends in the last
        // branch.
        if (type == "int") {
            entry.type = engine::SaveStore::ValueType::Int;
            // Unsigned values are tested on their own, since 18446744073709551615 read as long
            // long would become -1 and pass. 3000000000 fails the first test, -5 passes the
            // second, and 2.0 fails both.
            const bool fits = (value.is_number_unsigned() && value.get<unsigned long long>() <= INT_MAX) ||
                              (value.is_number_integer() && !value.is_number_unsigned() &&
                               value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX);
            if (!fits) {
                error = at + ": type \"int\" needs a whole number from " + std::to_string(INT_MIN) + " to " +
                        std::to_string(INT_MAX) + ", not " + engine::jsonExcerpt(value);
                return std::nullopt;
            }
            entry.intValue = static_cast<int>(value.get<long long>());
        } else if (type == "string") {
            entry.type = engine::SaveStore::ValueType::String;
            if (!value.is_string()) {
                error = at + ": type \"string\" needs a string value, not " + engine::jsonExcerpt(value);
                return std::nullopt;
            }
            entry.stringValue = value.get<std::string>();
            if (std::string why; !upgrade_documents::checkStoredDocument(entry.key, entry.stringValue, why)) {
                error = at + ": the game cannot read this upgrade document: " + why;
                return std::nullopt;
            }
        } else {
            error = at + ": \"type\" is " + engine::jsonExcerpt(type) + "; it must be \"int\" or \"string\"";
            return std::nullopt;
        }
        // emplace keeps the first number on a repeat: if entries 2 and 5 share a key, the error is
        // raised at 5 and points back to 2. Differing types do not make the keys distinct.
        auto [it, fresh] = seen.emplace(entry.key, number);
        if (!fresh) {
            error = at + ": the key appears twice (also entry " + std::to_string(it->second) + ")";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::vector<Entry>> readExport(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string() + ": " + errnoText();
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it goes on to parseExport as
    // empty text.
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + file.string() + ": " + errnoText();
        return std::nullopt;
    }
    return parseExport(text.str(), file.string(), error);
}

bool replaceStore(engine::SaveStore& store, const std::vector<Entry>& entries, std::string& error) {
    // The batch is opened before deleteAll so that the clearing and the writes belong to it
    // together. Clearing has to come first, or it would wipe the new entries; an empty list
    // therefore leaves nothing but the cleared store.
    auto batch = store.batch();
    store.deleteAll();
    for (const Entry& e : entries) {
        if (e.type == engine::SaveStore::ValueType::Int)
            store.setInt(e.key, e.intValue);
        else
            store.setString(e.key, e.stringValue);
    }
    if (!batch.commit()) {
        error = store.lastError();
        return false;
    }
    return true;
}

std::string isoTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's struct instead of a shared static one, and UTC is what makes the
    // literal Z in the format true. The result is 20 characters, well inside the buffer.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace saves
