/*
 * Reads sound definitions from JSON, synthesises a clip for each and finds clips by name.
 * loadDirectory() passes each file's text to addDefinition(), which parses, checks the name and
 * renders. Clips start out owned by owned_, while byName_ keeps plain pointers to them;
 * publishTo() moves the ownership away and leaves those pointers in use.
 */
#include "engine/audio/audio_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/sound_definition.h"

namespace engine {

bool AudioLibrary::loadDirectory(const std::filesystem::path& directory, std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        errors.push_back(directory.string() + ": no such directory of sound definitions");
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the same file win each time when two
    // claim one name.
    std::sort(files.begin(), files.end());

    bool ok = true;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) {
            errors.push_back(file.string() + ": cannot be read");
            ok = false;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (!addDefinition(text.str(), file, &error)) {
            errors.push_back(std::move(error));
            ok = false;
        }
    }
    return ok;
}

bool AudioLibrary::addDefinition(std::string_view text, const std::filesystem::path& source,
                                 std::string* error) {
    const std::string sourceName = source.string();
    std::optional<SoundDefinition> def =
        parseSoundDefinition(text, sourceName, source.stem().string(), error);
    if (!def) return false;
    // Checked before synthesis, so a duplicate costs no rendering and the clip already registered
    // stays.
    if (auto it = byName_.find(def->name); it != byName_.end()) {
        if (error)
            *error = sourceName + ": name: \"" + def->name + "\" is already the name of " + it->second.source;
        return false;
    }
    std::unique_ptr<AudioClip> clip = synthesize(*def);
    // The name and the pointer must be taken before the move below empties clip. Moving the
    // unique_ptr does not move the clip itself, so the stored pointer stays good.
    byName_.emplace(clip->name(), Entry{clip.get(), sourceName});
    owned_.push_back(std::move(clip));
    return true;
}

const AudioClip* AudioLibrary::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.clip;
}

// The views point into the map's keys, so they must not outlive the library. They come out in name
// order.
std::vector<std::string_view> AudioLibrary::names() const {
    std::vector<std::string_view> out;
    for (const auto& [name, entry] : byName_)
        out.push_back(name);
    return out;
}

void AudioLibrary::publishTo(AssetLibrary& assets) {
    for (auto& clip : owned_) {
        std::string name = "sounds/" + clip->name();
        assets.add(std::move(name), std::move(clip));
    }
    // Only emptied pointers are left by now. Clearing them means a later call publishes just the
    // clips added since.
    owned_.clear();
}

} // namespace engine
