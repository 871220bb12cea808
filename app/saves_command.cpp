#include "saves_command.h"

#include <memory>
#include <string>

#include "engine/save/sqlite_store.h"
#include "save_transfer.h"

namespace {

// The store of the save file; a missing file is created only when asked for
// (listing or exporting a save that does not exist creates nothing). Without
// `create` the file is only read, in one snapshot and without the folder's lock:
// a game playing on it goes on, and a damaged file stays where it is for the
// game or an import (which own the folder) to set aside.
std::unique_ptr<engine::SqliteStore> openSave(const std::filesystem::path& saveFile, bool create,
                                              std::FILE* err, bool& missing) {
    std::error_code ec;
    missing = !std::filesystem::exists(saveFile, ec);
    if (missing && !create) return nullptr;
    std::string message;
    if (!create) {
        engine::SqliteStore::Refusal refusal = engine::SqliteStore::Refusal::None;
        auto store = engine::SqliteStore::openReadOnly(saveFile, &message, &refusal);
        if (!store) {
            std::fprintf(err, "salon saves: %s\n", message.c_str());
            if (refusal != engine::SqliteStore::Refusal::None) {
                std::fprintf(err, "salon saves: the next game or saves import on this data folder moves it "
                                  "aside and starts a new save\n");
            }
        }
        return store;
    }
    auto store = engine::SqliteStore::open(saveFile, &message);
    if (!store) {
        std::fprintf(err, "salon saves: cannot open %s: %s\n", saveFile.c_str(), message.c_str());
        return nullptr;
    }
    // A file set aside is in the log already: the store says so where it happens.
    return store;
}

int list(const std::filesystem::path& saveFile, std::FILE* out, std::FILE* err) {
    bool missing = false;
    auto store = openSave(saveFile, false, err, missing);
    if (missing) {
        std::fprintf(out, "no save yet at %s\n", saveFile.c_str());
        return 0;
    }
    if (!store) return 1;
    const auto entries = store->entries();
    std::fputs(saves::formatTable(entries).c_str(), out);
    std::fprintf(out, "%zu key%s in %s\n", entries.size(), entries.size() == 1 ? "" : "s", saveFile.c_str());
    return 0;
}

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

} // namespace

int runSavesCommand(Command command, const std::filesystem::path& saveFile, const std::filesystem::path& file,
                    std::FILE* out, std::FILE* err) {
    switch (command) {
    case Command::SavesList:
        return list(saveFile, out, err);
    case Command::SavesExport:
        return exportSave(saveFile, file, out, err);
    case Command::SavesImport:
        return importSave(saveFile, file, out, err);
    default:
        return 2;
    }
}
