#pragma once
// The local stand-in for the remote-values servers: one JSON file in the
// config directory with a section per service, each a flat object of values.
//     {"firebase": {"SDKTestMode": false, "SDKmaxWaitToShowOpenAd": 5},
//      "bytebrew": {"BgSound": "1"}}
// Values are kept as the text a server would deliver: strings as they are,
// numbers in decimal, switches "true"/"false". A missing file or section
// means the server has no values (which is not an error).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using RemoteValueTexts = std::map<std::string, std::string, std::less<>>;

// The file's name in the config directory.
inline constexpr std::string_view kRemoteValuesFileName = "remote_values.json";

// Fills `out` with the section's values. False, with `error` naming the file
// and the section or key, when the file cannot be read, is not JSON, or holds
// something other than an object of strings, numbers and switches there.
bool readRemoteValues(const std::filesystem::path& file, std::string_view section, RemoteValueTexts& out,
                      std::string& error);

} // namespace engine
