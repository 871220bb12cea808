#pragma once
// Finds a font file by name in the usual font folders of a desktop system
// (the user's own first, then the system's), so nothing depends on where one
// machine keeps its fonts.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The user's font folders (XDG_DATA_HOME, HOME), then XDG_DATA_DIRS' and the
// standard system folders, each with the subfolders distributions use for DejaVu.
std::vector<std::string> standardFontDirs();

// The first `dirs[i]/fileName` that is a readable file; empty when none is.
std::string findFontFile(std::string_view fileName, const std::vector<std::string>& dirs);

} // namespace engine
