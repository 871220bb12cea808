#pragma once
// Every sound of the game, synthesised once at start from content/sounds/*.json.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AssetLibrary;

class AudioLibrary {
public:
    // Loads every *.json of `directory` (in name order). Each bad file adds one
    // message naming it and the field; good files are kept either way. Returns
    // whether every file loaded.
    bool loadDirectory(const std::filesystem::path& directory, std::vector<std::string>& errors);
    // One definition from text; `source` names it in messages and gives the
    // default clip name (its stem). A name already taken is an error.
    bool addDefinition(std::string_view text, const std::filesystem::path& source, std::string* error);

    const AudioClip* find(std::string_view name) const;
    size_t size() const { return byName_.size(); }
    std::vector<std::string_view> names() const;

    // Hands the clips to the asset library as "sounds/<name>" so scene fields
    // (AssetRef<AudioClip>) can name them. find() keeps working; the asset
    // library must outlive this one's users.
    void publishTo(AssetLibrary& assets);

private:
    struct Entry {
        AudioClip* clip;
        std::string source; // for the duplicate-name message
    };
    std::vector<std::unique_ptr<AudioClip>> owned_;
    std::map<std::string, Entry, std::less<>> byName_;
};

} // namespace engine
