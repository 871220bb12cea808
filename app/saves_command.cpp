/*
 * Carries out the saves subcommands on a save file and turns the outcome into printed text and an
 * exit code. runSavesCommand picks one handler; those that merely look open the database
 * read-only, while import and restore open it for writing after their input has been read and
 * accepted. A restore goes through restoreBackupInto, which also serves callers that already hold
 * an open store: it reads the backup, backs up the present progress, then replaces the contents.
 * Refusals go to `err`, except that an unreadable backup becomes a row of the listing in `out`.
 */
#include "saves_command.h"

#include <cctype>
#include <ctime>
#include <memory>
#include <string>

#include "engine/save/save_backups.h"
#include "engine/save/sqlite_store.h"
#include "game/unlocking/Lock_Area.h"
#include "save_transfer.h"

namespace {

// The store of the save file; a missing file is created only when asked for
// (listing or exporting a save that does not exist creates nothing). Without
// `create` the file is only read, in one snapshot and without the folder's lock:
// a game playing on it goes on, and a damaged file stays where it is for the
// game or an import (which own the folder) to set aside.
std::unique_ptr<engine::SqliteStore> openSave(const std::filesystem::path& saveFile, bool create,
                                              std::FILE* err, bool& missing) {
    // The error_code overload keeps a failed lookup from throwing out of the command.
    std::error_code ec;
    missing = !std::filesystem::exists(saveFile, ec);
    // Nothing is printed for this null, so a caller without `create` must test `missing` before
    // the pointer and choose its own wording: list calls it a normal answer, export a failure.
    if (missing && !create) return nullptr;
    std::string message;
    if (!create) {
        engine::SqliteStore::Refusal refusal = engine::SqliteStore::Refusal::None;
        auto store = engine::SqliteStore::openReadOnly(saveFile, &message, &refusal);
        if (!store) {
            std::fprintf(err, "salon saves: %s\n", message.c_str());
            // The hint holds just for files the store refused for a specific reason; other
            // failures to open get the message alone.
            if (refusal != engine::SqliteStore::Refusal::None) {
                std::fprintf(err, "salon saves: the next game or saves import on this data folder moves it "
                                  "aside and starts a new save\n");
            }
        }
        return store;
    }
    // `missing` keeps its value from before this open, so it can be true beside a good store.
    // Import and restore therefore test the pointer alone.
    auto store = engine::SqliteStore::open(saveFile, &message);
    if (!store) {
        std::fprintf(err, "salon saves: cannot open %s: %s\n", saveFile.c_str(), message.c_str());
        return nullptr;
    }
    // A file set aside is in the log already: the store says so where it happens.
    return store;
}

// A save that does not exist yet is an answer and gives 0; one that exists but cannot be opened
// gives 1, with the reason already printed by openSave.
int list(const std::filesystem::path& saveFile, std::FILE* out, std::FILE* err) {
    bool missing = false;
    auto store = openSave(saveFile, false, err, missing);
    if (missing) {
        std::fprintf(out, "no save yet at %s\n", saveFile.c_str());
        return 0;
    }
    if (!store) return 1;
    // Read once, so the table and the count below it come from the same entries.
    const auto entries = store->entries();
    std::fputs(saves::formatTable(entries).c_str(), out);
    std::fprintf(out, "%zu key%s in %s\n", entries.size(), entries.size() == 1 ? "" : "s", saveFile.c_str());
    return 0;
}

// Unlike list, a missing save is a failure here: no export file gets written, and an exit code of
// 0 would tell a script that there is one.
int exportSave(const std::filesystem::path& saveFile, const std::filesystem::path& file, std::FILE* out,
               std::FILE* err) {
    bool missing = false;
    auto store = openSave(saveFile, false, err, missing);
    if (missing) {
        std::fprintf(err, "salon saves export: no save yet at %s: nothing to export\n", saveFile.c_str());
        return 1;
    }
    if (!store) return 1;
    std::string error;
    if (!saves::writeExport(*store, file, error)) {
        std::fprintf(err, "salon saves export: %s\n", error.c_str());
        return 1;
    }
    // Asked again after the writing; the read-only snapshot is what keeps this count equal to what
    // was exported.
    const size_t n = store->entries().size();
    std::fprintf(out, "exported %zu key%s from %s to %s\n", n, n == 1 ? "" : "s", saveFile.c_str(),
                 file.c_str());
    return 0;
}

int importSave(const std::filesystem::path& saveFile, const std::filesystem::path& file, std::FILE* out,
               std::FILE* err) {
    std::string error;
    // Checked in full before the save is even opened: a refused file changes nothing.
    auto entries = saves::readExport(file, error);
    if (!entries) {
        std::fprintf(err, "salon saves import: refused, the save is unchanged: %s\n", error.c_str());
        return 1;
    }
    bool missing = false;
    auto store = openSave(saveFile, true, err, missing);
    if (!store) return 1;
    // Has to be counted before replaceStore, which leaves just the imported entries.
    const size_t before = store->entries().size();
    if (!saves::replaceStore(*store, *entries, error)) {
        std::fprintf(err,
                     "salon saves import: could not write %s: %s (the file holds either its old progress or, "
                     "should a last try at closing succeed, all of the imported one)\n",
                     saveFile.c_str(), error.c_str());
        return 1;
    }
    std::fprintf(out, "imported %zu key%s from %s into %s (it held %zu before)\n", entries->size(),
                 entries->size() == 1 ? "" : "s", file.c_str(), saveFile.c_str(), before);
    return 0;
}

// The folder beside the save: "data/save.db" gives "data/backups". A bare file name has an empty
// parent, which gives the relative path "backups".
std::filesystem::path backupsDir(const std::filesystem::path& saveFile) {
    return saveFile.parent_path() / "backups";
}

// Area-bought marks: "<salon><LokerType name><id>" holding int 1.
int areasBought(const std::vector<saves::Entry>& entries) {
    using Names = engine::EnumNames<LokerType>;
    int count = 0;
    for (const saves::Entry& e : entries) {
        // The type counts as well as the value: a string "1" is not a mark.
        if (e.type != engine::SaveStore::ValueType::Int || e.intValue != 1) continue;
        const std::string& key = e.key;
        size_t begin = 0, end = key.size();
        // Strips the digits at both ends: in "3Floor12" `begin` stops at 1 and `end` at 6, leaving
        // "Floor" to look up among the names. The `begin < end` tests keep an all-digit key from
        // running past its ends.
        while (begin < end && std::isdigit(static_cast<unsigned char>(key[begin])))
            ++begin;
        while (end > begin && std::isdigit(static_cast<unsigned char>(key[end - 1])))
            --end;
        // Digits are required on both sides. "GameVersion1" also holds int 1, but starts with a
        // letter, so `begin` stays 0 and it is passed over; an empty key drops out the same way.
        if (begin == 0 || end == key.size()) continue;
        const std::string_view middle = std::string_view(key).substr(begin, end - begin);
        for (int i = 0; i < Names::count; ++i) {
            if (middle == Names::names[i]) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// The text is 19 characters, the width of the time column in listBackups: 0 gives "1970-01-01
// 00:00:00".
std::string utcText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

int listBackups(const std::filesystem::path& saveFile, std::FILE* out) {
    const std::filesystem::path dir = backupsDir(saveFile);
    const auto files = engine::listBackups(dir);
    if (files.empty()) {
        std::fprintf(out, "no backups yet in %s\n", dir.c_str());
        return 0;
    }
    std::fprintf(out, "%-28s  %-19s  %8s  %12s  %s\n", "name", "time (UTC)", "bytes", "wallet",
                 "areas bought");
    for (const engine::BackupFile& f : files) {
        // A size that cannot be read is printed as 0 and does not stop the listing.
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir / f.name, ec);
        std::string message;
        // Opened to show what the backup holds. A damaged one gets its reason in the row, and the
        // loop goes on to the others with the exit code still 0.
        auto store = engine::SqliteStore::openReadOnly(dir / f.name, &message);
        if (!store) {
            std::fprintf(out, "%-28s  %-19s  %8llu  unreadable: %s\n", f.name.c_str(),
                         utcText(f.time).c_str(), ec ? 0ull : static_cast<unsigned long long>(size),
                         message.c_str());
            continue;
        }
        // A backup without a "Currency" string shows a wallet of 0.
        const std::string wallet(store->findString("Currency").value_or("0"));
        std::fprintf(out, "%-28s  %-19s  %8llu  %12s  %d\n", f.name.c_str(), utcText(f.time).c_str(),
                     ec ? 0ull : static_cast<unsigned long long>(size), wallet.c_str(),
                     areasBought(store->entries()));
    }
    std::fprintf(out, "%zu backup%s in %s\n", files.size(), files.size() == 1 ? "" : "s", dir.c_str());
    return 0;
}

int restoreBackup(const std::filesystem::path& saveFile, const std::string& name, std::FILE* out,
                  std::FILE* err) {
    const std::filesystem::path dir = backupsDir(saveFile);
    std::error_code ec;
    // The name must be one backupTime accepts before the disk is asked, so some other file lying
    // in the folder is refused with the same message.
    if (!engine::backupTime(name) || !std::filesystem::is_regular_file(dir / name, ec)) {
        std::fprintf(err,
                     "salon saves restore: no backup named \"%s\" in %s (salon saves backups lists them)\n",
                     name.c_str(), dir.c_str());
        return 1;
    }
    // Checked in full before the save is even opened: a refused backup changes nothing.
    std::string message;
    // This store is a probe, closed again when the condition ends; restoreBackupInto opens the
    // backup a second time for its entries.
    if (!engine::SqliteStore::openReadOnly(dir / name, &message)) {
        std::fprintf(err, "salon saves restore: refused, the save is unchanged: %s\n", message.c_str());
        return 1;
    }
    bool missing = false;
    auto store = openSave(saveFile, true, err, missing);
    if (!store) return 1;
    std::filesystem::path before;
    std::string error;
    if (!restoreBackupInto(*store, name, before, error)) {
        std::fprintf(err, "salon saves restore: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(out, "restored %s into %s (the save before it is in %s)\n", name.c_str(), saveFile.c_str(),
                 before.filename().c_str());
    return 0;
}

} // namespace

bool restoreBackupInto(engine::SqliteStore& store, const std::string& name, std::filesystem::path& before,
                       std::string& error) {
    const std::filesystem::path dir = backupsDir(store.path());
    std::string message;
    auto backup = engine::SqliteStore::openReadOnly(dir / name, &message);
    if (!backup) {
        error = "refused, the save is unchanged: " + message;
        return false;
    }
    // With the entries in memory the backup file is no longer needed, so whatever makeBackup does
    // in the same folder cannot change what is restored.
    const std::vector<saves::Entry> entries = backup->entries();
    backup.reset();
    std::string why;
    // Must come before the replacement, as the old progress is gone from the store afterwards;
    // without this copy there would be no way back, so a failure ends the restore.
    auto madeBefore = engine::makeBackup(store, dir, engine::utcNow(), why);
    if (!madeBefore) {
        error = "refused, the save is unchanged: could not back it up first: " + why;
        return false;
    }
    // Set before the write, so the caller has the path even when replaceStore fails.
    before = *madeBefore;
    if (!saves::replaceStore(store, entries, why)) {
        error = "could not write " + store.path().string() + ": " + why + " (its old progress is in " +
                before.string() + ")";
        return false;
    }
    return true;
}

// Returns the first match, and so depends on engine::listBackups giving the newest files first.
std::optional<engine::BackupFile> newestGoodBackup(const std::filesystem::path& saveFile,
                                                   std::int64_t madeBefore) {
    const std::filesystem::path dir = backupsDir(saveFile);
    for (const engine::BackupFile& f : engine::listBackups(dir)) {
        // Strictly before: with `madeBefore` 100, a backup from second 100 is skipped and one from
        // 99 is tried.
        if (f.time >= madeBefore) continue;
        // Opening is the test of a good backup; a damaged one falls through to the next older.
        if (engine::SqliteStore::openReadOnly(dir / f.name)) return f;
    }
    return std::nullopt;
}

int runSavesCommand(Command command, const std::filesystem::path& saveFile, const std::filesystem::path& file,
                    std::FILE* out, std::FILE* err) {
    switch (command) {
    case Command::SavesList:
        return list(saveFile, out, err);
    case Command::SavesExport:
        return exportSave(saveFile, file, out, err);
    case Command::SavesImport:
        return importSave(saveFile, file, out, err);
    case Command::SavesBackups:
        return listBackups(saveFile, out);
    case Command::SavesRestore:
        // For a restore `file` carries the backup's name, not a path to open.
        return restoreBackup(saveFile, file.string(), out, err);
    default:
        // A command from outside this family gets 2, apart from the 0 and 1 of the handlers.
        return 2;
    }
}
