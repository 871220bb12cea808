#pragma once
// Data assets: plain records kept in content/assets/**/*.json, one per file:
//     {"type": "UpgradeTable", "fields": {...}}
// An asset's name is its path under assets/ without ".json"
// ("upgrades/PlayerSpeed"). Components and other assets refer to one through
// an engine::AssetRef<T> field, written in files as the asset's name.
//
// Game code defines asset types by deriving from DataAsset and declaring the
// fields once, as components do; the app registers them in an AssetRegistry.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/scene/type_registry.h"

namespace engine {

class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    virtual void visitFields(FieldVisitor& visitor) {}

    // "upgrades/PlayerSpeed"; empty until the asset is in a library.
    const std::string& assetName() const { return assetName_; }

private:
    friend class AssetLibrary;
    std::string assetName_;
};

class AssetRegistry : public TypeRegistry<DataAsset> {
public:
    AssetRegistry() : TypeRegistry("AssetRegistry") {}
};

// Every data asset of the game by name. Filled by the content library at start;
// the assets live as long as the library.
class AssetLibrary {
public:
    // Takes the asset and names it; an asset already under that name is replaced.
    DataAsset& add(std::string name, std::unique_ptr<DataAsset> asset);

    DataAsset* find(std::string_view name) const;
    template <class T> T* find(std::string_view name) const { return dynamic_cast<T*>(find(name)); }

    // Every asset of type T (or derived from it), in name order.
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& [name, asset] : assets_)
            if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
        return out;
    }
    size_t size() const { return assets_.size(); }
    std::vector<std::string_view> names() const;

private:
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
};

} // namespace engine
