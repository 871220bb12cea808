/*
 * Picks the data, config and state folders, either all from one override or each from its XDG
 * variable with HOME as the fallback.
 */
#include "paths.h"

#include <cstdlib>

namespace {

constexpr const char* kAppDir = "salon-idle";

bool fromXdg(const char* variable, const char* homeDefault, std::filesystem::path& out,
             std::string& message) {
    const char* xdg = std::getenv(variable);
    // The XDG rules say relative values are to be ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        // With XDG_DATA_HOME=/srv/d this gives /srv/d/salon-idle.
        out = std::filesystem::path(xdg) / kAppDir;
        return true;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        message = std::string("cannot tell where to keep the game's files: neither ") + variable +
                  " nor HOME is set; pass --data-dir DIR";
        return false;
    }
    out = std::filesystem::path(home) / homeDefault / kAppDir;
    return true;
}

} // namespace

bool resolveDataDirs(const std::string& override, DataDirs& dirs, std::string& message) {
    if (!override.empty()) {
        // Made absolute so that a later change of working directory cannot move it; no salon-idle
        // is appended here.
        std::filesystem::path base = std::filesystem::absolute(override);
        dirs = {base, base, base};
        return true;
    }
    // Stops at the first failure, so dirs may be partly filled when this returns false.
    return fromXdg("XDG_DATA_HOME", ".local/share", dirs.data, message) &&
           fromXdg("XDG_CONFIG_HOME", ".config", dirs.config, message) &&
           fromXdg("XDG_STATE_HOME", ".local/state", dirs.state, message);
}
