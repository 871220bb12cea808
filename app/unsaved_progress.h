#pragma once
// The end of a run on a save: what a failed write left only in memory gets one
// more try, and what still cannot be stored is told to the player (which keys,
// with the values lost) so that a run that lost progress never ends as if all
// went well.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class SaveStore;
}

// The lines of the report: nothing when all is stored, else what is lost.
std::string describeUnsavedProgress(const engine::SaveStore& store, const std::filesystem::path& saveFile);

// Tries the pending changes once more; true when nothing is left pending.
// Else reports (as an error, from `command`) what was not stored and returns
// false: the command then exits non-zero.
bool storeProgressBeforeExit(engine::SaveStore& store, const std::filesystem::path& saveFile,
                             std::string_view command);
