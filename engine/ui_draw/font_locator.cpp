/*
 * Builds an ordered list of candidate font folders from the environment and fixed paths, then
 * searches such a list for a file. Order is priority: the search stops at the first match, so
 * earlier folders win. Folders are listed without checking that they exist; the search passes over
 * those that do not.
 */
#include "engine/ui_draw/font_locator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Where distributions put TrueType fonts below a fonts folder.
constexpr const char* kSubdirs[] = {"", "truetype/dejavu", "dejavu", "TTF", "truetype", "dejavu-sans-fonts"};

void addFontsRoot(std::vector<std::string>& dirs, const std::string& root) {
    if (root.empty()) return;
    for (const char* sub : kSubdirs)
        dirs.push_back(*sub ? root + "/" + sub : root);
}

// getenv returns null for an unset variable; unset and empty both come back as an empty string.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::vector<std::string> standardFontDirs() {
    std::vector<std::string> dirs;
    std::string dataHome = env("XDG_DATA_HOME");
    std::string home = env("HOME");
    if (!dataHome.empty())
        addFontsRoot(dirs, dataHome + "/fonts");
    else if (!home.empty())
        addFontsRoot(dirs, home + "/.local/share/fonts");
    if (!home.empty()) addFontsRoot(dirs, home + "/.fonts");

    std::string dataDirs = env("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    size_t begin = 0;
    // Empty pieces are skipped: "/a::/b" adds the roots "/a/fonts" and "/b/fonts".
    while (begin <= dataDirs.size()) {
        size_t end = dataDirs.find(':', begin);
        if (end == std::string::npos) end = dataDirs.size();
        if (end > begin) addFontsRoot(dirs, dataDirs.substr(begin, end - begin) + "/fonts");
        begin = end + 1;
    }
    // May repeat folders already listed, which costs only extra lookups.
    addFontsRoot(dirs, "/usr/share/fonts");
    addFontsRoot(dirs, "/usr/local/share/fonts");
    return dirs;
}

std::string findFontFile(std::string_view fileName, const std::vector<std::string>& dirs) {
    for (const std::string& dir : dirs) {
        std::filesystem::path path = std::filesystem::path(dir) / fileName;
        // With an error code, a folder that cannot be examined counts as no match instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (std::ifstream(path, std::ios::binary).good()) return path.string();
    }
    return {};
}

} // namespace engine
