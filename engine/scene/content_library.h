#pragma once
// Everything in content/ that is read once at start: the data assets
// (assets/**/*.json) and the templates (templates/**/*.json), each named by
// its path below that folder without ".json". Scenes are read when loaded
// (see scene_manager.h).
//
// Loading order, so that assets and templates may name each other freely:
//   1. every asset file is read and its object created (fields at defaults);
//   2. every template file is read;
//   3. asset fields are set (asset and template names resolve to the objects
//      of 1 and 2);
//   4. each template is built into its prototype, a template used inside
//      another one first (a template that contains itself is an error).
// Any error makes load() return false; errors() has every message.
//
// The prototypes live under the world's staging root: destroy the library
// before the world.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/asset.h"
#include "engine/scene/content_lookup.h"
#include "engine/scene/template.h"

namespace engine {

class ComponentRegistry;
class ContentErrors;
class World;

class ContentLibrary final : public ContentLookup {
public:
    ContentLibrary(World& world, const ComponentRegistry& components, const AssetRegistry& assetTypes);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads the assets and templates under `contentDir`. Missing assets/ or
    // templates/ folders are fine (nothing of that kind); a missing content
    // directory is an error.
    bool load(const std::filesystem::path& contentDir);
    const std::vector<std::string>& errors() const { return errors_; }

    World& world() const { return world_; }
    const ComponentRegistry& components() const { return components_; }
    const AssetLibrary& assets() const { return assets_; }
    // Assets made in code (synthesised sounds) join before load(), so content
    // can name them like any asset file.
    AssetLibrary& assets() { return assets_; }

    template <class T> T* findAsset(std::string_view name) const { return assets_.find<T>(name); }
    DataAsset* findAsset(std::string_view name) const override { return assets_.find(name); }
    const Template* findTemplate(std::string_view name) const override;
    const Template* templateForInstance(std::string_view name, std::string& error) const override;
    std::vector<std::string_view> assetNames() const override { return assets_.names(); }
    std::vector<std::string_view> templateNames() const override;

private:
    enum class State { Waiting, Building, Built, Failed };
    struct TemplateEntry {
        Template source;
        State state = State::Waiting;
        std::string file; // display path
        nlohmann::ordered_json document;
    };
    struct AssetFile {
        DataAsset* asset;
        std::string file;
        nlohmann::ordered_json document;
    };
    class Loader;

    void readAssets(const std::filesystem::path& dir, std::vector<AssetFile>& files);
    DataAsset* createAsset(const std::string& name, const nlohmann::ordered_json& document,
                           ContentErrors& errors);
    void readTemplates(const std::filesystem::path& dir);
    void buildTemplate(TemplateEntry& entry, const ContentLookup& lookup);
    const Template* instanceSource(std::string_view name, std::string& error, const ContentLookup* building);

    World& world_;
    const ComponentRegistry& components_;
    const AssetRegistry& assetTypes_;
    AssetLibrary assets_;
    std::map<std::string, std::unique_ptr<TemplateEntry>, std::less<>> templates_;
    std::vector<std::string> errors_;
};

} // namespace engine
